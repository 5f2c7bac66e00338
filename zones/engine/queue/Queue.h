/*
 * Declares a waiting line whose controller owns its model but borrows the elements and the view.
 * Elements hear of their place, their turn, closing and time-out through IQueueElement, while
 * IQueueView turns line indexes into world positions. A model starts closed, so Open has to come
 * before Enqueue or Dequeue, and waits grow only through Tick.
 */
#pragma once
// A line of people waiting in front of something, up to a fixed capacity.
#include <map>
#include <memory>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

namespace zentaro::queue {

class IQueueElement {
 public:
  virtual ~IQueueElement() = default;
  // True makes GetCustomTimeOut replace the queue's own limit, but only in a queue that has
  // time-outs.
  virtual bool HasCustomTimeOut() const = 0;
  virtual void OnAssignQueuePosition(const engine::Vector3& position) = 0;
  virtual void OnFinishQueue() = 0;
  virtual void OnCloseQueue() = 0;
  virtual void OnQueueWaitTimeOut() = 0;
  virtual float GetCustomTimeOut() const = 0;
};

struct QueueConstants {
  static constexpr int INVALID_INDEX = -1;
  static constexpr IQueueElement* NO_ELEMENT = nullptr;
  // Below any real wait, which starts at 0, so it tells an element that isn't in line from one
  // that has just joined.
  static constexpr float NO_TIME = -1.0f;
  static constexpr engine::Vector3 INVALID_QUEUE_POSITION{999.0f, 999.0f, 999.0f};
  static constexpr engine::Quaternion INVALID_QUEUE_ROTATION{999.0f, 999.0f, 999.0f, 999.0f};
};

class IQueueView {
 public:
  virtual ~IQueueView() = default;
  virtual int Capacity() const = 0;
  virtual void Initialize() = 0;
  virtual engine::Vector3 GetQueueWorldPosition(int index) const = 0;
  virtual engine::Quaternion GetQueueWorldRotation(int index) const = 0;
  virtual engine::Vector3 GetEntryWorldPoint() const = 0;
  virtual engine::Quaternion GetEntryWorldRotation() const = 0;
  virtual void Dispose() = 0;
};

struct QueueModel {
  explicit QueueModel(int capacity) : capacity(capacity) { queue.reserve(static_cast<size_t>(capacity > 0 ? capacity : 0)); }
  // Giving a limit turns time-outs on, even a limit of 0, which an element reaches on its first
  // Tick.
  QueueModel(int capacity, float timeOutDuration) : QueueModel(capacity) {
    hasTimeOut = true;
    this->timeOutDuration = timeOutDuration;
  }

  int capacity;
  // The front is index 0. The pointers are not owned, so an element must leave the line before it
  // is destroyed.
  std::vector<IQueueElement*> queue;
  std::map<IQueueElement*, float> timeOnQueue;
  bool isOpen = false;
  bool hasTimeOut = false;
  float timeOutDuration = 0;
};

class QueueController {
 public:
  QueueController(std::unique_ptr<QueueModel> model, IQueueView* view);
  virtual ~QueueController() = default;

  int QueueCount() const { return static_cast<int>(model_->queue.size()); }
  int Capacity() const { return model_->capacity; }
  bool IsOpen() const { return model_->isOpen; }
  // A capacity of zero or less counts as full from the start.
  bool IsFull() const { return QueueCount() >= model_->capacity; }

  void Initialize();
  void Dispose();
  void Open() { model_->isOpen = true; }
  void Close();
  bool Enqueue(IQueueElement* element);
  IQueueElement* Dequeue();
  void AdvanceQueue();
  void Remove(IQueueElement* element);
  void Tick(float deltaTime);

  bool IsEnqueued(const IQueueElement* element) const;
  IQueueElement* ElementAt(int index) const;
  bool IsSlotEmpty(int index) const;
  float GetTimeWaitingInQueue(IQueueElement* element) const;
  engine::Vector3 GetEntryPosition() const;
  engine::Quaternion GetEntryRotation() const;
  engine::Vector3 GetPosition(int index) const;

 protected:
  void TimeOut(IQueueElement* element);
  IQueueElement* FindFirstQueueElement() const;

 private:
  std::unique_ptr<QueueModel> model_;
  // May be null; positions and rotations then come back as the INVALID_QUEUE values.
  IQueueView* view_;
  std::vector<IQueueElement*> elementsTimedOut_;
};

}  // namespace zentaro::queue
