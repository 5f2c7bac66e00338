// The movement pass over the slots' lanes. Built without trapping maths so the compiler may
// run several slots at once: the selects below compare values that can be NaN or infinite.
#include <algorithm>
#if defined(__x86_64__) && !defined(__clang__)
#include <cpuid.h>
#endif
#include <cmath>
#include <initializer_list>
#include <limits>

#include "people/walk/Walk.h"

namespace zentaro::walk {
namespace {

bool Finite(engine::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
// Past the end: no fraction of the way is ever this.
constexpr float kArrived = 2.0f;

// How far along their segments n slots are at `time`: 0 while held at the start, kArrived
// once past the end, else the fraction of the way in [0, 1]. Answers how many have arrived.
size_t Fractions(const double* __restrict holds, const double* __restrict arrivals, const float* __restrict lengths,
                 size_t n, double time, float* __restrict fraction) {
  size_t arrivedCount = 0;
  for (size_t i = 0; i < n; ++i) {
    // The sign of the difference is exact: negative exactly when time < start.
    const double since = time - holds[i];
    const bool held = since < 0;
    const bool arrived = arrivals[i] < time;
    // Neither held nor arrived: 0 <= since <= length, so the fraction is in [0, 1].
    const float along = static_cast<float>(since) / lengths[i];
    fraction[i] = held ? 0.0f : arrived ? kArrived : along;
    arrivedCount += !held && arrived;
  }
  return arrivedCount;
}

// The ends are not read here: few slots are past theirs in any one frame.
void Move(const float* __restrict start, const float* __restrict move, const float* __restrict fraction, size_t n,
          float* __restrict out) {
  // Held: u is 0 and a + m * 0 is a, for the finite m of a straight slot.
  for (size_t i = 0; i < n; ++i) out[i] = start[i] + move[i] * fraction[i];
}

}  // namespace

void UnitWalkLanes::Assign(size_t count) {
  for (std::vector<double>* lane : {&holdUntil, &arriveAfter, &endTime}) lane->assign(count, 0.0);
  for (std::vector<float>* lane :
       {&length, &startX, &startY, &startZ, &endX, &endY, &endZ, &moveX, &moveY, &moveZ})
    lane->assign(count, 0.0f);
  kind.assign(count, kIdle);
  others = 0;
}

void UnitWalkLanes::Clear() {
  for (std::vector<double>* lane : {&holdUntil, &arriveAfter, &endTime}) std::vector<double>().swap(*lane);
  for (std::vector<float>* lane :
       {&length, &startX, &startY, &startZ, &endX, &endY, &endZ, &moveX, &moveY, &moveZ})
    std::vector<float>().swap(*lane);
  std::vector<uint8_t>().swap(kind);
  others = 0;
}

void UnitWalkLanes::Set(size_t slot, const UnitWalkSegment& s) {
  const double duration = s.MaxTimeToReachEnd;
  const bool heldForGood = duration == 0 || std::isnan(duration);
  holdUntil[slot] = heldForGood ? std::numeric_limits<double>::infinity() : s.StartTime;
  arriveAfter[slot] = s.StartTime + duration;
  endTime[slot] = s.EndTime;
  length[slot] = static_cast<float>(duration);
  startX[slot] = s.Start.x;
  startY[slot] = s.Start.y;
  startZ[slot] = s.Start.z;
  endX[slot] = s.End.x;
  endY[slot] = s.End.y;
  endZ[slot] = s.End.z;
  moveX[slot] = s.Displacement.x;
  moveY[slot] = s.Displacement.y;
  moveZ[slot] = s.Displacement.z;
  const uint8_t was = kind[slot];
  if (s.inUse < 1)
    kind[slot] = kIdle;
  else if (s.isCurve == 1 || !Finite(s.Start) || !Finite(s.Displacement))
    kind[slot] = kOther;
  else
    kind[slot] = kStraight;
  others = others - (was == kOther) + (kind[slot] == kOther);
}

namespace {

// The pass, built once per instruction set below.
[[gnu::always_inline]] inline void PositionsOf(const UnitWalkLanes& lanes, size_t begin, size_t end, double time,
                                               float* outX, float* outY, float* outZ) {
  // In blocks, so the fractions stay in the first-level cache between the two loops.
  constexpr size_t kBlock = 256;
  float fraction[kBlock];
  for (size_t from = begin; from < end; from += kBlock) {
    const size_t n = std::min(kBlock, end - from), at = from - begin;
    const size_t arrived = Fractions(lanes.holdUntil.data() + from, lanes.arriveAfter.data() + from,
                                     lanes.length.data() + from, n, time, fraction);
    Move(lanes.startX.data() + from, lanes.moveX.data() + from, fraction, n, outX + at);
    Move(lanes.startY.data() + from, lanes.moveY.data() + from, fraction, n, outY + at);
    Move(lanes.startZ.data() + from, lanes.moveZ.data() + from, fraction, n, outZ + at);
    if (arrived == 0) continue;
    for (size_t i = 0; i < n; ++i)
      if (fraction[i] == kArrived) {
        outX[at + i] = lanes.endX[from + i];
        outY[at + i] = lanes.endY[from + i];
        outZ[at + i] = lanes.endZ[from + i];
      }
  }
}

using PositionsPass = void (*)(const UnitWalkLanes&, size_t, size_t, double, float*, float*, float*);

void PlainPositions(const UnitWalkLanes& lanes, size_t begin, size_t end, double time, float* outX, float* outY,
                    float* outZ) {
  PositionsOf(lanes, begin, end, time, outX, outY, outZ);
}

// Built three times, the widest vectors picked at the first pass where the processor has
// them. Picked here rather than by the compiler's clones: those bring the runtime's full
// processor survey, which runs before main in every start (each CPUID instruction costs
// microseconds in a virtual machine), walkers or not. Clang 14 gets the one plain build.
#if defined(__x86_64__) && !defined(__clang__)
[[gnu::target("avx2")]] void Avx2Positions(const UnitWalkLanes& lanes, size_t begin, size_t end, double time,
                                           float* outX, float* outY, float* outZ) {
  PositionsOf(lanes, begin, end, time, outX, outY, outZ);
}

[[gnu::target("avx512f")]] void Avx512Positions(const UnitWalkLanes& lanes, size_t begin, size_t end, double time,
                                                float* outX, float* outY, float* outZ) {
  PositionsOf(lanes, begin, end, time, outX, outY, outZ);
}

PositionsPass PickPositions() {
  unsigned a = 0, b = 0, c = 0, d = 0;
  // The registers must be the processor's and saved by the system (OSXSAVE, then XCR0).
  if (!__get_cpuid(1, &a, &b, &c, &d) || !(c & bit_OSXSAVE) || !(c & bit_AVX)) return PlainPositions;
  unsigned xcr0 = 0, xcr0High = 0;
  __asm__("xgetbv" : "=a"(xcr0), "=d"(xcr0High) : "c"(0));
  if (!__get_cpuid_count(7, 0, &a, &b, &c, &d)) return PlainPositions;
  // SSE, AVX, then the AVX-512 mask and upper halves.
  if ((b & bit_AVX512F) && (xcr0 & 0xe6) == 0xe6) return Avx512Positions;
  if ((b & bit_AVX2) && (xcr0 & 0x6) == 0x6) return Avx2Positions;
  return PlainPositions;
}
#else
PositionsPass PickPositions() { return PlainPositions; }
#endif

}  // namespace

void UnitWalkLanes::Positions(size_t begin, size_t end, double time, float* outX, float* outY, float* outZ) const {
  static const PositionsPass pass = PickPositions();
  pass(*this, begin, end, time, outX, outY, outZ);
}

}  // namespace zentaro::walk
