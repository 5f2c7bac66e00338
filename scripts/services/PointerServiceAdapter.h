#pragma once
// The one way script commands reach the two tutorial hands: the screen hand for interface
// elements, the world hand for bureau objects. It picks the hand and turns a script's offset
// and type into the hand's arguments. Without a hand bound the callback runs at once, so a
// command never waits for a hand that is not there.
#include "platform/di/DiContainer.h"
#include "platform/math/Vector.h"
#include "scripts/domain/Primary.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class RectTransform;
}
namespace zentaro::vexmoor::ui {
class IScreenPointerService;
class IWorldPointerService;
}  // namespace zentaro::vexmoor::ui

namespace zentaro::txtcommands {

class IPointerServiceAdapter {
 public:
  virtual ~IPointerServiceAdapter() = default;
  // type 0: an animated hand; any other: a still one.
  virtual void PointToInterface(engine::ui::RectTransform* element, engine::Vector2 offset, int type,
                                Callback callback) = 0;
  // The hand at the object's position plus the offset; the type is not used by the world hand.
  virtual void PointToWorld(engine::GameObject* transform, engine::Vector3 offset, int type, Callback callback) = 0;
  // The hand follows the object, the offset taken off its position.
  virtual void FollowWorldObject(engine::GameObject* worldObject, engine::Vector3 offset, Callback callback) = 0;
  // Both hands, one callback: it runs twice, after 0.25 s (the screen hand) and 1 s (the world hand).
  virtual void HidePointers(Callback callback) = 0;
};

class PointerServiceAdapter final : public IPointerServiceAdapter {
 public:
  PointerServiceAdapter(vexmoor::ui::IScreenPointerService* screen, vexmoor::ui::IWorldPointerService* world)
      : _screenPointer(screen), _worldPointer(world) {}
  explicit PointerServiceAdapter(engine::Injector& injector);

  void PointToInterface(engine::ui::RectTransform* element, engine::Vector2 offset, int type,
                        Callback callback) override;
  void PointToWorld(engine::GameObject* transform, engine::Vector3 offset, int type, Callback callback) override;
  void FollowWorldObject(engine::GameObject* worldObject, engine::Vector3 offset, Callback callback) override;
  void HidePointers(Callback callback) override;

 private:
  vexmoor::ui::IScreenPointerService* _screenPointer;
  vexmoor::ui::IWorldPointerService* _worldPointer;
};

}  // namespace zentaro::txtcommands
