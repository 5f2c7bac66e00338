/*
 * Pins down how a Stat builds its Character, Equipped and Modified layers, each starting from the
 * one below and adding its own modifiers. Modifiers come from StatModifierFactory, created
 * directly or parsed from text, and reach a Stat straight or through a StatsCollection that routes
 * them by type. A change to a lower layer recomputes those above it: listed modifiers and linkers
 * are applied again, and permanent ones keep the amount they added. Listeners are told the
 * finished value, not the steps towards it.
 */
#include "kernel/stats/Stats.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/log/Log.h"

namespace {

using namespace zentaro::rpg::stats;
using L = EStatValueType;

std::shared_ptr<Stat> MakeStat(float base) { return std::make_shared<Stat>(StatType::MAX_HP(), base); }

// Also fixes which layer the short getters read: the base value is the Equipped layer, not
// Character, and the current value is the Modified layer.
void ExpectLayers(const Stat& stat, float character, float equipped, float modified) {
  EXPECT_FLOAT_EQ(stat.GetValue(L::Character), character);
  EXPECT_FLOAT_EQ(stat.GetValue(L::Equipped), equipped);
  EXPECT_FLOAT_EQ(stat.GetValue(L::Modified), modified);
  EXPECT_FLOAT_EQ(stat.GetBaseValue(), equipped);
  EXPECT_FLOAT_EQ(stat.GetCurrentValue(), modified);
}

TEST(Stat, LayersFollowTheLayerBelow) {
  auto stat = MakeStat(100);
  ExpectLayers(*stat, 100, 100, 100);
  stat->AddModifier(StatModifierFactory::CreateAddModifier(StatType::MAX_HP(), "sword", 10, false, L::Equipped));
  ExpectLayers(*stat, 100, 110, 110);
  // The sword stays listed and is applied again on the new base: 50 + 10 = 60, and Modified
  // follows.
  stat->SetValue(L::Character, 50);
  ExpectLayers(*stat, 50, 60, 60);
}

TEST(Stat, PercentageAndMultiplyReadThePreviousLayer) {
  auto stat = MakeStat(100);
  stat->AddModifier(StatModifierFactory::CreateAddModifier(StatType::MAX_HP(), "", 10, false, L::Equipped));
  // The last flag but one is permanence and the next asks for rounding; with both off this is the
  // plain percentage kind.
  auto percent = StatModifierFactory::Parse("%10", StatType::MAX_HP(), false, false, L::Equipped);
  ASSERT_NE(std::dynamic_pointer_cast<PercentageStatModifier>(percent), nullptr);
  EXPECT_EQ(percent->valueType, L::Modified);  // whatever layer was asked
  stat->AddModifier(percent);
  // Ten percent of the Equipped layer, 110, is 11, so the result is 110 + 11 = 121.
  EXPECT_FLOAT_EQ(stat->GetCurrentValue(), 121);
  stat->DeleteModifier(percent);
  EXPECT_FLOAT_EQ(stat->GetCurrentValue(), 110);

  auto other = std::make_shared<Stat>(StatType::HP(), 80);
  // A multiplier adds its share of the previous layer on top and does not scale it down: 80 + 80 *
  // 0.5 = 120, not 40.
  auto mult = StatModifierFactory::Parse("*0.5", StatType::HP(), false, false, L::Modified);
  ASSERT_NE(std::dynamic_pointer_cast<MultiplyStatModifier>(mult), nullptr);
  other->AddModifier(mult);
  EXPECT_FLOAT_EQ(other->GetCurrentValue(), 120);
}

TEST(Stat, RoundedPercentagesRoundHalvesToEvenAndTakeOffWhatTheyAdded) {
  struct Case {
    float previous, percent, added;
  };
  // The exact shares are 2.5, 3.5, -2.5 and 12.4. Halves go to the even neighbour, giving 2, 4 and
  // -2, while 12.4 simply rounds to 12.
  const Case cases[] = {{25, 10, 2}, {35, 10, 4}, {-25, 10, -2}, {100, 12.4f, 12}};
  for (const Case& c : cases) {
    auto stat = MakeStat(c.previous);
    auto m = StatModifierFactory::Parse("%" + std::to_string(c.percent), StatType::MAX_HP(), false, true, L::Equipped);
    ASSERT_NE(std::dynamic_pointer_cast<RoundedPercentageStatModifier>(m), nullptr);
    stat->AddModifier(m);
    EXPECT_FLOAT_EQ(stat->GetCurrentValue(), c.previous + c.added) << c.previous;
  }
  auto stat = MakeStat(25);
  auto m = StatModifierFactory::Parse("%10", StatType::MAX_HP(), false, true, L::Modified);
  stat->AddModifier(m);
  stat->SetModifiedValue(500);  // the previous layer has nothing to do with it any more
  // The modifier remembers the 2 it added (2.5 rounded to even) and takes off exactly that: 500 -
  // 2 = 498.
  m->UnApplyFrom(*stat);
  EXPECT_FLOAT_EQ(stat->GetCurrentValue(), 498);
}

TEST(Stat, APermanentModifierSurvivesRecomputesOfItsLayer) {
  auto stat = MakeStat(100);
  stat->AddModifier(StatModifierFactory::CreateAddModifier(StatType::MAX_HP(), "", 5, true, L::Modified));
  EXPECT_FLOAT_EQ(stat->GetCurrentValue(), 105);
  // A permanent modifier goes into the value and is not listed, so there is nothing to delete
  // later.
  EXPECT_TRUE(stat->Modifiers().empty());
  stat->SetValue(L::Equipped, 100);
  EXPECT_FLOAT_EQ(stat->GetCurrentValue(), 105);
  // One on the Equipped layer keeps what it added when the Character layer changes.
  stat->AddModifier(StatModifierFactory::CreateMultModifier(StatType::MAX_HP(), "", 0.5f, true, L::Equipped));
  // Half of the Character value 100 adds 50 to Equipped, and the earlier permanent 5 stays on top
  // of it: 150 and 155.
  ExpectLayers(*stat, 100, 150, 155);
  stat->SetValue(L::Character, 200);
  // The 50 is kept as a fixed amount and not worked out again from the new base: 200 + 50 = 250,
  // then 255, where a fresh half would have given 300.
  ExpectLayers(*stat, 200, 250, 255);
  // Clearing affects listed modifiers, so both permanent amounts remain.
  stat->ClearModifiers();
  ExpectLayers(*stat, 200, 250, 255);
}

TEST(Stat, MultiplyingModifiersTakeOffWhatTheyAddedEvenAfterTheirLayerChanged) {
  // Both spellings add the same 40 to a base of 80, so one set of expectations serves the two
  // kinds.
  for (const char* text : {"*0.5", "%50"}) {
    auto stat = MakeStat(80);
    auto m = StatModifierFactory::Parse(text, StatType::MAX_HP(), false, false, L::Modified);
    stat->AddModifier(m);
    EXPECT_FLOAT_EQ(stat->GetCurrentValue(), 120) << text;
    stat->SetModifiedValue(200);  // the layer it read no longer gives 40
    stat->DeleteModifier(m);
    // The remembered 40 comes off the value that was set meanwhile: 200 - 40 = 160.
    EXPECT_FLOAT_EQ(stat->GetCurrentValue(), 160) << text;
  }
}

TEST(Stat, TheSameModifierTwiceIsListedTwiceAndDeletedOnceAtATime) {
  auto stat = MakeStat(10);
  auto add = StatModifierFactory::CreateAddModifier(StatType::MAX_HP(), "", 3, false, L::Equipped);
  stat->AddModifier(add);
  stat->AddModifier(add);
  // One object added twice counts twice: 10 + 3 + 3 = 16. Each delete then removes a single entry.
  EXPECT_FLOAT_EQ(stat->GetCurrentValue(), 16);
  stat->DeleteModifier(add);
  EXPECT_FLOAT_EQ(stat->GetCurrentValue(), 13);
  EXPECT_EQ(stat->EquippedModifiers().size(), 1u);
  // One that was never added changes nothing.
  stat->DeleteModifier(StatModifierFactory::CreateAddModifier(StatType::MAX_HP(), "", 3, false, L::Equipped));
  // The modifier just passed has equal contents but is another object, so it does not match the
  // listed one.
  EXPECT_FLOAT_EQ(stat->GetCurrentValue(), 13);
  stat->ClearModifiers();
  ExpectLayers(*stat, 10, 10, 10);
}

TEST(Stat, NullAndMisplacedModifiersAreRefused) {
  engine::LogCapture log;
  auto stat = MakeStat(10);
  stat->AddModifier(nullptr);
  EXPECT_TRUE(log.Contains("#Stats# Received modifier is null"));
  // The Character layer takes no modifiers; it changes only through its own value.
  stat->AddModifier(StatModifierFactory::CreateAddModifier(StatType::MAX_HP(), "", 3, false, L::Character));
  ExpectLayers(*stat, 10, 10, 10);
  stat->AddModifier(StatModifier::NullModifier());
  EXPECT_FLOAT_EQ(stat->GetCurrentValue(), 10);
  // Unlike a null pointer, the null modifier is accepted and listed although it adds nothing. It
  // is the one entry, so the two refused modifiers left no trace.
  EXPECT_EQ(stat->Modifiers().size(), 1u);
}

TEST(Stat, ARecomputeNotifiesOnceAndEachDecreaseListenerKeepsItsOwnLastValue) {
  auto stat = MakeStat(100);
  std::vector<float> heard;
  auto s = stat->SubscribeOnValueChange([&](float v) { heard.push_back(v); });
  stat->AddModifier(StatModifierFactory::CreateAddModifier(StatType::MAX_HP(), "", 10, false, L::Modified));
  stat->AddModifier(StatModifierFactory::CreateAddModifier(StatType::MAX_HP(), "", 5, false, L::Modified));
  // Drops whatever was heard while the modifiers were added, so that just the recompute is
  // examined.
  heard.clear();
  stat->SetValue(L::Character, 200);  // two modifiers re-applied, one change heard
  // 200 + 10 + 5 = 215. The values in between, 200 and 210, must not be heard.
  EXPECT_EQ(heard, (std::vector<float>{215}));

  auto fresh = MakeStat(100);
  std::vector<float> first, second, low;
  auto a = fresh->OnValueDecreased([&](float v) { first.push_back(v); });
  auto b = fresh->OnValueDecreased([&](float v) { second.push_back(v); });
  auto c = fresh->Where([](float v) { return v < 50; }, [&](float v) { low.push_back(v); });
  fresh->SetModifiedValue(90);
  fresh->SetModifiedValue(95);
  fresh->SetModifiedValue(40);
  // From 100 the value goes to 90, up to 95 and down to 40, so the rise is left out. Both
  // listeners hear both drops, which would fail if they shared one last value.
  EXPECT_EQ(first, (std::vector<float>{90, 40}));
  EXPECT_EQ(second, (std::vector<float>{90, 40}));
  EXPECT_EQ(low, (std::vector<float>{40}));
  // A listener that comes later starts from the value at that moment.
  std::vector<float> late;
  auto d = fresh->OnValueDecreased([&](float v) { late.push_back(v); });
  fresh->SetModifiedValue(45);
  fresh->SetModifiedValue(42);
  // It subscribed at 40, so 45 is a rise. 42 is then a drop from 45, although it is still above
  // the value at subscription.
  EXPECT_EQ(late, (std::vector<float>{42}));
}

// Adds a fixed amount on its layer and takes the same amount off again, so several linkers can be
// undone in whatever order. The counter is a reference shared by all linkers of a test and must
// outlive their use.
class AddingLinker final : public StatLinker {
 public:
  AddingLinker(float amount, int& applied) : StatLinker(nullptr, EStatValueType::Modified), amount_(amount), applied_(applied) {}
  void ApplyTo(Stat& s) override {
    ++applied_;
    s.InternalSetValue(valueType, s.GetValue(valueType) + amount_);
  }
  void UnApplyFrom(Stat& s) override { s.InternalSetValue(valueType, s.GetValue(valueType) - amount_); }

 private:
  float amount_;
  int& applied_;
};

TEST(Stat, LinkersApplyAtEveryModifiedRecomputeAndClearUnappliesAll) {
  engine::LogCapture log;
  auto stat = MakeStat(10);
  int applied = 0;
  for (float amount : {1.0f, 2.0f, 4.0f}) stat->AddLinker(std::make_shared<AddingLinker>(amount, applied));
  // 10 + 1 + 2 + 4 = 17, with each linker applied once as it was added.
  EXPECT_FLOAT_EQ(stat->GetCurrentValue(), 17);
  stat->SetValue(L::Equipped, 20);
  EXPECT_FLOAT_EQ(stat->GetCurrentValue(), 27);
  // Adding took three applications and the recompute on the new base another three, giving 20 + 7
  // = 27.
  EXPECT_EQ(applied, 6);
  stat->ClearLinkers();
  EXPECT_TRUE(stat->Linkers().empty());
  // All three amounts came off, 27 - 7 = 20, so none was passed over while the list was being
  // emptied.
  EXPECT_FLOAT_EQ(stat->GetCurrentValue(), 20);
  stat->AddLinker(nullptr);
  stat->RemoveLinker(nullptr);
  EXPECT_TRUE(log.Contains("#Stat# Trying to add a null linker"));
  EXPECT_TRUE(log.Contains("#Stat# Trying to remove a null linker"));
}

TEST(StatModifierFactory, ParsesTheThreeKindsAndGivesTheNullModifierForNonNumbers) {
  struct Case {
    std::optional<std::string_view> text;
    bool isNull;
    float value;
  };
  // After an optional % or * comes a number with at most one sign, and spaces around it are
  // ignored. Commas are dropped as group separators wherever they stand between digits, so "2,5"
  // is 25, but one at either end or after the decimal point makes the text invalid. Words such as
  // nan and inf are refused as well.
  const Case cases[] = {
      {"12", false, 12},      {"-3.5", false, -3.5f}, {"1e2", false, 100}, {"%-20", false, -20},
      {"*2", false, 2},       {"abc", true, 0},       {"%abc", true, 0},   {"", true, 0},
      {std::nullopt, true, 0}, {"12abc", true, 0},    {"%", true, 0},      {" 2.5 ", false, 2.5f},
      {"+4", false, 4},       {"1,250.5", false, 1250.5f}, {"0.5E1", false, 5}, {"2,5", false, 25},
      {"1,", true, 0},        {",1", true, 0},        {"1.5,0", true, 0},  {"nan", true, 0},
      {"inf", true, 0},       {"--1", true, 0},       {"+-1", true, 0},
  };
  for (const Case& c : cases) {
    auto m = StatModifierFactory::Parse(c.text, StatType::HP(), false, false, L::Equipped);
    // Text that cannot be read gives the shared null modifier, not a null pointer, so the
    // comparison is by identity.
    EXPECT_EQ(m == StatModifier::NullModifier(), c.isNull) << (c.text ? *c.text : "<none>");
    if (!c.isNull) {
      EXPECT_FLOAT_EQ(m->GetValue(), c.value);
    }
  }
  auto add = StatModifierFactory::Parse("7", StatType::HP(), true, false, L::Equipped);
  EXPECT_NE(std::dynamic_pointer_cast<AddStatModifier>(add), nullptr);
  // A plain addition keeps the layer it was asked for, unlike the percentage kind.
  EXPECT_EQ(add->valueType, L::Equipped);
  EXPECT_TRUE(add->IsPermanent);
  // Types are compared by address, which relies on HP() returning the same object each time.
  EXPECT_EQ(add->type, &StatType::HP());
  // A subtraction is stored as a negative amount: 4 becomes -4.
  EXPECT_FLOAT_EQ(StatModifierFactory::CreateSubModifier(StatType::HP(), "x", 4, false, L::Modified)->GetValue(), -4);
  EXPECT_FLOAT_EQ(StatModifierFactory::CreateSubMultModifier(StatType::HP(), "x", 4, false, L::Modified)->GetValue(), -4);
}

TEST(StatsCollection, RoutesModifiersByTypeAndAnswersTheNullStat) {
  auto hp = std::make_shared<Stat>(StatType::HP(), 50);
  auto max = std::make_shared<Stat>(StatType::MAX_HP(), 80);
  StatsCollection collection({max, hp});
  // The stats come back in the order in which they were passed in.
  EXPECT_EQ(collection.All(), (std::vector<IStat*>{max.get(), hp.get()}));
  std::vector<StatModifierPtr> items{
      StatModifierFactory::CreateAddModifier(StatType::MAX_HP(), "", 20, false, L::Equipped),
      StatModifierFactory::CreateAddModifier(StatType::HP(), "", 5, false, L::Equipped),
      StatModifier::NullModifier(),
  };
  // Each modifier goes to the stat of its own type: 80 + 20 and 50 + 5. The null modifier at the
  // end of the list changes neither.
  collection.AddModifierList(items);
  EXPECT_FLOAT_EQ(max->GetCurrentValue(), 100);
  EXPECT_FLOAT_EQ(hp->GetCurrentValue(), 55);
  collection.RemoveModifierList(items);
  EXPECT_FLOAT_EQ(max->GetCurrentValue(), 80);
  EXPECT_FLOAT_EQ(hp->GetCurrentValue(), 50);

  EXPECT_FALSE(collection.HasStat(StatType::NONE()));
  // An unknown type still yields a usable stat. It ignores modifiers and reads 0, so callers can
  // use the reference without asking HasStat first.
  IStat& missing = collection.GetStat(StatType::NONE());
  missing.AddModifier(items[0]);
  EXPECT_FLOAT_EQ(missing.GetCurrentValue(), 0);
  bool heard = false;
  auto s = missing.SubscribeOnValueChange([&](float) { heard = true; });
  // The subscription is over from the start, since the value behind it does not change.
  EXPECT_TRUE(s.IsDisposed());
  EXPECT_FALSE(heard);

  collection.Clear();
  EXPECT_FALSE(collection.HasStat(StatType::HP()));
}

}  // namespace
