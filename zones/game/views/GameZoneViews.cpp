/*
 * Picks how many cycles a slot's animation runs, switches the case board's objects by progress,
 * and teaches the component registry to fill these components from their scene fields.
 * Registration is chained: the function here calls the one for the zone views, which in turn calls
 * the one for the office views, so one call covers them all.
 */
#include "zones/game/views/GameZoneViews.h"

#include "zones/engine/queue/QueueView.h"
#include "zones/game/views/VexmoorZoneViews.h"

namespace zentaro::vexmoor::zones::domain {

int VexmoorSlotView::AnimationCycles() {
  if (_fixedCycles > 0) return _fixedCycles;
  // The upper bound is excluded, so 2 and 5 draw 2, 3 or 4. With the default fields (fixed 0, both
  // bounds 1) the range is empty and the result is 1.
  if (_minCycles < _maxCycles) {
    // One generator shared by the slot views that were given none.
    static engine::Random fallback;
    engine::IRandom& random = _random ? *_random : fallback;
    return random.Range(_minCycles, _maxCycles);
  }
  return 1;
}

void VexmoorSlotView::AnimatorToIdle() {
  if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(IDLE_TRIGGER);
}

void BoardView::Refresh(float progress) {
  for (BoardCasesData& entry : _casesData) {
    engine::GameObject* object = entry.ObjectToActivate.Get();
    if (!object) continue;
    // The half-open range lets neighbours share a bound: with 0.25 to 0.5 and 0.5 to 0.75, a
    // progress of 0.5 shows only the first. Progress 0 shows an entry only if its bottom bound is
    // negative.
    object->SetActive(entry.PercentageBottomBound < progress && progress <= entry.PercentageTopBound);
  }
}

void RegisterGameZoneComponents(engine::ComponentRegistry& registry) {
  RegisterVexmoorZoneViewComponents(registry);
  registry.Register<VexmoorSlotView>("VexmoorSlotView", [](VexmoorSlotView& v, const engine::FieldReader& f) {
    zentaro::zones::ReadBaseSlotViewFields(v, f);
    f.Read("hasTriggerAssociated", v.hasTriggerAssociated);
    f.Read("hasToSyncAnims", v.hasToSyncAnims);
    f.Read("_triggerName", v._triggerName);
    v._animator = f.Ref<engine::Animator>("_animator");
    // The current value is the default, so a missing field leaves the slot type at POINT.
    v._slotType = static_cast<zentaro::zones::eSlotType>(f.Get<int>("_slotType", static_cast<int>(v._slotType)));
    f.Read("_minCycles", v._minCycles);
    f.Read("_maxCycles", v._maxCycles);
    f.Read("_fixedCycles", v._fixedCycles);
  });
  registry.Register<BoardView>("BoardView", [](BoardView& v, const engine::FieldReader& f) {
    if (!f.Has("_casesData")) return;
    for (const auto& item : f.Fields().at("_casesData")) {
      BoardCasesData entry;
      entry.PercentageBottomBound = item.value("PercentageBottomBound", 0.0f);
      entry.PercentageTopBound = item.value("PercentageTopBound", 0.0f);
      if (item.contains("ObjectToActivate"))
        entry.ObjectToActivate = engine::WeakRef<engine::GameObject>(f.ResolveRef(item.at("ObjectToActivate")));
      v._casesData.push_back(entry);
    }
  });
  registry.Register<zentaro::queue::QueueView>("QueueView", [](zentaro::queue::QueueView& v, const engine::FieldReader& f) {
    v.entryPoint = f.Object("entryPoint");
    if (f.Has("points")) {
      v.points.clear();
      for (const auto& item : f.Fields().at("points"))
        v.points.emplace_back(f.ResolveRef(item));
    }
  });
}

}  // namespace zentaro::vexmoor::zones::domain
