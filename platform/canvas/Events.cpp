/*
 * Turns each frame's touches and scroll into handler calls on scene objects. The current event
 * system's Update runs its input module's Process, which raycasts the canvases for each touch and
 * then takes press, move, drag and release in that order, all working on one PointerEventData per
 * finger. That record lives from the finger's first touch to its release; between frames its
 * object pointers are backed by weak references. What click counting needs outlives the release in
 * a separate map. A shared list of started event systems decides which one is current.
 */
#include "platform/canvas/Events.h"

#include <algorithm>

#include "platform/canvas/CanvasRenderer.h"
#include "platform/input/TouchInput.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

namespace engine::ui {

namespace {
// Kept in start order, which Current relies on. The pointers are plain, so a system has to leave
// the list in OnDestroy.
std::vector<EventSystem*>& Systems() {
  static std::vector<EventSystem*> systems;
  return systems;
}


}  // namespace

// Runs once a frame's events are out for a finger still down, so that Restore can tell next frame
// which of these objects are gone.
void StandaloneInputModule::Pointer::Keep() {
  enter = WeakRef<GameObject>(data.pointerEnter);
  press = WeakRef<GameObject>(data.pointerPress);
  lastPress = WeakRef<GameObject>(data.lastPress);
  rawPress = WeakRef<GameObject>(data.rawPointerPress);
  drag = WeakRef<GameObject>(data.pointerDrag);
  hovered.clear();
  for (GameObject* o : data.hovered) hovered.emplace_back(o);
}

void StandaloneInputModule::Pointer::Restore() {
  data.pointerEnter = enter.Get();
  data.pointerPress = press.Get();
  data.lastPress = lastPress.Get();
  data.rawPointerPress = rawPress.Get();
  data.pointerDrag = drag.Get();
  data.hovered.clear();
  // A freed object drops out of the list instead of leaving a null, so walkers of `hovered` need
  // no null check.
  for (const auto& o : hovered)
    if (o.Get()) data.hovered.push_back(o.Get());
}

// Looks on the module's own object, so module and event system must share one GameObject; without
// it Process does nothing.
EventSystem* BaseInputModule::System() const { return GetGameObject().GetComponent<EventSystem>(); }

input::TouchInput& StandaloneInputModule::Input() const { return input_ ? *input_ : input::TouchInput::Default(); }

const PointerEventData* StandaloneInputModule::PointerData(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second.data;
}

void StandaloneInputModule::Process() {
  EventSystem* system = System();
  if (!system) return;
  const SceneManager& scenes = GetSceneManager();
  for (const input::TouchState& touch : Input().FrameTouches()) {
    // try_emplace leaves an existing entry alone, so `fresh` is true for a finger not yet tracked
    // or one whose entry a release erased.
    auto [it, fresh] = pointers_.try_emplace(touch.finger);
    Pointer& pointer = it->second;
    PointerEventData& data = pointer.data;
    if (fresh) {
      // A finger never seen before gets a default entry here: no target, so its first press counts
      // as one click.
      const LastClick& last = lastClicks_[touch.finger];
      data.lastPress = last.target.Get();
      data.clickTime = last.time;
      data.clickCount = last.count;
    } else {
      pointer.Restore();
    }
    data.pointerId = touch.finger;
    data.used = false;
    // A new finger has no earlier position; without the zero its first delta would be measured
    // from the origin.
    data.delta = fresh ? Vector2{} : touch.position - data.position;
    data.position = touch.position;
    auto hits = CanvasRenderer::Raycast(scenes, data.position);
    data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    // The two flags are tested apart, so a tap that starts and ends within one frame still gets
    // its press and its release in one pass.
    if (touch.pressed) ProcessPress(data);
    ProcessMove(data);
    ProcessDrag(data);
    if (touch.released) {
      ProcessRelease(data);
      // Must come before the erase: `data` and `pointer` refer into the entry that `it` removes.
      lastClicks_[touch.finger] = {WeakRef<GameObject>(data.lastPress), data.clickTime, data.clickCount};
      pointers_.erase(it);
    } else {
      pointer.Keep();
    }
  }
  const Vector2 scroll = Input().ScrollDelta();
  if (scroll != Vector2{}) {
    // Scrolling belongs to no finger, so it gets a throwaway record with no press or hover state.
    PointerEventData data;
    data.position = Input().Position();
    data.scrollDelta = scroll;
    auto hits = CanvasRenderer::Raycast(scenes, data.position);
    data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    ProcessScroll(data);
  }
}

// Time runs from the previous press, not the first of a series: presses on one target at 1.00,
// 1.25 and 1.60 s count 1, 2 and 1, the gaps being 0.25 and 0.35 s.
void StandaloneInputModule::CountClick(PointerEventData& data, GameObject* target) const {
  const double now = GetTime().UnscaledTimeSinceStart();
  if (target && target == data.lastPress && now - data.clickTime < kDoubleClickTime)
    ++data.clickCount;
  else
    data.clickCount = 1;
  data.clickTime = now;
}

void StandaloneInputModule::ProcessPress(PointerEventData& data) {
  data.eligibleForClick = true;
  data.delta = {};
  data.dragging = false;
  data.useDragThreshold = true;
  data.pressPosition = data.position;
  data.pointerPressRaycast = data.pointerCurrentRaycast;
  GameObject* hit = data.pointerCurrentRaycast.gameObject;
  // Done here so that enter events come before pointer down; the move step later in the frame then
  // finds the same object and sends nothing.
  HandlePointerExitAndEnter(data, hit);
  GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(hit, data, &IPointerDownHandler::OnPointerDown);
  if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
  // Has to run before lastPress is overwritten, since it compares the new target with the old one.
  CountClick(data, pressed);
  data.pointerPress = pressed;
  data.lastPress = pressed;
  data.rawPointerPress = hit;
  data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
  if (data.pointerDrag)
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(data.pointerDrag, data,
                                                            &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void StandaloneInputModule::ProcessRelease(PointerEventData& data) {
  ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress, data, &IPointerUpHandler::OnPointerUp);
  GameObject* hit = data.pointerCurrentRaycast.gameObject;
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
  // Press target and click handler must be the same object: a child that took the down below a
  // parent that handles clicks gives no click. An object that is both press and drag target stays
  // eligible through its drag, so a release over it sends a click and no drop.
  if (data.pointerPress && data.pointerPress == clickHandler && data.eligibleForClick)
    ExecuteEvents::Execute<IPointerClickHandler>(data.pointerPress, data, &IPointerClickHandler::OnPointerClick);
  else if (data.pointerDrag && data.dragging)
    ExecuteEvents::ExecuteHierarchy<IDropHandler>(hit, data, &IDropHandler::OnDrop);
  data.eligibleForClick = false;
  data.pointerPress = nullptr;
  data.rawPointerPress = nullptr;
  if (data.pointerDrag && data.dragging)
    ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag, data, &IEndDragHandler::OnEndDrag);
  data.dragging = false;
  data.pointerDrag = nullptr;
  // A finger that lifts leaves whatever it was over.
  HandlePointerExitAndEnter(data, nullptr);
}

bool StandaloneInputModule::ShouldStartDrag(const PointerEventData& data) const {
  if (!data.useDragThreshold) return true;
  const EventSystem* system = System();
  const float threshold = system ? system->pixelDragThreshold : 10.0f;
  // Squares are compared, which spares a root: with a threshold of 10, a move of (6, 8) gives 100
  // and starts the drag, (6, 7) gives 85 and doesn't.
  return (data.position - data.pressPosition).SqrLength() >= threshold * threshold;
}

void StandaloneInputModule::ProcessDrag(PointerEventData& data) {
  if (!data.pointerDrag) return;
  // The position test keeps a resting finger from starting a drag when the threshold is zero or
  // switched off.
  if (!data.dragging && data.pressPosition != data.position && ShouldStartDrag(data)) {
    ExecuteEvents::Execute<IBeginDragHandler>(data.pointerDrag, data, &IBeginDragHandler::OnBeginDrag);
    data.dragging = true;
  }
  // A finger held still in mid-drag sends no drag event.
  if (!data.dragging || data.delta == Vector2{}) return;
  // The press ends without a click once a drag of something else has begun.
  if (data.pointerPress && data.pointerPress != data.pointerDrag) {
    ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress, data, &IPointerUpHandler::OnPointerUp);
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
  }
  // Tested again because the handlers above get `data` by reference and can clear the drag target.
  if (data.pointerDrag) ExecuteEvents::Execute<IDragHandler>(data.pointerDrag, data, &IDragHandler::OnDrag);
}

void StandaloneInputModule::ProcessMove(PointerEventData& data) {
  HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject);
}

void StandaloneInputModule::ProcessScroll(PointerEventData& data) {
  ExecuteEvents::ExecuteHierarchy<IScrollHandler>(data.pointerCurrentRaycast.gameObject, data, &IScrollHandler::OnScroll);
}

// Moving from item A to item B in the same list exits A and enters B, while the list and its
// ancestors hear nothing. Both exits and enters go from the deepest object upwards.
void StandaloneInputModule::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnter) {
  // A null target still goes on while `hovered` holds objects, so that the list gets emptied.
  if (data.pointerEnter == newEnter && (newEnter || data.hovered.empty())) return;
  // The deepest object both chains share stays entered.
  GameObject* common = nullptr;
  if (newEnter && data.pointerEnter)
    for (GameObject* a = data.pointerEnter; a && !common; a = a->Parent())
      for (GameObject* b = newEnter; b; b = b->Parent())
        if (a == b) {
          common = a;
          break;
        }
  for (GameObject* o = data.pointerEnter; o && o != common; o = o->Parent()) {
    ExecuteEvents::Execute<IPointerExitHandler>(o, data, &IPointerExitHandler::OnPointerExit);
    std::erase(data.hovered, o);
  }
  if (!newEnter) data.hovered.clear();
  data.pointerEnter = newEnter;
  // The chain is gathered before the first call, so a handler that reparents objects can't alter
  // the walk.
  std::vector<GameObject*> entering;
  for (GameObject* o = newEnter; o && o != common; o = o->Parent()) entering.push_back(o);
  for (GameObject* o : entering) {
    ExecuteEvents::Execute<IPointerEnterHandler>(o, data, &IPointerEnterHandler::OnPointerEnter);
    data.hovered.push_back(o);
  }
}

// Searches from the newest, so when the last one started is disabled an earlier active one takes
// over.
EventSystem* EventSystem::Current() {
  auto& systems = Systems();
  for (auto it = systems.rbegin(); it != systems.rend(); ++it)
    if ((*it)->IsActiveAndEnabled()) return *it;
  return nullptr;
}

void EventSystem::Start() {
  Systems().push_back(this);
  // Gestures on the world skip the points the canvas takes.
  const SceneManager* scenes = &GetSceneManager();
  // Captures the scene manager and not `this`, because the query stays installed until the last
  // system goes, which may be after this one.
  input::TouchInput::Default().SetPointerOverUiQuery(
      [scenes](Vector2 p) { return !CanvasRenderer::Raycast(*scenes, p).empty(); });
}

void EventSystem::OnDestroy() {
  std::erase(Systems(), this);
  if (Systems().empty()) input::TouchInput::Default().SetPointerOverUiQuery(nullptr);
}

BaseInputModule* EventSystem::CurrentInputModule() const {
  return GetGameObject().FindComponent<BaseInputModule>(
      [](const BaseInputModule& module) { return module.IsActiveAndEnabled(); });
}

void EventSystem::Update(float) {
  // With several active systems, this keeps a touch from being processed once by each of them.
  if (Current() != this) return;
  if (BaseInputModule* module = CurrentInputModule()) module->Process();
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
  return CanvasRenderer::Raycast(GetSceneManager(), screenPoint);
}

bool EventSystem::IsPointerOverGameObject() const {
  for (const input::TouchState& touch : input::TouchInput::Default().FrameTouches())
    if (!RaycastAll(touch.position).empty()) return true;
  return false;
}

}  // namespace engine::ui
