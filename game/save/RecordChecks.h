#pragma once
// The words of the saved records' checks (RecordCheck, PersistenceSections.h): a record that
// names what the game data has not, or holds a level, an index or an amount outside its range.
#include <fmt/format.h>

#include <string>
#include <string_view>

namespace zentaro::vexmoor::save {

inline std::string NotInGameData(std::string_view what, std::string_view id) {
  return fmt::format("{} \"{}\" is not in the game data", what, id);
}

inline std::string OutsideRange(std::string_view what, double value, double low, double high) {
  return fmt::format("{} {} is outside {}..{}", what, value, low, high);
}

// Whether the value lies in low..high; a NaN never does.
inline bool Within(double value, double low, double high) { return value >= low && value <= high; }

// An amount, count or time that is never below zero.
inline std::string CheckNotNegative(std::string_view what, double value) {
  return value >= 0.0 ? std::string() : fmt::format("{} {} is below zero", what, value);
}

// A record kept under a key that is not its own id: one of the two was not written by the game.
inline std::string KeyMismatch(std::string_view what, std::string_view key, std::string_view id) {
  return fmt::format("the {} kept under \"{}\" names itself \"{}\"", what, key, id);
}

}  // namespace zentaro::vexmoor::save
