/*
 * Serves uniform draws from an engine guarded by a lock, and builds one shared instance on first
 * use that can be reseeded.
 */
#include "rules/common/Random.h"

namespace zentaro {

SeededRandom::SeededRandom(uint32_t seed) : engine_(seed) {}

int32_t SeededRandom::Next(int32_t n) {
  // Returning before the lock leaves the engine's sequence untouched.
  if (n <= 0) return 0;
  std::lock_guard lock(mutex_);
  return engine_.Range(0, n);
}

void SeededRandom::Seed(uint32_t seed) {
  std::lock_guard lock(mutex_);
  engine_.Seed(seed);
}

namespace {
SeededRandom& Shared() {
  static SeededRandom source(static_cast<uint32_t>(engine::EntropySeed()));
  return source;
}
}  // namespace

IRandomSource& SharedRandom() { return Shared(); }

void SeedSharedRandom(uint32_t seed) { Shared().Seed(seed); }

}  // namespace zentaro
