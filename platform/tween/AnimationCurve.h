#pragma once
// A curve of keyframes, evaluated by cubic Hermite interpolation between neighbouring keys
// (each key has its own incoming and outgoing slope). Before the first key the curve holds
// the first value, after the last key the last value. Used as a tween ease: the tween's
// progress 0..1 is the curve's time and the curve's value is the eased progress, which may
// leave 0..1 (a curve that rises and falls back moves a value out and back again).
//
// JSON form: {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2}, ...]};
// missing tangents are 0.
#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace engine::tween {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys are sorted by time.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Reads the JSON form above; a malformed document is logged and gives an empty curve.
  static AnimationCurve FromJson(const nlohmann::json& json);

  // An empty curve evaluates to 0.
  float Evaluate(float time) const;
  const std::vector<Keyframe>& Keys() const { return keys_; }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine::tween
