/*
 * Keeps elements in line order and times how long each has waited. Enqueue adds at the back and
 * assigns a place, Dequeue takes the front, and the others move up only when AdvanceQueue is
 * called. The line, the wait times and the list of timed-out elements have to agree, so single
 * removals go through Remove. Callbacks may change the line, which is why the loops that call them
 * work on a copy or read the line again.
 */
#include "zones/engine/queue/Queue.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace zentaro::queue {

QueueController::QueueController(std::unique_ptr<QueueModel> model, IQueueView* view)
    : model_(std::move(model)), view_(view) {
  // A negative capacity cast to size_t would ask for a huge reserve.
  elementsTimedOut_.reserve(static_cast<size_t>(std::max(0, model_->capacity)));
}

void QueueController::Initialize() {
  if (view_) view_->Initialize();
}

// Empties the line without telling the elements, unlike Close.
void QueueController::Dispose() {
  if (view_) view_->Dispose();
  elementsTimedOut_.clear();
  model_->timeOnQueue.clear();
  model_->queue.clear();
}

void QueueController::Close() {
  // Closed first, so an element that tries to join again from OnCloseQueue is refused and the loop
  // can end.
  model_->isOpen = false;
  // Back to front; each element is removed before the next is told.
  while (!model_->queue.empty()) {
    IQueueElement* element = model_->queue.back();
    if (element) element->OnCloseQueue();
    Remove(element);
  }
}

bool QueueController::Enqueue(IQueueElement* element) {
  if (!model_->isOpen) {
    engine::Log::Error("Unable to enqueue new element in queue. Queue is closed, it must be openned first.");
    return false;
  }
  if (IsFull()) {
    engine::Log::Error("Unable to enqueue new element in queue. Queue is full.");
    return false;
  }
  // An element may stand in line only once, since wait times are keyed by pointer and Remove
  // erases one entry. This covers null too: one null entry is accepted, a second is not.
  if (IsEnqueued(element)) {
    engine::Log::Error("Unable to enqueue new element in queue. Element is already inside that queue.");
    return false;
  }
  model_->queue.push_back(element);
  model_->timeOnQueue[element] = 0.0f;
  if (element) element->OnAssignQueuePosition(GetPosition(QueueCount() - 1));
  return true;
}

IQueueElement* QueueController::Dequeue() {
  if (!model_->isOpen) {
    engine::Log::Error("Unable to dequeue new element in queue. Queue is closed, it must be openned first.");
    return nullptr;
  }
  if (model_->queue.empty()) {
    engine::Log::Error("No queue element to dequeue. Queue is empty.");
    return nullptr;
  }
  IQueueElement* front = model_->queue.front();
  // Out of the line before it is told, so OnFinishQueue sees the queue without it and finds room
  // to join again.
  Remove(front);
  if (front) front->OnFinishQueue();
  return front;
}

void QueueController::AdvanceQueue() {
  // A copy: an element told its new place may leave the line.
  std::vector<IQueueElement*> line = model_->queue;
  for (size_t i = 0; i < line.size(); ++i) {
    if (!line[i]) {
      engine::Log::Error("Found a NO_ELEMENT reference while trying to advance the queue. This should NOT happen.");
      continue;
    }
    line[i]->OnAssignQueuePosition(GetPosition(static_cast<int>(i)));
  }
}

void QueueController::Remove(IQueueElement* element) {
  auto it = std::find(model_->queue.begin(), model_->queue.end(), element);
  if (it != model_->queue.end()) model_->queue.erase(it);
  model_->timeOnQueue.erase(element);
  elementsTimedOut_.erase(std::remove(elementsTimedOut_.begin(), elementsTimedOut_.end(), element),
                          elementsTimedOut_.end());
}

void QueueController::Tick(float deltaTime) {
  // Without a time-out no waiting time is counted at all, and custom limits are not looked at
  // either.
  if (!model_->hasTimeOut) return;
  std::vector<IQueueElement*> line = model_->queue;
  for (IQueueElement* element : line) {
    // The check also stops the lookup below from making a new time entry for an element that is
    // gone.
    if (!IsEnqueued(element)) continue;  // left during this pass
    float& waited = model_->timeOnQueue[element];
    waited += deltaTime;
    float limit = element && element->HasCustomTimeOut() ? element->GetCustomTimeOut() : model_->timeOutDuration;
    // Reaching the limit is enough: with a limit of 10 and steps of 4, waits of 4 and 8 pass and
    // 12 times out. Timing out does not itself take the element out of the line.
    if (limit <= waited) TimeOut(element);
  }
}

void QueueController::TimeOut(IQueueElement* element) {
  // Tick comes here again on later passes; the list makes the notice go out once per stay, and
  // Remove clears it for the next.
  if (std::find(elementsTimedOut_.begin(), elementsTimedOut_.end(), element) != elementsTimedOut_.end()) return;
  elementsTimedOut_.push_back(element);
  if (element) element->OnQueueWaitTimeOut();
}

IQueueElement* QueueController::FindFirstQueueElement() const {
  return model_->queue.empty() ? nullptr : model_->queue.front();
}

bool QueueController::IsEnqueued(const IQueueElement* element) const {
  return std::find(model_->queue.begin(), model_->queue.end(), element) != model_->queue.end();
}

IQueueElement* QueueController::ElementAt(int index) const {
  if (index < 0 || index >= QueueCount()) return nullptr;
  return model_->queue[static_cast<size_t>(index)];
}

// Asks for a null entry within the line; an index past the end gives false.
bool QueueController::IsSlotEmpty(int index) const {
  return index >= 0 && index < QueueCount() && model_->queue[static_cast<size_t>(index)] == nullptr;
}

float QueueController::GetTimeWaitingInQueue(IQueueElement* element) const {
  auto it = model_->timeOnQueue.find(element);
  return it == model_->timeOnQueue.end() ? QueueConstants::NO_TIME : it->second;
}

engine::Vector3 QueueController::GetEntryPosition() const {
  return view_ ? view_->GetEntryWorldPoint() : QueueConstants::INVALID_QUEUE_POSITION;
}

engine::Quaternion QueueController::GetEntryRotation() const {
  return view_ ? view_->GetEntryWorldRotation() : QueueConstants::INVALID_QUEUE_ROTATION;
}

engine::Vector3 QueueController::GetPosition(int index) const {
  return view_ ? view_->GetQueueWorldPosition(index) : QueueConstants::INVALID_QUEUE_POSITION;
}

}  // namespace zentaro::queue
