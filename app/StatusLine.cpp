/*
 * Formats a run's figures as one line and paces it by game time, calling the reader only when a
 * line is due.
 */
#include "app/StatusLine.h"

#include <fmt/format.h>

namespace vexmoor::app {

namespace {
template <class T>
std::string Or(const std::optional<T>& value, const char* format) {
  return value ? fmt::format(fmt::runtime(format), *value) : "-";
}
}  // namespace

std::string FormatStatusLine(const StatusFigures& f) {
  // Fractions are cut, not rounded: 75.9 s prints as [01:15].
  long total = static_cast<long>(f.gameSeconds);
  std::string zones = f.zonesBuilt ? fmt::format("{}/{}", *f.zonesBuilt, f.zonesTotal.value_or(0)) : "-";
  return fmt::format("[{:02d}:{:02d}] money {} gems {} zones {} people {} level {} xp {} cases {}", total / 60,
                     total % 60, Or(f.money, "{:.0f}"), Or(f.gems, "{:.0f}"), zones, Or(f.people, "{}"),
                     Or(f.level, "{}"), Or(f.experience, "{}"), f.cases.value_or("-"));
}

std::string StatusLine::Poll(double gameSeconds) {
  // A late poll gives one line, not one per missed interval: at 35 s with next_ at 10, next_ moves
  // on to 40.
  if (gameSeconds + 1e-9 < next_) return {};
  while (next_ <= gameSeconds + 1e-9) next_ += kInterval;
  return FormatStatusLine(read_(gameSeconds));
}

}  // namespace vexmoor::app
