// The movement pass over the slots' lanes. Built without trapping maths so the compiler may
// run several slots at once: the selects below compare values that can be NaN or infinite.
#include <algorithm>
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

// Built three times, the widest vectors picked at start where the processor has them.
// Clang 14 emits no symbol for a cloned member function, so there it gets one plain build.
#if defined(__clang__)
#define VEXMOOR_WIDE_CLONES
#else
#define VEXMOOR_WIDE_CLONES __attribute__((target_clones("avx512f", "avx2", "default")))
#endif
VEXMOOR_WIDE_CLONES void UnitWalkLanes::Positions(size_t begin, size_t end, double time, float* outX, float* outY,
                              float* outZ) const {
  // In blocks, so the fractions stay in the first-level cache between the two loops.
  constexpr size_t kBlock = 256;
  float fraction[kBlock];
  for (size_t from = begin; from < end; from += kBlock) {
    const size_t n = std::min(kBlock, end - from), at = from - begin;
    const size_t arrived =
        Fractions(holdUntil.data() + from, arriveAfter.data() + from, length.data() + from, n, time, fraction);
    Move(startX.data() + from, moveX.data() + from, fraction, n, outX + at);
    Move(startY.data() + from, moveY.data() + from, fraction, n, outY + at);
    Move(startZ.data() + from, moveZ.data() + from, fraction, n, outZ + at);
    if (arrived == 0) continue;
    for (size_t i = 0; i < n; ++i)
      if (fraction[i] == kArrived) {
        outX[at + i] = endX[from + i];
        outY[at + i] = endY[from + i];
        outZ[at + i] = endZ[from + i];
      }
  }
}

}  // namespace zentaro::walk
