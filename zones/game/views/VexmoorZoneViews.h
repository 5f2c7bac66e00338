#pragma once
// The game's zone views: the engine's view plus the points where markers sit, the build
// indicator and view data of each level model, the material swapper, the time-scheduled
// elements of a model, and the lab's view with its waiting line.
#include <memory>
#include <string>
#include <vector>

#include "game/root/DynamicIds.h"
#include "game/world/effects/Materials.h"
#include "platform/canvas/Controls.h"
#include "platform/physics/Physics.h"
#include "platform/render/RenderState.h"
#include "platform/scene/ComponentRegistry.h"
#include "zones/engine/queue/QueueView.h"
#include "zones/engine/views/ZoneViews.h"
#include "zones/game/domain/Secondary.h"

namespace zentaro::vexmoor::zones::domain {

// Marks the build-indicator object of a level model.
class ZoneBuildIndicator : public engine::Component {
 public:
  void Show() { GetGameObject().SetActive(true); }
  void Hide() { GetGameObject().SetActive(false); }
};

// On a level model whose markers sit elsewhere than the view's own points, or that shows a
// build indicator.
class VexmoorZoneViewData : public engine::Component {
 public:
  ZoneBuildIndicator* BuildIndicator() const { return _zoneBuildIndicator.Get(); }
  engine::Transform* JobPivot() const { return TransformOf(_jobPivot); }
  engine::Transform* BuildPivot() const { return TransformOf(_buildPivot); }
  engine::Transform* AlertPivot() const { return TransformOf(_alertPivot); }

  engine::WeakRef<ZoneBuildIndicator> _zoneBuildIndicator;
  engine::WeakRef<engine::GameObject> _jobPivot;
  engine::WeakRef<engine::GameObject> _buildPivot;
  engine::WeakRef<engine::GameObject> _alertPivot;

 protected:
  static engine::Transform* TransformOf(const engine::WeakRef<engine::GameObject>& object) {
    engine::GameObject* o = object.Get();
    return o ? &o->GetTransform() : nullptr;
  }
};

class VexmoorZoneView : public zentaro::zones::ZoneView, public virtual IVexmoorZoneView {
 public:
  static const std::vector<std::string> MATERIAL_EXCLUDE_WORDS;

  // IVexmoorZoneView
  engine::Transform* JobIndicatorPivot() const override;
  engine::Transform* BuildIndicatorPivot() const override;
  engine::Transform* AlertPivot() const override;
  void HideBuildIndicator() override;
  void ShowBuildIndicator() override;

  // IZoneView
  void Initialize() override;
  void Dispose() override;
  void ShowLevel(int level) override;
  void ShowBuilding() override;
  void Show() override;
  void Hide() override;
  void RefreshSlots() override;

  void Inject(engine::Injector& injector) override;

  engine::Vector3 CurrencyPivot() const;
  engine::GameObject& FinishBuildSequencePivot() const;
  engine::GameObject* FinishBuildExplosionParticles() const { return finishBuildExplosionParticles.Get(); }
  void SetLevel(int level) { level_ = level; }
  int GetVisualLevel(int level) const { return levelOverrideService_.FindFinalLevel(level); }
  void ShowPlaceholder();
  void HidePlaceholder();
  void ShowSelectionHighlight();
  void HideSelectionHighlight();

  VexmoorZoneViewData* ZoneViewData() const { return _zoneViewData.Get(); }
  engine::physics::BoxCollider* Collider() const { return _collider.Get(); }
  void SetTimeService(game::ITimeService* service) { timeService = service; }

  engine::WeakRef<engine::GameObject> buildIndicatorPivot;
  engine::MaterialPtr placeholderMaterial;
  engine::WeakRef<engine::GameObject> finishBuildSequencePivot;
  engine::WeakRef<engine::GameObject> finishBuildExplosionParticles;
  engine::MaterialPtr highlightMaterial;
  engine::WeakRef<engine::GameObject> jobIndicatorPivot;
  engine::WeakRef<engine::GameObject> currencyPivot;
  engine::WeakRef<engine::GameObject> alertPivot;
  std::string test_suffix;

 protected:
  virtual void HideInternal() {}
  virtual std::string GetVisualSuffix(int visualLevel) const;
  virtual std::string GetBuildingSuffix(int visualLevel) const;
  virtual void RefreshZoneViewData();

  void UnregisterTimeScheduled();
  void RegisterTimeScheduled();
  void SwapMaterials(const engine::MaterialPtr& material);

  std::unique_ptr<zentaro::materials::MaterialChanger> _materialChanger;
  engine::WeakRef<engine::physics::BoxCollider> _collider;
  engine::WeakRef<VexmoorZoneViewData> _zoneViewData;
  game::ITimeService* timeService = nullptr;
};

// The lab's view: the zone view with its waiting line.
class VexmoorZoneWithQueueView : public VexmoorZoneView, public virtual IVexmoorZoneWithQueueView {
 public:
  bool QueueShouldStartOpen() const override { return _queueShouldStartOpen; }
  zentaro::queue::IQueueView* QueueView() const override { return _queueView.Get(); }

  bool _queueShouldStartOpen = false;
  engine::WeakRef<zentaro::queue::QueueView> _queueView;
};

// A trigger in a zone: a person inside wears the zone's material.
class MaterialSwapper : public engine::Component, public engine::physics::ITriggerListener {
 public:
  engine::MaterialPtr _zoneMaterial;
  void OnTriggerEnter(engine::physics::BoxCollider& other) override;
  void OnTriggerExit(engine::physics::BoxCollider& other) override;
};

// The scene fields shared by every game zone view, for the derived views' readers.
void ReadVexmoorZoneViewFields(VexmoorZoneView& view, const engine::FieldReader& fields);
// "VexmoorZoneView", "VexmoorZoneWithQueueView", "VexmoorZoneViewData", "ZoneBuildIndicator",
// "MaterialSwapper", and the office's views.
void RegisterVexmoorZoneViewComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::vexmoor::zones::domain
