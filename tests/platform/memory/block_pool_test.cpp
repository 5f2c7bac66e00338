#include "platform/memory/BlockPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unordered_map>

namespace engine::memory {
namespace {

TEST(BlockPool, ABlockGivenBackIsTheNextTakenOfItsSizeStep) {
  void* a = TakeBlock(40);
  const size_t spare = SpareBlocks(40);
  GiveBackBlock(a, 40);
  EXPECT_EQ(SpareBlocks(33), spare + 1) << "33 to 48 bytes share a list";
  void* other = TakeBlock(49);
  EXPECT_NE(other, a) << "the next step up has a list of its own";
  void* b = TakeBlock(48);
  EXPECT_EQ(b, a);
  EXPECT_EQ(SpareBlocks(40), spare);
  GiveBackBlock(b, 48);
  GiveBackBlock(other, 49);
}

TEST(BlockPool, LargeBlocksGoStraightBackToTheHeap) {
  void* big = TakeBlock(kLargest + 1);
  GiveBackBlock(big, kLargest + 1);
  EXPECT_EQ(SpareBlocks(kLargest + 1), 0u);
  GiveBackBlock(nullptr, 16);  // ignored, as delete of null is
}

// A hierarchy shares the operators: a block goes back to the list of the object's own size,
// not its base's, so a later object of the big kind fits in it.
TEST(BlockPool, PooledObjectsGoBackToTheListOfTheirOwnSize) {
  struct Base : Pooled {
    virtual ~Base() = default;
    int value = 1;
  };
  struct Big : Base {
    char payload[300] = {};
  };
  const size_t spare = SpareBlocks(sizeof(Big));
  std::unique_ptr<Base> object = std::make_unique<Big>();
  Base* first = object.get();
  object.reset();
  EXPECT_EQ(SpareBlocks(sizeof(Big)), spare + 1);
  object = std::make_unique<Big>();
  EXPECT_EQ(object.get(), first);
  EXPECT_EQ(object->value, 1) << "constructed afresh in the reused block";
}

TEST(BlockPool, ContainersAndSharedObjectsWorkOverTheAllocator) {
  std::unordered_map<int, std::string, std::hash<int>, std::equal_to<int>,
                     PoolAllocator<std::pair<const int, std::string>>>
      names;
  for (int i = 0; i < 100; ++i) names[i] = "name " + std::to_string(i);
  for (int i = 0; i < 100; i += 2) names.erase(i);
  ASSERT_EQ(names.size(), 50u);
  EXPECT_EQ(names.at(51), "name 51");
  auto shared = std::allocate_shared<std::string>(PoolAllocator<std::string>(), "kept");
  std::weak_ptr<std::string> weak = shared;
  shared.reset();
  EXPECT_TRUE(weak.expired());
}

}  // namespace
}  // namespace engine::memory
