/*
 * Fills the popups of case progression from models made by the cases service, and turns a press of
 * their button into a payout or a plain close. A controller's Show fetches a model, gives it to
 * the menu together with itself as listener, and opens the menu only when both menu and model
 * exist. The press returns through the listener interface to that same controller, which hides the
 * menu. The new-case popup shares one model among three child widgets. The registration at the end
 * supplies the label, image and button references that the Refresh methods write through.
 */
#include "ui/screens/cases/CasePopups.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "ui/screens/common/UIWiring.h"
#include "ui/screens/common/WidgetHelpers.h"

namespace zentaro::vexmoor::ui {

using engine::FieldReader;

// ---- Completion menus -----------------------------------------------------------------

void StageCompletionMenu::Refresh(bool) {
  if (!_data) return;
  SetText(_stageNumberLabel, _data->GetStageNumber());
  SetText(_experienceLabel, _data->GetExperience());
  // Active for every stage but the last: IsFinalStage() true gives SetActive(false). It is set on
  // each refresh, so a menu reused after a final stage shows the object again.
  if (auto* o = _newScenesObject.Get()) o->SetActive(!_data->IsFinalStage());
}

void CaseCompletionMenu::Refresh(bool) {
  if (!_data) return;
  SetText(_experienceLabel, _data->Experience());
  SetText(_titleLabel, _data->Title());
}

namespace {

// The pending reward's model, given to the menu; false when the service has none.
template <class TMenu, class TModel, class TListener>
bool Prepare(TMenu* menu, std::shared_ptr<TModel> model, TListener* listener) {
  // Data and listener go in before Refresh, because the menus' Refresh methods draw nothing
  // without a model. A false result tells the caller to leave the menu closed. The model is moved
  // away here and must not be read afterwards.
  if (!menu || !model) return false;
  menu->SetData(std::move(model));
  menu->SetListener(listener);
  menu->Refresh(true);
  return true;
}

}  // namespace

void StageCompletionMenuController::Show() {
  // The menu pointer is null when the installer's dynamic_cast found no such menu. Returning here
  // also means the service is not asked for a model that nobody could show.
  if (!menu) {
    engine::Log::Info("#UI# The stage-completion menu is not in this scene");
    return;
  }
  if (_uiCasesService && Prepare(menu, _uiCasesService->CreateStageCompletionMenuModel(), this)) ShowMenu();
}

void StageCompletionMenuController::OnContinueButtonClicked() {
  // The service call comes first and returns the sequence that HideMenu's tween is appended to.
  // With no service an empty sequence takes its place, so the button still closes the menu. The
  // back key ends up here too, through OnButtonPressed.
  engine::tween::Sequence payout =
      _uiCasesService ? _uiCasesService->AddStageCompletionExperience() : engine::tween::NewSequence();
  payout.Append(HideMenu());
}

void CaseCompletionMenuController::Show() {
  if (!menu) {
    engine::Log::Info("#UI# The case-completion menu is not in this scene");
    return;
  }
  if (_uiCasesService && Prepare(menu, _uiCasesService->CreateCaseCompletionMenuModel(), this)) ShowMenu();
}

void CaseCompletionMenuController::OnContinueButtonClicked() {
  engine::tween::Sequence payout =
      _uiCasesService ? _uiCasesService->AddCaseCompletionExperience() : engine::tween::NewSequence();
  payout.Append(HideMenu());
}

// ---- New-case popup -------------------------------------------------------------------

void ShowIconRow(const std::vector<engine::WeakRef<engine::ui::Image>>& slots, const std::vector<SpritePtr>& sprites,
                 const std::string& what) {
  // The loop runs over slots, not sprites, so icons left from an earlier case are switched off.
  // With 4 slots and 2 sprites, slots 0 and 1 are filled and 2 and 3 hidden; with 3 slots and 5
  // sprites, the first 3 are shown and the warning follows.
  for (size_t i = 0; i < slots.size(); ++i) {
    engine::ui::Image* slot = slots[i].Get();
    // A slot whose image is gone keeps its index: if slot 1 is missing, sprites 0 and 2 still land
    // in slots 0 and 2. Sprite 1 is then left out without a warning, since the check below
    // compares only the two sizes.
    if (!slot) continue;
    const bool used = i < sprites.size();
    slot->GetGameObject().SetActive(used);
    if (used) slot->sprite = sprites[i];
  }
  if (sprites.size() > slots.size())
    engine::Log::Warning("#UI# The new-case popup has " + std::to_string(slots.size()) + " places for " + what + " and " +
                         std::to_string(sprites.size()) + " to show; it shows the first " +
                         std::to_string(slots.size()));
}

void CaseInfoWidget::Refresh(bool) {
  if (!_data) return;
  if (auto* o = _codedCluesContent.Get()) o->SetActive(_data->ContainsCodedClues());
  SetText(_codedCluesLabel, _data->GetCodedCluesFormated());
  ShowIconRow(_clueRepresentations, _data->GetClueTypeSprites(), "clue types");
  SetText(_stagesCountLabel, _data->GetStagesCountFormated());
}

void SceneListWidget::Refresh(bool) {
  if (_data) ShowIconRow(_sceneImageLabels, _data->GetSceneSprites(), "scenes");
}

void CaseExperienceWidget::Refresh(bool) {
  if (!_data) return;
  SetText(_detailsLabel, _data->GetExperienceDetailedDescription());
  SetText(_totalCaseRewardLabel, _data->GetCompletionExperience());
}

// The three widgets receive the same shared model, so they all describe one case. Nothing is drawn
// until Refresh.
void NewCasePopup::SetDataInternal(const std::shared_ptr<INewCasePopupModel>& model) {
  if (auto* w = _caseInfoWidget.Get()) w->SetData(model);
  if (auto* w = _sceneListWidget.Get()) w->SetData(model);
  if (auto* w = _caseExperienceWidget.Get()) w->SetData(model);
}

// The children are refreshed before the popup's own model check; each of them tests its own copy
// of the pointer and returns when it is null.
void NewCasePopup::Refresh(bool refreshInstantly) {
  if (auto* w = _caseInfoWidget.Get()) w->Refresh(refreshInstantly);
  if (auto* w = _sceneListWidget.Get()) w->Refresh(refreshInstantly);
  if (auto* w = _caseExperienceWidget.Get()) w->Refresh(refreshInstantly);
  if (!_data) return;
  SetText(_caseDescription, _data->GetCaseDescription());
  SetText(_caseTitle, _data->GetCaseTitle());
}

void NewCasePopup::InitializeInternal() {
  VexmoorMenu::InitializeInternal();
  InitializeRef(_caseInfoWidget);
  InitializeRef(_sceneListWidget);
  InitializeRef(_caseExperienceWidget);
}

// Teardown mirrors InitializeInternal: the children go first and the base last, so they are
// released while the menu's base part is still set up.
void NewCasePopup::DisposeInternal() {
  DisposeRef(_caseInfoWidget);
  DisposeRef(_sceneListWidget);
  DisposeRef(_caseExperienceWidget);
  VexmoorMenu::DisposeInternal();
}

void NewCasePopupController::Show() {
  if (!menu) {
    engine::Log::Info("#UI# The new-case popup is not in this scene");
    return;
  }
  if (!_uiCasesService) return;
  std::shared_ptr<INewCasePopupModel> model = _uiCasesService->CreateNewCasePopupModel();
  // This call does not depend on the model: a null one leaves the popup closed, yet the case
  // counts as shown. With no menu or no service, Show has already returned and the case stays
  // unmarked.
  _uiCasesService->SetCaseShown();
  if (Prepare(menu, std::move(model), this)) ShowMenu();
}

TxtCommandOpenNewCasePopup::TxtCommandOpenNewCasePopup(engine::Injector& injector)
    : _uiSystem(injector.TryResolve<VexmoorUISystem>()),
      _newCasePopupController(injector.TryResolve<NewCasePopupController>()) {}

// The command does not wait for the player to close the popup: it calls Show, yields one frame and
// ends. A missing controller is logged, and the script goes on after the same single frame.
engine::Routine TxtCommandOpenNewCasePopup::Process() {
  if (_newCasePopupController) _newCasePopupController->Show();
  else engine::Log::Warning("#UI# NEW_CASE_POPUP: no new-case popup controller");
  co_await engine::NextFrame{};
}

// ---- Scene components -----------------------------------------------------------------

void RegisterCasePopupsComponents(engine::ComponentRegistry& registry) {
  // The quoted names are the keys looked up in the component's fields, so they must match the
  // scene data even if a member is renamed. An absent key leaves its reference untouched, which is
  // why the code using these references tests them for null.
  registry.Register<StageCompletionMenu>("StageCompletionMenu", [](StageCompletionMenu& m, const FieldReader& f) {
    ReadVexmoorMenu(m, f);
    if (f.Has("_stageNumberLabel")) m._stageNumberLabel = f.Ref<engine::ui::Text>("_stageNumberLabel");
    if (f.Has("_experienceLabel")) m._experienceLabel = f.Ref<engine::ui::Text>("_experienceLabel");
    if (f.Has("_newScenesObject")) m._newScenesObject = f.Object("_newScenesObject");
    if (f.Has("_continueButton")) m._continueButton = f.Ref<core::ui::ButtonBase>("_continueButton");
  });
  registry.Register<CaseCompletionMenu>("CaseCompletionMenu", [](CaseCompletionMenu& m, const FieldReader& f) {
    ReadVexmoorMenu(m, f);
    if (f.Has("_titleLabel")) m._titleLabel = f.Ref<engine::ui::Text>("_titleLabel");
    if (f.Has("_experienceLabel")) m._experienceLabel = f.Ref<engine::ui::Text>("_experienceLabel");
    if (f.Has("_continueButton")) m._continueButton = f.Ref<core::ui::ButtonBase>("_continueButton");
  });
  registry.Register<CaseInfoWidget>("CaseInfoWidget", [](CaseInfoWidget& w, const FieldReader& f) {
    // The order of this list decides which image takes which sprite, as ShowIconRow pairs them by
    // index.
    w._clueRepresentations = f.Refs<engine::ui::Image>("_clueRepresentations");
    if (f.Has("_codedCluesContent")) w._codedCluesContent = f.Object("_codedCluesContent");
    if (f.Has("_codedCluesLabel")) w._codedCluesLabel = f.Ref<engine::ui::Text>("_codedCluesLabel");
    if (f.Has("_stagesCountLabel")) w._stagesCountLabel = f.Ref<engine::ui::Text>("_stagesCountLabel");
  });
  registry.Register<SceneListWidget>("SceneListWidget", [](SceneListWidget& w, const FieldReader& f) {
    w._sceneImageLabels = f.Refs<engine::ui::Image>("_sceneImageLabels");
  });
  registry.Register<CaseExperienceWidget>("CaseExperienceWidget", [](CaseExperienceWidget& w, const FieldReader& f) {
    if (f.Has("_totalCaseRewardLabel")) w._totalCaseRewardLabel = f.Ref<engine::ui::Text>("_totalCaseRewardLabel");
    if (f.Has("_detailsLabel")) w._detailsLabel = f.Ref<engine::ui::Text>("_detailsLabel");
  });
  registry.Register<NewCasePopup>("NewCasePopup", [](NewCasePopup& m, const FieldReader& f) {
    ReadVexmoorMenu(m, f);
    if (f.Has("_caseTitle")) m._caseTitle = f.Ref<engine::ui::Text>("_caseTitle");
    if (f.Has("_caseInfoWidget")) m._caseInfoWidget = f.Ref<CaseInfoWidget>("_caseInfoWidget");
    if (f.Has("_caseDescription")) m._caseDescription = f.Ref<engine::ui::Text>("_caseDescription");
    if (f.Has("_sceneListWidget")) m._sceneListWidget = f.Ref<SceneListWidget>("_sceneListWidget");
    if (f.Has("_caseExperienceWidget")) m._caseExperienceWidget = f.Ref<CaseExperienceWidget>("_caseExperienceWidget");
    // This button plays the part of ContinueButton for the shared press subscription. Without it
    // no press listener is attached, and only the back key can reach OnButtonPressed.
    if (f.Has("_startButton")) m._startButton = f.Ref<core::ui::ButtonBase>("_startButton");
  });
}

}  // namespace zentaro::vexmoor::ui
