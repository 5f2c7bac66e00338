#pragma once
// The time and number texts every screen writes durations, counts and large amounts with,
// plus the small conversions the layers share (dates, enumerations from text, joins, ids).
// Unit names come from the localisation sheet "COMMON" (see Texts).
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/random/Random.h"
#include "platform/text/Culture.h"
#include "platform/text/Localization.h"

namespace zentaro::core {

enum class TIME_UNIT { SECOND = 0, MINUTE = 1, HOUR = 2, DAY = 3, MAX_TIME_UNIT = 4 };

using DateTime = std::chrono::system_clock::time_point;
using TimeSpan = std::chrono::duration<double>;

class TimeExtensionsUtil {
 public:
  static constexpr const char* SHEET = "COMMON";

  static int GetTimeUnitDuration(TIME_UNIT unit);
  // The localised short name; the amount plays no part.
  static std::string GetTimeUnitShortName(int timeLapsed, TIME_UNIT unit);
  // A blank, then the singular name for exactly 1 and the plural (key + "S") otherwise.
  static std::string GetTimeUnitLongName(int timeLapsed, TIME_UNIT unit);
  // The span's total seconds, minutes, hours or days; 0 for any other unit.
  static double GetTotalTimeLapsed(TimeSpan timeSpan, TIME_UNIT unit);
  // The span's seconds (0-59), minutes (0-59), hours (0-23) or days component.
  static int GetTimeLapsed(TimeSpan timeSpan, TIME_UNIT unit);
};

class IntExtensions {
 public:
  using OnProcessTimeUnit = std::function<bool(std::string& buffer, int amount, TIME_UNIT unit)>;

  // Units with a zero amount are skipped; amounts above the highest unit stay in it.
  static std::string ToShortReadableTime(int value, int maxTimeUnits = -1, TIME_UNIT lowestTimeUnit = TIME_UNIT::SECOND,
                                         TIME_UNIT highestTimeUnit = TIME_UNIT::DAY);
  static std::string ToLongReadableTime(int value, int maxTimeUnits = -1, TIME_UNIT lowestTimeUnit = TIME_UNIT::SECOND,
                                        TIME_UNIT highestTimeUnit = TIME_UNIT::DAY);
  // "62:05", or "1:02:05" with HOUR as the highest unit.
  static std::string ToCronometer(int value, TIME_UNIT lowestTimeUnit = TIME_UNIT::SECOND,
                                  TIME_UNIT highestTimeUnit = TIME_UNIT::MINUTE);

  // Under the process's current culture.
  static std::string ToDotSeparated(int value, std::string_view format = "N0");
  // Under the invariant culture grouped with blanks.
  static std::string ToSpaceSeparated(int value, std::string_view format = "#,0");

  static DateTime ToDate(std::int64_t timestamp);
  // The culture of the device's language; the current culture when no culture matches it.
  static const engine::text::Culture& GetCurrentCultureInfo();

 private:
  static std::string ProcessTime(int value, int maxTimeUnits, TIME_UNIT lowestTimeUnit, TIME_UNIT highestTimeUnit,
                                 const OnProcessTimeUnit& processTimeUnitCallback);
};

// Durations as floats and spans count whole seconds, rounded down.
class FloatExtensions {
 public:
  static std::string ToShortReadableTime(float value, int maxTimeUnits = -1, TIME_UNIT lowestTimeUnit = TIME_UNIT::SECOND,
                                         TIME_UNIT highestTimeUnit = TIME_UNIT::DAY);
  static std::string ToLongReadableTime(float value, int maxTimeUnits = -1, TIME_UNIT lowestTimeUnit = TIME_UNIT::SECOND,
                                        TIME_UNIT highestTimeUnit = TIME_UNIT::DAY);
  static std::string ToCronometer(float value, TIME_UNIT lowestTimeUnit = TIME_UNIT::SECOND,
                                  TIME_UNIT highestTimeUnit = TIME_UNIT::MINUTE);
  static std::string ToDotSeparated(float value, std::string_view format = "N2");
  static std::string ToSpaceSeparated(float value, std::string_view format = "#,0.00");
  // floor(value) as an int, held to the int range (NaN reads 0).
  static int FloorToSeconds(double value);
};

class TimeSpanExtensions {
 public:
  static std::string ToShortReadableTime(TimeSpan value, int maxTimeUnits = -1,
                                         TIME_UNIT lowestTimeUnit = TIME_UNIT::SECOND,
                                         TIME_UNIT highestTimeUnit = TIME_UNIT::DAY);
  static std::string ToLongReadableTime(TimeSpan value, int maxTimeUnits = -1,
                                        TIME_UNIT lowestTimeUnit = TIME_UNIT::SECOND,
                                        TIME_UNIT highestTimeUnit = TIME_UNIT::DAY);
  static std::string ToCronometer(TimeSpan value, TIME_UNIT lowestTimeUnit = TIME_UNIT::SECOND,
                                  TIME_UNIT highestTimeUnit = TIME_UNIT::MINUTE);
};

class DoubleExtensions {
 public:
  // Under the device language's culture, chosen once.
  static std::string ToDotSeparated(double value, std::string_view format = "N2");
  static std::string ToSpaceSeparated(double value, std::string_view format = "#,0.00");
};

class DateTimeExtensions {
 public:
  static DateTime ToDateTime(std::int64_t value);
  // Whole seconds since 1970-01-01, truncated toward zero.
  static std::int64_t ToTimestamp(DateTime date);
  // Midnight of the latest day on or before the date that falls on startOfWeek.
  static DateTime StartOfWeek(DateTime dateTime, std::chrono::weekday startOfWeek);
};

class ExtensionsUtil {
 public:
  // Unit n stands for 10^(6 + 3n).
  enum class UNIT {
    NONE = -1,
    MILLION, BILLION, TRILLION, QUADRILLION, QUINTILLION, SEXTILLION, SEPTILLION, OCTILLION, NONILLION,
    DECILLION, UNDECILLION, DUODECILLION, TREDECILLION, QUATTORDECILLION, QUINDECILLION, SEXDECILLION,
    SEPTENDECILLION, OCTODECILLION, NOVEMDECILLION, VIGINTILLION, UNVIGINTILLION, DUOVIGINTILLION,
    TRESVIGINTILLION, QUATTUORVIGINTILLION, QUINQUAVIGINTILLION, SESVIGINTILLION, SEPTEMVIGINTILLION,
    OCTOVIGINTILLION, NOVEMVIGINTILLION, TRIGINTILLION, UNTRIGINTILLION, DUOTRIGINTILLION, TRESTRIGINTILLION,
    QUATTUORTRIGINTILLION, QUINQUATRIGINTILLION, SESTRIGINTILLION, SEPTENTRIGINTILLION, OCTOTRIGINTILLION,
    NOVENTRIGINTILLION, A_LOT, MAX_UNIT
  };
  static constexpr const char* SHEET = "COMMON";
  static constexpr const char* A_LOT_KEY = "CM_A_LOT";

  // The number part followed by the unit: "123.457M", "4.500B", "99.50".
  static std::string ToShortUnitWithUnits(double value);
  // The number part; the unit text is handed out apart (empty below 100,000,000).
  static std::string ToShortUnit(double value, std::string& unitStr);
  // The variants differ in decimals (below 100 / at 100 and above / in a unit), in the
  // unit's name (short or long) and in a rate suffix ("/sec", "/min", also without a unit).
  static std::string ToShortNoDecimalsUnit(double value, std::string& unitStr);
  static std::string ToShortNoDecimalsInUnit(double value, std::string& unitStr);
  static std::string ToShortNeverDecimalsInUnit(double value, std::string& unitStr);
  static std::string ToLongUnit(double value, std::string& unitStr);
  static std::string ToLongNoDecimalsUnit(double value, std::string& unitStr);
  static std::string ToPerSecondUnit(double value, std::string& unitStr);
  static std::string ToNoDecimalsPerMinuteUnit(double value, std::string& unitStr);
  static std::string ToNoDecimalsNoUnit(double value);
  // A developer check: logs every formatter's text for 60 values from 1.21 up, ten times
  // larger each.
  static void TestUnits();
  // Hands the value in its unit (NONE below 100,000,000) to the callback and returns its
  // text; past the last unit the answer is the localised "CM_A_LOT" and the callback is skipped.
  using OnProcessUnit = std::function<std::string(double unitValue, UNIT unit)>;
  static std::string ProcessUnit(double value, const OnProcessUnit& callback);

  static std::string GetUnitShortName(double unitValue, UNIT unit);
  // Plural (key + "S") unless the unit value is exactly 1.
  static std::string GetUnitLongName(double unitValue, UNIT unit);
  // "CM_MILLION" ... "CM_A_LOT"; empty for NONE and MAX_UNIT.
  static std::string GetUnitLongNameKey(UNIT unit);
};

template <class E>
struct EnumName {
  std::string_view name;
  E value;
};

class StringExtensions {
 public:
  // The enumerator named by the text, trying it as it is, then upper-case, then lower-case;
  // the default for no text or no match.
  template <class E>
  static E ToEnum(std::optional<std::string_view> strEnumValue, E defaultValue, std::span<const EnumName<E>> names) {
    if (!strEnumValue) return defaultValue;
    for (const std::string& candidate :
         {std::string(*strEnumValue), ToUpperInvariant(*strEnumValue), ToLowerInvariant(*strEnumValue)})
      for (const auto& entry : names)
        if (entry.name == candidate) return entry.value;
    return defaultValue;
  }

  // "Hello World" -> "Hello_World", "myValue" -> "my_Value".
  static std::string ToDashSeparated(std::string_view text);
  static std::string ToUpperInvariant(std::string_view text);
  static std::string ToLowerInvariant(std::string_view text);
};

class EnumerableExtensions {
 public:
  // The items joined with the separator.
  static std::string ToReadableString(const std::vector<std::string>& enumerable, std::string_view separator);
};

class ObjectExtensions {
 public:
  template <class T>
  static bool IsNull(const T* obj) {
    return obj == nullptr;
  }
};

class LanguageUtil {
 public:
  // The device language's English name ("Spanish"); "English" when it maps to no language.
  static std::string GetDeviceLanguage();
  // Basque, Catalan and Spanish read Spanish; everything else English.
  static engine::text::eLanguageCode GetLanguageCode(std::string_view language);
};

class RandomIdGenerator {
 public:
  // "ID" + the timestamp + "-" + a random number in [100000, 2147483647).
  static std::string GenerateNewId(engine::IRandom& random, DateTime now = std::chrono::system_clock::now());
};

// No native dialogs on this platform: every form logs and never calls back.
class NativeAlert {
 public:
  using ButtonCallback = std::function<void(const std::string& buttonText)>;
  static void ShowAlert(const std::string& alertTitle, const std::string& alertMessage, const std::string& alertButton,
                        const ButtonCallback& buttonCallback);
  static void ShowAlert(const std::string& alertTitle, const std::string& alertMessage,
                        const std::string& acceptButton, const std::string& cancelButton,
                        const ButtonCallback& buttonCallback);
  static void ShowDisconnectionAlert(const ButtonCallback& buttonCallback);
  static void ShowQuitAlert(const ButtonCallback& buttonCallback);
  static void ClearAlertCallback(const ButtonCallback&) {}
};

}  // namespace zentaro::core
