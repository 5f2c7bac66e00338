/*
 * Forwards script pointer commands to the screen hand or the world hand. The two services are
 * resolved once, at construction, and either may be null; each method checks for its hand before
 * using it.
 */
#include "scripts/services/PointerServiceAdapter.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "ui/screens/common/Pointers.h"

namespace zentaro::txtcommands {

namespace {
// Logs the missing hand, then runs the callback before returning, so the caller must be ready for
// a callback inside its own call.
void NoHand(const char* which, const Callback& callback) {
  engine::Log::Error(std::string("#TxtCommands# The scene has no ") + which + " hand");
  if (callback) callback();
}
}  // namespace

PointerServiceAdapter::PointerServiceAdapter(engine::Injector& injector)
    : PointerServiceAdapter(injector.TryResolve<vexmoor::ui::IScreenPointerService>(),
                            injector.TryResolve<vexmoor::ui::IWorldPointerService>()) {}

void PointerServiceAdapter::PointToInterface(engine::ui::RectTransform* element, engine::Vector2 offset, int type,
                                             Callback callback) {
  if (!_screenPointer) return NoHand("screen", callback);
  _screenPointer->ShowScreenPointer(element, offset, type != 0, std::move(callback));
}

void PointerServiceAdapter::PointToWorld(engine::GameObject* transform, engine::Vector3 offset, int,
                                         Callback callback) {
  if (!_worldPointer) return NoHand("world", callback);
  if (!transform) return;
  // The position is read once, here: an object at (2, 0, 1) with offset (0, 1, 0) puts the hand at
  // (2, 1, 1). FollowWorldObject hands over the object itself instead.
  _worldPointer->ShowWorldPointer(transform->GetTransform().Position() + offset, std::move(callback));
}

void PointerServiceAdapter::FollowWorldObject(engine::GameObject* worldObject, engine::Vector3 offset,
                                              Callback callback) {
  if (!_worldPointer) return NoHand("world", callback);
  if (!worldObject) return;
  _worldPointer->ShowWorldPointer(*worldObject, offset, std::move(callback));
}

void PointerServiceAdapter::HidePointers(Callback callback) {
  // The callback is not moved, because the second hand needs it too. With neither hand bound it
  // runs twice before this method returns.
  if (_screenPointer)
    _screenPointer->HideScreenPointer(callback);
  else if (callback)
    callback();
  if (_worldPointer)
    _worldPointer->HideWorldPointer(callback);
  else if (callback)
    callback();
}

}  // namespace zentaro::txtcommands
