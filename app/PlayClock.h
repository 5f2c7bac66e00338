#pragma once
// When a headless run ends. `--seconds N` counts game time from the moment the game first
// plays, so a run's length does not hang on how fast the login answers; the start-up before
// that has an allowance of real time, after which the run gives up.
#include <optional>
#include <string>

namespace vexmoor::app {

class PlayClock {
 public:
  static constexpr double kStartUpAllowanceSeconds = 120.0;

  // `playSeconds`: the run's length once playing; nothing: no limit. `startUpAllowance`
  // (real seconds; negative: none) bounds the wait for the game to play.
  explicit PlayClock(std::optional<double> playSeconds, double startUpAllowance = kStartUpAllowanceSeconds)
      : playSeconds_(playSeconds), startUpAllowance_(startUpAllowance) {}

  // Once a frame, before it is stepped: the game time stepped so far, whether the game plays
  // and the real time since the start. True when the run should end.
  bool Poll(double gameSeconds, bool playing, double realSeconds);

  bool EverPlayed() const { return playingSince_.has_value(); }
  bool StartUpTimedOut() const { return startUpTimedOut_; }
  // Game time since the game first played (0 before).
  double PlayedSeconds(double gameSeconds) const { return playingSince_ ? gameSeconds - *playingSince_ : 0.0; }

 private:
  std::optional<double> playSeconds_;
  double startUpAllowance_;
  std::optional<double> playingSince_;
  bool startUpTimedOut_ = false;
};

}  // namespace vexmoor::app
