/*
 * Sets out the read-only models through which the case screens see the cases module. Widgets hold
 * the interfaces, and the final classes implement them over service pointers they don't own. A
 * page or popup model holds a copy of CaseModelServices and starts from the current case at each
 * read; it in turn makes the smaller clue and scene models. Scenes are reached by id through
 * SceneRef, while clue amounts and rewards are plain values fixed when their model is made.
 */
#pragma once
// What the case screens read of the current case: the office's case page, the new-case popup
// and the two completion menus. Every model reads the cases module live, so a refresh shows
// the current state; the completion models hold the reward they announce.
#include <memory>
#include <string>
#include <vector>

#include "cases/Secondary.h"
#include "platform/resources/Sprite.h"
#include "ui/framework/game/GameWidgets.h"

namespace zentaro::core::assets {
// Declared and not included, since this header uses these types just by pointer or reference; code
// that calls into them needs the full headers.
class IAssetProvider;
}
namespace zentaro::vexmoor::cases::cases {
class ICasesSystem;
class ICaseController;
class ICaseScene;
class CaseStageReward;
class CaseCompletionReward;
}  // namespace zentaro::vexmoor::cases::cases
namespace zentaro::vexmoor::cases::scenes {
class IScenesSystem;
class ISceneController;
}  // namespace zentaro::vexmoor::cases::scenes

namespace zentaro::vexmoor::ui {

using SpritePtr = std::shared_ptr<const engine::Sprite>;

// A case scene as the screens hold it: by id, looked up at every read, so a model outlives
// the scene it shows (a stage's end removes its scenes under any open menu) and reads
// nothing once it is gone.
class SceneRef {
 public:
  // Holds no registry and an empty id, so Get returns null.
  SceneRef() = default;
  SceneRef(cases::scenes::IScenesSystem* scenes, std::string sceneId) : scenes_(scenes), id_(std::move(sceneId)) {}
  const std::string& Id() const { return id_; }
  // Null once the scene is gone.
  cases::scenes::ISceneController* Get() const;

 private:
  // Not owned. The registry itself must outlive the reference; only the scenes in it may come and
  // go.
  cases::scenes::IScenesSystem* scenes_ = nullptr;
  std::string id_;
};

// One clue row: a clue type's icon and a number (clues still needed, or a chance).
class IClueWidgetModel {
 public:
  // Rows are held and destroyed through this interface, so the destructor must be virtual.
  virtual ~IClueWidgetModel() = default;
  virtual SpritePtr ClueIcon() = 0;
  virtual std::string ClueLabel() = 0;
};
using ClueModels = std::vector<std::shared_ptr<IClueWidgetModel>>;

// One scene card of the case page.
class ISceneInfoWidgetModel : public IDynamicWidgetModel {
 public:
  virtual std::string SceneId() = 0;
  virtual std::string SceneTitle() = 0;
  // Text and not a number, so that a scene that is gone can show nothing instead of a count.
  virtual std::string AssignedDetectives() = 0;
  virtual SpritePtr SceneIcon() = 0;
  virtual ClueModels GetCluesPercentages() = 0;
};

// Where a card list gets its models. CaseSubMenuModel answers each call with newly made cards, so
// a caller mustn't compare model pointers to tell whether a scene is still listed.
class ISceneInfoWidgetModelService {
 public:
  virtual ~ISceneInfoWidgetModelService() = default;
  virtual std::vector<std::shared_ptr<ISceneInfoWidgetModel>> GetModels() = 0;
};

class IStageProgressionWidgetModel {
 public:
  virtual ~IStageProgressionWidgetModel() = default;
  virtual std::string GetCaseTitle() = 0;
  // "{stage}/{stages}", the stage counted from 1.
  virtual std::string GetStageCount() = 0;
  // Zero when no case or no stage is current.
  virtual float GetStageProgress() = 0;
  // Rows for the clue types the current stage still needs; empty when there is no stage.
  virtual ClueModels GetRemainingClues() = 0;
};

// One object feeds both the stage progress and the scene cards, so the two parts of the page read
// the same case.
class ICaseSubMenuModel : public IStageProgressionWidgetModel, public ISceneInfoWidgetModelService {
 public:
  virtual std::string GetCaseDescription() = 0;
};

class ICaseInfoWidgetModel {
 public:
  virtual ~ICaseInfoWidgetModel() = default;
  virtual std::vector<SpritePtr> GetClueTypeSprites() = 0;
  virtual bool ContainsCodedClues() = 0;
  virtual std::string GetCodedCluesFormated() = 0;
  virtual std::string GetStagesCountFormated() = 0;
};

class ICaseExperienceWidgetModel {
 public:
  virtual ~ICaseExperienceWidgetModel() = default;
  virtual std::string GetCompletionExperience() = 0;
  virtual std::string GetExperienceDetailedDescription() = 0;
};

class ISceneListWidgetModel {
 public:
  virtual ~ISceneListWidgetModel() = default;
  virtual std::vector<SpritePtr> GetSceneSprites() = 0;
};

// Joins the three views of the popup, so each of its parts can be handed the same object through
// the interface it reads. Each base has its own virtual destructor, so deleting through any of
// them is defined.
class INewCasePopupModel : public ICaseInfoWidgetModel, public ICaseExperienceWidgetModel, public ISceneListWidgetModel {
 public:
  virtual std::string GetCaseDescription() = 0;
  virtual std::string GetCaseTitle() = 0;
};

class IStageCompletionMenuModel {
 public:
  virtual ~IStageCompletionMenuModel() = default;
  virtual std::string GetStageNumber() = 0;
  virtual std::string GetExperience() = 0;
  // True for the last stage of the case.
  virtual bool IsFinalStage() = 0;
};

class ICaseCompletionMenuModel {
 public:
  virtual ~ICaseCompletionMenuModel() = default;
  virtual std::string Experience() = 0;
  virtual std::string Title() = 0;
};

// Case texts, sheet "CASES".
class UICasesUtils {
 public:
  static constexpr const char* SHEET = "CASES";
  static std::string GetCaseTitleFromId(const std::string& caseId);
  static std::string GetCaseTitle(const cases::cases::ICaseController& caseController);
  static std::string GetCaseDescription(const cases::cases::ICaseController& caseController);
};

class IUIScenesService;
using IUIScenesFormatService = cases::Secondary::IUIScenesFormatService;

class StageClueWidgetModel final : public IClueWidgetModel {
 public:
  // The clue type takes the place of {0}: a type "blood" asks for "icon_clue_blood".
  static constexpr const char* CLUE_ICON_FORMAT = "icon_clue_{0}";
  // Type and amount are copied, so a row made here keeps its number. A changed amount shows only
  // once GetRemainingClues has been called again and the new rows are set.
  StageClueWidgetModel(core::assets::IAssetProvider* assets, std::string clueType, int clueAmount)
      : _assetProvider(assets), _clueType(std::move(clueType)), _clueAmount(clueAmount) {}
  SpritePtr ClueIcon() override;
  std::string ClueLabel() override;

 private:
  core::assets::IAssetProvider* _assetProvider;
  std::string _clueType;
  int _clueAmount;
};

// A card that stays usable after its scene is gone: the id, and the texts and chances asked for by
// id, don't go through the controller, while the detectives and the icon turn empty.
class StageSceneInfoWidgetModel final : public ISceneInfoWidgetModel {
 public:
  static constexpr const char* SCENE_ICON_FORMAT = "Vexmoor/UI/Portraits/{0}";
  StageSceneInfoWidgetModel(core::assets::IAssetProvider* assets, IUIScenesService* scenes,
                            IUIScenesFormatService* format, std::string caseSceneId, SceneRef scene)
      : _assetProvider(assets), _uiScenesService(scenes), _uiScenesFormatService(format),
        _caseSceneId(std::move(caseSceneId)), _sceneController(std::move(scene)) {}
  // The id is the steady identity of a card: two GetModels calls make different objects for one
  // scene, but both return the same id here.
  std::string DynamicWidgetModelId() const override { return _caseSceneId; }
  std::string SceneId() override { return _caseSceneId; }
  std::string SceneTitle() override;
  std::string AssignedDetectives() override;
  SpritePtr SceneIcon() override;
  ClueModels GetCluesPercentages() override;

 private:
  core::assets::IAssetProvider* _assetProvider;
  // Not owned and may be null; the getters then return an empty text or list.
  IUIScenesService* _uiScenesService;
  IUIScenesFormatService* _uiScenesFormatService;
  std::string _caseSceneId;
  // Made from the same id as _caseSceneId by GetModels; the two must name the same scene, or the
  // card would mix the data of two.
  SceneRef _sceneController;
};

// What the case models are made over; any may be missing (no case, no scenes).
struct CaseModelServices {
  // Plain pointers, copied with the struct: a model keeps the set it was made with, and a service
  // filled in later reaches just the models made after that.
  cases::cases::ICasesSystem* casesSystem = nullptr;
  cases::scenes::IScenesSystem* scenesSystem = nullptr;
  core::assets::IAssetProvider* assetProvider = nullptr;
  IUIScenesService* uiScenesService = nullptr;
  IUIScenesFormatService* uiScenesFormatService = nullptr;
};

class CaseSubMenuModel final : public ICaseSubMenuModel {
 public:
  explicit CaseSubMenuModel(CaseModelServices services) : s_(services) {}
  std::string GetCaseDescription() override;
  std::string GetCaseTitle() override;
  std::string GetStageCount() override;
  float GetStageProgress() override;
  ClueModels GetRemainingClues() override;
  // A current scene the scenes registry doesn't hold has no card (logged).
  std::vector<std::shared_ptr<ISceneInfoWidgetModel>> GetModels() override;

 private:
  // Holds the services and no case data, so one model can stay in use when the stage or the case
  // changes.
  CaseModelServices s_;
};

class NewCasePopupModel final : public INewCasePopupModel {
 public:
  static constexpr const char* EXPERIENCE_PER_STAGE_KEY = "UI_CASE_EXPERIENCE_PER_STAGE";
  // Same patterns as in StageSceneInfoWidgetModel and StageClueWidgetModel. Change them together,
  // or the popup and the case page will look for different sprites.
  static constexpr const char* SCENE_ICON_FORMAT = "Vexmoor/UI/Portraits/{0}";
  static constexpr const char* CLUE_ICON_FORMAT = "icon_clue_{0}";
  explicit NewCasePopupModel(CaseModelServices services) : s_(services) {}
  std::string GetCaseDescription() override;
  std::string GetCaseTitle() override;
  std::vector<SpritePtr> GetClueTypeSprites() override;
  bool ContainsCodedClues() override { return false; }
  float CodedClueProbability() const { return 0.0f; }
  std::string GetCodedCluesFormated() override;
  std::string GetStagesCountFormated() override;
  std::string GetCompletionExperience() override;
  std::string GetExperienceDetailedDescription() override;
  std::vector<SpritePtr> GetSceneSprites() override;

 private:
  CaseModelServices s_;
};

class StageCompletionMenuModel final : public IStageCompletionMenuModel {
 public:
  // The stage number counts from 0, the total is a plain count.
  StageCompletionMenuModel(int stageNumber, int totalStages, int experience)
      : stageNumber_(stageNumber), totalStages_(totalStages), experience_(experience) {}
  explicit StageCompletionMenuModel(const cases::cases::CaseStageReward& reward);
  std::string GetStageNumber() override;
  std::string GetExperience() override;
  // With 5 stages, number 4 is the final one (4 + 1 == 5) and number 3 is not.
  bool IsFinalStage() override { return stageNumber_ + 1 == totalStages_; }

 private:
  int stageNumber_, totalStages_, experience_;
};

class CaseCompletionMenuModel final : public ICaseCompletionMenuModel {
 public:
  CaseCompletionMenuModel(std::string caseId, int experience) : caseId_(std::move(caseId)), experience_(experience) {}
  explicit CaseCompletionMenuModel(const cases::cases::CaseCompletionReward& reward);
  std::string Experience() override;
  std::string Title() override;

 private:
  // The id and not the title is kept; the text is looked up when Title is called.
  std::string caseId_;
  int experience_;
};

}  // namespace zentaro::vexmoor::ui
