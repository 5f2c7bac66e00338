#pragma once
// The one zone slot a game person has locked, and a queue element that walks its person to
// the queue place it is given.
#include "zones/engine/queue/Queue.h"
#include "zones/engine/slots/Slots.h"

namespace zentaro::vexmoor::people {

class VexmoorPeopleController;

class PeopleSlotSubController {
 public:
  explicit PeopleSlotSubController(VexmoorPeopleController* person) : _person(person) {}
  void Initialize() {}
  void Dispose() { FreeCurrentSlot(); }
  // A slot locked earlier stays associated with the person.
  void LockSlot(zentaro::zones::SlotController* slot);
  // Forgets the slot; frees it only when the person still holds it.
  void TryFreeSlot(zentaro::zones::SlotController* slot);
  void FreeCurrentSlot();
  zentaro::zones::SlotController* CurrentLockedSlot = nullptr;

 private:
  VexmoorPeopleController* _person;
};

class PeopleQueueSubController final : public zentaro::queue::IQueueElement {
 public:
  explicit PeopleQueueSubController(VexmoorPeopleController* person) : _person(person) {}
  bool Working() const { return _working; }
  VexmoorPeopleController* PeopleController() const { return _person; }
  bool HasCustomTimeOut() const override { return false; }
  void OnAssignQueuePosition(const engine::Vector3& position) override;
  void OnFinishQueue() override { _working = false; }
  void OnCloseQueue() override { _working = false; }
  void OnQueueWaitTimeOut() override { _working = false; }
  float GetCustomTimeOut() const override { return 0; }

 private:
  bool _working = false;
  VexmoorPeopleController* _person;
};

}  // namespace zentaro::vexmoor::people
