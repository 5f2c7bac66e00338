#pragma once
// The scene components of a case scene: its world view (slots, entry, inspector and zoom
// points, clue props), the panel above it, and the places in the bureau where scenes stand.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/di/DiContainer.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"
#include "platform/random/Random.h"
#include "platform/resources/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace zentaro::vexmoor::cases::scenes {

// Where a worker stands while it works a scene.
class SceneSlot final : public engine::Component {
 public:
  engine::GameObject* WalkPosition() const { return walkPosition.Get() ? walkPosition.Get() : &GetGameObject(); }
  const std::string& TriggerName() const { return triggerName; }
  engine::GameObject* JobPosition() const { return jobPosition.Get(); }
  bool IsOcuppied() const { return isOcuppied; }
  void SetOcuppied(bool value) { isOcuppied = value; }
  void Lock() { isOcuppied = true; }
  void Free() { isOcuppied = false; }

  engine::WeakRef<engine::GameObject> walkPosition;
  std::string triggerName;
  engine::WeakRef<engine::GameObject> jobPosition;

 private:
  bool isOcuppied = false;
};

class ISceneInfoViewModel {
 public:
  virtual ~ISceneInfoViewModel() = default;
  virtual std::vector<std::shared_ptr<const engine::Sprite>> ClueIcons() = 0;
  virtual std::string SceneName() = 0;
  virtual std::vector<std::string> ClueTypes() = 0;
  virtual int AssignedDetectives() = 0;
};

// The panel above a scene: its title, "x{detectives}" and one icon per clue type.
class SceneInfoView final : public engine::Component {
 public:
  void SetData(std::shared_ptr<ISceneInfoViewModel> model) { sceneInfoModel = std::move(model); }
  void Refresh();

  const std::string& SceneNameText() const { return sceneNameLabel; }
  const std::string& DetectiveCountText() const { return detectiveCountLabel; }
  // The icon each shown place holds, by place; null for a hidden place.
  const std::vector<std::shared_ptr<const engine::Sprite>>& ShownIcons() const { return shownIcons; }

  std::vector<engine::WeakRef<engine::GameObject>> clueImages;

 private:
  std::string sceneNameLabel;
  std::string detectiveCountLabel;
  std::vector<std::shared_ptr<const engine::Sprite>> shownIcons;
  std::shared_ptr<ISceneInfoViewModel> sceneInfoModel;
};

struct KeyClueBinder {
  std::string clueKey;
  engine::WeakRef<engine::GameObject> cluesParent;
};

class ISceneView {
 public:
  virtual ~ISceneView() = default;
  virtual engine::GameObject& ViewObject() const = 0;
  virtual std::vector<SceneSlot*> Slots() const = 0;
  virtual engine::GameObject* EntryPoint() const = 0;
  virtual engine::GameObject* InspectorPoint() const = 0;
  virtual engine::GameObject* ZoomPoint() const = 0;
  virtual const std::string& Id() const = 0;
  virtual void Despawn() = 0;
  virtual void EnablaRandomClueByType(const std::string& type) = 0;
  virtual void Refresh() = 0;
  virtual void Initialize() = 0;
  virtual void SetId(const std::string& id) = 0;
  virtual void SetData(std::shared_ptr<ISceneInfoViewModel> model) = 0;
};

class SceneView final : public engine::Component, public ISceneView, public engine::IInjectable {
 public:
  void Inject(engine::Injector& injector) override { random = injector.TryResolve<engine::IRandom>(); }

  engine::GameObject& ViewObject() const override { return GetGameObject(); }
  std::vector<SceneSlot*> Slots() const override;
  engine::GameObject* EntryPoint() const override { return entryPoint.Get(); }
  // Both log and answer the view's own object when they are not set.
  engine::GameObject* InspectorPoint() const override;
  engine::GameObject* ZoomPoint() const override;
  const std::string& Id() const override { return id; }
  void Despawn() override;
  void EnablaRandomClueByType(const std::string& type) override;
  void Refresh() override;
  void Initialize() override;
  void SetId(const std::string& value) override { id = value; }
  void SetData(std::shared_ptr<ISceneInfoViewModel> model) override;

  // The props of a type, shown or not, in the order Initialize found them.
  std::vector<engine::GameObject*> CluePropsOf(const std::string& type) const;

  engine::WeakRef<SceneInfoView> sceneInfoView;
  std::vector<engine::WeakRef<SceneSlot>> slots;
  engine::WeakRef<engine::GameObject> entryPoint;
  engine::WeakRef<engine::GameObject> inspectorPoint;
  engine::WeakRef<engine::GameObject> zoomPoint;
  std::vector<KeyClueBinder> clueBinders;

 private:
  std::string id;
  std::map<std::string, std::vector<engine::WeakRef<engine::GameObject>>> clues;
  engine::IRandom* random = nullptr;
};

struct ScenePositionData {
  engine::WeakRef<engine::GameObject> Position;
  bool isFree = true;
  std::string sceneId;
};

class IScenePositions {
 public:
  virtual ~IScenePositions() = default;
  virtual std::vector<engine::GameObject*> Positions() const = 0;
  // The first free record takes the scene; null when none is free.
  virtual engine::GameObject* GetNextFreePositionForScene(const std::string& sceneId) = 0;
  virtual void ReleaseScenePositionForSceneId(const std::string& sceneId) = 0;
};

// On the bureau's city scene: the places a case scene can stand, in priority order.
class ScenePositions final : public engine::Component, public IScenePositions {
 public:
  std::vector<engine::GameObject*> Positions() const override;
  engine::GameObject* GetNextFreePositionForScene(const std::string& sceneId) override;
  void ReleaseScenePositionForSceneId(const std::string& sceneId) override;
  // Records the positions as free places, in order.
  void SetPositions(std::vector<engine::WeakRef<engine::GameObject>> list);
  const std::vector<ScenePositionData>& PositionData() const { return positionData; }

 private:
  std::vector<engine::WeakRef<engine::GameObject>> positions;
  std::vector<ScenePositionData> positionData;
};

// "SceneSlot", "SceneView", "SceneInfoView" and "ScenePositions".
void RegisterSceneComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::vexmoor::cases::scenes
