/*
 * Maps progress to eased progress: a curve gets it unclamped, while the formulas run only strictly
 * between 0 and 1, with the ends returned exactly.
 */
#include "platform/tween/Ease.h"

#include <cmath>

namespace engine::tween {

float Ease::Evaluate(float t) const {
  if (curve_) return curve_->Evaluate(t);
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  const float s = overshoot_;
  switch (kind_) {
    case eEase::Linear:
      return t;
    case eEase::OutQuad:
      return -t * (t - 2.0f);
    case eEase::InBack:
      return t * t * ((s + 1.0f) * t - s);
    case eEase::OutBack: {
      float u = t - 1.0f;
      // With the default overshoot, t = 0.5 gives u = -0.5 and a result of about 1.088, already
      // past the end.
      return u * u * ((s + 1.0f) * u + s) + 1.0f;
    }
    case eEase::InOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      float u = 2.0f * t - 2.0f;
      return 0.5f * u * u * u + 1.0f;
    }
    case eEase::InSine:
      return 1.0f - std::cos(t * 1.5707963f);
  }
  return t;
}

}  // namespace engine::tween
