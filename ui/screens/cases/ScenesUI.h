/*
 * Declares small read-only models around a shared kind of scene reference, and the service that
 * builds them. CreateInfoSceneMenuModel returns one menu model that owns a summary and a
 * detectives model; the summary goes back to the service for its clue rows and makes an inspector
 * model on request. Counts, chances and names are not stored in the models but read from the scene
 * at each call. The services are raw pointers the models do not own, so they have to live longer
 * than the models.
 */
#pragma once
// What the scene menu reads of one case scene (its clue chances, its inspector slot and its
// detectives) and the port that sends or calls back detectives and moves the camera there.
#include <memory>
#include <string>
#include <vector>

#include "cases/Secondary.h"
#include "platform/di/DiContainer.h"
#include "ui/framework/core/Menu.h"
#include "ui/framework/game/UIPorts.h"
#include "ui/screens/cases/CasesUI.h"

namespace zentaro::vexmoor::cases::scenes {
// Declaring the names is enough, as this header only keeps pointers to these classes; code that
// calls into them has to include their definitions.
class AssignDetectiveToSceneUseCases;
}
namespace zentaro::vexmoor::cases::inspectors {
class InspectorsSystem;
class InspectorController;
}  // namespace zentaro::vexmoor::cases::inspectors

namespace zentaro::vexmoor::ui {

// Both counts are 0 once the scene is gone, so 0 of 0 can mean a removed scene and not just an
// empty one.
class IDetectiveInfoModel {
 public:
  virtual ~IDetectiveInfoModel() = default;
  virtual int AssignedDetectives() = 0;
  virtual int MaxDetectives() = 0;
};

// Texts are empty and the portrait is null when no inspector can be found, so callers have to be
// ready for both.
class IInspectorAssignationWidgetModel {
 public:
  virtual ~IInspectorAssignationWidgetModel() = default;
  virtual bool IsInspectorAssigned() = 0;
  virtual std::string InspectorName() = 0;
  virtual std::string InpectorDescription() = 0;
  virtual std::string InspectorLevel() = 0;
  virtual SpritePtr InspectorPortrait() = 0;
};

class ISceneSummaryWidgetModel {
 public:
  virtual ~ISceneSummaryWidgetModel() = default;
  // The rows are made anew at each call too, so two calls give different objects for the same clue
  // type.
  virtual ClueModels ClueWidgetModels() = 0;
  // A new model at every read.
  virtual std::shared_ptr<IInspectorAssignationWidgetModel> InspectorAssignationWidgetModel() = 0;
};

class IInfoSceneMenuModel {
 public:
  virtual ~IInfoSceneMenuModel() = default;
  virtual std::string SceneId() = 0;
  // The scene was removed (its stage ended): the menu has nothing left to show.
  virtual bool IsSceneGone() = 0;
  virtual std::string MenuTitle() = 0;
  // Returns the same object at each call, as does the summary below, so both live as long as
  // somebody holds them.
  virtual std::shared_ptr<IDetectiveInfoModel> DetectiveModel() = 0;
  virtual std::shared_ptr<ISceneSummaryWidgetModel> SceneSummaryModel() = 0;
};

class IUIScenesService {
 public:
  virtual ~IUIScenesService() = default;
  // The first free detective goes to the scene, if it has room.
  virtual bool AssignDetectiveToScene(const std::string& sceneId) = 0;
  // The first detective of the scene is called back; false when none is there.
  virtual bool UnassignDetectiveToScene(const std::string& sceneId) = 0;
  // None for an id no scene has.
  virtual std::shared_ptr<IInfoSceneMenuModel> CreateInfoSceneMenuModel(const std::string& sceneId) = 0;
  // One row per clue type of the scene, in the scene's order.
  virtual ClueModels GetCluesGenerationPercentage(const std::string& sceneId) = 0;
  // Empty when there is no scene, so test it before passing it on.
  virtual std::string GetFirstSceneId() = 0;
  // Lasts as long as the camera move.
  virtual Sequence CenterCameraOnScene(const std::string& sceneId) = 0;
};

// Turns a scene id into a title for display. It is built either with the scenes system itself or
// with an injector, from which the system is fetched when the first title is asked for.
class UIScenesFormatService final : public IUIScenesFormatService {
 public:
  static constexpr const char* SHEET = "SCENES";
  explicit UIScenesFormatService(cases::scenes::IScenesSystem* scenes) : _scenesSystem(scenes) {}
  explicit UIScenesFormatService(engine::Injector& injector) : lazy_(injector) {}
  std::string GetSceneTitle(const std::string& sceneId) override;

 private:
  cases::scenes::IScenesSystem* _scenesSystem = nullptr;
  LazyResolver lazy_;
};

// One row for one clue type of one scene. The type is fixed at construction, while the chance is
// read from the scene each time, so a kept row follows changes.
class SceneClueWidgetModel final : public IClueWidgetModel {
 public:
  static constexpr const char* SPRITE_FORMAT = "icon_clue_{0}";
  SceneClueWidgetModel(core::assets::IAssetProvider* assets, SceneRef scene, std::string type)
      : _assetProvider(assets), _sceneController(std::move(scene)), _clueType(std::move(type)) {}
  // Depends on the type alone, so the icon can still be had after the scene is gone, when the
  // label is already empty.
  SpritePtr ClueIcon() override;
  // The chance in whole percent, cut toward zero: 0.666 reads "66%".
  std::string ClueLabel() override;

 private:
  core::assets::IAssetProvider* _assetProvider;
  SceneRef _sceneController;
  std::string _clueType;
};

class DetectiveInfoModel final : public IDetectiveInfoModel {
 public:
  explicit DetectiveInfoModel(SceneRef scene) : _scene(std::move(scene)) {}
  int AssignedDetectives() override;
  int MaxDetectives() override;

 private:
  SceneRef _scene;
};

class InspectorAssignationWidgetModel final : public IInspectorAssignationWidgetModel {
 public:
  InspectorAssignationWidgetModel(cases::inspectors::InspectorsSystem* inspectors, core::assets::IAssetProvider* assets,
                                  SceneRef scene)
      : _inspectorsSystem(inspectors), _assetProvider(assets), _scene(std::move(scene)) {}
  bool IsInspectorAssigned() override;
  std::string InspectorName() override;
  std::string InpectorDescription() override;
  std::string InspectorLevel() override;
  SpritePtr InspectorPortrait() override;

 private:
  // Looked up for each getter and not stored, so a changed inspector shows at the next read and no
  // pointer to an earlier one is kept.
  const cases::inspectors::InspectorController* Inspector() const;
  cases::inspectors::InspectorsSystem* _inspectorsSystem;
  core::assets::IAssetProvider* _assetProvider;
  SceneRef _scene;
};

// What the scene models are made over.
struct SceneModelServices {
  // The order of these fields matters: CreateInfoSceneMenuModel fills them by position. None is
  // owned, and any may be null.
  IUIScenesService* uiScenesService = nullptr;
  IUIScenesFormatService* uiScenesFormatService = nullptr;
  cases::inspectors::InspectorsSystem* inspectorsSystem = nullptr;
  core::assets::IAssetProvider* assetProvider = nullptr;
};

class SceneSummaryWidgetModel final : public ISceneSummaryWidgetModel {
 public:
  SceneSummaryWidgetModel(SceneModelServices services, SceneRef scene) : s_(services), _scene(std::move(scene)) {}
  ClueModels ClueWidgetModels() override;
  std::shared_ptr<IInspectorAssignationWidgetModel> InspectorAssignationWidgetModel() override;

 private:
  // A copy of the pointers, so the struct the service filled on its stack may go out of scope.
  SceneModelServices s_;
  SceneRef _scene;
};

class InfoSceneMenuModel final : public IInfoSceneMenuModel {
 public:
  InfoSceneMenuModel(SceneRef scene, std::shared_ptr<ISceneSummaryWidgetModel> summary,
                     std::shared_ptr<IDetectiveInfoModel> detectives, IUIScenesFormatService* format)
      : _scene(std::move(scene)), _sceneSummaryWidgetModel(std::move(summary)),
        _detectiveInfoModel(std::move(detectives)), _uiScenesFormatService(format) {}
  std::string SceneId() override;
  // Tests the reference at each call, so a menu can keep its model and ask again instead of being
  // told of the removal.
  bool IsSceneGone() override { return !_scene.Get(); }
  std::string MenuTitle() override;
  std::shared_ptr<IDetectiveInfoModel> DetectiveModel() override { return _detectiveInfoModel; }
  std::shared_ptr<ISceneSummaryWidgetModel> SceneSummaryModel() override { return _sceneSummaryWidgetModel; }

 private:
  SceneRef _scene;
  std::shared_ptr<ISceneSummaryWidgetModel> _sceneSummaryWidgetModel;
  std::shared_ptr<IDetectiveInfoModel> _detectiveInfoModel;
  // May be null, which leaves the menu title empty.
  IUIScenesFormatService* _uiScenesFormatService;
};

class UIScenesService final : public IUIScenesService {
 public:
  // Serves both as the length of the camera move and as the wait after it, so changing it keeps
  // the two equal.
  static constexpr float CAMERA_MOVE_SECONDS = 0.5f;
  // These pointers are public so that they can be set directly; Resolve fills only those still
  // null. The service does not own them.
  cases::scenes::IScenesSystem* _scenesSystem = nullptr;
  cases::scenes::AssignDetectiveToSceneUseCases* assignDetectiveUseCase = nullptr;
  cases::Secondary::ICameraService* _cameraSystem = nullptr;
  IUIScenesFormatService* _uiScenesFormatService = nullptr;
  cases::inspectors::InspectorsSystem* _inspectorsSystem = nullptr;
  core::assets::IAssetProvider* _assetProvider = nullptr;

  UIScenesService() = default;
  explicit UIScenesService(engine::Injector& injector) : lazy_(injector) {}
  bool AssignDetectiveToScene(const std::string& sceneId) override;
  bool UnassignDetectiveToScene(const std::string& sceneId) override;
  std::shared_ptr<IInfoSceneMenuModel> CreateInfoSceneMenuModel(const std::string& sceneId) override;
  ClueModels GetCluesGenerationPercentage(const std::string& sceneId) override;
  std::string GetFirstSceneId() override;
  Sequence CenterCameraOnScene(const std::string& sceneId) override;

 private:
  // Has to be the first call in every public method, since a service built with an injector has
  // only null pointers until then.
  void Resolve();
  LazyResolver lazy_;
};

}  // namespace zentaro::vexmoor::ui
