/*
 * Expands a 64-bit seed into four 32-bit state words, steps them once per draw, and shapes the
 * draws into integers and floats. A separate, mutex-guarded generator supplies seeds once
 * SeedEntropy has been called; before that they come from std::random_device.
 */
#include "platform/random/Random.h"

#include <mutex>
#include <optional>
#include <random>

namespace engine {
namespace {
// Advances x through the reference, so two calls in a row give different words.
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

Random::Random(uint64_t seed) { Seed(seed); }

void Random::Seed(uint64_t seed) {
  uint64_t x = seed;
  uint64_t a = SplitMix(x);
  uint64_t b = SplitMix(x);
  state_ = {static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b),
            static_cast<uint32_t>(b >> 32)};
  // An all-zero state would stay zero forever, since xors, shifts and rotations of zeros give
  // zeros.
  if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) state_[0] = 1;
}

uint32_t Random::NextUInt() {
  // The result and t both need state_[1] as it was before the update below.
  uint32_t result = Rotl(state_[1] * 5u, 7) * 9u;
  uint32_t t = state_[1] << 9;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 11);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  // Takes no draw, so an empty range leaves the sequence where it was.
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened before subtracting, as the full int range spans 4294967295, too much for an int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps every value equally likely.
  uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  uint64_t r;
  // With a span of 10, limit is 4294967290: the six draws above that would favour 0 to 5, so they
  // are drawn again.
  do {
    r = NextUInt();
  } while (r >= limit);
  // Range(-3, 4) has span 7; a draw of 12 leaves 5, giving 2.
  return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(r % span));
}

float Random::Value() {
  // 24 bits over 2^24 - 1 so that both ends can come out.
  return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1u);
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

namespace {
std::mutex entropyLock;
std::optional<Random> seeded;
}  // namespace

uint64_t EntropySeed() {
  // Drawing changes the shared generator, so even reading a seed needs the lock.
  std::lock_guard hold(entropyLock);
  if (seeded) return (static_cast<uint64_t>(seeded->NextUInt()) << 32) | seeded->NextUInt();
  std::random_device entropy;
  return (static_cast<uint64_t>(entropy()) << 32) | entropy();
}

void SeedEntropy(uint64_t seed) {
  std::lock_guard hold(entropyLock);
  // Seeding again replaces the generator and restarts its sequence.
  seeded.emplace(seed);
}

}  // namespace engine
