#pragma once
// Frame time, as the frame loop sets it at the start of each frame.
//   DeltaTime()          scaled seconds of this frame (what game logic advances by)
//   UnscaledDeltaTime()  seconds of this frame before the time scale
//   TimeSinceStart()     sum of scaled frame times
//   UnscaledTimeSinceStart()  sum of unscaled frame times
//   RealTimeSinceStart() seconds on the clock since the loop was created; keeps moving
//                        inside a frame, unlike the others
#include <cstdint>
#include <memory>

#include "platform/time/Clock.h"

namespace engine {

class Time {
 public:
  explicit Time(std::shared_ptr<IClock> clock);

  float DeltaTime() const { return deltaTime_; }
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  double TimeSinceStart() const { return time_; }
  double UnscaledTimeSinceStart() const { return unscaledTime_; }
  double RealTimeSinceStart() const;
  // Frames begun so far; 0 before the first frame.
  int64_t FrameCount() const { return frameCount_; }

  float TimeScale() const { return timeScale_; }
  // Negative scales are treated as 0 (time does not run backwards).
  void SetTimeScale(float scale);

  // Frames per second a real-time loop aims for; 0 or less means as fast as possible.
  // A headless loop without an explicit fixed step steps 1 / target seconds per frame.
  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

  IClock& Clock() const { return *clock_; }

  // Called by the frame loop at the start of a frame.
  void BeginFrame(float unscaledDeltaTime);

 private:
  std::shared_ptr<IClock> clock_;
  double start_;
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  int64_t frameCount_ = 0;
  float timeScale_ = 1.0f;
  int targetFrameRate_ = -1;
};

}  // namespace engine
