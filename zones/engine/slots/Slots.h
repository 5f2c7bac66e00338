/*
 * Splits a place into a SlotModel with its state, a SlotController that answers questions about
 * it, and a scene view that is bound and unbound separately. The controller owns the model but
 * only refers to its zone, view and listener, so those have to outlive it or, for the view, be
 * unbound first. Controllers come from a factory, which is where the listener is chosen.
 */
#pragma once
// Slots: the places inside a zone where one person stands and does something.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "zones/engine/zone/ZoneViews.h"

namespace zentaro::zones {

class ZoneController;

enum class eSlotType : uint8_t {
  // The numbers are explicit and skip 6; Type() hands them around as plain ints, so existing
  // values must not shift.
  POINT = 0,
  DETECTIVE = 1,
  INSPECTOR = 2,
  PROCESS = 3,
  IDLE = 4,
  CLUE_RECEPTION = 5,
  SYNC_ANIM = 7,
  BUILDERS = 8,
};

struct SlotModel {
  static constexpr int NO_PERSON_ID = -1;
  int id = 0;
  int type = 0;
  int personId = NO_PERSON_ID;
  // Separate from personId: a slot can be taken while its person is still on the way.
  bool isPersonInSlot = false;

  SlotModel(int id, int type) : id(id), type(type) {}
  // Looks at personId alone, so 0 is a valid person and a reserved slot that nobody has reached is
  // not free.
  bool IsFree() const { return personId == NO_PERSON_ID; }
};

class SlotController;

class ISlotEventsListener {
 public:
  virtual ~ISlotEventsListener() = default;
  virtual void OnSlotAssigned(SlotController& slot) = 0;
  virtual void OnSlotFreed(SlotController& slot) = 0;
};

class SlotController {
 public:
  static constexpr int NO_SLOT_ID = -1;

  SlotController(ZoneController& ownerZone, std::unique_ptr<SlotModel> model, ISlotEventsListener* listener);

  bool IsFree() const { return model_->IsFree(); }
  int PersonId() const { return model_->personId; }
  // Read from the bound view, not from the model's type. With no view the answer is 0, the same
  // number as POINT.
  int Type() const { return view_ ? view_->Type() : 0; }
  const std::string& ZoneType() const;
  bool CanStartUsing() const;
  bool HasDependenciesReady() const;

  void Associate(int personId);
  void Free();
  void OnPersonReachesSlot() { model_->isPersonInSlot = true; }
  void OnPersonLeavesSlot() { model_->isPersonInSlot = false; }
  void BindView(ISlotView* view) { view_ = view; }
  void UnbindView() { view_ = nullptr; }

  ISlotView* View() const { return view_; }
  const SlotModel& Model() const { return *model_; }
  ZoneController& OwnerZone() const { return ownerZone_; }

 private:
  ZoneController& ownerZone_;
  std::unique_ptr<SlotModel> model_;
  ISlotView* view_ = nullptr;
  // Not owned, and may be null.
  ISlotEventsListener* listener_;
};

class ISlotControllerFactory {
 public:
  virtual ~ISlotControllerFactory() = default;
  virtual std::unique_ptr<SlotController> Create(ZoneController& ownerZone, std::unique_ptr<SlotModel> model) = 0;
};

// Gives every slot the listener bound in the scene (none is allowed).
class SlotControllerDefaultFactory final : public ISlotControllerFactory {
 public:
  explicit SlotControllerDefaultFactory(ISlotEventsListener* listener = nullptr) : listener_(listener) {}
  std::unique_ptr<SlotController> Create(ZoneController& ownerZone, std::unique_ptr<SlotModel> model) override {
    return std::make_unique<SlotController>(ownerZone, std::move(model), listener_);
  }

 private:
  ISlotEventsListener* listener_;
};

}  // namespace zentaro::zones
