/*
 * Checks that Random repeats its sequence for a given seed and keeps its draws within the
 * requested bounds.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/random/Random.h"

namespace engine {
namespace {

TEST(Random, SameSeedSameSequence) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    int x = a.Range(0, 1000);
    EXPECT_EQ(x, b.Range(0, 1000));
    differs |= x != c.Range(0, 1000);
  }
  EXPECT_TRUE(differs);
  a.Seed(7);
  b.Seed(7);
  EXPECT_EQ(a.Value(), b.Value());
}

TEST(Random, UpperBoundIsExclusiveAndEveryValueComesOut) {
  Random r(1);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = r.Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 5u);
  // An empty or reversed range gives back its first argument: 5 to 5 and 5 to 1 both yield 5.
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 1), 5);
  EXPECT_EQ(r.Range(0, 1), 0);
  for (int i = 0; i < 2000; ++i) {
    float f = r.Value();
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 1.0f);
  }
}

}  // namespace
}  // namespace engine
