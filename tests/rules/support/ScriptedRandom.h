#pragma once
// A random source that answers from a script and records every bound it was asked for, so a
// test can pin both the values and the order of the draws.
#include <deque>
#include <vector>

#include <gtest/gtest.h>

#include "rules/common/Random.h"

namespace zentaro::testing {

class ScriptedRandom final : public IRandomSource {
 public:
  ScriptedRandom() = default;
  ScriptedRandom(std::initializer_list<int32_t> values) : values_(values) {}

  void Push(int32_t value) { values_.push_back(value); }

  int32_t Next(int32_t n) override {
    bounds.push_back(n);
    if (n <= 0) return 0;
    int32_t v = 0;
    if (!values_.empty()) {
      v = values_.front();
      values_.pop_front();
    }
    EXPECT_GE(v, 0) << "scripted value below the range for bound " << n;
    EXPECT_LT(v, n) << "scripted value beyond the range for bound " << n;
    return v;
  }

  size_t Remaining() const { return values_.size(); }

  std::vector<int32_t> bounds;

 private:
  std::deque<int32_t> values_;
};

}  // namespace zentaro::testing
