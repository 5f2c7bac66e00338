/*
 * Turns trigger events into door animations: the sensor lists the colliders inside its area and,
 * after a change, tells the view to play "open" or "close". Both types look their components up on
 * their own object when a reference is empty, and do nothing if it stays empty.
 */
#include "game/root/Doors.h"

#include <algorithm>

namespace zentaro::vexmoor::game {

void DoorView::RefreshComponents() { animator = engine::WeakRef<engine::Animator>(GetGameObject().GetComponent<engine::Animator>()); }

void DoorView::Open() {
  if (!animator.Get()) RefreshComponents();
  if (auto* a = animator.Get()) a->Play(OPEN_ANIM);
}

void DoorView::Close() {
  if (!animator.Get()) RefreshComponents();
  if (auto* a = animator.Get()) a->Play(CLOSE_ANIM);
}

void DoorSensor::RefreshComponents() {
  _areaCollider = engine::WeakRef<engine::physics::BoxCollider>(GetGameObject().GetComponent<engine::physics::BoxCollider>());
  _view = engine::WeakRef<DoorView>(GetGameObject().GetComponent<DoorView>());
}

void DoorSensor::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  // Enter and exit may arrive before Start, so they initialise too; the guard above then keeps a
  // later Start from clearing people already counted.
  _activators.clear();
  if (!_view.Get()) RefreshComponents();
  Refresh();
}

void DoorSensor::Refresh() {
  DoorView* view = _view.Get();
  if (!view) return;
  if (_activators.empty()) {
    view->Close();
  } else {
    view->Open();
  }
}

void DoorSensor::OnCharacterEnter(engine::physics::BoxCollider& collider) {
  Initialize();
  // A collider is listed once however often it enters, so one exit is enough to remove it.
  if (std::find(_activators.begin(), _activators.end(), &collider) == _activators.end()) _activators.push_back(&collider);
  Refresh();
}

void DoorSensor::OnCharacterExit(engine::physics::BoxCollider& collider) {
  Initialize();
  auto it = std::find(_activators.begin(), _activators.end(), &collider);
  // An exit by a collider that is not listed leaves the animation untouched.
  if (it == _activators.end()) return;
  _activators.erase(it);
  Refresh();
}

void RegisterDoorComponents(engine::ComponentRegistry& registry) {
  registry.Register<DoorView>("DoorView", [](DoorView& view, const engine::FieldReader& fields) {
    if (fields.Has("animator")) view.animator = fields.Ref<engine::Animator>("animator");
  });
  registry.Register<DoorSensor>("DoorSensor", [](DoorSensor& sensor, const engine::FieldReader& fields) {
    if (fields.Has("_areaCollider")) sensor._areaCollider = fields.Ref<engine::physics::BoxCollider>("_areaCollider");
    if (fields.Has("_view")) sensor._view = fields.Ref<DoorView>("_view");
  });
}

}  // namespace zentaro::vexmoor::game
