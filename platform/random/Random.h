#pragma once
// The random source. Integers are drawn with an exclusive upper bound (an inclusive range
// passes its maximum plus 1). The generator is our own xoshiro128** so that a seed gives
// the same sequence with every compiler and standard library.
#include <array>
#include <cstdint>

namespace engine {

class IRandom {
 public:
  virtual ~IRandom() = default;
  // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  virtual int Range(int minInclusive, int maxExclusive) = 0;
  // A float in [0, 1].
  virtual float Value() = 0;
  // A float in [minInclusive, maxInclusive].
  virtual float Range(float minInclusive, float maxInclusive) = 0;
};

class Random final : public IRandom {
 public:
  explicit Random(uint64_t seed = 0x5EEDu);
  void Seed(uint64_t seed);

  int Range(int minInclusive, int maxExclusive) override;
  float Value() override;
  float Range(float minInclusive, float maxInclusive) override;

  uint32_t NextUInt();

 private:
  std::array<uint32_t, 4> state_{};
};

// A seed for a generator of its own: from the system's entropy, or, once a run that must give
// the same game for the same choices has seeded them, drawn in turn from that run's seed.
uint64_t EntropySeed();
void SeedEntropy(uint64_t seed);

}  // namespace engine
