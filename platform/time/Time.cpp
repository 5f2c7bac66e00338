/*
 * Advances the frame times and their sums once per BeginFrame, clamping negative steps and scales
 * to zero so the sums never run backwards.
 */
#include "platform/time/Time.h"

#include <algorithm>

namespace engine {

// A null clock is replaced by a SteadyClock. start_ reads clock_, so clock_ must stay declared
// first.
Time::Time(std::shared_ptr<IClock> clock)
    : clock_(clock ? std::move(clock) : std::make_shared<SteadyClock>()), start_(clock_->Now()) {}

double Time::RealTimeSinceStart() const { return clock_->Now() - start_; }

void Time::SetTimeScale(float scale) { timeScale_ = std::max(0.0f, scale); }

void Time::BeginFrame(float unscaledDeltaTime) {
  unscaledDeltaTime_ = std::max(0.0f, unscaledDeltaTime);
  deltaTime_ = unscaledDeltaTime_ * timeScale_;
  unscaledTime_ += unscaledDeltaTime_;
  time_ += deltaTime_;
  ++frameCount_;
}

}  // namespace engine
