/*
 * Judges a run by real time until play first begins, then by game time alone.
 */
#include "app/PlayClock.h"

namespace vexmoor::app {

bool PlayClock::Poll(double gameSeconds, bool playing, double realSeconds) {
  if (!playingSince_ && playing) playingSince_ = gameSeconds;
  if (!playingSince_) {
    startUpTimedOut_ = startUpAllowance_ >= 0.0 && realSeconds >= startUpAllowance_;
    return startUpTimedOut_;
  }
  // A game time only a rounding error short of the limit still ends the run.
  return playSeconds_ && PlayedSeconds(gameSeconds) >= *playSeconds_ - 1e-9;
}

}  // namespace vexmoor::app
