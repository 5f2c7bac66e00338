/*
 * Checks enumerators that are objects numbered from a counter their types share, using two types
 * local to the test and the StatType of the stats code. Enumerators() defines a type's objects on
 * first use, so the numbering test must be the first in the process to touch TestColour and
 * TestShape. The remaining tests look enumerators up by name and compare them by address, null and
 * order.
 */
#include "kernel/enums/EnumBaseType.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "kernel/stats/Stats.h"
#include "platform/log/Log.h"

namespace {

using zentaro::core::EnumBaseType;
using zentaro::rpg::stats::StatType;

// Two types of this test only, so their first use happens here.
class TestColour final : public EnumBaseType {
 public:
  static constexpr const char* FullName = "tests::TestColour";
  static const std::vector<const TestColour*>& Enumerators() { return Define<TestColour>({"red", "Green", "BLUE"}); }
  explicit TestColour(std::string_view name) : EnumBaseType(name) {}
  const EnumBaseType& GetDefaultValue() const override { return *Enumerators()[0]; }
};
class TestShape final : public EnumBaseType {
 public:
  static constexpr const char* FullName = "tests::TestShape";
  static const std::vector<const TestShape*>& Enumerators() { return Define<TestShape>({"NONE", "SQUARE"}); }
  explicit TestShape(std::string_view name) : EnumBaseType(name) {}
  // Makes NONE the answer when a name matches no shape.
  const EnumBaseType& GetDefaultValue() const override { return *Enumerators()[0]; }
};

TEST(EnumBaseType, TypesNumberTheirEnumeratorsFromOneSharedCounterOnFirstUse) {
  const int next = EnumBaseType::PeekNextValue();
  const auto& colours = TestColour::Enumerators();
  const auto& shapes = TestShape::Enumerators();
  EXPECT_EQ(colours[0]->Value(), next);
  EXPECT_EQ(colours[2]->Value(), next + 2);
  // The three colours take next to next + 2, so the two shapes get next + 3 and next + 4 and leave
  // the counter at next + 5.
  EXPECT_EQ(shapes[0]->Value(), next + 3);
  EXPECT_EQ(colours[1]->Name(), "GREEN");
  EXPECT_EQ(colours[1]->ToString(), "GREEN");
  // Using them again makes nothing new.
  EXPECT_EQ(&TestColour::Enumerators(), &colours);
  EXPECT_EQ(EnumBaseType::PeekNextValue(), next + 5);
}

TEST(EnumBaseType, ParseTrimsAndIgnoresCase) {
  EXPECT_EQ(&EnumBaseType::Parse<StatType>(" max_hp "), &StatType::MAX_HP());
  EXPECT_EQ(&EnumBaseType::Parse<StatType>("Hp"), &StatType::HP());
  const auto many = EnumBaseType::Parse<StatType>(std::vector<std::string>{"hp", "NONE"});
  ASSERT_EQ(many.size(), 2u);
  EXPECT_EQ(many[0], &StatType::HP());
  EXPECT_EQ(many[1], &StatType::NONE());
}

TEST(EnumBaseType, AnUnknownNameLogsAndAnswersTheDefaultUsingUpANumber) {
  // Defines the shapes before the counter is read; otherwise their own two numbers could be
  // counted with the one the failed parse uses up.
  TestShape::Enumerators();
  engine::LogCapture log;
  const int before = EnumBaseType::PeekNextValue();
  EXPECT_EQ(&EnumBaseType::Parse<TestShape>("circle"), TestShape::Enumerators()[0]);
  EXPECT_TRUE(log.Contains("circle is not defined for type tests::TestShape"));
  EXPECT_EQ(EnumBaseType::PeekNextValue(), before + 1);
}

TEST(EnumBaseType, ComparisonAndEquality) {
  const StatType& none = StatType::NONE();
  const StatType& hp = StatType::HP();
  const StatType& max = StatType::MAX_HP();
  EXPECT_TRUE(EnumBaseType::AreEqual(nullptr, nullptr));
  EXPECT_FALSE(EnumBaseType::AreEqual(&hp, nullptr));
  EXPECT_FALSE(EnumBaseType::AreEqual(nullptr, &hp));
  EXPECT_TRUE(EnumBaseType::AreEqual(&hp, &hp));
  EXPECT_FALSE(hp == max);
  EXPECT_TRUE(hp.Equals(&hp));
  EXPECT_FALSE(hp.Equals(nullptr));
  EXPECT_EQ(hp.CompareTo(nullptr), -1);
  // A result of 1 places hp behind max, which the sort below confirms by putting max first.
  EXPECT_EQ(hp.CompareTo(&max), 1);

  std::vector<const StatType*> sorted{&hp, &none, &max};
  std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->CompareTo(b) < 0; });
  EXPECT_EQ(sorted, (std::vector<const StatType*>{&max, &hp, &none}));
}

}  // namespace
