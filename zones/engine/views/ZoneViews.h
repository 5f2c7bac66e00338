#pragma once
// Scene components of the zone engine: the zone view with its level models, slot views,
// the zoom point, and the service that finds the zone views of the loaded scenes.
#include <memory>
#include <string>
#include <vector>

#include "kernel/prefabs/PrefabCollectionLoader.h"
#include "platform/di/DiContainer.h"
#include "platform/fsm/MachineComponent.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "zones/engine/system/ZonesSystem.h"
#include "zones/engine/zone/Zone.h"

namespace engine {
class SceneManager;
}

namespace zentaro::zones {

class BaseSlotView : public engine::Component, public ISlotView {
 public:
  int Type() const override { return 0; }
  engine::Vector3 Position() const override;
  engine::Quaternion Rotation() const override;
  ISlotView* SlotDependency() const override;
  engine::Transform& SlotTransform() const { return GetTransform(); }

  bool hasAnimationAssociated = false;
  std::string animationName = "defaultAnimation";
  bool isRemote = false;
  bool dependsOnAnotherSlot = false;
  engine::WeakRef<BaseSlotView> slotDependency;
};

class ZoneZoomPoint : public engine::Component {
 public:
  engine::Vector3 Position() const;
  float Zoom() const { return _zoom; }
  float _zoom = 0.5f;
};

class ZoneView : public engine::Component, public virtual IZoneView, public engine::IInjectable {
 public:
  static const std::vector<std::string> MATERIAL_EXCLUDE_WORDS;

  std::string Id() const override { return id; }
  std::string TemplateId() const override { return templateId; }
  int InitialLevel() const override { return initialLevel; }
  IZoneView* ParentZoneView() const override { return parentZoneView_; }
  const std::vector<ISlotView*>* Slots() const override { return slotsInitialized_ ? &slots_ : nullptr; }
  void Initialize() override;
  void Dispose() override;
  void ShowLevel(int level) override;
  void ShowBuilding() override;
  void ShowBuildingProgress(float) override {}
  void Show() override { GetGameObject().SetActive(true); }
  void Hide() override { GetGameObject().SetActive(false); }
  void OnUseStarted() override {}
  void OnUseFinished() override {}
  void SetVisualOverrides(const std::vector<int>& levels) override;
  void ClearVisualOverrides() override { levelOverrideService_.Clear(); }
  void RefreshSlots() override;

  // Keeps the container that injects the custom actions of a level model's behaviour.
  void Inject(engine::Injector& injector) override {
    container_ = &injector.Container();
    prefabLoaderFactory_ = injector.TryResolve<prefabloader::PrefabCollectionLoader::Factory>();
  }

  // For a game that drives its views itself; the zone engine calls none of these.
  void Tick(float deltaTime);
  void OnStartUsing();
  void OnFinishUsing();
  engine::fsm::MachineComponent* Fsm() const { return fsm_.Get(); }

  int CurrentLevel() const { return level_; }
  engine::GameObject* CurrentModel() const { return prefabLoader_ ? prefabLoader_->InstanceInScene() : nullptr; }
  const ZoneLevelOverrideService& LevelOverrides() const { return levelOverrideService_; }

  std::string id;
  std::string templateId;
  int initialLevel = 0;
  bool hasZoomPoint = false;
  engine::WeakRef<ZoneZoomPoint> zoomPoint;
  std::string prefabFolder;
  std::string prefabPrefix;

 protected:
  void OnDestroy() override { Dispose(); }
  void LoadModel(const std::string& suffix);
  void RegisterViewSlots();
  void RegisterModelSlots();
  void UnregisterModelSlots();
  engine::fsm::Machine* ModelMachine() const;

  std::unique_ptr<prefabloader::PrefabCollectionLoader> prefabLoader_;
  ZoneView* parentZoneView_ = nullptr;
  ZoneLevelOverrideService levelOverrideService_;
  std::vector<ISlotView*> slots_;
  std::vector<engine::WeakRef<BaseSlotView>> modelSlots_;
  bool slotsInitialized_ = false;
  int level_ = 0;
  engine::WeakRef<engine::fsm::MachineComponent> fsm_;
  engine::DiContainer* container_ = nullptr;
  prefabloader::PrefabCollectionLoader::Factory* prefabLoaderFactory_ = nullptr;
};

// Every active zone view of the loaded scenes.
class ZonesInSceneDefaultService final : public IZonesInSceneService {
 public:
  explicit ZonesInSceneDefaultService(engine::SceneManager& scenes) : scenes_(scenes) {}
  std::vector<IZoneView*> FindZoneViewsInScene() override;

 private:
  engine::SceneManager& scenes_;
};

// The fields every slot view reads from a scene file; derived slot views read theirs after.
void ReadBaseSlotViewFields(BaseSlotView& slot, const engine::FieldReader& fields);

// The fields every zone view reads from a scene file; derived views read theirs after.
void ReadZoneViewFields(ZoneView& view, const engine::FieldReader& fields);

// "ZoneView", "BaseSlotView", "ZoneZoomPoint".
void RegisterZoneEngineComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::zones
