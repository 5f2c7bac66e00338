/*
 * Formats durations, large numbers, dates and strings for display, with helpers for language, ids
 * and alerts. Readable times and clock texts share one loop that splits whole seconds from the
 * highest unit to the lowest and lets a callback write each amount; float and time-span inputs are
 * floored to seconds first. Large numbers go through one scaler that divides by 1000 until a named
 * unit fits, then through one formatter that returns the number and hands back the unit
 * separately. Unit names are mostly text keys resolved through Texts.
 */
#include "kernel/util/Extensions.h"

#include <cctype>
#include <cmath>
#include <limits>

#include "kernel/util/Texts.h"
#include "platform/log/Log.h"
#include "platform/text/NumberFormat.h"

namespace zentaro::core {

namespace {

// One unit: its length in seconds and the text keys of its two names.
struct TimeUnitInfo {
  int duration;
  const char* shortKey;
  const char* longKey;
};

// Indexed by the numeric value of TIME_UNIT, so the order must match the enum. It also has to run
// from short to long, because ProcessTime walks it downwards to take the largest unit first.
constexpr std::array<TimeUnitInfo, 4> kTimeUnits{{
    {1, "CM_SECOND_SHORT", "CM_SECOND"},
    {60, "CM_MINUTE_SHORT", "CM_MINUTE"},
    {3600, "CM_HOUR_SHORT", "CM_HOUR"},
    {86400, "CM_DAY_SHORT", "CM_DAY"},
}};

// The one range check for the table; callers turn a null result into 0 or an empty text.
const TimeUnitInfo* Info(TIME_UNIT unit) {
  int index = static_cast<int>(unit);
  if (index < 0 || index >= static_cast<int>(kTimeUnits.size())) return nullptr;
  return &kTimeUnits[static_cast<size_t>(index)];
}

// Runs parallel to kUnitNames: the same index must mean the same unit in both. Case tells units
// apart, such as "q" and "Q" or "s" and "S". A missing entry would be a null pointer, which
// GetUnitShortName can't turn into a string.
constexpr std::array<const char*, 40> kUnitShortNames{
    "M",  "B",  "T",  "q",  "Q",  "s",  "S",  "o",  "N",  "d",  "U",  "D",  "Td", "qd",
    "Qd", "sd", "Sd", "Od", "Nd", "V",  "Uv", "Dv", "Tv", "qv", "Qv", "sv", "Sv", "Ov",
    "Nv", "Tg", "Ut", "Dt", "Tt", "qt", "Qt", "st", "St", "Ot", "Nt", "[X]"};

// Each name is also the tail of a text key: "CM_" goes in front and, for a plural, "S" behind.
// Renaming an entry therefore changes the key that is looked up.
constexpr std::array<const char*, 40> kUnitNames{
    "MILLION",          "BILLION",           "TRILLION",           "QUADRILLION",          "QUINTILLION",
    "SEXTILLION",       "SEPTILLION",        "OCTILLION",          "NONILLION",            "DECILLION",
    "UNDECILLION",      "DUODECILLION",      "TREDECILLION",       "QUATTORDECILLION",     "QUINDECILLION",
    "SEXDECILLION",     "SEPTENDECILLION",   "OCTODECILLION",      "NOVEMDECILLION",       "VIGINTILLION",
    "UNVIGINTILLION",   "DUOVIGINTILLION",   "TRESVIGINTILLION",   "QUATTUORVIGINTILLION", "QUINQUAVIGINTILLION",
    "SESVIGINTILLION",  "SEPTEMVIGINTILLION", "OCTOVIGINTILLION",  "NOVEMVIGINTILLION",    "TRIGINTILLION",
    "UNTRIGINTILLION",  "DUOTRIGINTILLION",  "TRESTRIGINTILLION",  "QUATTUORTRIGINTILLION", "QUINQUATRIGINTILLION",
    "SESTRIGINTILLION", "SEPTENTRIGINTILLION", "OCTOTRIGINTILLION", "NOVENTRIGINTILLION",   "A_LOT"};

// Gives -1 for a value outside the table, which the name functions answer with an empty string.
int UnitIndex(ExtensionsUtil::UNIT unit) {
  int index = static_cast<int>(unit);
  return index >= 0 && index < static_cast<int>(kUnitNames.size()) ? index : -1;
}

// Written when the amount is positive, or as the lone lowest unit of an empty text.
bool ShouldWrite(const std::string& buffer, int amount, TIME_UNIT unit, TIME_UNIT lowest) {
  return amount > 0 || (unit == lowest && buffer.empty());
}

}  // namespace

// ---- TimeExtensionsUtil ----

int TimeExtensionsUtil::GetTimeUnitDuration(TIME_UNIT unit) {
  // An unknown unit gives 0, so check the result before dividing by it.
  const TimeUnitInfo* info = Info(unit);
  return info ? info->duration : 0;
}

// The amount is ignored; the parameter is there so that this and the long form fit the same
// function pointer in ReadableTime.
std::string TimeExtensionsUtil::GetTimeUnitShortName(int, TIME_UNIT unit) {
  const TimeUnitInfo* info = Info(unit);
  return info ? Texts::Get(info->shortKey, SHEET) : std::string();
}

std::string TimeExtensionsUtil::GetTimeUnitLongName(int timeLapsed, TIME_UNIT unit) {
  const TimeUnitInfo* info = Info(unit);
  if (!info) return {};
  std::string key = info->longKey;
  // Anything but exactly 1 takes the plural key, zero included: 1 uses CM_HOUR, 0 and 2 use
  // CM_HOURS.
  if (timeLapsed != 1) key += "S";
  // The blank belongs to the name because ReadableTime writes the name right behind the amount;
  // the short form has none.
  return " " + Texts::Get(key, SHEET);
}

// The whole span expressed in one unit, fraction included: 5400 seconds are 1.5 hours.
// GetTimeLapsed instead gives that unit's share of a clock reading.
double TimeExtensionsUtil::GetTotalTimeLapsed(TimeSpan timeSpan, TIME_UNIT unit) {
  const TimeUnitInfo* info = Info(unit);
  return info ? timeSpan.count() / info->duration : 0.0;
}

// The reading of one clock field: 93784 seconds give 4 for SECOND, 3 for MINUTE, 2 for HOUR and 1
// for DAY. Days are the top field and do not wrap.
int TimeExtensionsUtil::GetTimeLapsed(TimeSpan timeSpan, TIME_UNIT unit) {
  double seconds = std::trunc(timeSpan.count());
  // NaN and infinity must leave here, because converting them to an integer is undefined.
  if (!std::isfinite(seconds)) return 0;
  auto whole = static_cast<std::int64_t>(seconds);
  switch (unit) {
    case TIME_UNIT::SECOND: return static_cast<int>(whole % 60);
    case TIME_UNIT::MINUTE: return static_cast<int>(whole / 60 % 60);
    case TIME_UNIT::HOUR: return static_cast<int>(whole / 3600 % 24);
    case TIME_UNIT::DAY: return static_cast<int>(whole / 86400);
    default: return 0;
  }
}

// ---- IntExtensions ----

std::string IntExtensions::ProcessTime(int value, int maxTimeUnits, TIME_UNIT lowestTimeUnit,
                                       TIME_UNIT highestTimeUnit, const OnProcessTimeUnit& processTimeUnitCallback) {
  // Takes as many of each unit as fit and passes the rest down: 3725 from HOUR to SECOND gives 1,
  // then 2 from the remaining 125, then 5. The highest unit is not wrapped, so 7200 starting at
  // MINUTE gives 120 minutes.
  std::string buffer;
  int lowest = static_cast<int>(lowestTimeUnit);
  int highest = static_cast<int>(highestTimeUnit);
  // Guards the table accesses in the loop. A highest unit below the lowest one passes this test
  // but skips the loop, so the text is empty as well.
  if (lowest < 0 || highest >= static_cast<int>(kTimeUnits.size())) return buffer;
  // About three characters a unit, as in "00:". The max keeps a reversed range from turning into a
  // huge size_t.
  buffer.reserve(static_cast<size_t>(std::max(0, (highest - lowest) * 3 + 3)));
  int written = 0;
  int remaining = value;
  for (int index = highest; index >= lowest; --index) {
    auto unit = static_cast<TIME_UNIT>(index);
    int duration = kTimeUnits[static_cast<size_t>(index)].duration;
    int amount = remaining / duration;
    // The callback decides whether a unit is written, and only written ones count towards the
    // limit, so skipped zeros use none of it. A negative limit means no limit.
    if (processTimeUnitCallback(buffer, amount, unit)) {
      ++written;
      if (maxTimeUnits >= 0 && written >= maxTimeUnits) break;
    }
    // Done for skipped units too, so the next unit sees just what is left.
    remaining -= amount * duration;
  }
  return buffer;
}

namespace {

// The short and long forms differ only in the name written after each amount.
std::string ReadableTime(int value, int maxTimeUnits, TIME_UNIT lowestTimeUnit, TIME_UNIT highestTimeUnit,
                         std::string (*unitName)(int, TIME_UNIT),
                         std::string (*process)(int, int, TIME_UNIT, TIME_UNIT, const IntExtensions::OnProcessTimeUnit&)) {
  // For 3605 seconds the zero minutes are skipped, leaving the hour and the 5 seconds with one
  // blank between them.
  return process(value, maxTimeUnits, lowestTimeUnit, highestTimeUnit,
                 [lowestTimeUnit, unitName](std::string& buffer, int amount, TIME_UNIT unit) {
                   // A value of 0 still gives a text: no higher unit is written, so the lowest one
                   // is written with amount 0.
                   if (!ShouldWrite(buffer, amount, unit, lowestTimeUnit)) return false;
                   if (!buffer.empty()) buffer += ' ';
                   buffer += std::to_string(amount);
                   buffer += unitName(amount, unit);
                   return true;
                 });
}

}  // namespace

// With a limit of 2, 3725 seconds give 1 hour and 2 minutes; the last 5 seconds are dropped, not
// rounded in.
std::string IntExtensions::ToShortReadableTime(int value, int maxTimeUnits, TIME_UNIT lowestTimeUnit,
                                               TIME_UNIT highestTimeUnit) {
  return ReadableTime(value, maxTimeUnits, lowestTimeUnit, highestTimeUnit, &TimeExtensionsUtil::GetTimeUnitShortName,
                      &ProcessTime);
}

std::string IntExtensions::ToLongReadableTime(int value, int maxTimeUnits, TIME_UNIT lowestTimeUnit,
                                              TIME_UNIT highestTimeUnit) {
  return ReadableTime(value, maxTimeUnits, lowestTimeUnit, highestTimeUnit, &TimeExtensionsUtil::GetTimeUnitLongName,
                      &ProcessTime);
}

// Clock text in which zero units are kept: 65 seconds give "1:05" from MINUTE and "0:01:05" from
// HOUR. The callback accepts every unit and the limit is -1, so the number of fields depends only
// on the two units.
std::string IntExtensions::ToCronometer(int value, TIME_UNIT lowestTimeUnit, TIME_UNIT highestTimeUnit) {
  return ProcessTime(value, -1, lowestTimeUnit, highestTimeUnit, [](std::string& buffer, int amount, TIME_UNIT) {
    const auto& invariant = engine::text::Culture::Invariant();
    // An empty buffer marks the first field, which gets no colon and no padding; later fields are
    // padded to two digits so that the columns keep their width.
    if (buffer.empty()) {
      buffer += engine::text::FormatNumber(amount, "#0", invariant);
    } else {
      buffer += ':';
      buffer += engine::text::FormatNumber(amount, "00", invariant);
    }
    return true;
  });
}

// The separator is the one of the current culture, so it is a dot only where that culture groups
// with dots.
std::string IntExtensions::ToDotSeparated(int value, std::string_view format) {
  return engine::text::FormatNumber(value, format, engine::text::CurrentCulture());
}

// Uses a fixed culture, so the result does not change with the current one.
std::string IntExtensions::ToSpaceSeparated(int value, std::string_view format) {
  return engine::text::FormatNumber(value, format, engine::text::Culture::BlankGroupedInvariant());
}

// Takes seconds since the epoch, as ToDateTime does.
DateTime IntExtensions::ToDate(std::int64_t timestamp) { return DateTimeExtensions::ToDateTime(timestamp); }

// Looks for a culture by the device language's English name, which can differ from the current
// culture; the latter is only the fallback when no culture matches.
const engine::text::Culture& IntExtensions::GetCurrentCultureInfo() {
  const engine::text::Culture* culture =
      engine::text::Culture::FindByLanguageEnglishName(engine::text::DeviceLanguageEnglishName());
  return culture ? *culture : engine::text::CurrentCulture();
}

// ---- FloatExtensions, TimeSpanExtensions ----

int FloatExtensions::FloorToSeconds(double value) {
  // Converting NaN or an out-of-range double to int is undefined, so NaN becomes 0 and values
  // beyond the int range, infinities included, become the nearest limit. Inside the range it
  // rounds down: 59.9 gives 59 and -0.5 gives -1.
  if (std::isnan(value)) return 0;
  double floored = std::floor(value);
  if (floored <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (floored >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(floored);
}

// Floors before splitting, so 59.9 seconds still read as 59 seconds and not as a minute.
std::string FloatExtensions::ToShortReadableTime(float value, int maxTimeUnits, TIME_UNIT lowestTimeUnit,
                                                 TIME_UNIT highestTimeUnit) {
  return IntExtensions::ToShortReadableTime(FloorToSeconds(value), maxTimeUnits, lowestTimeUnit, highestTimeUnit);
}

std::string FloatExtensions::ToLongReadableTime(float value, int maxTimeUnits, TIME_UNIT lowestTimeUnit,
                                                TIME_UNIT highestTimeUnit) {
  return IntExtensions::ToLongReadableTime(FloorToSeconds(value), maxTimeUnits, lowestTimeUnit, highestTimeUnit);
}

std::string FloatExtensions::ToCronometer(float value, TIME_UNIT lowestTimeUnit, TIME_UNIT highestTimeUnit) {
  return IntExtensions::ToCronometer(FloorToSeconds(value), lowestTimeUnit, highestTimeUnit);
}

// Formats the float itself without flooring, so the format string decides about decimals.
std::string FloatExtensions::ToDotSeparated(float value, std::string_view format) {
  return engine::text::FormatNumber(value, format, engine::text::CurrentCulture());
}

std::string FloatExtensions::ToSpaceSeparated(float value, std::string_view format) {
  return engine::text::FormatNumber(value, format, engine::text::Culture::BlankGroupedInvariant());
}

// Goes through the same flooring and clamping as the float version, so equal durations give equal
// texts.
std::string TimeSpanExtensions::ToShortReadableTime(TimeSpan value, int maxTimeUnits, TIME_UNIT lowestTimeUnit,
                                                    TIME_UNIT highestTimeUnit) {
  return IntExtensions::ToShortReadableTime(FloatExtensions::FloorToSeconds(value.count()), maxTimeUnits,
                                            lowestTimeUnit, highestTimeUnit);
}

std::string TimeSpanExtensions::ToLongReadableTime(TimeSpan value, int maxTimeUnits, TIME_UNIT lowestTimeUnit,
                                                   TIME_UNIT highestTimeUnit) {
  return IntExtensions::ToLongReadableTime(FloatExtensions::FloorToSeconds(value.count()), maxTimeUnits,
                                           lowestTimeUnit, highestTimeUnit);
}

std::string TimeSpanExtensions::ToCronometer(TimeSpan value, TIME_UNIT lowestTimeUnit, TIME_UNIT highestTimeUnit) {
  return IntExtensions::ToCronometer(FloatExtensions::FloorToSeconds(value.count()), lowestTimeUnit, highestTimeUnit);
}

// ---- DoubleExtensions ----

std::string DoubleExtensions::ToDotSeparated(double value, std::string_view format) {
  // Found on the first call and kept for the life of the process, so a later change of device
  // language has no effect here. The int and float versions ask for the current culture on each
  // call.
  static const engine::text::Culture& deviceCulture = IntExtensions::GetCurrentCultureInfo();
  return engine::text::FormatNumber(value, format, deviceCulture);
}

std::string DoubleExtensions::ToSpaceSeparated(double value, std::string_view format) {
  return engine::text::FormatNumber(value, format, engine::text::Culture::BlankGroupedInvariant());
}

// ---- DateTimeExtensions ----

DateTime DateTimeExtensions::ToDateTime(std::int64_t value) { return DateTime{} + std::chrono::seconds(value); }

// The inverse of ToDateTime for whole seconds; a fraction of a second is cut off towards zero.
std::int64_t DateTimeExtensions::ToTimestamp(DateTime date) {
  return std::chrono::duration_cast<std::chrono::seconds>(date.time_since_epoch()).count();
}

// Midnight of the latest startOfWeek day that is not after the date. A date already on that day
// gives its own midnight.
DateTime DateTimeExtensions::StartOfWeek(DateTime dateTime, std::chrono::weekday startOfWeek) {
  auto day = std::chrono::floor<std::chrono::days>(dateTime);
  int diff = static_cast<int>(std::chrono::weekday(day).c_encoding()) - static_cast<int>(startOfWeek.c_encoding());
  // Weekdays count from Sunday = 0. With weeks starting on Monday, a Wednesday gives 3 - 1 = 2
  // days back, while a Sunday gives 0 - 1 = -1, which becomes 6 and reaches the Monday before.
  if (diff < 0) diff += 7;
  return day - std::chrono::days(diff);
}

// ---- ExtensionsUtil ----

std::string ExtensionsUtil::ProcessUnit(double value, const OnProcessUnit& callback) {
  // Units begin at 100 million, not at one million: 99,999,999 is passed on whole, 100,000,000
  // becomes 100 MILLION. Written as a negated test so that NaN, like negative values, takes the
  // plain path.
  if (!(value >= 100000000.0)) return callback(value, UNIT::NONE);
  double unitValue = value / 1000000.0;
  // The loop counts units up by one, so the enum values must be consecutive and in the order of
  // the name tables.
  int unit = static_cast<int>(UNIT::MILLION);
  // 2.5e9 enters as 2500 millions and leaves as 2.5 with the next unit. The bound sits a hair
  // below 1000 so that a value left just short of it by repeated division still moves up.
  while (unitValue >= 999.99999999) {
    // There is no larger unit to move to, so the fixed text is returned and the callback is not
    // called. Infinity also ends here, since dividing never makes it smaller.
    if (unit == static_cast<int>(UNIT::NOVENTRIGINTILLION)) return Texts::Get(A_LOT_KEY, SHEET);
    unitValue /= 1000.0;
    ++unit;
  }
  return callback(unitValue, static_cast<UNIT>(unit));
}

namespace {

// The callers fill this by position in braces, so changing the order of the fields changes each of
// those formats.
struct UnitFormat {
  bool decimalsBelowHundred;  // "N2" for a plain number under 100, else "N0"
  const char* scaledFormat;   // the number in its unit
  bool longName;
  const char* suffix;         // after the unit, or alone without one
};

std::string FormatWithUnit(double value, std::string& unitStr, const UnitFormat& format) {
  // Needed for amounts too large for any unit: the callback is then skipped, and a string reused
  // by the caller would keep its old unit.
  unitStr.clear();
  return ExtensionsUtil::ProcessUnit(value, [&unitStr, &format](double unitValue, ExtensionsUtil::UNIT unit) {
    if (unit == ExtensionsUtil::UNIT::NONE) {
      unitStr = format.suffix;
      // Plain numbers go through the device culture cached in DoubleExtensions, scaled ones below
      // through the current culture. With decimals allowed, 12.5 gets two of them and 100 gets
      // none.
      return DoubleExtensions::ToDotSeparated(unitValue, format.decimalsBelowHundred && unitValue < 100 ? "N2" : "N0");
    }
    // Plural and name are chosen from the unrounded scaled value, before the number is formatted.
    unitStr = format.longName ? ExtensionsUtil::GetUnitLongName(unitValue, unit)
                              : ExtensionsUtil::GetUnitShortName(unitValue, unit);
    unitStr += format.suffix;
    // The scaled value is below 1000, so float's roughly seven significant digits cover three
    // places before the point and the three of "N3".
    return engine::text::FormatNumber(static_cast<float>(unitValue), format.scaledFormat, engine::text::CurrentCulture());
  });
}

}  // namespace

// 250,000,000 gives 250 with three decimals and the unit "M"; 12.5 gives two decimals and an empty
// unit.
std::string ExtensionsUtil::ToShortUnit(double value, std::string& unitStr) {
  return FormatWithUnit(value, unitStr, {true, "N3", false, ""});
}

// Drops decimals everywhere, including plain numbers below 100.
std::string ExtensionsUtil::ToShortNoDecimalsUnit(double value, std::string& unitStr) {
  return FormatWithUnit(value, unitStr, {false, "N0", false, ""});
}

// Drops decimals only from scaled numbers; a plain number below 100 keeps two.
std::string ExtensionsUtil::ToShortNoDecimalsInUnit(double value, std::string& unitStr) {
  return FormatWithUnit(value, unitStr, {true, "N0", false, ""});
}

// Uses the same format values as ToShortNoDecimalsUnit, so the two give equal results; a change
// meant for both has to be made in both.
std::string ExtensionsUtil::ToShortNeverDecimalsInUnit(double value, std::string& unitStr) {
  return FormatWithUnit(value, unitStr, {false, "N0", false, ""});
}

// The unit is the translated name without a leading blank, so the caller has to put one between
// number and name, as TestUnits does.
std::string ExtensionsUtil::ToLongUnit(double value, std::string& unitStr) {
  return FormatWithUnit(value, unitStr, {true, "N3", true, ""});
}

std::string ExtensionsUtil::ToLongNoDecimalsUnit(double value, std::string& unitStr) {
  return FormatWithUnit(value, unitStr, {false, "N0", true, ""});
}

// The suffix follows the unit, as in "M/sec", or stands alone for a plain number.
std::string ExtensionsUtil::ToPerSecondUnit(double value, std::string& unitStr) {
  return FormatWithUnit(value, unitStr, {true, "N3", false, "/sec"});
}

std::string ExtensionsUtil::ToNoDecimalsPerMinuteUnit(double value, std::string& unitStr) {
  return FormatWithUnit(value, unitStr, {false, "N0", false, "/min"});
}

std::string ExtensionsUtil::ToNoDecimalsNoUnit(double value) {
  std::string unused;
  return ToShortNeverDecimalsInUnit(value, unused);
}

// Logs sample output for reading by eye; it compares nothing and returns nothing.
void ExtensionsUtil::TestUnits() {
  for (int i = 0; i < 60; ++i) {
    // Runs from 1.21 to 1.21e59. Steps 0 to 7 stay plain, and step 8, 121,000,000, is the first
    // with a unit. The top value stays within the named units, so the fixed text for larger
    // amounts is not exercised.
    const double value = 1.21 * std::pow(10.0, i);
    std::string shortUnit, noDecimalsUnit, longUnit, perSecondUnit;
    std::string shortText = ToShortUnit(value, shortUnit);
    std::string noDecimals = ToShortNoDecimalsUnit(value, noDecimalsUnit);
    std::string longText = ToLongUnit(value, longUnit);
    std::string perSecond = ToPerSecondUnit(value, perSecondUnit);
    engine::Log::Error("unitValue: " + engine::text::FormatNumber(value, "", engine::text::Culture::Invariant()) +
                       ", short: " + shortText + shortUnit + ", noDecimals: " + noDecimals + noDecimalsUnit +
                       ", long: " + longText + (longUnit.empty() ? "" : " " + longUnit) + ", perSecond: " + perSecond + perSecondUnit +
                       ", noUnit: " + ToNoDecimalsNoUnit(value));
  }
}

// Joins both parts without a blank. For amounts beyond the last unit the string is empty and the
// fixed text stands alone.
std::string ExtensionsUtil::ToShortUnitWithUnits(double value) {
  std::string unit;
  std::string number = ToShortUnit(value, unit);
  return number + unit;
}

// Short names come straight from the table, untranslated and without a plural, which is why the
// amount is not used.
std::string ExtensionsUtil::GetUnitShortName(double, UNIT unit) {
  int index = UnitIndex(unit);
  return index < 0 ? std::string() : kUnitShortNames[static_cast<size_t>(index)];
}

// Gives the singular key, for example CM_MILLION; the plural "S" is added by GetUnitLongName.
std::string ExtensionsUtil::GetUnitLongNameKey(UNIT unit) {
  int index = UnitIndex(unit);
  return index < 0 ? std::string() : std::string("CM_") + kUnitNames[static_cast<size_t>(index)];
}

std::string ExtensionsUtil::GetUnitLongName(double unitValue, UNIT unit) {
  std::string key = GetUnitLongNameKey(unit);
  if (key.empty()) return {};
  // An exact comparison on the unrounded value: 1.0 is singular, while 1.0001 is plural even when
  // the text shows it as 1.
  if (unitValue != 1.0) key += "S";
  return Texts::Get(key, SHEET);
}

// ---- StringExtensions, EnumerableExtensions ----

std::string StringExtensions::ToUpperInvariant(std::string_view text) {
  std::string out(text);
  // Works byte by byte, so it is meant for ASCII text. The cast is needed because toupper is
  // undefined for negative char values.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string StringExtensions::ToLowerInvariant(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string StringExtensions::ToDashSeparated(std::string_view text) {
  // Shorter texts have no inner characters, and with empty text front() and back() would be
  // undefined.
  if (text.size() <= 1) return std::string(text);
  std::string out(1, text.front());
  // Only inner characters are examined; the first and last are copied as they are. "playerName
  // Two" becomes "player_Name_Two", with the letter case kept.
  for (size_t i = 1; i + 1 < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    auto previous = static_cast<unsigned char>(text[i - 1]);
    bool space = std::isspace(c) != 0;
    // Looks at the source text for the previous character, so a capital after a space adds no
    // second underscore.
    if ((std::isupper(c) && std::islower(previous)) || space) out += '_';
    if (!space) out += static_cast<char>(c);
  }
  out += text.back();
  return out;
}

std::string EnumerableExtensions::ToReadableString(const std::vector<std::string>& enumerable,
                                                   std::string_view separator) {
  std::string out;
  for (const std::string& item : enumerable) {
    out += item;
    out += separator;
  }
  // With an empty separator there is nothing to cut off at the end.
  if (separator.empty()) return out;
  // Each item is followed by a separator, so the last match is the surplus one at the end: "a, b,
  // " becomes "a, b". An empty list has no match and stays empty.
  size_t last = out.rfind(separator);
  return last == std::string::npos ? out : out.substr(0, last);
}

// ---- LanguageUtil, RandomIdGenerator, NativeAlert ----

std::string LanguageUtil::GetDeviceLanguage() {
  std::string language = engine::text::DeviceLanguageEnglishName();
  engine::Log::Info("Android locale detected: " + language);
  // Both an empty name and "Unknown" count as not detected, so callers always get a usable
  // language name.
  if (language.empty() || language == "Unknown") {
    engine::Log::Warning("The device language " + language + " can't be mapped to a language code; using English");
    return "English";
  }
  return language;
}

// Compares exact English names, case included. Basque and Catalan share the Spanish code; any
// other name, also an empty one, gives English.
engine::text::eLanguageCode LanguageUtil::GetLanguageCode(std::string_view language) {
  if (language == "Basque" || language == "Catalan" || language == "Spanish") return engine::text::eLanguageCode::ES;
  return engine::text::eLanguageCode::EN;
}

// Ids made within the same second differ only in the random part, which has at least six digits.
// Time and random source are passed in, so a caller can reproduce an id.
std::string RandomIdGenerator::GenerateNewId(engine::IRandom& random, DateTime now) {
  return "ID" + std::to_string(DateTimeExtensions::ToTimestamp(now)) + "-" +
         std::to_string(random.Range(100000, std::numeric_limits<int>::max()));
}

void NativeAlert::ShowAlert(const std::string&, const std::string&, const std::string&, const ButtonCallback&) {
  engine::Log::Warning("ShowAlert");
}

void NativeAlert::ShowAlert(const std::string&, const std::string&, const std::string&, const std::string&,
                            const ButtonCallback&) {
  engine::Log::Warning("ShowAlert");
}

// Title, message and button label are looked up at call time; three strings select the overload
// with a single button.
void NativeAlert::ShowDisconnectionAlert(const ButtonCallback& buttonCallback) {
  ShowAlert(Texts::Get("UI_DISCONNECTION_ALERT_TITLE", "UI"), Texts::Get("UI_DISCONNECTION_ALERT_MESSAGE", "UI"),
            Texts::Get("UI_DISCONNECTION_ALERT_RETRY_BUTTON", "UI"), buttonCallback);
}

// The fourth string, the negative button, selects the two-button overload.
void NativeAlert::ShowQuitAlert(const ButtonCallback& buttonCallback) {
  ShowAlert(Texts::Get("UI_QUIT_ALERT_TITLE", "UI"), Texts::Get("UI_QUIT_ALERT_MESSAGE", "UI"),
            Texts::Get("UI_QUIT_ALERT_POSITIVE_BUTTON", "UI"), Texts::Get("UI_QUIT_ALERT_NEGATIVE_BUTTON", "UI"),
            buttonCallback);
}

}  // namespace zentaro::core
