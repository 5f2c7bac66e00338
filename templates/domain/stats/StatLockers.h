#pragma once
// Building blocks for games that use character stats: locker decorators that keep add and
// multiply modifiers from pushing a stat past a bound, and a linker that adds to one stat a
// share of another. Nothing of the bureau creates them. Main thread only.
#include <map>
#include <memory>
#include <vector>

#include "kernel/stats/Stats.h"

namespace zentaro::rpg::stats {

// Forwards everything to the wrapped stat except adding and deleting modifiers, where a
// modifier that would break the bound is replaced by an add modifier that lands on it.
class StatLockerDecorator : public IStat {
 public:
  explicit StatLockerDecorator(IStat* statToDecorate) : statBase(statToDecorate) {}

  const StatType& Type() const override { return statBase->Type(); }
  float GetValue(EStatValueType layer) const override { return statBase->GetValue(layer); }
  float GetBaseValue() const override { return statBase->GetBaseValue(); }
  float GetCurrentValue() const override { return statBase->GetCurrentValue(); }
  void AddModifier(const StatModifierPtr& modifier) override;
  void DeleteModifier(const StatModifierPtr& modifier) override;
  // Leaves the replacements it made on record, as the wrapped stat has forgotten them anyway.
  void ClearModifiers() override { statBase->ClearModifiers(); }
  engine::Subscription Where(std::function<bool(float)> predicate, StatValueHandler handler) override {
    return statBase->Where(std::move(predicate), std::move(handler));
  }
  engine::Subscription SubscribeOnValueChange(StatValueHandler handler) override {
    return statBase->SubscribeOnValueChange(std::move(handler));
  }
  engine::Subscription OnValueDecreased(StatValueHandler handler) override {
    return statBase->OnValueDecreased(std::move(handler));
  }

  IStat* statBase;
  // A modifier handed in, and the replacements put on the wrapped stat in its place.
  std::map<StatModifierPtr, std::vector<StatModifierPtr>> modifiers;

 protected:
  // The amount that lands the current value on the bound when the projected value breaks it.
  virtual std::optional<float> Replacement(float projected, float base, float current) const = 0;
};

// Keeps the current value from rising above the base value.
class MaxStatLockerDecorator final : public StatLockerDecorator {
 public:
  using StatLockerDecorator::StatLockerDecorator;

 protected:
  std::optional<float> Replacement(float projected, float base, float current) const override;
};

// Keeps the current value from falling below the minimum.
class MinStatLockerDecorator final : public StatLockerDecorator {
 public:
  MinStatLockerDecorator(IStat* statToDecorate, float minValue)
      : StatLockerDecorator(statToDecorate), minValue(minValue), absMinValue(minValue < 0 ? -minValue : minValue) {}

  float minValue;
  float absMinValue;

 protected:
  std::optional<float> Replacement(float projected, float base, float current) const override;
};

// Keeps the current value between 0 and the base value.
class MaxAndMinStatLockerDecorator final : public StatLockerDecorator {
 public:
  using StatLockerDecorator::StatLockerDecorator;

 protected:
  std::optional<float> Replacement(float projected, float base, float current) const override;
};

// Adds to its target's layer the source's value on that layer times the ratio, cut toward
// zero, and takes off exactly what it last added.
class RatioBasedLinker final : public StatLinker {
 public:
  RatioBasedLinker(IStat* stat, float ratio, EStatValueType valueType) : StatLinker(stat, valueType), ratio(ratio) {}

  void ApplyTo(Stat& statToApply) override;
  void UnApplyFrom(Stat& statToApply) override;

  float ratio;

 private:
  int32_t Value() const;
  int32_t applied_ = 0;
};

}  // namespace zentaro::rpg::stats
