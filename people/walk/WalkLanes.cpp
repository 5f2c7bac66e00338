// The movement pass over the slots' lanes. Built without trapping maths so the compiler may
// run several slots at once: the selects below compare values that can be NaN or infinite.
#include <cmath>
#include <initializer_list>
#include <limits>

#include "people/walk/Walk.h"

namespace zentaro::walk {
namespace {

bool Finite(engine::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void Axis(size_t begin, size_t end, const float* __restrict start, const float* __restrict finish,
          const float* __restrict move, const float* __restrict fraction, float* __restrict out) {
  for (size_t i = begin; i < end; ++i) {
    const float a = start[i], b = finish[i], m = move[i], u = fraction[i];
    // Held: u is 0 and a + m * 0 is a, for the finite m of a straight slot.
    const float along = a + m * u;
    out[i] = u == UnitWalkLanes::kArrived ? b : along;
  }
}

}  // namespace

void UnitWalkLanes::Assign(size_t count) {
  for (std::vector<double>* lane : {&holdUntil, &arriveAfter, &endTime}) lane->assign(count, 0.0);
  for (std::vector<float>* lane :
       {&length, &startX, &startY, &startZ, &endX, &endY, &endZ, &moveX, &moveY, &moveZ})
    lane->assign(count, 0.0f);
  kind.assign(count, kIdle);
}

void UnitWalkLanes::Clear() {
  for (std::vector<double>* lane : {&holdUntil, &arriveAfter, &endTime}) std::vector<double>().swap(*lane);
  for (std::vector<float>* lane :
       {&length, &startX, &startY, &startZ, &endX, &endY, &endZ, &moveX, &moveY, &moveZ})
    std::vector<float>().swap(*lane);
  std::vector<uint8_t>().swap(kind);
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
  if (s.inUse < 1)
    kind[slot] = kIdle;
  else if (s.isCurve == 1 || !Finite(s.Start) || !Finite(s.Displacement))
    kind[slot] = kOther;
  else
    kind[slot] = kStraight;
}

void UnitWalkLanes::Fractions(size_t begin, size_t end, double time, float* fraction) const {
  const double* __restrict holds = holdUntil.data();
  const double* __restrict arrivals = arriveAfter.data();
  const float* __restrict lengths = length.data();
  float* __restrict u = fraction;
  for (size_t i = begin; i < end; ++i) {
    // The sign of the difference is exact: negative exactly when time < start.
    const double since = time - holds[i];
    const bool held = since < 0;
    const bool arrived = arrivals[i] < time;
    // Neither held nor arrived: 0 <= since <= length, so the fraction is in [0, 1].
    const float along = static_cast<float>(since) / lengths[i];
    u[i] = held ? 0.0f : arrived ? kArrived : along;
  }
}

void UnitWalkLanes::Positions(size_t begin, size_t end, double time, float* fraction, float* outX, float* outY,
                              float* outZ) const {
  Fractions(begin, end, time, fraction);
  Axis(begin, end, startX.data(), endX.data(), moveX.data(), fraction, outX);
  Axis(begin, end, startY.data(), endY.data(), moveY.data(), fraction, outY);
  Axis(begin, end, startZ.data(), endZ.data(), moveZ.data(), fraction, outZ);
}

}  // namespace zentaro::walk
