#pragma once
// Character stats of the shared game template: a numeric stat in three layers (the stat's
// own value, with the equipment, with temporary effects), the modifiers that change a layer,
// the parser of item modifier texts and the collection of stats by type. Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/enums/EnumBaseType.h"
#include "platform/observable/Observable.h"

namespace zentaro::rpg::stats {

enum class EStatValueType : int32_t { Character = 0, Equipped = 1, Modified = 2 };

class StatType final : public core::EnumBaseType {
 public:
  static constexpr const char* FullName = "zentaro::rpg::stats::StatType";
  static const StatType& NONE() { return *Enumerators()[0]; }
  static const StatType& HP() { return *Enumerators()[1]; }
  static const StatType& MAX_HP() { return *Enumerators()[2]; }
  static const std::vector<const StatType*>& Enumerators() { return Define<StatType>({"NONE", "HP", "MAX_HP"}); }

  explicit StatType(std::string_view name) : EnumBaseType(name) {}
  const EnumBaseType& GetDefaultValue() const override { return NONE(); }
};

class Stat;
class StatModifier;
using StatModifierPtr = std::shared_ptr<StatModifier>;

// What a stat's value streams hand their listeners.
using StatValueHandler = std::function<void(float)>;

class IStat {
 public:
  virtual ~IStat() = default;
  virtual const StatType& Type() const = 0;
  virtual float GetValue(EStatValueType layer) const = 0;
  virtual float GetBaseValue() const = 0;
  virtual float GetCurrentValue() const = 0;
  virtual void AddModifier(const StatModifierPtr& modifier) = 0;
  virtual void DeleteModifier(const StatModifierPtr& modifier) = 0;
  virtual void ClearModifiers() = 0;
  // The changes of the current value that pass the predicate.
  virtual engine::Subscription Where(std::function<bool(float)> predicate, StatValueHandler handler) = 0;
  virtual engine::Subscription SubscribeOnValueChange(StatValueHandler handler) = 0;
  // The changes below the last value this listener saw (each listener keeps its own, starting
  // from the value when it subscribed).
  virtual engine::Subscription OnValueDecreased(StatValueHandler handler) = 0;
};

class StatLinker {
 public:
  StatLinker(IStat* stat, EStatValueType valueType) : SourceStat(stat), valueType(valueType) {}
  virtual ~StatLinker() = default;
  virtual void ApplyTo(Stat& statToApply) = 0;
  virtual void UnApplyFrom(Stat& statToApply) = 0;

  // The stat the linked amount is read from.
  IStat* SourceStat;
  EStatValueType valueType;
};
using StatLinkerPtr = std::shared_ptr<StatLinker>;

class StatModifier {
 public:
  StatModifier(const StatType& type, std::string id, float value, bool permanent, EStatValueType layer)
      : type(&type), value(value), ID(std::move(id)), valueType(layer), IsPermanent(permanent) {}
  virtual ~StatModifier() = default;

  virtual void ApplyTo(Stat& stat) = 0;
  virtual void UnApplyFrom(Stat& stat) = 0;
  float GetValue() const { return value; }

  // The shared modifier that changes nothing: type NONE, value 0, on the Modified layer.
  static const StatModifierPtr& NullModifier();

  const StatType* type;
  float value;
  std::string ID;
  EStatValueType valueType;
  bool IsPermanent;

 protected:
  // The layer a multiplying modifier reads: the one below, but not below Character.
  EStatValueType PreviousValueType() const;
};

class AddStatModifier : public StatModifier {
 public:
  using StatModifier::StatModifier;
  void ApplyTo(Stat& stat) override;
  void UnApplyFrom(Stat& stat) override;
};

// Multiplying modifiers take off exactly what they last added, so a change of the layer they
// read between adding and deleting them leaves no remainder behind.
class MultiplyStatModifier : public StatModifier {
 public:
  using StatModifier::StatModifier;
  void ApplyTo(Stat& stat) override;
  void UnApplyFrom(Stat& stat) override;
  float GetDeltaValue(const Stat& stat) const;

  float appliedValue = 0.0f;
};

class PercentageStatModifier : public StatModifier {
 public:
  PercentageStatModifier(const StatType& type, std::string id, float value, bool permanent, EStatValueType layer)
      : StatModifier(type, std::move(id), value, permanent, layer), percentageValue(value / 100.0f) {}
  void ApplyTo(Stat& stat) override;
  void UnApplyFrom(Stat& stat) override;
  float GetDeltaValue(const Stat& stat) const;

  float percentageValue;
  float appliedValue = 0.0f;
};

// Adds the rounded product (halves to even) and takes off exactly what it added.
class RoundedPercentageStatModifier : public StatModifier {
 public:
  RoundedPercentageStatModifier(const StatType& type, std::string id, float value, bool permanent,
                                EStatValueType layer)
      : StatModifier(type, std::move(id), value, permanent, layer), percentageValue(value / 100.0f) {}
  void ApplyTo(Stat& stat) override;
  void UnApplyFrom(Stat& stat) override;

  float percentageValue;
  float appliedValue = 0.0f;
};

class NullModifier final : public StatModifier {
 public:
  NullModifier() : StatModifier(StatType::NONE(), "null modifier", 0.0f, false, EStatValueType::Modified) {}
  void ApplyTo(Stat&) override {}
  void UnApplyFrom(Stat&) override {}
};

class NullStat final : public IStat {
 public:
  const StatType& Type() const override { return StatType::NONE(); }
  float GetValue(EStatValueType) const override { return 0.0f; }
  float GetBaseValue() const override { return 0.0f; }
  float GetCurrentValue() const override { return 0.0f; }
  void AddModifier(const StatModifierPtr&) override {}
  void DeleteModifier(const StatModifierPtr&) override {}
  void ClearModifiers() override {}
  engine::Subscription Where(std::function<bool(float)>, StatValueHandler) override { return Ended(); }
  engine::Subscription SubscribeOnValueChange(StatValueHandler) override { return Ended(); }
  engine::Subscription OnValueDecreased(StatValueHandler) override { return Ended(); }

 private:
  static engine::Subscription Ended() {
    engine::Subscription s([] {});
    s.Dispose();
    return s;
  }
};

class Stat final : public IStat {
 public:
  Stat(const StatType& type, float baseValue);

  // The shared stat that answers 0 and ignores modifiers.
  static IStat& NullStat();

  const StatType& Type() const override { return *type_; }
  float GetValue(EStatValueType layer) const override;
  float GetBaseValue() const override { return equippedValue; }
  float GetCurrentValue() const override { return GetValue(EStatValueType::Modified); }
  void AddModifier(const StatModifierPtr& modifier) override;
  void DeleteModifier(const StatModifierPtr& modifier) override;
  void ClearModifiers() override;
  engine::Subscription Where(std::function<bool(float)> predicate, StatValueHandler handler) override;
  engine::Subscription SubscribeOnValueChange(StatValueHandler handler) override;
  engine::Subscription OnValueDecreased(StatValueHandler handler) override;

  void AddLinker(const StatLinkerPtr& linker);
  void RemoveLinker(const StatLinkerPtr& linker);
  void ClearLinkers();

  void SetValue(EStatValueType layer, float value);
  void AddValue(EStatValueType layer, float amount) { SetValue(layer, GetValue(layer) + amount); }
  void SubstractValue(EStatValueType layer, float amount) { SetValue(layer, GetValue(layer) - amount); }
  void AddToModifiedValue(float amount) { InternalSetValue(EStatValueType::Modified, GetCurrentValue() + amount); }
  void SubstractFromModifiedValue(float amount) {
    InternalSetValue(EStatValueType::Modified, GetCurrentValue() - amount);
  }
  void SetModifiedValue(float value) { InternalSetValue(EStatValueType::Modified, value); }
  // Empties one layer's list and recomputes from that layer's base, so the cleared amounts go.
  void ClearModifiers(EStatValueType layer);

  // For modifiers and linkers: writes one layer without any recompute.
  void InternalSetValue(EStatValueType layer, float value);

  const std::vector<StatModifierPtr>& EquippedModifiers() const { return equippedModifiers; }
  const std::vector<StatModifierPtr>& Modifiers() const { return modifiers; }
  const std::vector<StatLinkerPtr>& Linkers() const { return linkers; }

 private:
  void CalculateEquippedValue();
  void CalculateModifiedValue();
  void CalculateValue(EStatValueType layer);
  std::vector<StatModifierPtr>* ListOf(EStatValueType layer);

  std::vector<StatModifierPtr> equippedModifiers;
  std::vector<StatLinkerPtr> equippedLinkers;
  std::vector<StatModifierPtr> modifiers;
  std::vector<StatLinkerPtr> linkers;
  const StatType* type_;
  float characterValue;
  float equippedValue;
  // What permanent modifiers added to the Equipped and Modified layers: they are kept nowhere
  // else, and a recompute from the layer below starts from them so they stay.
  float permanentEquipped_ = 0.0f;
  float permanentModified_ = 0.0f;
  engine::Observable<float> modifiedValue;
  // While a recompute runs, the Modified layer is summed here so observers hear one change.
  std::optional<float> scratch_;
};

class StatModifierFactory {
 public:
  static StatModifierPtr CreateAddModifier(const StatType& type, const std::string& id, float value, bool permanent,
                                           EStatValueType layer);
  static StatModifierPtr CreateMultModifier(const StatType& type, const std::string& id, float value, bool permanent,
                                            EStatValueType layer);
  static StatModifierPtr CreateSubModifier(const StatType& type, const std::string& id, float value, bool permanent,
                                           EStatValueType layer);
  static StatModifierPtr CreateSubMultModifier(const StatType& type, const std::string& id, float value,
                                               bool permanent, EStatValueType layer);
  // "%n" a percentage (always on the Modified layer), "*n" a multiplier, "n" an added amount;
  // a text that is no number gives the shared null modifier. Numbers are read by en-US rules
  // (a point for the fraction, commas between digits of the whole part), whatever the locale.
  static StatModifierPtr Parse(std::optional<std::string_view> v, const StatType& type, bool permanent, bool round,
                               EStatValueType valueType);
};

class StatsCollection {
 public:
  using StatPtr = std::shared_ptr<IStat>;

  StatsCollection() = default;
  explicit StatsCollection(const std::vector<StatPtr>& stats) { AddStats(stats); }

  void AddStats(const std::vector<StatPtr>& stats) {
    for (const StatPtr& s : stats) AddStat(s);
  }
  void AddStat(const StatPtr& stat);
  // The stat of that type, or the shared null stat.
  IStat& GetStat(const StatType& type) const;
  bool HasStat(const StatType& type) const { return stats.count(type.Value()) != 0; }
  void AddModifier(const StatModifierPtr& modifier);
  void AddModifierList(const std::vector<StatModifierPtr>& list) {
    for (const StatModifierPtr& m : list) AddModifier(m);
  }
  void RemoveModifier(const StatModifierPtr& modifier);
  void RemoveModifierList(const std::vector<StatModifierPtr>& list) {
    for (const StatModifierPtr& m : list) RemoveModifier(m);
  }
  void ClearModifiersOfStat(const StatType& type) { GetStat(type).ClearModifiers(); }
  void Clear() {
    stats.clear();
    order_.clear();
  }

  // In the order the types were first added.
  std::vector<IStat*> All() const;

 private:
  std::map<int, StatPtr> stats;
  std::vector<int> order_;
};

}  // namespace zentaro::rpg::stats
