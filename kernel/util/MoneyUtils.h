#pragma once
// Money, experience and other large amounts as the screens write them: in full with group
// separators below a threshold, else a number with two decimals and a unit (millions up to
// noventrigintillions). The zones' statistics use them as much as the screens, so they live
// beside the kernel's other number texts.
#include <string>

#include "platform/math/Color.h"
#include "platform/tween/Tween.h"

namespace engine::ui {
class Text;
}

namespace zentaro::core {

class MoneyUtils {
 public:
  enum class FORMAT { A = 0, B = 1 };
  enum class UNIT { NONE = -1, MILLION = 0, NOVENTRIGINTILLION = 38, A_LOT = 39, MAX_UNIT = 40 };

  static constexpr double ONE_MILLION = 1000000.0;
  static constexpr double ONE_THOUSAND = 1000.0;
  // The step to the next unit is taken here, not at 1,000.
  static constexpr double ALMOST_ONE_THOUSAND = 999.99999999;
  static constexpr double TEN = 10.0;
  static constexpr double FORMAT_A_NON_UNIT_MAX_VALUE = 1e8;
  static constexpr double FORMAT_B_NON_UNIT_MAX_VALUE = 1e6;
  static constexpr const char* SHEET = "COMMON";

  static std::string ToReadableMoney(double money, FORMAT format, bool shortUnit);
  static std::string ToReadableMoney(int money, FORMAT format, bool shortUnit) {
    return ToReadableMoney(static_cast<double>(money), format, shortUnit);
  }
  // "+" in front unless the amount is below 0.
  static std::string ToReadableMoneyDelta(double money, FORMAT format, bool shortUnit);
  static std::string ToReadableMoneyDelta(int money, FORMAT format, bool shortUnit) {
    return ToReadableMoneyDelta(static_cast<double>(money), format, shortUnit);
  }
  // Empty for an index outside the tables.
  static std::string GetUnitShortName(double unitValue, int unit);
  // The plural key ("S" added) unless the value is exactly 1 or the unit is A_LOT.
  static std::string GetUnitLongName(double unitValue, int unit);
  static double GetNonUnitMaxValueForFormat(FORMAT format);
  // -1 below the threshold; else the unit index, at most 39.
  static int GetUnitForValue(double value, double maxValueNonUnit);
  static double MinimizeValue(double value);

  // Counts a label's money from one amount to another, out-quad.
  static engine::tween::Tween DOMoney(engine::ui::Text& label, double initialMoney, double targetMoney, float duration,
                                      FORMAT format, bool shortUnit);
  static engine::tween::Tween DOMoneyBalance(engine::ui::Text& label, double initialMoney, double targetMoney,
                                             engine::Color possitiveColor, engine::Color negativeColor, float duration,
                                             FORMAT format, bool shortUnit);
};

// The game's smaller number texts: percentages, optional decimals, whole numbers, an hourly
// cost and distances. The current culture unless said otherwise.
class VexmoorExtensionUtils {
 public:
  static std::string ToPercentageWithDecimals(float value, int numberOfDecimals);
  static std::string GetOptionalDecimalsFormat(int numberOfDecimals);
  static std::string ToPercentageOptionalDecimals(float value, int numberOfDecimals, bool addPercentageSymbol);
  static std::string ToPercentageOptionalDecimalsWithPrefix(float value, const std::string& prefix,
                                                            int numberOfDecimals);
  static std::string ToDotSeparatedOptionalDecimals(float value, int numberOfDecimals);
  static std::string ToDotSeparatedOptionalDecimals(double value, int numberOfDecimals);
  static std::string ToDotSeparatedOptionalDecimalsWithPrefix(float value, const std::string& prefix,
                                                              int numberOfDecimals);
  static std::string ToDotSeparatedDefaultOptionalDecimals(float value);
  // One decimal below 100, not two.
  static std::string ToDotSeparatedDefaultOptionalDecimals(double value);
  static std::string FormatAsInt(float value);
  static std::string FormatAsIntWithPrefix(float value, const std::string& prefix);
  static std::string FormatAsHourlySalary(float value);
  static std::string ToDotSeparatedWithPrefix(int value, const std::string& prefix);
  static std::string ToLocalMeasuringSystem(float value);
  static std::string ToLocalMeasuringSystem(int value) { return ToLocalMeasuringSystem(static_cast<float>(value)); }
  static std::string ToDotSeparatedWithSign(double value, const std::string& format);
};

}  // namespace zentaro::core
