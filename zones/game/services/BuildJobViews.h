/*
 * Build jobs reach the marker only through the engine's view interfaces. A marker is taken with
 * Spawn, bound to a zone with BindTo, fed with progress and remaining time, and given back with
 * Despawn.
 */
#pragma once
// The progress marker over a zone being built, and its pool.
#include <memory>
#include <string>

#include "kernel/pools/Pools.h"
#include "platform/render/RenderState.h"
#include "platform/scene/Component.h"
#include "zones/engine/zone/ZoneViews.h"

namespace zentaro::vexmoor::zones::services {

class VexmoorZoneBuildJobView final : public engine::Component, public zentaro::zones::IZoneBuildJobView {
 public:
  static constexpr const char* FILL_PROPERTY = "_Fill";

  // A weak reference does not keep the renderer alive, so ShowProgress has to check it on each
  // call.
  engine::WeakRef<engine::Renderer> _fillRenderer;
  engine::WeakRef<engine::GameObject> _container;
  // What the marker's label reads.
  std::string _remainingTimeLabel;

  zentaro::zones::ZoneController* Zone() const override { return _zone; }
  void Initialize() override {}
  // Clears neither the zone nor the label; the next BindTo and ShowRemainingTime overwrite them.
  void Dispose() override {}
  // Sits at the zone view's build indicator pivot.
  void BindTo(zentaro::zones::ZoneController* zone) override;
  void ShowSpeed(int) override {}
  void ShowProgress(float progress) override;
  // At most three units, from seconds up to days.
  void ShowRemainingTime(float seconds) override;
  // Switches the whole game object, so everything on the marker appears and disappears together.
  void Show() override { GetGameObject().SetActive(true); }
  void Hide() override { GetGameObject().SetActive(false); }

 private:
  // Not owned; null until BindTo, and again after binding to null.
  zentaro::zones::ZoneController* _zone = nullptr;
};

class VexmoorZoneBuildJobViewsPool final : public zentaro::zones::IZoneBuildJobViewsPool {
 public:
  static constexpr int INITIAL_SIZE = 4;

  VexmoorZoneBuildJobViewsPool(core::PoolObjectTemplate objectTemplate, engine::Transform& container,
                               engine::DiContainer* injectionContainer)
      : pool(std::move(objectTemplate), container, INITIAL_SIZE, injectionContainer) {}

  // The marker is only lent: return it through Despawn instead of deleting it.
  zentaro::zones::IZoneBuildJobView* Spawn() override { return pool.Spawn(); }
  void Despawn(zentaro::zones::IZoneBuildJobView* view) override;
  const core::InternalPool<VexmoorZoneBuildJobView>& Pool() const { return pool; }

 private:
  core::InternalPool<VexmoorZoneBuildJobView> pool;
};

}  // namespace zentaro::vexmoor::zones::services
