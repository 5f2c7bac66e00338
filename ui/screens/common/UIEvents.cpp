/*
 * Turns each game event into the UI reactions it calls for. A handler first calls Resolve to find
 * its collaborators, then does some of four things: sends text events, fans the event out to the
 * stacked menus that implement the matching listener interface, refreshes a header counter or the
 * case button, and shows a popup that has become due. A missing collaborator just drops its share
 * of the work. Where a handler does several of these, menus hear the event before the header, case
 * button or popup is touched.
 */
#include "ui/screens/common/UIEvents.h"

#include "game/root/Settings.h"
#include "platform/scene/GameObject.h"
#include "ui/screens/hud/MainMenu.h"

namespace zentaro::vexmoor::ui {

// Looks up only the pointers that are still null, so a collaborator assigned beforehand is kept.
// Each public handler calls this first because the helpers below test the pointers but never look
// them up.
void UIEventsListener::Resolve() {
  lazy_.Once([this](engine::Injector& in) {
    if (!_uiSystem) _uiSystem = in.TryResolve<VexmoorUISystem>();
    if (!_uiPlayerLevelService) _uiPlayerLevelService = in.TryResolve<IUIPlayerLevelService>();
    if (!_txtEventService) _txtEventService = in.TryResolve<cases::Secondary::ITxtEventService>();
    if (!_uiCasesService) _uiCasesService = in.TryResolve<IUICasesService>();
    if (!header) header = in.TryResolve<builders::Secondary::IVexmoorHeader>();
  });
}

// The copy matters because a listener may open or close menus while it handles the event, which
// could invalidate iterators into the live stack. With a stack of A, B, C the calls go to C, B, A.
// A menu destroyed on the way yields null, the cast of null is null, and it is skipped; one opened
// on the way is not called for this event.
template <class Listener, class F>
void UIEventsListener::FanOut(F&& call) {
  if (!_uiSystem) return;
  std::vector<engine::WeakRef<Menu>> copy;
  const auto& stack = _uiSystem->MenusStack();
  for (auto it = stack.rbegin(); it != stack.rend(); ++it) copy.emplace_back(*it);
  for (const auto& ref : copy)
    if (auto* listener = dynamic_cast<Listener*>(ref.Get())) call(*listener);
}

void UIEventsListener::Send(const std::string& event) {
  if (_txtEventService) _txtEventService->SendEvent(event);
}

void UIEventsListener::RefreshHeader(eResource resource) {
  if (header) header->Refresh(resource);
}

// The main menu is reached directly and not through the stack. If it is of another class, the cast
// gives null and nothing happens.
void UIEventsListener::RefreshCaseButton() {
  if (!_uiSystem) return;
  if (auto* main = dynamic_cast<VexmoorMainMenu*>(_uiSystem->MainMenuBase())) main->RefreshCaseButton(false);
}

// Two events go out, the specific one first: for a menu named "Shop", "UI/OPEN/Shop" and then
// "ON_MENU_OPEN". Scripts can wait for one menu or for any.
void UIEventsListener::OnMenuOpen(const std::string& menuName) {
  Resolve();
  Send(game::FormatWith(MENU_OPEN_FORMAT, menuName));
  Send(MENU_OPEN_EVENT);
}

void UIEventsListener::OnMenuClosed(const std::string& menuName) {
  Resolve();
  Send(game::FormatWith(MENU_CLOSED_FORMAT, menuName));
  Send(MENU_CLOSED_EVENT);
}

// Here the general event goes first and the one with the button's name second, the reverse of the
// menu events. Scripts that depend on the order would notice a swap.
void UIEventsListener::OnButtonClicked(const std::string& buttonName) {
  Resolve();
  Send(ON_BUTTON_CLICKED_EVENT);
  Send(game::FormatWith(ON_BUTTON_CLICKED_FORMAT, buttonName));
}

void UIEventsListener::OnZoneBuildFinished(const std::string& zoneId) {
  Resolve();
  FanOut<IZoneBuildFinishedListener>([&](IZoneBuildFinishedListener& l) { l.OnZoneBuildFinished(zoneId); });
  RefreshHeader(eResource::BUILDER);
}

void UIEventsListener::OnImprovementTierPrizeGiven() {
  Resolve();
  FanOut<IImprovementTierPrizeGivenListener>([](IImprovementTierPrizeGivenListener& l) { l.OnImprovementTierPrizeGiven(); });
}

void UIEventsListener::OnResourceChanged(const std::string& resource) {
  Resolve();
  // Left without a value on purpose of the call below: it is read only when ParseResource reports
  // success, and an unknown name refreshes nothing.
  eResource parsed;
  if (ParseResource(resource, parsed)) RefreshHeader(parsed);
}

void UIEventsListener::OnClueDelivered(const std::string& clueId) {
  Resolve();
  FanOut<ICaseClueDeliveredListener>([&](ICaseClueDeliveredListener& l) { l.OnCaseClueDelivered(clueId); });
  RefreshCaseButton();
}

void UIEventsListener::OnCooldownFinished(const std::string& processId) {
  Resolve();
  FanOut<IProgressTimeReducerEventsListener>([&](IProgressTimeReducerEventsListener& l) { l.OnCooldownFinished(processId); });
}

// The amount is ignored, since the header is only told which counter to refresh.
void UIEventsListener::OnExperienceAdded(int) {
  Resolve();
  RefreshHeader(eResource::PLAYER_LEVEL);
}

void UIEventsListener::OnPlayerLevelGained(int) {
  Resolve();
  RefreshHeader(eResource::PLAYER_LEVEL);
  // The popup needs the service's consent as well as a controller. UIPlayerLevelService refuses
  // while a tutorial runs or a menu is stacked, so a level gained then only updates the header.
  if (_uiPlayerLevelService && _uiPlayerLevelService->CanShowLevelUpPopup() && _uiSystem &&
      _uiSystem->levelUpPopupController)
    _uiSystem->levelUpPopupController->Show();
}

void UIEventsListener::OnSceneCluesChanged(const std::string& sceneId, const std::string& clue, int remainingClues) {
  Resolve();
  FanOut<ISceneCluesListener>([&](ISceneCluesListener& l) { l.OnSceneClueChanged(sceneId, clue, remainingClues); });
  RefreshCaseButton();
}

// The detectives counter shows free against total, and a detective with a scene is not free.
// Sending one of five idle detectives to a scene turns "5/5" into "4/5".
void UIEventsListener::OnSceneDetectiveChanged(int, const std::string&) {
  Resolve();
  RefreshHeader(eResource::DETECTIVES);
}
void UIEventsListener::OnDetectiveCreated(int) {
  Resolve();
  RefreshHeader(eResource::DETECTIVES);
}

void UIEventsListener::OnTokenEntitiesGiven() {
  Resolve();
  FanOut<ITokenEntitiesListener>([](ITokenEntitiesListener& l) { l.OnTokenEntitiesGiven(); });
}

void UIEventsListener::OnInspectorChanged(const std::string& inspectorId, const std::string& sceneId) {
  Resolve();
  FanOut<IInspectorListener>([&](IInspectorListener& l) { l.OnInspectorChanged(inspectorId, sceneId); });
}

void UIEventsListener::OnStageCompleted() {
  Resolve();
  FanOut<ICaseStageListener>([](ICaseStageListener& l) { l.OnStageCompleted(); });
  // Asked after the fan-out, so the answer reflects whatever the listeners did with the completed
  // stage.
  if (_uiCasesService && _uiCasesService->ShouldShowStageCompletionMenu() && _uiSystem &&
      _uiSystem->stageCompletionMenuController)
    _uiSystem->stageCompletionMenuController->Show();
}

void UIEventsListener::OnCaseCompleted() {
  Resolve();
  // Stage completion takes precedence: if both menus are due, this handler shows nothing and
  // leaves the screen to the stage menu.
  if (!_uiCasesService || _uiCasesService->ShouldShowStageCompletionMenu()) return;
  if (_uiCasesService->ShouldShowCaseCompletionMenu() && _uiSystem && _uiSystem->caseCompletionMenuController)
    _uiSystem->caseCompletionMenuController->Show();
}

void UIEventsListener::OnCaseStarted() {
  Resolve();
  // Last in the order of precedence: the new-case popup waits behind both completion menus, so a
  // case that starts while either is due does not cover it.
  if (!_uiCasesService || _uiCasesService->ShouldShowStageCompletionMenu() ||
      _uiCasesService->ShouldShowCaseCompletionMenu())
    return;
  if (_uiCasesService->ShouldShowNewCasePopup() && _uiSystem && _uiSystem->newCasePopupController)
    _uiSystem->newCasePopupController->Show();
}

void UIEventsListener::OnSpinBecomeAvailable(const std::string& spinId) {
  Resolve();
  FanOut<ISpinsListener>([&](ISpinsListener& l) { l.OnSpinBecomeAvailable(spinId); });
}

}  // namespace zentaro::vexmoor::ui
