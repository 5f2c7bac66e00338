#pragma once
// The zone engine's custom actions for the people's behaviour machines: find zones, and
// reserve, reach, leave, free and read zone slots by zone id and slot index. Each works once
// when its state is entered, writes its results into the machine's variables, raises one of
// its events and (but for ZoneLeaveSlot) finishes.
#include <string>
#include <vector>

#include "platform/di/DiContainer.h"
#include "platform/fsm/Action.h"
#include "platform/random/Random.h"
#include "zones/engine/slots/Slots.h"
#include "zones/engine/system/ZonesSystem.h"

namespace zentaro::zones {

class ZoneStateMachineBaseAction : public engine::fsm::Action, public engine::IInjectable {
 public:
  void Inject(engine::Injector& injector) override;
  void SetZonesSystem(IZonesSystem* system) { zonesSystem = system; }
  void SetRandom(engine::IRandom* random) { random_ = random; }

 protected:
  // In creation order; one chosen uniformly at random with selectRandom, else the first.
  ZoneController* FindZoneOfType(const std::string& zoneType, bool selectRandom);
  // Built children of that type; empty when the parent is not registered.
  std::vector<ZoneController*> FindChildZones(const std::string& parentZoneId, const std::string& childType);
  SlotController* FindSlot(const std::string& zoneId, int slotId);
  SlotController* FindLinkedSlot(const std::string& zoneId, int slotId);
  int RandomIndex(int count);

  IZonesSystem* zonesSystem = nullptr;

 private:
  engine::IRandom* random_ = nullptr;
};

class ZoneFindByType final : public ZoneStateMachineBaseAction {
 public:
  void Bind(engine::fsm::ActionBinder& b) override;
  void OnEnter() override;
  engine::fsm::StringField zoneType;
  engine::fsm::BoolField selectRandom;
  engine::fsm::StringField storeZoneId;
  engine::fsm::EventField onZoneFoundEvent;
  engine::fsm::EventField onZoneNotFoundEvent;
};

class ZoneFindChidlByType final : public ZoneStateMachineBaseAction {
 public:
  void Bind(engine::fsm::ActionBinder& b) override;
  void OnEnter() override;
  engine::fsm::StringField parentZoneId;
  engine::fsm::StringField childZoneType;
  engine::fsm::BoolField selectRandom;
  engine::fsm::StringField storeChildZoneId;
  engine::fsm::EventField onChildFoundEvent;
  engine::fsm::EventField onChildNotFoundEvent;
};

// The fields every slot action names its slot by.
class ZoneSlotAction : public ZoneStateMachineBaseAction {
 public:
  void Bind(engine::fsm::ActionBinder& b) override;
  engine::fsm::StringField zoneId;
  engine::fsm::IntField slotId;

 protected:
  SlotController* Slot() { return FindSlot(zoneId.Get(), slotId.Get()); }
  // "Unable to <verb> slot <id>. No slot found with that id in zone <zone>"
  void LogMissing(const char* verb) const;
};

class ZoneGetLinkedSlotId final : public ZoneSlotAction {
 public:
  void Bind(engine::fsm::ActionBinder& b) override;
  void OnEnter() override;
  engine::fsm::IntField storeLinkedSlotId;
  engine::fsm::EventField onLinkedSlotEvent;
  engine::fsm::EventField onNoLinkedSlotEvent;
};

class ZoneAssignSlot final : public ZoneSlotAction {
 public:
  void Bind(engine::fsm::ActionBinder& b) override;
  void OnEnter() override;
  engine::fsm::IntField idToAssign;
};

class ZoneCanUseSlot final : public ZoneSlotAction {
 public:
  void Bind(engine::fsm::ActionBinder& b) override;
  void OnEnter() override;
  engine::fsm::EventField yesEvent;
  engine::fsm::EventField noEvent;
};

class ZoneFreeSlot final : public ZoneSlotAction {
 public:
  void OnEnter() override;
};

class ZoneGetSlotAnimation final : public ZoneSlotAction {
 public:
  void Bind(engine::fsm::ActionBinder& b) override;
  void OnEnter() override;
  engine::fsm::StringField storeAnimationName;
};

class ZoneGetSlotAssociatedId final : public ZoneSlotAction {
 public:
  void Bind(engine::fsm::ActionBinder& b) override;
  void OnEnter() override;
  engine::fsm::IntField storeAssociatedId;
  engine::fsm::EventField onAssociatedIdFoundEvent;
  engine::fsm::EventField onNoAssociatedIdFoundEvent;
};

class ZoneGetSlotWorldPoint final : public ZoneSlotAction {
 public:
  void Bind(engine::fsm::ActionBinder& b) override;
  void OnEnter() override;
  engine::fsm::Vector3Field storeWorldPoint;
  engine::fsm::QuaternionField storeRotation;
};

// Keeps its state running: another action's event leaves it.
class ZoneLeaveSlot final : public ZoneSlotAction {
 public:
  void OnEnter() override;
};

class ZoneReachSlot final : public ZoneSlotAction {
 public:
  void OnEnter() override;
};

// The eleven actions, under their class names, in the default registry.
void RegisterZoneActions(engine::fsm::ActionRegistry& registry = engine::fsm::ActionRegistry::Default());

}  // namespace zentaro::zones
