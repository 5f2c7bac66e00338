#include "kernel/collections/Collections.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "kernel/collections/OrderedDictionary.h"

namespace {

using namespace zentaro::core;

// Answers the scripted integers in order, clamped into the asked range.
class ScriptedRangeRandom final : public engine::IRandom {
 public:
  explicit ScriptedRangeRandom(std::vector<int> values) : values_(std::move(values)) {}
  int Range(int minInclusive, int maxExclusive) override {
    ranges.emplace_back(minInclusive, maxExclusive);
    const int v = values_.empty() ? minInclusive : values_.front();
    if (!values_.empty()) values_.erase(values_.begin());
    return v;
  }
  float Value() override { return 0.0f; }
  float Range(float minInclusive, float) override { return minInclusive; }
  std::vector<std::pair<int, int>> ranges;

 private:
  std::vector<int> values_;
};

TEST(LinkedQueue, KeepsOrderAndRemovesFromTheMiddle) {
  LinkedQueue<std::string> queue;
  for (const char* s : {"a", "b", "c", "b"}) queue.Enqueue(s);
  EXPECT_TRUE(queue.Remove("b"));
  EXPECT_FALSE(queue.Remove("zz"));
  EXPECT_EQ(queue.Count(), 3);
  EXPECT_EQ(queue.Peek(), "a");
  EXPECT_EQ(queue.Dequeue(), "a");
  EXPECT_EQ(queue.Dequeue(), "c");
  EXPECT_EQ(queue.Dequeue(), "b");  // only the first "b" went
  EXPECT_EQ(queue.Count(), 0);
  EXPECT_EQ(queue.Dequeue(), "");
}

int Ascending(const int& a, const int& b) { return a - b; }

TEST(PriorityQueue, DequeuesInOrderAndPrintsWithoutChangingItself) {
  PriorityQueue<int> queue(Ascending, 1);
  queue.Enqueue(5).Enqueue(1).Enqueue(3);
  EXPECT_EQ(queue.ToString(), "[1,3,5]");
  EXPECT_EQ(queue.length(), 3);
  EXPECT_EQ(queue.Peek(), 1);
  EXPECT_EQ(queue.Dequeue(), 1);
  EXPECT_EQ(queue.Dequeue(), 3);
  EXPECT_EQ(queue.Dequeue(), 5);
  EXPECT_TRUE(queue.IsEmpty());
  EXPECT_EQ(queue.Dequeue(), 0);
  EXPECT_EQ(queue.ToString(), "[]");
}

TEST(PriorityQueue, GrowsOneSlotAtATime) {
  PriorityQueue<int> queue(Ascending, 1);
  queue.Enqueue(7);
  EXPECT_EQ(queue.Capacity(), 2);
  queue.Enqueue(8);
  EXPECT_EQ(queue.Capacity(), 3);
}

TEST(PriorityQueue, HeapOrderHoldsOverManyMixedOperations) {
  PriorityQueue<int> queue(Ascending, 4);
  std::multiset<int> reference;
  uint32_t x = 12345;
  for (int step = 0; step < 2000; ++step) {
    x = x * 1103515245u + 12345u;
    if ((x >> 16) % 3 != 0 || reference.empty()) {
      const int v = static_cast<int>((x >> 8) % 100);
      queue.Enqueue(v);
      reference.insert(v);
    } else {
      ASSERT_EQ(queue.Dequeue(), *reference.begin());
      reference.erase(reference.begin());
    }
  }
  std::vector<int> expected(reference.begin(), reference.end());
  EXPECT_EQ(queue.ToArray(), expected);
  EXPECT_EQ(queue.length(), static_cast<int>(expected.size()));
}

TEST(PriorityQueue, DescendingCompareAndClone) {
  PriorityQueue<int> queue([](const int& a, const int& b) { return b - a; }, 2);
  queue.EnqueueArray({2, 9, 4});
  PriorityQueue<int> copy = queue.Clone();
  EXPECT_EQ(copy.Dequeue(), 9);
  EXPECT_EQ(queue.length(), 3);
  queue.Clear();
  EXPECT_TRUE(queue.IsEmpty());
}

TEST(BinaryTree, InsertFindRemove) {
  BinaryTree<int> tree;
  for (int v : {50, 30, 70, 20, 40, 60, 80}) tree.Insert(v);
  EXPECT_THROW(tree.Insert(40), DuplicateItemException);
  EXPECT_EQ(tree.Count(), 7);
  EXPECT_EQ(tree.Find(60), 60);
  EXPECT_EQ(tree.Find(65), 0);
  EXPECT_EQ(tree.FindMin(), 20);
  EXPECT_EQ(tree.FindMax(), 80);

  tree.Remove(50);  // two children: the right subtree's minimum takes its place
  EXPECT_EQ(tree.Count(), 6);
  EXPECT_EQ(tree.Root()->data, 60);
  EXPECT_EQ(tree.Find(50), 0);
  for (int v : {20, 30, 40, 60, 70, 80}) EXPECT_EQ(tree.Find(v), v);
  try {
    tree.Remove(99);
    FAIL();
  } catch (const ItemNotFoundException& e) {
    EXPECT_STREQ(e.what(), "Not found99");
  }

  tree.RemoveMin();
  EXPECT_EQ(tree.FindMin(), 30);
  EXPECT_EQ(tree.Count(), 5);
  tree.Clear();
  EXPECT_TRUE(tree.IsEmpty());
  EXPECT_EQ(tree.FindMin(), 0);
  tree.RemoveMin();
  EXPECT_EQ(tree.Count(), 0);
}

TEST(BinaryTree, ThreeInsertedOneRemovedCountsTwo) {
  BinaryTree<std::string> tree;
  for (const char* s : {"m", "a", "z"}) tree.Insert(s);
  tree.Remove("m");
  EXPECT_EQ(tree.Count(), 2);
  EXPECT_EQ(tree.Root()->data, "z");
  EXPECT_EQ(tree.FindMin(), "a");
}

class ManualTime final : public ITimeProvider {
 public:
  int64_t Time() const override { return now; }
  int64_t now = 1000;
};

TEST(ExpirablePartialUniqueList, PartialAndExpiring) {
  ManualTime time;
  ExpirablePartialUniqueList<std::string> list(time, 60);
  list.Add("clan-a");
  list.Insert(0, "clan-b");
  EXPECT_EQ(list.IndexOf("clan-a"), 1);
  EXPECT_TRUE(list.IsPartial("clan-a"));
  EXPECT_FALSE(list.IsExpired("clan-a"));
  time.now += 59;
  EXPECT_EQ(list.CalculateTimeToExpire("clan-a"), 1);
  EXPECT_FALSE(list.IsExpired("clan-a"));
  time.now += 1;
  EXPECT_TRUE(list.IsExpired("clan-a"));  // nothing left to wait counts as expired
  list.SetAsUpdated("clan-a");
  EXPECT_EQ(list.LastUpdateTime("clan-a"), 1060);
  EXPECT_FALSE(list.IsExpired("clan-a"));
  list.SetAsComplete("clan-a");
  EXPECT_TRUE(list.IsComplete("clan-a"));

  try {
    list.Add("clan-a");
    FAIL();
  } catch (const DuplicateItemException& e) {
    EXPECT_STREQ(e.what(), "Element clan-a is already present in list.");
  }
  EXPECT_TRUE(list.Remove("clan-a"));
  EXPECT_FALSE(list.Remove("clan-a"));
  try {
    list.IsPartial("clan-a");
    FAIL();
  } catch (const ItemNotFoundException& e) {
    EXPECT_STREQ(e.what(), "Element clan-a is not present in collection.");
  }
  list.Add("clan-a");  // removal took its info record along, so it may come back
  EXPECT_TRUE(list.IsPartial("clan-a"));
  EXPECT_EQ(list.Count(), 2);
}

TEST(CollectionExtensions, RandomPicksUseTheExclusiveCountAndAnswerTheDefaultWhenEmpty) {
  ScriptedRangeRandom random({2, 1});
  EXPECT_EQ(Extensions::GetRandom(std::vector<int>{10, 20, 30}, random), 30);
  EXPECT_EQ(random.ranges.back(), std::make_pair(0, 3));
  EXPECT_EQ(Extensions::GetRandom(std::vector<int>{}, random), 0);
  EXPECT_EQ(Extensions::GetRandom(std::vector<std::string>{}, random), "");

  OrderedDictionary<std::string, int> dictionary{{"z", 1}, {"a", 2}, {"m", 3}};
  EXPECT_EQ(DictionaryExtensions::GetRandomKey(dictionary, random), "a");  // insertion order
  EXPECT_EQ(DictionaryExtensions::GetRandomValue(std::map<std::string, int>{}, random), 0);
}

TEST(CollectionExtensions, FindersFollowDictionaryOrder) {
  OrderedDictionary<std::string, int> dictionary{{"z", 4}, {"a", 1}, {"m", 6}};
  auto even = [](int v) { return v % 2 == 0; };
  EXPECT_EQ(DictionaryExtensions::FindAllKeys(dictionary, even), (std::vector<std::string>{"z", "m"}));
  EXPECT_EQ(DictionaryExtensions::FindAllValues(dictionary, even), (std::vector<int>{4, 6}));
  EXPECT_EQ(DictionaryExtensions::FindKey(dictionary, even), "z");
  EXPECT_EQ(DictionaryExtensions::FindValue(dictionary, [](int v) { return v > 100; }), 0);
}

TEST(CollectionExtensions, ShuffleIsFisherYatesFromTheLastIndex) {
  ScriptedRangeRandom random({0, 0, 0});
  // i = 3 swaps with 0, i = 2 with 0, i = 1 with 0.
  EXPECT_EQ(IEnumerableExtensions::Shuffle(std::vector<int>{1, 2, 3, 4}, random), (std::vector<int>{2, 3, 4, 1}));
  const std::vector<std::pair<int, int>> expected{{0, 4}, {0, 3}, {0, 2}};
  EXPECT_EQ(random.ranges, expected);
}

}  // namespace
