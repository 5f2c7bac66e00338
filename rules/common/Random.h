#pragma once
// The one uniform random integer source of the rule libraries. Draws take it by reference so
// that a caller (or a test) can hand in its own; everything else uses the shared, seedable one.
#include <cstdint>
#include <mutex>

#include "platform/random/Random.h"

namespace zentaro {

class IRandomSource {
 public:
  virtual ~IRandomSource() = default;
  // A whole number in [0, n) for n of 1 or more; 0, drawing nothing, for n of 0 or less.
  virtual int32_t Next(int32_t n) = 0;
};

// The platform's generator behind a lock, so one source may serve callers on several threads.
class SeededRandom final : public IRandomSource {
 public:
  explicit SeededRandom(uint32_t seed);
  int32_t Next(int32_t n) override;
  void Seed(uint32_t seed);

 private:
  std::mutex mutex_;
  engine::Random engine_;
};

// The library-wide source, seeded from the platform's entropy on first use.
IRandomSource& SharedRandom();
void SeedSharedRandom(uint32_t seed);

}  // namespace zentaro
