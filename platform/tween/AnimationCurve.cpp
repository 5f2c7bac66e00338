/*
 * Holds keyframes sorted by time and blends the two keys around the requested time.
 */
#include "platform/tween/AnimationCurve.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/log/Log.h"

namespace engine::tween {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  // A stable sort keeps keys of equal time in the order given, so such a pair makes a jump from
  // the first value to the second.
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Two equal times would divide by zero, so the slope is then 0.
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::FromJson(const nlohmann::json& json) {
  try {
    std::vector<Keyframe> keys;
    for (const auto& k : json.at("keys")) {
      keys.push_back({k.at("time").get<float>(), k.at("value").get<float>(), k.value("inTangent", 0.0f),
                      k.value("outTangent", 0.0f)});
    }
    return AnimationCurve(std::move(keys));
  } catch (const std::exception& e) {
    // One bad key discards the whole curve, including the keys already read.
    Log::Error(std::string("#Tween# Bad animation curve: ") + e.what());
    return {};
  }
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The checks above leave a time strictly between the first and last key, so next is neither
  // begin nor end and next - 1 is valid.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  float span = b.time - a.time;
  if (span <= 0.0f) return b.value;
  float s = (time - a.time) / span;
  float s2 = s * s;
  float s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  // Slopes are per unit of time while s runs 0..1, hence the factor span. Linear(0, 0, 2, 4) at
  // time 1 gives 0 + 0.5 + 2 - 0.5 = 2.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace engine::tween
