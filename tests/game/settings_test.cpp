/*
 * Checks the settings defaults, the clue weight lookup and the texts shown for an inspector. The
 * inspector, the localization and the asset provider are fakes, so each expected string follows
 * from values set in the test.
 */
#include "game/root/Settings.h"

#include <gtest/gtest.h>

#include "platform/text/Culture.h"
#include "tests/kernel/util/FakeLocalization.h"

namespace zentaro::vexmoor::game {
namespace {

// The fields are open so that a test can change one value and ask for the same text again.
struct FakeInspector final : Secondary::IInspector {
  std::string key = "INSPECTOR_ROOK";
  float bonus = 0.125f;
  int level = 1200;
  bool max = false;
  std::string LocalizationKey() const override { return key; }
  float CurrentBonus() const override { return bonus; }
  int Level() const override { return level; }
  bool IsMaxLevel() const override { return max; }
};

// Notes the name of each request and hands back null, so the portrait test checks which asset was
// asked for and needs no real sprite.
struct RecordingProvider final : core::assets::IAssetProvider {
  std::shared_ptr<const void> Provide(std::string_view name, const core::assets::AssetRequest&) override {
    asked.emplace_back(name);
    return nullptr;
  }
  bool UnloadResource(std::string_view) override { return false; }
  std::vector<std::string> asked;
};

TEST(GameSettingsTest, ClueWeightsAndDefaults) {
  // "dna" is listed twice and the first entry wins, giving 3 and not 9. A type that is not listed
  // weighs 0.
  CluesSettings clues{{{"dna", 3}, {"trace", 5}, {"dna", 9}}};
  EXPECT_EQ(clues.GetWeight("dna"), 3);
  EXPECT_EQ(clues.GetWeight("ballistic"), 0);
  EXPECT_EQ(TutorialsSettings{}._forceJobsTutorialId, "TUTORIAL-1");
  EXPECT_FLOAT_EQ(TutorialsSettings{}._forceJobsDuration, 3);
  EXPECT_EQ(AwaySettings{}.baseTimeAwayLimit, 86400);
  EXPECT_STREQ(VexmoorCurrenciesConstants::CASE_ITEM_TYPE, VexmoorCurrenciesConstants::RESOURCE_JOB_ITEM_TYPE);
}

TEST(GameSettingsTest, InspectorTexts) {
  core::testing::FakeLocalization texts;
  texts.Set("INSPECTOR_ROOK_NAME", "INSPECTORS", "Rook");
  texts.Set("INSPECTOR_ROOK_DESC", "INSPECTORS", "Scenes give {0} more clues");
  texts.Set("UI_MAX", "UI", "MAX");
  // The current culture is shared state, so it is saved here and put back at the end; number
  // formats in other tests could change otherwise.
  std::string culture = engine::text::CurrentCulture().name;
  engine::text::SetCurrentCulture("en-US");
  FakeInspector inspector;
  EXPECT_EQ(InspectorsSharedUtils::GetInspectorName(inspector), "Rook");
  // The bonus is a fraction shown as a percentage: 0.125 becomes 12.5%, and 2 becomes 200% with no
  // decimals.
  EXPECT_EQ(InspectorsSharedUtils::GetInspectorDescription(inspector), "Scenes give 12.5% more clues");
  inspector.bonus = 2;
  EXPECT_EQ(InspectorsSharedUtils::GetInspectorDescription(inspector), "Scenes give 200% more clues");
  // The comma is the en-US group separator, which is why the culture is fixed above.
  EXPECT_EQ(InspectorsSharedUtils::GetInspectorLevel(inspector), "1,200");
  inspector.max = true;
  EXPECT_EQ(InspectorsSharedUtils::GetInspectorLevel(inspector), "MAX");
  RecordingProvider provider;
  InspectorsSharedUtils::GetInspectorPortraitSprite(inspector, provider);
  // The file name is the localization key in lower case after "portrait_".
  EXPECT_EQ(provider.asked, (std::vector<std::string>{"Vexmoor/UI/Portraits/portrait_inspector_rook"}));
  engine::text::SetCurrentCulture(culture);
}

}  // namespace
}  // namespace zentaro::vexmoor::game
