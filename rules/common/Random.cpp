#include "rules/common/Random.h"

namespace zentaro {

SeededRandom::SeededRandom(uint32_t seed) : engine_(seed) {}

int32_t SeededRandom::Next(int32_t n) {
  if (n <= 0) return 0;
  std::lock_guard lock(mutex_);
  std::uniform_int_distribution<int32_t> pick(0, n - 1);
  return pick(engine_);
}

void SeededRandom::Seed(uint32_t seed) {
  std::lock_guard lock(mutex_);
  engine_.seed(seed);
}

namespace {
SeededRandom& Shared() {
  static SeededRandom source(std::random_device{}());
  return source;
}
}  // namespace

IRandomSource& SharedRandom() { return Shared(); }

void SeedSharedRandom(uint32_t seed) { Shared().Seed(seed); }

}  // namespace zentaro
