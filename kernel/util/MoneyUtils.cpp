#include "kernel/util/MoneyUtils.h"

#include <array>
#include <cmath>
#include <limits>

#include "kernel/util/Extensions.h"
#include "kernel/util/Texts.h"
#include "platform/canvas/Graphics.h"
#include "platform/text/NumberFormat.h"

namespace zentaro::core {

namespace {

constexpr std::array<const char*, 40> kShortNames = {
    "M",  "B",  "T",  "q",  "Q",  "s",  "S",  "o",  "N",  "d",  "U",  "D",  "Td", "qd", "Qd", "sd", "Sd", "Od", "Nd", "V",
    "Uv", "Dv", "Tv", "qv", "Qv", "sv", "Sv", "Ov", "Nv", "Tg", "Ut", "Dt", "Tt", "qt", "Qt", "st", "St", "Ot", "Nt", "[X]"};

constexpr std::array<const char*, 40> kLongNameKeys = {
    "CM_MILLION",           "CM_BILLION",          "CM_TRILLION",           "CM_QUADRILLION",
    "CM_QUINTILLION",       "CM_SEXTILLION",       "CM_SEPTILLION",         "CM_OCTILLION",
    "CM_NONILLION",         "CM_DECILLION",        "CM_UNDECILLION",        "CM_DUODECILLION",
    "CM_TREDECILLION",      "CM_QUATTORDECILLION", "CM_QUINDECILLION",      "CM_SEXDECILLION",
    "CM_SEPTENDECILLION",   "CM_OCTODECILLION",    "CM_NOVEMDECILLION",     "CM_VIGINTILLION",
    "CM_UNVIGINTILLION",    "CM_DUOVIGINTILLION",  "CM_TRESVIGINTILLION",   "CM_QUATTUORVIGINTILLION",
    "CM_QUINQUAVIGINTILLION", "CM_SESVIGINTILLION", "CM_SEPTEMVIGINTILLION", "CM_OCTOVIGINTILLION",
    "CM_NOVEMVIGINTILLION", "CM_TRIGINTILLION",    "CM_UNTRIGINTILLION",    "CM_DUOTRIGINTILLION",
    "CM_TRESTRIGINTILLION", "CM_QUATTUORTRIGINTILLION", "CM_QUINQUATRIGINTILLION", "CM_SESTRIGINTILLION",
    "CM_SEPTENTRIGINTILLION", "CM_OCTOTRIGINTILLION", "CM_NOVENTRIGINTILLION", "CM_A_LOT"};

constexpr int kALot = static_cast<int>(MoneyUtils::UNIT::A_LOT);

bool InTables(int unit) { return unit >= 0 && unit < static_cast<int>(kShortNames.size()); }

}  // namespace

double MoneyUtils::GetNonUnitMaxValueForFormat(FORMAT format) {
  return format == FORMAT::B ? FORMAT_B_NON_UNIT_MAX_VALUE : FORMAT_A_NON_UNIT_MAX_VALUE;
}

std::string MoneyUtils::GetUnitShortName(double, int unit) { return InTables(unit) ? kShortNames[unit] : ""; }

std::string MoneyUtils::GetUnitLongName(double unitValue, int unit) {
  if (!InTables(unit)) return {};
  std::string key = kLongNameKeys[unit];
  if (unitValue != 1.0 && unit != kALot) key += "S";
  return Texts::Get(key, SHEET);
}

std::string MoneyUtils::ToReadableMoney(double money, FORMAT format, bool shortUnit) {
  // NaN takes the plain path too: nothing below is meant for it.
  if (!(money >= GetNonUnitMaxValueForFormat(format))) return DoubleExtensions::ToDotSeparated(money, "N0");
  double a = money / ONE_MILLION;
  int k = 0;
  while (a >= ALMOST_ONE_THOUSAND) {
    if (k == static_cast<int>(UNIT::NOVENTRIGINTILLION)) return GetUnitLongName(money, kALot);
    a /= ONE_THOUSAND;
    ++k;
  }
  if (k > 0 && a < TEN) {
    a *= ONE_THOUSAND;
    --k;
  }
  return DoubleExtensions::ToDotSeparated(a, "N2") + (shortUnit ? GetUnitShortName(money, k) : GetUnitLongName(money, k));
}

std::string MoneyUtils::ToReadableMoneyDelta(double money, FORMAT format, bool shortUnit) {
  return (money < 0 ? "" : "+") + ToReadableMoney(money, format, shortUnit);
}

int MoneyUtils::GetUnitForValue(double value, double maxValueNonUnit) {
  if (!(value >= maxValueNonUnit)) return -1;
  double a = value / ONE_MILLION;
  int k = 0;
  while (a >= ALMOST_ONE_THOUSAND && k < kALot) {
    a /= ONE_THOUSAND;
    ++k;
  }
  return k;
}

double MoneyUtils::MinimizeValue(double value) {
  double a = value / ONE_MILLION;
  // Bounded, so an infinite amount can't hold the loop.
  for (int k = 0; a >= ALMOST_ONE_THOUSAND && k < kALot; ++k) a /= ONE_THOUSAND;
  return a;
}

engine::tween::Tween MoneyUtils::DOMoney(engine::ui::Text& label, double initialMoney, double targetMoney,
                                         float duration, FORMAT format, bool shortUnit) {
  engine::ui::Text* l = &label;
  engine::WeakRef<engine::ui::Text> alive(l);
  return engine::tween::TweenManager::Default()
      .FromTo<double>(initialMoney, targetMoney, duration,
                      [l, format, shortUnit](double x) { l->text = ToReadableMoney(x, format, shortUnit); })
      .SetEase(engine::tween::eEase::OutQuad)
      .SetLink([alive] { return alive.Alive(); });
}

engine::tween::Tween MoneyUtils::DOMoneyBalance(engine::ui::Text& label, double initialMoney, double targetMoney,
                                                engine::Color possitiveColor, engine::Color negativeColor,
                                                float duration, FORMAT format, bool shortUnit) {
  engine::ui::Text* l = &label;
  engine::WeakRef<engine::ui::Text> alive(l);
  return engine::tween::TweenManager::Default()
      .FromTo<double>(initialMoney, targetMoney, duration,
                      [=](double x) {
                        if (x < 0) {
                          l->color = negativeColor;
                          l->text = ToReadableMoney(x, format, shortUnit);
                        } else {
                          l->color = possitiveColor;
                          l->text = "+" + ToReadableMoney(x, format, shortUnit);
                        }
                      })
      .SetEase(engine::tween::eEase::OutQuad)
      .SetLink([alive] { return alive.Alive(); });
}

// ---- VexmoorExtensionUtils ----------------------------------------------------------

using engine::text::FormatNumber;

std::string VexmoorExtensionUtils::ToPercentageWithDecimals(float value, int numberOfDecimals) {
  return FormatNumber(value, "P" + std::to_string(std::max(0, numberOfDecimals)));
}

std::string VexmoorExtensionUtils::GetOptionalDecimalsFormat(int numberOfDecimals) {
  if (numberOfDecimals < 1) return "#,0";
  return "#,0." + std::string(static_cast<size_t>(numberOfDecimals), '#');
}

std::string VexmoorExtensionUtils::ToPercentageOptionalDecimals(float value, int numberOfDecimals,
                                                                bool addPercentageSymbol) {
  return FormatNumber(value * 100.0f, GetOptionalDecimalsFormat(numberOfDecimals)) + (addPercentageSymbol ? "%" : "");
}

std::string VexmoorExtensionUtils::ToPercentageOptionalDecimalsWithPrefix(float value, const std::string& prefix,
                                                                          int numberOfDecimals) {
  return prefix + ToPercentageOptionalDecimals(value, numberOfDecimals, true);
}

std::string VexmoorExtensionUtils::ToDotSeparatedOptionalDecimals(float value, int numberOfDecimals) {
  return FormatNumber(value, GetOptionalDecimalsFormat(numberOfDecimals));
}

std::string VexmoorExtensionUtils::ToDotSeparatedOptionalDecimals(double value, int numberOfDecimals) {
  return FormatNumber(value, GetOptionalDecimalsFormat(numberOfDecimals));
}

std::string VexmoorExtensionUtils::ToDotSeparatedOptionalDecimalsWithPrefix(float value, const std::string& prefix,
                                                                            int numberOfDecimals) {
  return prefix + ToDotSeparatedOptionalDecimals(value, numberOfDecimals);
}

std::string VexmoorExtensionUtils::ToDotSeparatedDefaultOptionalDecimals(float value) {
  return ToDotSeparatedOptionalDecimals(value, value < 100.0f ? 2 : 0);
}

std::string VexmoorExtensionUtils::ToDotSeparatedDefaultOptionalDecimals(double value) {
  return ToDotSeparatedOptionalDecimals(value, value < 100.0 ? 1 : 0);
}

std::string VexmoorExtensionUtils::FormatAsInt(float value) {
  const double floored = std::floor(static_cast<double>(value));
  if (!std::isfinite(floored)) return "0";
  return FormatNumber(static_cast<std::int64_t>(floored), "0", engine::text::Culture::Invariant());
}

std::string VexmoorExtensionUtils::FormatAsIntWithPrefix(float value, const std::string& prefix) {
  return prefix + FormatAsInt(value);
}

std::string VexmoorExtensionUtils::FormatAsHourlySalary(float value) {
  return "-" + ToDotSeparatedOptionalDecimals(value, value < 100.0f ? 2 : 0) + Texts::Get("CM_PER_HOUR", "COMMON");
}

std::string VexmoorExtensionUtils::ToDotSeparatedWithPrefix(int value, const std::string& prefix) {
  return prefix + IntExtensions::ToDotSeparated(value, "N0");
}

std::string VexmoorExtensionUtils::ToLocalMeasuringSystem(float value) {
  const bool metric = engine::text::CurrentCulture().isMetric;
  const float converted = metric ? value : value * 3.28f;
  const bool whole = std::floor(converted) == converted;
  return FormatNumber(converted, whole ? "N0" : "N2") + (metric ? "m" : "ft");
}

std::string VexmoorExtensionUtils::ToDotSeparatedWithSign(double value, const std::string& format) {
  return (value > 0 ? "+" : "") + DoubleExtensions::ToDotSeparated(value, format);
}

}  // namespace zentaro::core
