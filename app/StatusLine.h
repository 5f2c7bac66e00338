#pragma once
// The headless run's status line: every 10 s of game time one line with the game time, money,
// gems, zones built, people, the player's level and experience, and cases, so a run shows that the game plays. A figure whose
// module is not there reads "-".
#include <functional>
#include <optional>
#include <string>

namespace vexmoor::app {

struct StatusFigures {
  double gameSeconds = 0.0;
  std::optional<double> money;
  std::optional<double> gems;
  std::optional<int> zonesBuilt;
  std::optional<int> zonesTotal;
  std::optional<int> people;
  std::optional<int> level;
  std::optional<int> experience;
  std::optional<std::string> cases;
};

std::string FormatStatusLine(const StatusFigures& figures);

class StatusLine {
 public:
  static constexpr double kInterval = 10.0;
  using Read = std::function<StatusFigures(double gameSeconds)>;

  explicit StatusLine(Read read) : read_(std::move(read)) {}
  // Answers the line when another interval has passed since the last one, else empty.
  std::string Poll(double gameSeconds);

 private:
  Read read_;
  double next_ = kInterval;
};

}  // namespace vexmoor::app
