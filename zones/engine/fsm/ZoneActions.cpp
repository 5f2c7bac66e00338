/*
 * Lets behaviour machines look up zones and work their slots. An action reads its bound input
 * fields, goes through the shared base lookups to the zones system, stores what it found and sends
 * an event where it has one. Slot actions look their slot up by zone id and slot id on each entry,
 * so no slot pointer is kept between states. A lookup that fails yields null or an empty list, and
 * output fields then keep their former values.
 */
#include "zones/engine/fsm/ZoneActions.h"

#include "platform/log/Log.h"
#include "zones/engine/views/ZoneViews.h"
#include "zones/engine/zone/Zone.h"

namespace zentaro::zones {

void ZoneStateMachineBaseAction::Inject(engine::Injector& injector) {
  // A system or random source already set by hand stays in place when the injector has none.
  if (auto* system = injector.TryResolve<IZonesSystem>()) zonesSystem = system;
  if (auto* random = injector.TryResolve<engine::IRandom>()) random_ = random;
}

// The result is used directly as a vector index, so count must be above zero; both callers rule
// out empty lists first. The static fallback is shared by all actions without a source of their
// own.
int ZoneStateMachineBaseAction::RandomIndex(int count) {
  static engine::Random fallback;
  return (random_ ? *random_ : fallback).Range(0, count);
}

// Filters by type alone, without the built check that FindChildZones makes.
ZoneController* ZoneStateMachineBaseAction::FindZoneOfType(const std::string& zoneType, bool selectRandom) {
  if (!zonesSystem) return nullptr;
  std::vector<ZoneController*> zones =
      zonesSystem->Find([&](const ZoneController& z) { return z.Model().Template().zoneType == zoneType; });
  if (zones.empty()) return nullptr;
  return selectRandom ? zones[RandomIndex(static_cast<int>(zones.size()))] : zones.front();
}

std::vector<ZoneController*> ZoneStateMachineBaseAction::FindChildZones(const std::string& parentZoneId,
                                                                         const std::string& childType) {
  ZoneController* parent = zonesSystem ? zonesSystem->Find(parentZoneId) : nullptr;
  if (!parent || !parent->Hierarchy()) return {};
  std::vector<ZoneController*> out;
  for (ZoneController* child : parent->Hierarchy()->Children())
    if (child && child->IsBuilt() && child->Model().Template().zoneType == childType) out.push_back(child);
  return out;
}

SlotController* ZoneStateMachineBaseAction::FindSlot(const std::string& zoneId, int slotId) {
  ZoneController* zone = zonesSystem ? zonesSystem->Find(zoneId) : nullptr;
  if (!zone) return nullptr;
  SlotController* slot = zone->Slots() ? zone->Slots()->FindSlot(slotId) : nullptr;
  // Only a known zone without the slot is logged here; an unknown zone has already returned null
  // silently. Actions that also call LogMissing log a second line for the same slot.
  if (!slot) engine::Log::Error("Unable to find slot " + std::to_string(slotId) + " from zone " + zoneId);
  return slot;
}

// Goes from the slot's view to the view it depends on, then asks the slot's own zone which slot
// has that view. The search does not go beyond that zone, and a gap at any step gives null.
SlotController* ZoneStateMachineBaseAction::FindLinkedSlot(const std::string& zoneId, int slotId) {
  SlotController* slot = FindSlot(zoneId, slotId);
  ISlotView* dependency = slot && slot->View() ? slot->View()->SlotDependency() : nullptr;
  if (!dependency) return nullptr;
  ZoneSlotsSubController* slots = slot->OwnerZone().Slots();
  return slots ? slots->FindSlot(dependency) : nullptr;
}

void ZoneFindByType::Bind(engine::fsm::ActionBinder& b) {
  b.Bind("zoneType", zoneType);
  b.Bind("selectRandom", selectRandom);
  b.Bind("storeZoneId", storeZoneId);
  b.Bind("onZoneFoundEvent", onZoneFoundEvent);
  b.Bind("onZoneNotFoundEvent", onZoneNotFoundEvent);
}

void ZoneFindByType::OnEnter() {
  if (ZoneController* zone = FindZoneOfType(zoneType.Get(), selectRandom.Get())) {
    // The id is written before the event, so whatever the event leads to reads the new one.
    storeZoneId.Set(zone->Id());
    SendEvent(onZoneFoundEvent);
  } else {
    SendEvent(onZoneNotFoundEvent);
  }
  Finish();
}

void ZoneFindChidlByType::Bind(engine::fsm::ActionBinder& b) {
  b.Bind("parentZoneId", parentZoneId);
  b.Bind("childZoneType", childZoneType);
  b.Bind("selectRandom", selectRandom);
  b.Bind("storeChildZoneId", storeChildZoneId);
  b.Bind("onChildFoundEvent", onChildFoundEvent);
  b.Bind("onChildNotFoundEvent", onChildNotFoundEvent);
}

void ZoneFindChidlByType::OnEnter() {
  std::vector<ZoneController*> children = FindChildZones(parentZoneId.Get(), childZoneType.Get());
  if (!children.empty()) {
    ZoneController* child =
        selectRandom.Get() ? children[RandomIndex(static_cast<int>(children.size()))] : children.front();
    storeChildZoneId.Set(child->Id());
    SendEvent(onChildFoundEvent);
  } else {
    SendEvent(onChildNotFoundEvent);
  }
  Finish();
}

void ZoneSlotAction::Bind(engine::fsm::ActionBinder& b) {
  b.Bind("zoneId", zoneId);
  b.Bind("slotId", slotId);
}

void ZoneSlotAction::LogMissing(const char* verb) const {
  engine::Log::Error(std::string("Unable to ") + verb + " slot " + std::to_string(slotId.Get()) +
                     ". No slot found with that id in zone " + zoneId.Get());
}

void ZoneGetLinkedSlotId::Bind(engine::fsm::ActionBinder& b) {
  // Binds zoneId and slotId; without this call Slot() would look up with unbound fields.
  ZoneSlotAction::Bind(b);
  b.Bind("storeLinkedSlotId", storeLinkedSlotId);
  b.Bind("onLinkedSlotEvent", onLinkedSlotEvent);
  b.Bind("onNoLinkedSlotEvent", onNoLinkedSlotEvent);
}

void ZoneGetLinkedSlotId::OnEnter() {
  if (SlotController* linked = FindLinkedSlot(zoneId.Get(), slotId.Get())) {
    // The linked slot is in the same zone, so the stored id is to be used with the same zoneId.
    storeLinkedSlotId.Set(linked->Model().id);
    SendEvent(onLinkedSlotEvent);
  } else {
    SendEvent(onNoLinkedSlotEvent);
  }
  Finish();
}

void ZoneAssignSlot::Bind(engine::fsm::ActionBinder& b) {
  ZoneSlotAction::Bind(b);
  b.Bind("idToAssign", idToAssign);
}

void ZoneAssignSlot::OnEnter() {
  if (SlotController* slot = Slot())
    slot->Associate(idToAssign.Get());
  else
    LogMissing("assign");
  // Finishes after a failed lookup too, so a missing slot does not hold up the state.
  Finish();
}

void ZoneCanUseSlot::Bind(engine::fsm::ActionBinder& b) {
  ZoneSlotAction::Bind(b);
  b.Bind("yesEvent", yesEvent);
  b.Bind("noEvent", noEvent);
}

void ZoneCanUseSlot::OnEnter() {
  SlotController* slot = Slot();
  // A missing slot counts as unusable: && binds tighter than ?:, so a null slot sends noEvent
  // without CanStartUsing being called.
  SendEvent(slot && slot->CanStartUsing() ? yesEvent : noEvent);
  Finish();
}

void ZoneFreeSlot::OnEnter() {
  if (SlotController* slot = Slot())
    slot->Free();
  else
    LogMissing("free");
  Finish();
}

void ZoneGetSlotAnimation::Bind(engine::fsm::ActionBinder& b) {
  ZoneSlotAction::Bind(b);
  b.Bind("storeAnimationName", storeAnimationName);
}

void ZoneGetSlotAnimation::OnEnter() {
  SlotController* slot = Slot();
  // The name lives on BaseSlotView, not on ISlotView, so a view of another kind leaves the
  // variable untouched. A dynamic_cast of null is null, which covers a slot without a view.
  if (auto* view = slot ? dynamic_cast<BaseSlotView*>(slot->View()) : nullptr) storeAnimationName.Set(view->animationName);
  Finish();
}

void ZoneGetSlotAssociatedId::Bind(engine::fsm::ActionBinder& b) {
  ZoneSlotAction::Bind(b);
  b.Bind("storeAssociatedId", storeAssociatedId);
  b.Bind("onAssociatedIdFoundEvent", onAssociatedIdFoundEvent);
  b.Bind("onNoAssociatedIdFoundEvent", onNoAssociatedIdFoundEvent);
}

void ZoneGetSlotAssociatedId::OnEnter() {
  SlotController* slot = Slot();
  // NO_PERSON_ID marks a slot without a person and is never stored, so a machine must go by the
  // event and not by the variable, which may still hold an earlier id.
  if (slot && slot->PersonId() != SlotModel::NO_PERSON_ID) {
    storeAssociatedId.Set(slot->PersonId());
    SendEvent(onAssociatedIdFoundEvent);
  } else {
    SendEvent(onNoAssociatedIdFoundEvent);
  }
  Finish();
}

void ZoneGetSlotWorldPoint::Bind(engine::fsm::ActionBinder& b) {
  ZoneSlotAction::Bind(b);
  b.Bind("storeWorldPoint", storeWorldPoint);
  b.Bind("storeRotation", storeRotation);
}

void ZoneGetSlotWorldPoint::OnEnter() {
  SlotController* slot = Slot();
  // Position and rotation are stored together or not at all, and no event tells which.
  if (ISlotView* view = slot ? slot->View() : nullptr) {
    storeWorldPoint.Set(view->Position());
    storeRotation.Set(view->Rotation());
  }
  Finish();
}

void ZoneLeaveSlot::OnEnter() {
  if (SlotController* slot = Slot()) {
    slot->OnPersonLeavesSlot();
    // The return skips Finish, so a successful leave keeps the state active; only a missing slot
    // finishes it.
    return;
  }
  LogMissing("leave");
  Finish();
}

void ZoneReachSlot::OnEnter() {
  if (SlotController* slot = Slot())
    slot->OnPersonReachesSlot();
  else
    LogMissing("reach");
  Finish();
}

// The strings are the keys the actions are registered under and do not follow a class rename on
// their own. A new action needs a line here to be found by name.
void RegisterZoneActions(engine::fsm::ActionRegistry& registry) {
  registry.Register<ZoneFindByType>("ZoneFindByType");
  registry.Register<ZoneFindChidlByType>("ZoneFindChidlByType");
  registry.Register<ZoneGetLinkedSlotId>("ZoneGetLinkedSlotId");
  registry.Register<ZoneAssignSlot>("ZoneAssignSlot");
  registry.Register<ZoneCanUseSlot>("ZoneCanUseSlot");
  registry.Register<ZoneFreeSlot>("ZoneFreeSlot");
  registry.Register<ZoneGetSlotAnimation>("ZoneGetSlotAnimation");
  registry.Register<ZoneGetSlotAssociatedId>("ZoneGetSlotAssociatedId");
  registry.Register<ZoneGetSlotWorldPoint>("ZoneGetSlotWorldPoint");
  registry.Register<ZoneLeaveSlot>("ZoneLeaveSlot");
  registry.Register<ZoneReachSlot>("ZoneReachSlot");
}

}  // namespace zentaro::zones
