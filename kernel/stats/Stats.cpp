/*
 * Keeps a stat as three layers, Character below Equipped below Modified, where a change in one
 * layer flows upwards and never down. Modifiers and linkers write their amounts into a layer,
 * while Stat keeps the lists and rebuilds the higher layers from the lower ones. The top layer is
 * an observable, so subscribers hear changes of the final value alone. Item texts become modifiers
 * through Parse, and StatsCollection hands each modifier to the stat of its type.
 */
#include "kernel/stats/Stats.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <charconv>
#include <cstdlib>

#include "platform/log/Log.h"

namespace zentaro::rpg::stats {

// --- Modifiers -------------------------------------------------------------------------

const StatModifierPtr& StatModifier::NullModifier() {
  // The class is written with its namespace because the bare name finds this method here.
  static const StatModifierPtr shared = std::make_shared<stats::NullModifier>();
  return shared;
}

EStatValueType StatModifier::PreviousValueType() const {
  return valueType == EStatValueType::Character ? EStatValueType::Character
                                                : static_cast<EStatValueType>(static_cast<int32_t>(valueType) - 1);
}

void AddStatModifier::ApplyTo(Stat& stat) { stat.InternalSetValue(valueType, stat.GetValue(valueType) + value); }
void AddStatModifier::UnApplyFrom(Stat& stat) { stat.InternalSetValue(valueType, stat.GetValue(valueType) - value); }

// The amount comes from the layer below, so multipliers on one layer don't compound: with
// Character 100, two Equipped multipliers of 0.5 add 50 each and give 200, not 225. On the
// Character layer the layer's own value is read.
float MultiplyStatModifier::GetDeltaValue(const Stat& stat) const { return stat.GetValue(PreviousValueType()) * value; }
void MultiplyStatModifier::ApplyTo(Stat& stat) {
  // The amount is remembered per modifier object, not per stat, so one object should serve one
  // stat at a time: another ApplyTo replaces what UnApplyFrom will take off.
  appliedValue = GetDeltaValue(stat);
  stat.InternalSetValue(valueType, stat.GetValue(valueType) + appliedValue);
}
void MultiplyStatModifier::UnApplyFrom(Stat& stat) {
  stat.InternalSetValue(valueType, stat.GetValue(valueType) - appliedValue);
}

float PercentageStatModifier::GetDeltaValue(const Stat& stat) const {
  return stat.GetValue(PreviousValueType()) * percentageValue;
}
void PercentageStatModifier::ApplyTo(Stat& stat) {
  appliedValue = GetDeltaValue(stat);
  stat.InternalSetValue(valueType, stat.GetValue(valueType) + appliedValue);
}
void PercentageStatModifier::UnApplyFrom(Stat& stat) {
  stat.InternalSetValue(valueType, stat.GetValue(valueType) - appliedValue);
}

void RoundedPercentageStatModifier::ApplyTo(Stat& stat) {
  // The product is rounded, not the sum: 50 percent of an Equipped value of 5 is 2.5 and adds 2,
  // while 50 percent of 7 is 3.5 and adds 4.
  const float product = stat.GetValue(PreviousValueType()) * percentageValue;
  appliedValue = std::nearbyint(product);  // the default rounding mode sends halves to even
  stat.InternalSetValue(valueType, stat.GetValue(valueType) + appliedValue);
}
void RoundedPercentageStatModifier::UnApplyFrom(Stat& stat) {
  stat.InternalSetValue(valueType, stat.GetValue(valueType) - appliedValue);
}

// --- Stat ----------------------------------------------------------------------------

Stat::Stat(const StatType& type, float baseValue)
    : type_(&type),
      characterValue(baseValue),
      equippedValue(baseValue),
      modifiedValue(baseValue) {}

IStat& Stat::NullStat() {
  static stats::NullStat shared;
  return shared;
}

float Stat::GetValue(EStatValueType layer) const {
  switch (layer) {
    case EStatValueType::Character:
      return characterValue;
    case EStatValueType::Equipped:
      return equippedValue;
    case EStatValueType::Modified:
      // While a recompute runs this is the partial sum, so each modifier builds on what the ones
      // before it added.
      return scratch_ ? *scratch_ : modifiedValue.Value();
  }
  return 0.0f;
}

void Stat::InternalSetValue(EStatValueType layer, float value) {
  switch (layer) {
    case EStatValueType::Character:
      characterValue = value;
      break;
    case EStatValueType::Equipped:
      equippedValue = value;
      break;
    case EStatValueType::Modified:
      if (scratch_) {
        *scratch_ = value;
      } else {
        modifiedValue = value;
      }
      break;
  }
}

// The written value stands for the whole layer, and only the layers above are rebuilt. It lasts
// until its own layer is next recomputed: Equipped set to 80 goes back to Character plus the
// permanent amounts and modifiers once Character changes.
void Stat::SetValue(EStatValueType layer, float value) {
  switch (layer) {
    case EStatValueType::Modified:
      InternalSetValue(layer, value);
      break;
    case EStatValueType::Equipped:
      equippedValue = value;
      CalculateModifiedValue();
      break;
    case EStatValueType::Character:
      characterValue = value;
      CalculateEquippedValue();
      break;
  }
}

std::vector<StatModifierPtr>* Stat::ListOf(EStatValueType layer) {
  switch (layer) {
    case EStatValueType::Equipped:
      return &equippedModifiers;
    case EStatValueType::Modified:
      return &modifiers;
    case EStatValueType::Character:
      break;
  }
  return nullptr;
}

void Stat::AddModifier(const StatModifierPtr& modifier) {
  if (!modifier) {
    engine::Log::Error("#Stats# Received modifier is null");
    return;
  }
  std::vector<StatModifierPtr>* list = ListOf(modifier->valueType);
  // The Character layer keeps no list: a lasting modifier there would be lost at the next
  // recompute without a way to take it off, so it is refused.
  if (!modifier->IsPermanent && !list) {
    engine::Log::Error("#Stats# A non-permanent modifier cannot change the Character layer");
    return;
  }
  // The effect is measured, because a multiplier's amount depends on the layer below. A permanent
  // Equipped multiplier of 0.5 over Character 100 is recorded as 50 and stays 50 when Character
  // later becomes 200.
  const float before = GetValue(modifier->valueType);
  modifier->ApplyTo(*this);
  if (!modifier->IsPermanent) {
    list->push_back(modifier);
  } else if (modifier->valueType == EStatValueType::Equipped) {
    permanentEquipped_ += GetValue(EStatValueType::Equipped) - before;
  } else if (modifier->valueType == EStatValueType::Modified) {
    permanentModified_ += GetValue(EStatValueType::Modified) - before;
  }
  // The modifier's own layer already holds the amount, so only the layers above it are rebuilt. A
  // permanent Character change needs no record, as characterValue is itself the base.
  CalculateValue(modifier->valueType);
}

// Looks the modifier up by pointer, so an equal one made separately isn't found. Permanent
// modifiers are in no list and can't be taken off here.
void Stat::DeleteModifier(const StatModifierPtr& modifier) {
  if (!modifier) return;
  std::vector<StatModifierPtr>* list = ListOf(modifier->valueType);
  if (!list) return;
  auto it = std::find(list->begin(), list->end(), modifier);
  if (it == list->end()) return;
  modifier->UnApplyFrom(*this);
  list->erase(it);
  CalculateValue(modifier->valueType);
}

// No UnApplyFrom is needed, as the rebuild starts from Character and finds empty lists. Permanent
// amounts and linkers remain.
void Stat::ClearModifiers() {
  equippedModifiers.clear();
  modifiers.clear();
  CalculateEquippedValue();
}

void Stat::ClearModifiers(EStatValueType layer) {
  switch (layer) {
    case EStatValueType::Equipped:
      equippedModifiers.clear();
      CalculateEquippedValue();
      break;
    case EStatValueType::Modified:
      modifiers.clear();
      CalculateModifiedValue();
      break;
    case EStatValueType::Character:
      break;
  }
}

void Stat::AddLinker(const StatLinkerPtr& linker) {
  if (!linker) {
    engine::Log::Error("#Stat# Trying to add a null linker");
    return;
  }
  linkers.push_back(linker);
  linker->ApplyTo(*this);
}

void Stat::RemoveLinker(const StatLinkerPtr& linker) {
  if (!linker) {
    engine::Log::Error("#Stat# Trying to remove a null linker");
    return;
  }
  auto it = std::find(linkers.begin(), linkers.end(), linker);
  if (it == linkers.end()) return;
  // Taken out of the list before it is unapplied, so a recompute started from there can't apply it
  // again.
  linkers.erase(it);
  linker->UnApplyFrom(*this);
}

// The pointer is copied because RemoveLinker erases the list entry and then still uses its
// argument, which would otherwise refer into the list.
void Stat::ClearLinkers() {
  while (!linkers.empty()) RemoveLinker(StatLinkerPtr(linkers.front()));
}

// With Character 100, a permanent 10 and a multiplier of 0.5, the sum starts at 110, the
// multiplier adds half of Character, and Equipped ends at 160. The loops walk copies, so a list
// changed during ApplyTo doesn't break the iteration.
void Stat::CalculateEquippedValue() {
  equippedValue = characterValue + permanentEquipped_;
  for (const StatModifierPtr& m : std::vector<StatModifierPtr>(equippedModifiers)) m->ApplyTo(*this);
  for (const StatLinkerPtr& l : std::vector<StatLinkerPtr>(equippedLinkers)) l->ApplyTo(*this);
  CalculateModifiedValue();
}

void Stat::CalculateModifiedValue() {
  // Amounts written straight into Modified, as by AddToModifiedValue, are dropped by this fresh
  // start. An ApplyTo must not start a recompute itself, since the inner one would empty scratch_
  // before the sum is read below.
  scratch_ = equippedValue + permanentModified_;
  for (const StatModifierPtr& m : std::vector<StatModifierPtr>(modifiers)) m->ApplyTo(*this);
  for (const StatLinkerPtr& l : std::vector<StatLinkerPtr>(linkers)) l->ApplyTo(*this);
  // scratch_ is emptied before the observable is written, so a listener that reads the stat or
  // adds a modifier works on the final value and not on the partial sum.
  const float result = *scratch_;
  scratch_.reset();
  modifiedValue = result;
}

void Stat::CalculateValue(EStatValueType layer) {
  switch (layer) {
    case EStatValueType::Character:
      CalculateEquippedValue();
      break;
    case EStatValueType::Equipped:
      CalculateModifiedValue();
      break;
    case EStatValueType::Modified:
      break;
  }
}

engine::Subscription Stat::Where(std::function<bool(float)> predicate, StatValueHandler handler) {
  return modifiedValue.SubscribeToChanges([predicate = std::move(predicate), handler = std::move(handler)](float v) {
    if (predicate(v)) handler(v);
  });
}

engine::Subscription Stat::SubscribeOnValueChange(StatValueHandler handler) {
  return modifiedValue.SubscribeToChanges([handler = std::move(handler)](float v) { handler(v); });
}

engine::Subscription Stat::OnValueDecreased(StatValueHandler handler) {
  // Each listener compares with what it saw last, so one listener never hides a drop from another.
  return modifiedValue.SubscribeToChanges([last = GetCurrentValue(), handler = std::move(handler)](float v) mutable {
    // Stored before the handler runs, so a handler that changes the stat is measured against the
    // new value. For a listener that starts at 50, the changes 40, 45, 42 call it for 40 and for
    // 42, which is below 45.
    const float before = last;
    last = v;
    if (v < before) handler(v);
  });
}

// --- Factory -------------------------------------------------------------------------

StatModifierPtr StatModifierFactory::CreateAddModifier(const StatType& type, const std::string& id, float value,
                                                       bool permanent, EStatValueType layer) {
  return std::make_shared<AddStatModifier>(type, id, value, permanent, layer);
}
StatModifierPtr StatModifierFactory::CreateMultModifier(const StatType& type, const std::string& id, float value,
                                                        bool permanent, EStatValueType layer) {
  return std::make_shared<MultiplyStatModifier>(type, id, value, permanent, layer);
}
StatModifierPtr StatModifierFactory::CreateSubModifier(const StatType& type, const std::string& id, float value,
                                                       bool permanent, EStatValueType layer) {
  return CreateAddModifier(type, id, -value, permanent, layer);
}
StatModifierPtr StatModifierFactory::CreateSubMultModifier(const StatType& type, const std::string& id, float value,
                                                           bool permanent, EStatValueType layer) {
  return CreateMultModifier(type, id, -value, permanent, layer);
}

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// en-US number text: blanks around it, a sign, digits that may be grouped by commas before
// the point, a fraction after a point and an exponent. from_chars ignores the locale.
std::optional<float> ParseNumber(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  // from_chars takes a minus but no plus, so the plus is removed here; without the check, +-5
  // would pass as -5.
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    if (text.starts_with('-')) return std::nullopt;
  }
  std::string plain;
  bool inFraction = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' || c == 'e' || c == 'E') inFraction = true;
    if (c == ',') {
      // A group separator sits between digits of the whole part.
      const bool between = !inFraction && i > 0 && i + 1 < text.size() &&
                           std::isdigit(static_cast<unsigned char>(text[i - 1])) &&
                           std::isdigit(static_cast<unsigned char>(text[i + 1]));
      // 1,250.5 becomes 1250.5, while a comma at either end, after the point or next to another
      // comma refuses the text. Group length isn't checked, so 1,5 reads as 15.
      if (!between) return std::nullopt;
      continue;
    }
    plain.push_back(c);
  }
  if (plain.empty()) return std::nullopt;
  float value = 0.0f;
  const char* first = plain.data();
  const char* last = plain.data() + plain.size();
  const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
  // Leftover characters such as the hp in 5hp, numbers beyond the float range, and the inf and nan
  // that from_chars accepts are refused.
  if (error != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
  return value;
}
}  // namespace

StatModifierPtr StatModifierFactory::Parse(std::optional<std::string_view> v, const StatType& type, bool permanent,
                                           bool round, EStatValueType valueType) {
  if (!v) return StatModifier::NullModifier();
  std::string text(*v);
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  enum class Kind { Add, Multiply, Percentage } kind = Kind::Add;
  std::string_view rest = text;
  // The mark must be the very first character: a blank or a sign before it leaves the kind at Add,
  // and ParseNumber then refuses the text. A sign goes after the mark, as in %-10.
  if (rest.starts_with('%')) {
    kind = Kind::Percentage;
    rest.remove_prefix(1);
  } else if (rest.starts_with('*')) {
    kind = Kind::Multiply;
    rest.remove_prefix(1);
  }
  const std::optional<float> number = ParseNumber(rest);
  if (!number) return StatModifier::NullModifier();
  switch (kind) {
    case Kind::Percentage:
      // valueType plays no part for percentages, and round matters only for them.
      if (round)
        return std::make_shared<RoundedPercentageStatModifier>(type, "", *number, permanent, EStatValueType::Modified);
      return std::make_shared<PercentageStatModifier>(type, "", *number, permanent, EStatValueType::Modified);
    case Kind::Multiply:
      return CreateMultModifier(type, "", *number, permanent, valueType);
    case Kind::Add:
      break;
  }
  return CreateAddModifier(type, "", *number, permanent, valueType);
}

// --- Collection ----------------------------------------------------------------------

void StatsCollection::AddStat(const StatPtr& stat) {
  if (!stat) return;
  const int key = stat->Type().Value();
  // A second stat of the same type replaces the first but keeps its place in the order.
  if (!stats.count(key)) order_.push_back(key);
  stats[key] = stat;
}

IStat& StatsCollection::GetStat(const StatType& type) const {
  auto it = stats.find(type.Value());
  return it == stats.end() ? Stat::NullStat() : *it->second;
}

void StatsCollection::AddModifier(const StatModifierPtr& modifier) {
  if (!modifier) return;
  // A modifier whose type has no stat here is dropped without a log entry.
  if (auto it = stats.find(modifier->type->Value()); it != stats.end()) it->second->AddModifier(modifier);
}

void StatsCollection::RemoveModifier(const StatModifierPtr& modifier) {
  if (!modifier) return;
  if (auto it = stats.find(modifier->type->Value()); it != stats.end()) it->second->DeleteModifier(modifier);
}

std::vector<IStat*> StatsCollection::All() const {
  std::vector<IStat*> all;
  for (int key : order_) all.push_back(stats.at(key).get());
  return all;
}

}  // namespace zentaro::rpg::stats
