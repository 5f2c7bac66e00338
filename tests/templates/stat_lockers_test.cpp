/*
 * Checks that a locker wrapped round a stat keeps its value within bounds, and that a linker adds
 * to one stat a share of another. The helpers build a stat with a given base and current value,
 * modifiers for it and a locker of the wanted kind. The tests send modifiers through the locker,
 * compare the resulting value and look in the locker's map for a recorded replacement. Lockers and
 * linkers are given bare pointers, so the stat behind them must outlive them.
 */
#include "templates/domain/stats/StatLockers.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace zentaro::rpg::stats;
using L = EStatValueType;

// A stat whose base (Equipped) value is `base` and whose current value is `current`.
std::shared_ptr<Stat> StatAt(float base, float current) {
  auto stat = std::make_shared<Stat>(StatType::HP(), base);
  // Equal values leave the stat without a modifier. Otherwise the gap goes in on the Modified
  // level: base 100 and current 90 add -10, and the base stays 100.
  if (current != base)
    stat->AddModifier(StatModifierFactory::CreateAddModifier(StatType::HP(), "wound", current - base, false, L::Modified));
  return stat;
}

StatModifierPtr Add(float v) { return StatModifierFactory::CreateAddModifier(StatType::HP(), "m", v, false, L::Modified); }
StatModifierPtr Mult(float v) { return StatModifierFactory::CreateMultModifier(StatType::HP(), "m", v, false, L::Modified); }

enum class Kind { Max, Min, MaxAndMin };

std::unique_ptr<StatLockerDecorator> Lock(Kind kind, Stat& stat, float minimum = 0) {
  switch (kind) {
    case Kind::Max: return std::make_unique<MaxStatLockerDecorator>(&stat);
    case Kind::Min: return std::make_unique<MinStatLockerDecorator>(&stat, minimum);
    case Kind::MaxAndMin: return std::make_unique<MaxAndMinStatLockerDecorator>(&stat);
  }
  return nullptr;
}

TEST(StatLockers, BoundModifiersAreReplacedSoTheValueLandsOnTheBound) {
  struct Case {
    const char* name;
    Kind kind;
    float minimum, base, current;
    StatModifierPtr modifier;
    float expected;
    bool replaced;
  };
  // In the first row 90 + 30 = 120 passes the base of 100, so +10 goes in instead; 90 + 5 = 95
  // goes in unchanged. The percentage adds half of the base and may pass it: 90 + 50 = 140.
  const Case cases[] = {
      {"max over the base", Kind::Max, 0, 100, 90, Add(30), 100, true},
      {"max within the base", Kind::Max, 0, 100, 90, Add(5), 95, false},
      {"max multiply", Kind::Max, 0, 100, 90, Mult(0.5f), 100, true},
      {"max percentage passes", Kind::Max, 0, 100, 90,
       StatModifierFactory::Parse("%50", StatType::HP(), false, false, L::Modified), 140, false},
      {"max and min below zero", Kind::MaxAndMin, 0, 100, 20, Add(-50), 0, true},
      {"max and min over the base", Kind::MaxAndMin, 0, 100, 20, Add(200), 100, true},
      {"negative minimum", Kind::Min, -10, 100, 5, Add(-30), -10, true},
      // A positive minimum is the bound itself, not its negative.
      {"positive minimum", Kind::Min, 10, 100, 50, Add(-45), 10, true},
      {"above the minimum", Kind::Min, 10, 100, 50, Add(-20), 30, false},
  };
  for (const Case& c : cases) {
    auto stat = StatAt(c.base, c.current);
    auto locker = Lock(c.kind, *stat, c.minimum);
    locker->AddModifier(c.modifier);
    EXPECT_FLOAT_EQ(locker->GetCurrentValue(), c.expected) << c.name;
    // The map is keyed by the modifier handed in, so an entry for it means that a replacement went
    // to the stat.
    EXPECT_EQ(locker->modifiers.count(c.modifier) == 1, c.replaced) << c.name;
    // Deleting through the locker takes off the replacement or the modifier itself.
    locker->DeleteModifier(c.modifier);
    EXPECT_FLOAT_EQ(locker->GetCurrentValue(), c.current) << c.name;
    EXPECT_TRUE(locker->modifiers.empty()) << c.name;
  }
}

TEST(StatLockers, AReplacementKeepsTheModifiersIdentityAndPermanence) {
  auto stat = StatAt(100, 90);
  MaxStatLockerDecorator locker(stat.get());
  auto potion = StatModifierFactory::CreateAddModifier(StatType::HP(), "potion", 30, true, L::Equipped);
  locker.AddModifier(potion);
  ASSERT_EQ(locker.modifiers.at(potion).size(), 1u);
  const StatModifierPtr& replacement = locker.modifiers.at(potion).front();
  EXPECT_EQ(replacement->ID, "potion");
  EXPECT_TRUE(replacement->IsPermanent);
  // The potion was meant for the Equipped level, yet its replacement acts on Modified; its 10 is
  // the room left between 90 and 100.
  EXPECT_EQ(replacement->valueType, L::Modified);
  EXPECT_FLOAT_EQ(replacement->value, 10);
  locker.AddModifier(nullptr);  // handed on; the stat refuses it
  EXPECT_FLOAT_EQ(locker.GetCurrentValue(), 100);
}

TEST(RatioBasedLinker, AddsTheShareCutTowardZeroAndTakesOffWhatItAdded) {
  struct Case {
    float source;
    float added;
  };
  // Half of 7 is 3.5 and gives 3; half of -7 gives -3, where rounding down would give -4.
  for (const Case& c : {Case{7, 3}, Case{-7, -3}, Case{10, 5}}) {
    Stat source(StatType::MAX_HP(), c.source);
    auto target = std::make_shared<Stat>(StatType::HP(), 100);
    auto linker = std::make_shared<RatioBasedLinker>(&source, 0.5f, L::Modified);
    target->AddLinker(linker);
    EXPECT_FLOAT_EQ(target->GetCurrentValue(), 100 + c.added) << c.source;
  }
  Stat source(StatType::MAX_HP(), 7);
  auto target = std::make_shared<Stat>(StatType::HP(), 100);
  auto linker = std::make_shared<RatioBasedLinker>(&source, 0.5f, L::Modified);
  target->AddLinker(linker);
  source.SetValue(L::Character, 9);  // would now give 4
  // Takes off the 3 added earlier; working the share out afresh would remove 4 and leave 99.
  target->RemoveLinker(linker);
  EXPECT_FLOAT_EQ(target->GetCurrentValue(), 100);
  // A recompute of the target reads the source again.
  target->AddLinker(linker);
  target->SetValue(L::Equipped, 100);
  // 104, not 108: the recompute applies the linker's share once instead of adding it on top of the
  // earlier one.
  EXPECT_FLOAT_EQ(target->GetCurrentValue(), 104);
}

}  // namespace
