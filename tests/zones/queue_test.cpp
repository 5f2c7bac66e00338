/*
 * Drives a waiting line through its controller, with a view that supplies places on a straight
 * line and elements that write every callback to a shared log. The controller starts closed, so a
 * test has to open it before anyone can join. Joining assigns a place, leaving the front moves
 * nobody by itself, and a separate advance step hands out the new places. Ticks add up waiting
 * time and report time-outs, but only when the queue has a time limit.
 */
#include "zones/engine/queue/Queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/Log.h"

namespace zentaro::queue {
namespace {

// Place n lies at x = n, so a test can read a person's place index straight from the x coordinate.
struct LineView : IQueueView {
  int places = 3;
  int Capacity() const override { return places; }
  void Initialize() override {}
  engine::Vector3 GetQueueWorldPosition(int index) const override {
    // Must come before the clamp: with no places the upper bound would be -1, below the lower
    // bound, which std::clamp does not allow.
    if (places == 0) return QueueConstants::INVALID_QUEUE_POSITION;
    return {static_cast<float>(std::clamp(index, 0, places - 1)), 0, 0};
  }
  engine::Quaternion GetQueueWorldRotation(int) const override { return {}; }
  engine::Vector3 GetEntryWorldPoint() const override { return {-1, 0, 0}; }
  engine::Quaternion GetEntryWorldRotation() const override { return {}; }
  void Dispose() override {}
};

// Writes "name:event" lines to a log shared by all persons, so the order of callbacks across
// different persons can be checked.
struct Person : IQueueElement {
  explicit Person(std::string name, std::vector<std::string>* log, float customTimeOut = -1)
      : name(std::move(name)), log(log), custom(customTimeOut) {}
  // A negative limit means that the person has none of its own, while zero counts as a real limit.
  bool HasCustomTimeOut() const override { return custom >= 0; }
  void OnAssignQueuePosition(const engine::Vector3& p) override {
    place = p.x;
    log->push_back(name + ":place" + std::to_string(static_cast<int>(p.x)));
  }
  void OnFinishQueue() override { log->push_back(name + ":served"); }
  void OnCloseQueue() override { log->push_back(name + ":closed"); }
  void OnQueueWaitTimeOut() override { log->push_back(name + ":timeout"); }
  float GetCustomTimeOut() const override { return custom; }
  std::string name;
  std::vector<std::string>* log;
  float custom;
  // No place of the view has this x, so it shows that no position was assigned yet.
  float place = -5;
};

struct QueueTest : ::testing::Test {
  LineView view;
  // Each person keeps a pointer to this log. It is declared before them, so it is destroyed after
  // them.
  std::vector<std::string> log;
  Person a{"a", &log}, b{"b", &log}, c{"c", &log}, d{"d", &log};
};

TEST_F(QueueTest, RefusesWhenClosedFullOrAlreadyWaiting) {
  QueueController q(std::make_unique<QueueModel>(3), &view);
  engine::LogCapture capture;
  EXPECT_FALSE(q.Enqueue(&a));
  EXPECT_TRUE(capture.Contains("Unable to enqueue new element in queue. Queue is closed, it must be openned first."));
  q.Open();
  EXPECT_TRUE(q.Enqueue(&a));
  EXPECT_FALSE(q.Enqueue(&a));
  EXPECT_TRUE(capture.Contains("Unable to enqueue new element in queue. Element is already inside that queue."));
  EXPECT_TRUE(q.Enqueue(&b));
  EXPECT_TRUE(q.Enqueue(&c));
  // Three places are taken, so the fourth person is refused although it is not in the line yet.
  EXPECT_FALSE(q.Enqueue(&d));
  EXPECT_TRUE(capture.Contains("Unable to enqueue new element in queue. Queue is full."));
  EXPECT_TRUE(q.IsFull());
}

TEST_F(QueueTest, DequeueLeavesOthersInPlaceUntilAdvance) {
  QueueController q(std::make_unique<QueueModel>(3), &view);
  q.Open();
  q.Enqueue(&a);
  q.Enqueue(&b);
  EXPECT_EQ(b.place, 1);
  EXPECT_EQ(q.Dequeue(), &a);
  // The front is empty now, yet b keeps place 1 until the line is told to advance.
  EXPECT_EQ(b.place, 1);
  q.AdvanceQueue();
  EXPECT_EQ(b.place, 0);
  EXPECT_EQ(q.ElementAt(0), &b);
  EXPECT_EQ(q.ElementAt(1), nullptr);
  // Takes b out, so the next call meets an empty line and returns null with a log message.
  q.Dequeue();
  engine::LogCapture capture;
  EXPECT_EQ(q.Dequeue(), nullptr);
  EXPECT_TRUE(capture.Contains("No queue element to dequeue. Queue is empty."));
}

TEST_F(QueueTest, CloseTellsBackFirstAndEmptiesTheLine) {
  QueueController q(std::make_unique<QueueModel>(3), &view);
  q.Open();
  q.Enqueue(&a);
  q.Enqueue(&b);
  q.Enqueue(&c);
  // Drops the place entries written while joining, leaving only the closing callbacks to compare.
  log.clear();
  q.Close();
  EXPECT_EQ(log, (std::vector<std::string>{"c:closed", "b:closed", "a:closed"}));
  EXPECT_EQ(q.QueueCount(), 0);
  EXPECT_FALSE(q.IsOpen());
}

TEST_F(QueueTest, TimeOutsAreGivenOnceAndCustomLimitsWin) {
  // The limit of 5 seconds replaces the queue's own 10 for this person.
  Person quick{"quick", &log, 5.0f};
  QueueController q(std::make_unique<QueueModel>(3, 10.0f), &view);
  q.Open();
  q.Enqueue(&a);
  q.Enqueue(&quick);
  log.clear();
  q.Tick(4);
  // At 8 seconds quick is past its 5, and a is still within 10.
  q.Tick(4);
  EXPECT_EQ(log, (std::vector<std::string>{"quick:timeout"}));
  q.Tick(4);
  // At 12 seconds a times out, and this tick to 16 repeats neither event. Waiting time keeps
  // counting after a time-out.
  q.Tick(4);
  EXPECT_EQ(log, (std::vector<std::string>{"quick:timeout", "a:timeout"}));
  EXPECT_FLOAT_EQ(q.GetTimeWaitingInQueue(&a), 16);
}

TEST_F(QueueTest, QueueWithoutTimeOutNeverCountsWaiting) {
  QueueController q(std::make_unique<QueueModel>(3), &view);
  q.Open();
  q.Enqueue(&a);
  q.Tick(100);
  EXPECT_EQ(q.GetTimeWaitingInQueue(&a), 0.0f);
  // -1 marks someone who is not in this queue, as distinct from 0 for someone who waits without a
  // time limit.
  EXPECT_EQ(q.GetTimeWaitingInQueue(&b), -1.0f);
}

TEST_F(QueueTest, PositionsBeyondThePlacesClampToTheLast) {
  QueueController q(std::make_unique<QueueModel>(3), &view);
  // Index 7 is beyond the last index 2, and the queue does not need to be open to answer.
  EXPECT_EQ(q.GetPosition(7).x, 2.0f);
  view.places = 0;
  EXPECT_EQ(q.GetPosition(0), QueueConstants::INVALID_QUEUE_POSITION);
}

}  // namespace
}  // namespace zentaro::queue
