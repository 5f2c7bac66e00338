#pragma once
// Eases: how a tween's progress (0..1 of its duration) maps to the share of the way from
// its start value to its end value.
//
// The default ease of every tween is out-quad (fast start, gentle stop): a smooth ease for
// moves, fades and zooms that name none.
// In-sine starts slowly and ends at full speed.
// The back eases overshoot: out-back passes the end value and settles back on it, in-back
// first pulls back below the start. The overshoot amount defaults to 1.70158 (about a
// tenth past the end); the game's pop-ups pass 1.7.
// Every ease gives exactly 0 at progress 0 and exactly 1 at progress 1, except a curve,
// which gives what its keys say.
#include <memory>

#include "platform/tween/AnimationCurve.h"

namespace engine::tween {

enum class eEase : uint8_t { Linear, OutQuad, InBack, OutBack, InOutCubic, InSine };

inline constexpr float kDefaultOvershoot = 1.70158f;

class Ease {
 public:
  Ease(eEase kind = eEase::OutQuad, float overshoot = kDefaultOvershoot) : kind_(kind), overshoot_(overshoot) {}
  Ease(AnimationCurve curve) : curve_(std::make_shared<const AnimationCurve>(std::move(curve))) {}

  float Evaluate(float progress) const;
  eEase Kind() const { return kind_; }
  bool IsCurve() const { return curve_ != nullptr; }

 private:
  eEase kind_ = eEase::OutQuad;
  float overshoot_ = kDefaultOvershoot;
  std::shared_ptr<const AnimationCurve> curve_;
};

}  // namespace engine::tween
