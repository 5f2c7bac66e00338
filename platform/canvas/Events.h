#pragma once
// Pointer events of the canvas. The event system's input module reads the pointer
// (TouchInput) once per frame, hit-tests the canvases and sends, to the nearest node up the
// hierarchy from the hit that handles it:
//   press    initialise-potential-drag (drag target), pointer down (the press target: the
//            nearest down handler, else the nearest click handler)
//   move     exit and enter as the pointer leaves and enters nodes
//   drag     begin drag once the pointer moved pixelDragThreshold from the press point,
//            then drag on every move; a press target that is not the drag target gets its
//            pointer up then and no click
//   release  pointer up (press target), click when the nearest click handler under the
//            pointer is the press target, else drop (under the pointer) after a drag, then
//            end drag
// A second press on the same target within 0.3 s counts two clicks. Handlers are
// components; only those active and enabled receive events.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace engine::input {
class TouchInput;
}

namespace engine::ui {

class Graphic;

struct RaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
  Vector2 screenPosition;
  int sortingLayer = 0;
  int sortingOrder = 0;
  bool IsValid() const { return gameObject != nullptr; }
};

struct PointerEventData {
  int pointerId = 0;
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;
  Vector2 scrollDelta;
  int clickCount = 0;
  double clickTime = -1.0;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  bool used = false;
  GameObject* pointerEnter = nullptr;
  GameObject* pointerPress = nullptr;
  GameObject* lastPress = nullptr;
  GameObject* rawPointerPress = nullptr;
  GameObject* pointerDrag = nullptr;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  std::vector<GameObject*> hovered;
  void Use() { used = true; }
};

struct IEventSystemHandler {
  virtual ~IEventSystemHandler() = default;
};
struct IPointerDownHandler : virtual IEventSystemHandler {
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
struct IPointerUpHandler : virtual IEventSystemHandler {
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
struct IPointerEnterHandler : virtual IEventSystemHandler {
  virtual void OnPointerEnter(PointerEventData& data) = 0;
};
struct IPointerExitHandler : virtual IEventSystemHandler {
  virtual void OnPointerExit(PointerEventData& data) = 0;
};
struct IPointerClickHandler : virtual IEventSystemHandler {
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
struct IInitializePotentialDragHandler : virtual IEventSystemHandler {
  virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
struct IBeginDragHandler : virtual IEventSystemHandler {
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
struct IDragHandler : virtual IEventSystemHandler {
  virtual void OnDrag(PointerEventData& data) = 0;
};
struct IEndDragHandler : virtual IEventSystemHandler {
  virtual void OnEndDrag(PointerEventData& data) = 0;
};
struct IDropHandler : virtual IEventSystemHandler {
  virtual void OnDrop(PointerEventData& data) = 0;
};
struct IScrollHandler : virtual IEventSystemHandler {
  virtual void OnScroll(PointerEventData& data) = 0;
};

namespace ExecuteEvents {

template <class Handler>
std::vector<Handler*> HandlersOn(GameObject* target) {
  std::vector<Handler*> out;
  if (!target || !target->ActiveInHierarchy() || target->IsDestroyed()) return out;
  for (Component* c : target->AllComponents())
    if (auto* h = dynamic_cast<Handler*>(c); h && c->IsActiveAndEnabled()) out.push_back(h);
  return out;
}

// The target itself or its nearest ancestor with an active, enabled handler; else null.
template <class Handler>
GameObject* GetEventHandler(GameObject* start) {
  for (GameObject* o = start; o; o = o->Parent())
    if (!HandlersOn<Handler>(o).empty()) return o;
  return nullptr;
}

// Sends to every handler on the target; false when it has none.
template <class Handler>
bool Execute(GameObject* target, PointerEventData& data, void (Handler::*method)(PointerEventData&)) {
  auto handlers = HandlersOn<Handler>(target);
  WeakRef<GameObject> alive(target);
  for (Handler* h : handlers) {
    if (!alive.Get()) break;
    (h->*method)(data);
  }
  return !handlers.empty();
}

// Sends to the nearest handler up from the start; answers the object that got it.
template <class Handler>
GameObject* ExecuteHierarchy(GameObject* start, PointerEventData& data, void (Handler::*method)(PointerEventData&)) {
  GameObject* target = GetEventHandler<Handler>(start);
  if (target) Execute<Handler>(target, data, method);
  return target;
}

}  // namespace ExecuteEvents

class EventSystem;

// Turns the pointer into events; a derived module (a click filter) replaces the steps.
class BaseInputModule : public Component {
 public:
  virtual void Process() = 0;
  // Whether a press on `target` would reach it now; a filtering module says no while locked.
  virtual bool TakesPress(const GameObject& target) const {
    (void)target;
    return true;
  }
  // How many presses and releases it has kept from the objects under the finger so far (a
  // lock taken while the finger was down): whoever pressed compares it before and after.
  virtual uint64_t KeptPresses() const { return 0; }

 protected:
  EventSystem* System() const;
};

class StandaloneInputModule : public BaseInputModule {
 public:
  static constexpr double kDoubleClickTime = 0.3;

  void Process() override;
  // The pointer it reads; TouchInput::Default() unless set.
  void SetInput(input::TouchInput* input) { input_ = input; }
  input::TouchInput& Input() const;
  // The state of a pointer that is down (null when it isn't).
  const PointerEventData* PointerData(int pointerId) const;

 protected:
  virtual void ProcessPress(PointerEventData& data);
  virtual void ProcessRelease(PointerEventData& data);
  virtual void ProcessDrag(PointerEventData& data);
  void ProcessMove(PointerEventData& data);
  void ProcessScroll(PointerEventData& data);
  // Click counting for a press on `target` (the same target within 0.3 s adds one).
  void CountClick(PointerEventData& data, GameObject* target) const;
  // Exit events from the old hover chain, enter events along the new one.
  void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter);
  bool ShouldStartDrag(const PointerEventData& data) const;

 private:
  // The data handlers see holds plain pointers; between frames the objects are held weakly,
  // so one freed while pressed or hovered reads as gone.
  struct Pointer {
    PointerEventData data;
    WeakRef<GameObject> enter, press, lastPress, rawPress, drag;
    std::vector<WeakRef<GameObject>> hovered;
    void Keep();
    void Restore();
  };
  // What a finger's last press leaves for the next one's click count.
  struct LastClick {
    WeakRef<GameObject> target;
    double time = -1.0;
    int count = 0;
  };
  input::TouchInput* input_ = nullptr;
  std::map<int, Pointer> pointers_;
  std::map<int, LastClick> lastClicks_;
};

class EventSystem : public Component {
 public:
  // The event system of the loaded scenes (the last one that started); null when none.
  static EventSystem* Current();

  float pixelDragThreshold = 10.0f;

  // Every raycast target under the point, the topmost first (see Canvas.h for the order).
  std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
  bool IsPointerOverGameObject() const;
  GameObject* CurrentSelectedGameObject() const { return selected_.Get(); }
  void SetSelectedGameObject(GameObject* object) { selected_ = WeakRef<GameObject>(object); }
  BaseInputModule* CurrentInputModule() const;

 protected:
  void Start() override;
  void Update(float deltaTime) override;
  void OnDestroy() override;

 private:
  WeakRef<GameObject> selected_;
};

}  // namespace engine::ui
