/*
 * Checks when an observable value calls its handlers and how long a subscription lives. Each test
 * records the calls in a list or counter and compares it after a series of assignments. The later
 * tests cover copying and moving, and handlers that change subscriptions or the value while being
 * called.
 */
#include "platform/observable/Observable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(Observable, SubscribeTellsCurrentValueThenOnlyRealChanges) {
  ObservableInt value{5};
  std::vector<int> seen;
  std::vector<int> changesOnly;
  value.Subscribe([&](int v) { seen.push_back(v); });
  value.SubscribeToChanges([&](int v) { changesOnly.push_back(v); });
  value = 6;
  // Assigning the value it already has reaches neither handler.
  value = 6;
  value.SetValue(7);
  EXPECT_EQ(seen, (std::vector<int>{5, 6, 7}));
  EXPECT_EQ(changesOnly, (std::vector<int>{6, 7}));
}

TEST(Observable, DisposedSubscriptionHearsNothingAndDisposeIsSafeAnytime) {
  auto value = std::make_unique<ObservableString>("a");
  int calls = 0;
  Subscription s = value->SubscribeToChanges([&](const std::string&) { ++calls; });
  // Copies of a subscription share one state, so disposing of the copy ends the original too.
  Subscription copy = s;
  copy.Dispose();
  EXPECT_TRUE(s.IsDisposed());
  *value = "b";
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(value->SubscriberCount(), 0u);

  Subscription outlives = value->Subscribe([](const std::string&) {});
  value.reset();
  // The observable is already destroyed here; a subscription may outlive it and be disposed of
  // twice.
  outlives.Dispose();
  outlives.Dispose();
  EXPECT_TRUE(Subscription{}.IsDisposed());
}

// Loading data into a record assigns into its observables: the views following them must
// keep hearing changes.
TEST(Observable, AssigningKeepsSubscribersButCopiesStartFresh) {
  ObservableInt level{1};
  std::vector<int> seen;
  level.SubscribeToChanges([&](int v) { seen.push_back(v); });

  level = ObservableInt{2};
  level.SetValue(3);
  // The copy takes the value but no subscribers, so 9 is not heard, while the move below takes
  // them along and 4 is.
  ObservableInt copy = level;
  copy = 9;
  ObservableInt moved = std::move(level);
  moved = 4;

  EXPECT_EQ(seen, (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(copy.Value(), 9);
  EXPECT_EQ(moved.Value(), 4);
}

TEST(Observable, HandlersChangingSubscriptionsDuringANotification) {
  ObservableBool flag{false};
  std::vector<std::string> calls;
  Subscription second;
  flag.SubscribeToChanges([&](bool) {
    calls.push_back("first");
    // Disposed of before its turn, the second handler is skipped in this round, and the one added
    // here does not join it.
    second.Dispose();
    flag.SubscribeToChanges([&](bool) { calls.push_back("late"); });
  });
  second = flag.SubscribeToChanges([&](bool) { calls.push_back("second"); });
  flag = true;
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST(Observable, HandlerThatChangesTheValueSeesEachValueInOrder) {
  ObservableInt value{0};
  std::vector<int> seen;
  value.Subscribe([&](int v) {
    seen.push_back(v);
    // Assigns from inside its own call: 0 leads to 1 and 1 to 2, where the condition stops the
    // chain.
    if (v < 2) value = v + 1;
  });
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(value.Value(), 2);
}

}  // namespace
}  // namespace engine
