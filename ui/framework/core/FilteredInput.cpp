/*
 * Passes pointer presses and releases on to UI objects only where a name filter lets them through,
 * and counts the blocked ones. ProcessPress picks the target and stores it in the event data;
 * ProcessRelease judges that stored target afresh, then sends the up, click, drop and drag-end
 * events. SetFilter, HoldForTransition and ReleaseTransition share two slots, the filter in force
 * and the owner's parked one, and the held flag decides which of them a write reaches.
 */
#include "ui/framework/core/FilteredInput.h"

#include <algorithm>

namespace zentaro::core::ui {

using engine::GameObject;
using engine::ui::PointerEventData;
namespace ExecuteEvents = engine::ui::ExecuteEvents;

void FilteredInputModule::ClearFilter() {
  // While a transition is held this clears only the parked filter and the lock stays on; the
  // silent list and both reports go at once in either case.
  SetFilter(std::nullopt);
  clickableWithoutCallbackObjects.reset();
  onTouchUnhandled = nullptr;
  onTouchHandled = nullptr;
}

void FilteredInputModule::SetFilter(const std::optional<std::string>& filter) {
  if (heldForTransition_)
    ownerFilter_ = filter;
  else
    clickableObject = filter;
}

void FilteredInputModule::HoldForTransition() {
  // Only the first hold parks the filter. On a second one clickableObject is already the lock, and
  // parking that would make the release hand the lock back as the owner's filter. Holds are not
  // counted, so one release ends them all.
  if (!heldForTransition_) ownerFilter_ = clickableObject;
  heldForTransition_ = true;
  clickableObject = InputConstants::LOCK_ALL_FILTER;
}

void FilteredInputModule::ReleaseTransition() {
  if (!heldForTransition_) return;
  heldForTransition_ = false;
  clickableObject = std::move(ownerFilter_);
  // Moving out of an optional leaves it engaged, so the reset is what really empties the slot.
  ownerFilter_.reset();
}

bool FilteredInputModule::IsClickable(const GameObject* target, bool pressed, bool released, bool& report) const {
  report = false;
  if ((!pressed && !released) || !target) return false;
  if (!clickableObject || target->Name() == *clickableObject) {
    report = true;
    return true;
  }
  // An empty filter is not none: only the silent list gets through.
  if (clickableWithoutCallbackObjects) {
    const auto& silent = *clickableWithoutCallbackObjects;
    // A match here leaves report false: the click runs, but onTouchHandled is not called for it.
    if (std::find(silent.begin(), silent.end(), target->Name()) != silent.end()) return true;
  }
  return false;
}

void FilteredInputModule::ProcessPress(PointerEventData& data) {
  data.eligibleForClick = true;
  data.delta = {};
  data.dragging = false;
  data.useDragThreshold = true;
  data.pressPosition = data.position;
  data.pointerPressRaycast = data.pointerCurrentRaycast;
  GameObject* hit = data.pointerCurrentRaycast.gameObject;
  HandlePointerExitAndEnter(data, hit);
  GameObject* downHandler = ExecuteEvents::GetEventHandler<engine::ui::IPointerDownHandler>(hit);
  GameObject* pressed = downHandler ? downHandler : ExecuteEvents::GetEventHandler<engine::ui::IPointerClickHandler>(hit);
  bool report = false;
  // OnPointerDown may destroy its own object, so the target is read back through the weak
  // reference afterwards and is then null instead of dangling.
  engine::WeakRef<GameObject> pressedRef(pressed);
  if (pressed && !IsClickable(pressed, true, false, report)) {
    // With the filter "Play", a tap on a button named "Shop" adds one here and one more in
    // ProcessRelease, two in all.
    ++kept_;
  } else if (downHandler) {
    ExecuteEvents::Execute<engine::ui::IPointerDownHandler>(downHandler, data,
                                                            &engine::ui::IPointerDownHandler::OnPointerDown);
  }
  pressed = pressedRef.Get();
  // The press target is kept whether or not it passed, so a double tap still counts.
  CountClick(data, pressed);
  data.pointerPress = pressed;
  data.lastPress = pressed;
  data.rawPointerPress = hit;
  // A drag target that is filtered out starts no drag: a locked list must not scroll.
  GameObject* drag = ExecuteEvents::GetEventHandler<engine::ui::IDragHandler>(hit);
  data.pointerDrag = drag && IsClickable(drag, true, false, report) ? drag : nullptr;
  if (data.pointerDrag)
    ExecuteEvents::Execute<engine::ui::IInitializePotentialDragHandler>(
        data.pointerDrag, data, &engine::ui::IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void FilteredInputModule::ProcessRelease(PointerEventData& data) {
  bool report = false;
  // Decided before OnPointerUp runs, so a filter changed by that handler does not alter the click
  // below.
  const bool passed = IsClickable(data.pointerPress, false, true, report);
  if (data.pointerPress && !passed) ++kept_;
  if (passed)
    ExecuteEvents::Execute<engine::ui::IPointerUpHandler>(data.pointerPress, data,
                                                          &engine::ui::IPointerUpHandler::OnPointerUp);
  GameObject* hit = data.pointerCurrentRaycast.gameObject;
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<engine::ui::IPointerClickHandler>(hit);
  // Both sides are null when the tap met nothing that takes a press or click; such a tap is
  // reported as unhandled even with no filter set.
  if (data.pointerPress == clickHandler && data.eligibleForClick) {
    if (passed) {
      ExecuteEvents::Execute<engine::ui::IPointerClickHandler>(data.pointerPress, data,
                                                               &engine::ui::IPointerClickHandler::OnPointerClick);
      // Called through a copy: a report that lifts the filter clears the one it runs from.
      if (report && onTouchHandled) OnTouchHandled{onTouchHandled}();
    } else if (onTouchUnhandled) {
      OnTouchUnhandled{onTouchUnhandled}();
    }
  } else if (data.pointerDrag && data.dragging) {
    ExecuteEvents::ExecuteHierarchy<engine::ui::IDropHandler>(hit, data, &engine::ui::IDropHandler::OnDrop);
  }
  data.eligibleForClick = false;
  data.pointerPress = nullptr;
  data.rawPointerPress = nullptr;
  // The drop target hears of the drag before its source does, and pointerDrag must stay set until
  // both have run.
  if (data.pointerDrag && data.dragging)
    ExecuteEvents::Execute<engine::ui::IEndDragHandler>(data.pointerDrag, data, &engine::ui::IEndDragHandler::OnEndDrag);
  data.dragging = false;
  data.pointerDrag = nullptr;
  HandlePointerExitAndEnter(data, nullptr);
}

}  // namespace zentaro::core::ui
