/*
 * Turns the state of the current case into the texts, sprites and rows the case screens show. The
 * page and popup models look the current case up again in each getter and keep no controller
 * between calls, so a case that ends under an open menu leaves empty or zero values instead of a
 * dangling pointer. Scene cards and scene portraits come from the same walk over the current
 * scenes, so both leave out the same ones. The completion models work from values copied when they
 * were made.
 */
#include "ui/screens/cases/CasesUI.h"

#include "cases/cases/CasesSystem.h"
#include "cases/scenes/Scenes.h"
#include "game/root/Settings.h"
#include "kernel/assets/AssetProvider.h"
#include "kernel/util/Extensions.h"
#include "kernel/util/MoneyUtils.h"
#include "kernel/util/Texts.h"
#include "platform/log/Log.h"
#include "ui/screens/cases/ScenesUI.h"

namespace zentaro::vexmoor::ui {

using cases::cases::ICaseController;
using core::IntExtensions;
using game::FormatWith;

namespace {

// Null both without a cases system and without a current case, so callers need one check for the
// two.
ICaseController* Current(const CaseModelServices& s) { return s.casesSystem ? s.casesSystem->CurrentCase() : nullptr; }

SpritePtr Sprite(core::assets::IAssetProvider* assets, const std::string& name) {
  return core::assets::SpriteToShow(assets, name);
}

// The scenes of the current case the registry holds, each with its controller.
template <class F>
void ForEachCurrentScene(const CaseModelServices& s, F&& visit) {
  // With no current case the visitor is never called, and the callers return an empty list.
  ICaseController* current = Current(s);
  if (!current) return;
  for (const auto& caseScene : current->CurrentScenes()) {
    if (!caseScene) continue;
    const std::string id = caseScene->Id();
    // With no scenes system each case scene counts as not found: it is logged and skipped like one
    // the registry lacks.
    cases::scenes::ISceneController* scene = s.scenesSystem ? s.scenesSystem->Find(id) : nullptr;
    if (!scene) {
      engine::Log::Error("#UI# The case scene " + id + " has no scene; its card is left out");
      continue;
    }
    visit(id, *scene);
  }
}

}  // namespace

// ---- UICasesUtils ---------------------------------------------------------------------

std::string UICasesUtils::GetCaseTitleFromId(const std::string& caseId) { return core::Texts::Get(caseId + "_NAME", SHEET); }

std::string UICasesUtils::GetCaseTitle(const ICaseController& caseController) {
  return GetCaseTitleFromId(caseController.Id());
}

// Title and description keys both start with the case id: a case "CASE3" reads "CASE3_NAME" and
// "CASE3_DESC".
std::string UICasesUtils::GetCaseDescription(const ICaseController& caseController) {
  return core::Texts::Get(caseController.Id() + "_DESC", SHEET);
}

// The empty id is refused before the lookup, so a default-made SceneRef reads as a scene that is
// gone.
cases::scenes::ISceneController* SceneRef::Get() const { return scenes_ && !id_.empty() ? scenes_->Find(id_) : nullptr; }

// ---- Case page ------------------------------------------------------------------------

SpritePtr StageClueWidgetModel::ClueIcon() { return Sprite(_assetProvider, FormatWith(CLUE_ICON_FORMAT, _clueType)); }

std::string StageClueWidgetModel::ClueLabel() { return IntExtensions::ToDotSeparated(_clueAmount); }

std::string StageSceneInfoWidgetModel::SceneTitle() {
  // Asks by id and doesn't need the controller, unlike the detectives and the icon below.
  return _uiScenesFormatService ? _uiScenesFormatService->GetSceneTitle(_sceneController.Id()) : std::string();
}

std::string StageSceneInfoWidgetModel::AssignedDetectives() {
  const cases::scenes::ISceneController* scene = _sceneController.Get();
  // A scene that is gone gives an empty text, which differs from a live scene with no detectives,
  // whose count of 0 is formatted.
  return scene ? IntExtensions::ToDotSeparated(scene->AssignedDetectivesCount()) : std::string();
}

SpritePtr StageSceneInfoWidgetModel::SceneIcon() {
  const cases::scenes::ISceneController* scene = _sceneController.Get();
  // An icon name "docks" gives the sprite path "Vexmoor/UI/Portraits/docks". Once the scene is
  // gone there is no icon name to read, so the sprite is null.
  return scene ? Sprite(_assetProvider, FormatWith(SCENE_ICON_FORMAT, scene->Model().StaticModel().IconName())) : nullptr;
}

ClueModels StageSceneInfoWidgetModel::GetCluesPercentages() {
  return _uiScenesService ? _uiScenesService->GetCluesGenerationPercentage(_caseSceneId) : ClueModels{};
}

std::string CaseSubMenuModel::GetCaseDescription() {
  ICaseController* current = Current(s_);
  return current ? UICasesUtils::GetCaseDescription(*current) : std::string();
}

std::string CaseSubMenuModel::GetCaseTitle() {
  ICaseController* current = Current(s_);
  return current ? UICasesUtils::GetCaseTitle(*current) : std::string();
}

std::string CaseSubMenuModel::GetStageCount() {
  ICaseController* current = Current(s_);
  if (!current) return {};
  const auto& model = current->Model();
  // The stage index counts from 0 and the text from 1: index 1 of 4 stages reads "2/4".
  return std::to_string(model.CurrentStageIndex() + 1) + "/" + std::to_string(model.StagesCount());
}

float CaseSubMenuModel::GetStageProgress() {
  ICaseController* current = Current(s_);
  // A case may have no current stage, so the stage is checked apart from the case.
  auto* stage = current ? current->CurrentStage() : nullptr;
  return stage ? stage->Model().Progress() : 0.0f;
}

ClueModels CaseSubMenuModel::GetRemainingClues() {
  ClueModels rows;
  ICaseController* current = Current(s_);
  auto* stage = current ? current->CurrentStage() : nullptr;
  if (!stage) return rows;
  // A type whose amount has reached 0 gets no row: amounts of 3 and 0 make one row, for the first
  // type.
  for (const auto& [type, amount] : stage->Model().Clues())
    if (amount != 0) rows.push_back(std::make_shared<StageClueWidgetModel>(s_.assetProvider, type, amount));
  return rows;
}

std::vector<std::shared_ptr<ISceneInfoWidgetModel>> CaseSubMenuModel::GetModels() {
  std::vector<std::shared_ptr<ISceneInfoWidgetModel>> cards;
  // The controller passed in is ignored on purpose of lifetime: the card gets a SceneRef made from
  // the id, since the reference is sure to be good only during the visit.
  ForEachCurrentScene(s_, [&](const std::string& id, cases::scenes::ISceneController&) {
    cards.push_back(std::make_shared<StageSceneInfoWidgetModel>(s_.assetProvider, s_.uiScenesService,
                                                                s_.uiScenesFormatService, id,
                                                                SceneRef(s_.scenesSystem, id)));
  });
  return cards;
}

// ---- New-case popup -------------------------------------------------------------------

std::string NewCasePopupModel::GetCaseDescription() {
  ICaseController* current = Current(s_);
  return current ? UICasesUtils::GetCaseDescription(*current) : std::string();
}

std::string NewCasePopupModel::GetCaseTitle() {
  ICaseController* current = Current(s_);
  return current ? UICasesUtils::GetCaseTitle(*current) : std::string();
}

std::vector<SpritePtr> NewCasePopupModel::GetClueTypeSprites() {
  std::vector<SpritePtr> sprites;
  // One sprite for each type the case lists, in the order it lists them.
  if (ICaseController* current = Current(s_))
    for (const std::string& type : current->GetCluesOnStages())
      sprites.push_back(Sprite(s_.assetProvider, FormatWith(CLUE_ICON_FORMAT, type)));
  return sprites;
}

std::string NewCasePopupModel::GetCodedCluesFormated() {
  return core::VexmoorExtensionUtils::ToPercentageOptionalDecimals(CodedClueProbability(), 0, true);
}

std::string NewCasePopupModel::GetStagesCountFormated() {
  ICaseController* current = Current(s_);
  return current ? core::MoneyUtils::ToReadableMoney(current->Model().StagesCount(), core::MoneyUtils::FORMAT::A, true)
                 : std::string();
}

std::string NewCasePopupModel::GetCompletionExperience() {
  ICaseController* current = Current(s_);
  return current ? core::MoneyUtils::ToReadableMoney(current->GetCompletionExperience(), core::MoneyUtils::FORMAT::A, true)
                 : std::string();
}

std::string NewCasePopupModel::GetExperienceDetailedDescription() {
  ICaseController* current = Current(s_);
  // With no case the sentence is still built, with 0 in it, where the other getters of this popup
  // return an empty text.
  const int experience = current ? current->GetStageExperience() : 0;
  return FormatWith(core::Texts::Get(EXPERIENCE_PER_STAGE_KEY, "UI"), std::to_string(experience));
}

std::vector<SpritePtr> NewCasePopupModel::GetSceneSprites() {
  std::vector<SpritePtr> sprites;
  // Same scenes in the same order as the case page's cards, with the portrait read while the
  // controller is at hand.
  ForEachCurrentScene(s_, [&](const std::string&, cases::scenes::ISceneController& scene) {
    sprites.push_back(Sprite(s_.assetProvider, FormatWith(SCENE_ICON_FORMAT, scene.Model().StaticModel().IconName())));
  });
  return sprites;
}

// ---- Completion menus -----------------------------------------------------------------

StageCompletionMenuModel::StageCompletionMenuModel(const cases::cases::CaseStageReward& reward)
    : StageCompletionMenuModel(reward.StageNumber(), reward.TotalStages(), reward.Experience()) {}

std::string StageCompletionMenuModel::GetStageNumber() {
  // The stored number counts from 0: number 2 of 5 stages puts "3/5" into the format text.
  return FormatWith(core::Texts::Get("UI_STAGE_FINISHED_FORMAT", "UI"),
                    std::to_string(stageNumber_ + 1) + "/" + std::to_string(totalStages_));
}

std::string StageCompletionMenuModel::GetExperience() {
  return core::VexmoorExtensionUtils::ToDotSeparatedWithPrefix(experience_, "+");
}

CaseCompletionMenuModel::CaseCompletionMenuModel(const cases::cases::CaseCompletionReward& reward)
    : CaseCompletionMenuModel(reward.CaseId(), reward.Experience()) {}

std::string CaseCompletionMenuModel::Experience() {
  return core::VexmoorExtensionUtils::ToDotSeparatedWithPrefix(experience_, "+");
}

// Found through the stored id and not through the current case, so it names the finished case even
// when another has become current.
std::string CaseCompletionMenuModel::Title() { return UICasesUtils::GetCaseTitleFromId(caseId_); }

}  // namespace zentaro::vexmoor::ui
