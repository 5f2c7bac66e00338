/*
 * Keeps a stat within bounds by swapping a modifier that would overshoot for an adding one that
 * lands on the bound. The decorator projects the value, the subclass's Replacement gives the
 * corrected amount or nothing, and the swap is remembered so that deleting the original removes
 * its substitute. The linker works apart from this: it adds a whole-number share of one stat to
 * another and later takes the same amount back.
 */
#include "templates/domain/stats/StatLockers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zentaro::rpg::stats {

void StatLockerDecorator::AddModifier(const StatModifierPtr& modifier) {
  if (!modifier) {
    statBase->AddModifier(modifier);  // the wrapped stat reports it
    return;
  }
  const float base = statBase->GetBaseValue();
  const float current = statBase->GetCurrentValue();
  // Only adding and multiplying modifiers are bounded; percentages and the null modifier pass.
  std::optional<float> projected;
  if (dynamic_cast<const AddStatModifier*>(modifier.get())) {
    projected = current + modifier->value;
  } else if (dynamic_cast<const MultiplyStatModifier*>(modifier.get())) {
    projected = current + current * modifier->value;
  }
  const std::optional<float> amount = projected ? Replacement(*projected, base, current) : std::nullopt;
  if (!amount) {
    statBase->AddModifier(modifier);
    return;
  }
  // With base 100 and current 40, a multiplying modifier of value 2 projects 40 + 80 = 120, so a
  // locker capped at the base adds 60 instead. The type is dereferenced and must be set.
  auto replacement = std::make_shared<AddStatModifier>(*modifier->type, modifier->ID, *amount, modifier->IsPermanent,
                                                       EStatValueType::Modified);
  modifiers[modifier].push_back(replacement);
  statBase->AddModifier(replacement);
}

void StatLockerDecorator::DeleteModifier(const StatModifierPtr& modifier) {
  auto it = modifiers.find(modifier);
  if (it == modifiers.end()) {
    statBase->DeleteModifier(modifier);
    return;
  }
  const std::vector<StatModifierPtr> replacements = std::move(it->second);
  modifiers.erase(it);
  for (const StatModifierPtr& replacement : replacements) statBase->DeleteModifier(replacement);
}

std::optional<float> MaxStatLockerDecorator::Replacement(float projected, float base, float current) const {
  if (base < projected) return base - current;
  return std::nullopt;
}

std::optional<float> MinStatLockerDecorator::Replacement(float projected, float, float current) const {
  // Lands on the minimum itself, whatever its sign.
  if (minValue > projected) return minValue - current;
  return std::nullopt;
}

std::optional<float> MaxAndMinStatLockerDecorator::Replacement(float projected, float base, float current) const {
  if (base < projected) return base - current;
  // With current 30, adding -50 projects -20, so -30 is applied and the stat lands on 0.
  if (projected < 0) return -current;
  return std::nullopt;
}

int32_t RatioBasedLinker::Value() const {
  if (!SourceStat) return 0;
  const double product = static_cast<double>(SourceStat->GetValue(valueType)) * ratio;
  // Clamping would let NaN through, and casting NaN to an integer is undefined, so this check has
  // to come first.
  if (!std::isfinite(product)) return 0;
  const double clamped = std::clamp(product, static_cast<double>(std::numeric_limits<int32_t>::min()),
                                    static_cast<double>(std::numeric_limits<int32_t>::max()));
  return static_cast<int32_t>(std::trunc(clamped));
}

void RatioBasedLinker::ApplyTo(Stat& statToApply) {
  // The amount is kept because the source may change before it is taken back. Undo one application
  // before making the next, or the first amount is lost.
  applied_ = Value();
  statToApply.InternalSetValue(valueType, statToApply.GetValue(valueType) + static_cast<float>(applied_));
}

void RatioBasedLinker::UnApplyFrom(Stat& statToApply) {
  statToApply.InternalSetValue(valueType, statToApply.GetValue(valueType) - static_cast<float>(applied_));
  applied_ = 0;
}

}  // namespace zentaro::rpg::stats
