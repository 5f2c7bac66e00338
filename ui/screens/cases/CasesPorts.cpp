/*
 * Stands between the case screens and the cases module: it says whether a follow-up popup may open
 * now, builds the models the menus read, and turns a pending reward's experience into an
 * animation. The services arrive lazily, so each public call first goes through Resolve, directly
 * or by way of MayShowFollowUp. A completion menu needs the pending reward twice, once to build
 * its model and again when the experience is handed over, and both steps check that a reward is
 * still pending.
 */
#include "ui/screens/cases/CasesPorts.h"

#include "cases/cases/CasesSystem.h"
#include "cases/scenes/Scenes.h"
#include "economy/effects/Effects.h"
#include "kernel/assets/AssetProvider.h"
#include "platform/log/Log.h"
#include "server/economy/TutorialProgress.h"
#include "ui/screens/cases/ScenesUI.h"

namespace zentaro::vexmoor::ui {

// Fills just the pointers that are still null, so a service assigned to a public field beforehand
// is kept. A service that can't be resolved stays null, and the callers test for that.
void UICasesService::Resolve() {
  lazy_.Once([this](engine::Injector& in) {
    if (!_casesSystem) _casesSystem = in.TryResolve<cases::cases::ICasesSystem>();
    if (!_tutorialsSystem) _tutorialsSystem = in.TryResolve<cases::Secondary::ITutorialsSystem>();
    if (!_tutorialProgressService)
      _tutorialProgressService = in.TryResolve<tutorials::Secondary::ITutorialProgressService>();
    if (!_uiSystem) _uiSystem = in.TryResolve<VexmoorUISystem>();
    if (!_resourcesEffectsService)
      _resourcesEffectsService = in.TryResolve<economy::effects::IResourcesEffectsService>();
    if (!models.scenesSystem) models.scenesSystem = in.TryResolve<cases::scenes::IScenesSystem>();
    if (!models.assetProvider) models.assetProvider = in.TryResolve<core::assets::IAssetProvider>();
    if (!models.uiScenesService) models.uiScenesService = in.TryResolve<IUIScenesService>();
    if (!models.uiScenesFormatService) models.uiScenesFormatService = in.TryResolve<IUIScenesFormatService>();
  });
  // Copied outside the Once block, so a cases system assigned after the first resolve still
  // reaches the models made later.
  models.casesSystem = _casesSystem;
}

// The shared gate of the three popups: no tutorial running and no menu in the stack. A missing
// tutorials or UI system doesn't hold a popup back, but a missing cases system does, so a true
// result also promises that _casesSystem can be dereferenced.
bool UICasesService::MayShowFollowUp() {
  Resolve();
  if (_tutorialsSystem && _tutorialsSystem->IsAnyTutorialRunning()) return false;
  if (_uiSystem && _uiSystem->HasCurrentMenuInStack()) return false;
  return _casesSystem != nullptr;
}

// A stage or case finished during the first tutorial stays pending when the player quits in
// it. Shown at the next start, before the tutorials are enabled, its popup would lie under the
// tutorial that starts again over it, whose input filter refuses the popup's button: it waits
// for that tutorial's end, as in the first session.
bool UICasesService::FirstTutorialDone() {
  // With no progress service the tutorial counts as done, so the popups aren't held back forever.
  return !_tutorialProgressService || _tutorialProgressService->IsCompleted(NEW_CASE_TUTORIAL_NEEDED);
}

bool UICasesService::ShouldShowStageCompletionMenu() {
  // MayShowFollowUp has to stay first: it resolves the services and proves _casesSystem non-null
  // for the call after it.
  return MayShowFollowUp() && _casesSystem->HasPendingStageReward() && FirstTutorialDone();
}

bool UICasesService::ShouldShowCaseCompletionMenu() {
  return MayShowFollowUp() && _casesSystem->HasPendingCaseReward() && FirstTutorialDone();
}

bool UICasesService::ShouldShowNewCasePopup() {
  if (!MayShowFollowUp() || !_casesSystem->HasPendingShowNewCase()) return false;
  // Without it a new game's popup opens before the tutorials are enabled, and the first
  // tutorial then starts over it with the popup's button out of the player's reach.
  return FirstTutorialDone();
}

float UICasesService::GetCurrentStageProgress() {
  Resolve();
  return _casesSystem ? _casesSystem->CurrentStageProgress() : 0.0f;
}

// Doesn't resolve by itself; both callers have done so. With no effects service the result is an
// empty sequence, which a caller can still chain on.
engine::tween::Sequence UICasesService::FlyExperience(int experience) {
  // From the canvas's corner to the level counter.
  if (!_resourcesEffectsService) return engine::tween::NewSequence();
  return _resourcesEffectsService->AddCurrencyAnimatedFromUiPoint(economy::eResource::PLAYER_LEVEL, experience,
                                                                  {0.0f, 0.0f}, "");
}

engine::tween::Sequence UICasesService::AddStageCompletionExperience() {
  Resolve();
  std::optional<cases::cases::CaseStageReward> reward;
  // The reward is asked for only while one is pending. Nothing pending and an empty answer both
  // end in the error branch below, with no experience flown.
  if (_casesSystem && _casesSystem->HasPendingStageReward()) reward = _casesSystem->GetCaseStageReward(true);
  if (!reward) {
    engine::Log::Error("#UI# Tried to add completion experience with no pending stage reward");
    return engine::tween::NewSequence();
  }
  return FlyExperience(reward->Experience());
}

engine::tween::Sequence UICasesService::AddCaseCompletionExperience() {
  Resolve();
  std::optional<cases::cases::CaseCompletionReward> reward;
  if (_casesSystem && _casesSystem->HasPendingCaseReward()) reward = _casesSystem->GetCaseCompletionReward(true);
  if (!reward) {
    engine::Log::Error("#UI# Tried to add completion experience with no pending case reward");
    return engine::tween::NewSequence();
  }
  return FlyExperience(reward->Experience());
}

std::shared_ptr<ICaseSubMenuModel> UICasesService::CreateCaseSubMenuModel() {
  Resolve();
  // The model takes a copy of the services struct, so Resolve must run before this line; pointers
  // filled later wouldn't reach it.
  return std::make_shared<CaseSubMenuModel>(models);
}

std::shared_ptr<INewCasePopupModel> UICasesService::CreateNewCasePopupModel() {
  Resolve();
  return std::make_shared<NewCasePopupModel>(models);
}

// Returns null when there is no reward to announce, so the caller must check before showing the
// menu. The model copies the reward's numbers and doesn't depend on the reward object afterwards.
std::shared_ptr<IStageCompletionMenuModel> UICasesService::CreateStageCompletionMenuModel() {
  Resolve();
  if (!_casesSystem || !_casesSystem->HasPendingStageReward()) {
    engine::Log::Error("#UI# Tried to show StageCompletion with no pending stage reward");
    return nullptr;
  }
  auto reward = _casesSystem->GetCaseStageReward(false);
  return reward ? std::make_shared<StageCompletionMenuModel>(*reward) : nullptr;
}

std::shared_ptr<ICaseCompletionMenuModel> UICasesService::CreateCaseCompletionMenuModel() {
  Resolve();
  if (!_casesSystem || !_casesSystem->HasPendingCaseReward()) {
    engine::Log::Error("#UI# Tried to show CaseCompletion with no pending case reward");
    return nullptr;
  }
  auto reward = _casesSystem->GetCaseCompletionReward(false);
  return reward ? std::make_shared<CaseCompletionMenuModel>(*reward) : nullptr;
}

void UICasesService::SetCaseShown() {
  // Does nothing when there is no cases system or no current case.
  Resolve();
  if (cases::cases::ICaseController* current = _casesSystem ? _casesSystem->CurrentCase() : nullptr)
    current->SetCaseShown();
}

}  // namespace zentaro::vexmoor::ui
