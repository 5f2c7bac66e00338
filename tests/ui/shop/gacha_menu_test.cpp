// The shipped prize-draw screen revealing cards, tapped on the screen as a player taps it, with
// frames stepped through the folder's and the cards' animations.
#include <gtest/gtest.h>

#include "platform/render/RenderState.h"
#include "tests/kernel/util/FakeLocalization.h"
#include "tests/ui/DataUIFixture.h"
#include "ui/screens/shop/GachaMenu.h"

namespace zentaro::vexmoor::ui::gacha_menu_test {
namespace {

using State = eGachaAnimationState;

// Works out the fragments won from the two ends of the fill. Level 1 with 3 to level 3 with 5
// starts at 5 - 3 = 2, then adds 8 for level 1 and 12 for level 2, which makes 22.
std::shared_ptr<TestGachaRewardWidgetModel> Card(const std::string& id, eGachaRewardType type, int fromLevel, int from,
                                                 int toLevel, int to) {
  int obtained = to - from;
  // Adds what each level passed on the way costs, 4 * level + 4, and nothing from level 5 up.
  // Within one level the loop doesn't run, so the result is just the difference.
  for (int level = fromLevel; level < toLevel; ++level) obtained += level >= 5 ? 0 : 4 * level + 4;
  return std::make_shared<TestGachaRewardWidgetModel>(id, type, fromLevel, from, toLevel, to, obtained,
                                                      GachaRewardLooks{});
}

class GachaMenuTest : public testing::DataUIFixture {
 protected:
  GachaMenuTest() {
    // The folder's and the cards' animators.
    engine::RegisterRenderComponents(engine.Components());
    // Loaded after the registration above, so that the animator types are known when the scene's
    // objects are built.
    engine::GameObject* root = FromGameScene("gachaMenu");
    menu = root ? root->GetComponent<GachaMenu>() : nullptr;
    EXPECT_NE(menu, nullptr);
    if (!menu) return;
    menu->Initialize();
    controller = std::make_unique<GachaMenuController>(menu, ui);
    ui->Initialize();
  }
  ~GachaMenuTest() override { controller.reset(); }

  void TapScreen() { ASSERT_TRUE(driver.Tap("ScreenButton")); }
  // Steps frames until the screen is in `state`: the seconds that took, or -1 past `most`.
  float Until(State state, float most = 5.0f) {
    // Looks before it steps, so a state already reached gives 0. The default of five seconds
    // allows 300 frames at 60 a second, and the -1 beyond that fails the callers' ASSERT_GE
    // against 0.
    for (int frame = 0; frame <= static_cast<int>(most * 60.0f); ++frame) {
      if (menu->State() == state) return static_cast<float>(frame) / 60.0f;
      driver.Step();
    }
    return -1.0f;
  }
  // Null while no card is on screen. The widget belongs to the current card, so it has to be
  // fetched again once the next one shows.
  GachaRewardProgressWidget* Progress() {
    GachaRewardWidget* card = menu->CurrentReward();
    return card ? card->_progressWidget.Get() : nullptr;
  }
  // A missing label reads "?", so the comparison fails with a message and nothing null is
  // dereferenced.
  std::string Text(const engine::WeakRef<engine::ui::Text>& label) { return label.Get() ? label.Get()->text : "?"; }

  // The level and fragment texts expected below come from these patterns, with a separate key for
  // exactly one fragment.
  core::testing::FakeLocalization texts{{{{"UI_LEVEL_X", "UI"}, "L{0}"}, {{"UI_MAX", "UI"}, "MAX"},
                                         {{"UI_FRAGMENTS", "UI"}, "+{0} fragments"},
                                         {{"UI_FRAGMENTS_ONE", "UI"}, "+{0} fragment"}}};
  GachaMenu* menu = nullptr;
  std::unique_ptr<GachaMenuController> controller;
};

TEST_F(GachaMenuTest, TheFolderOpensThenEachTapShowsTheNextCardAndTheLastTapCloses) {
  ASSERT_NE(menu, nullptr);
  controller->Show({Card("A", eGachaRewardType::GEMS, 0, 0, 0, 0), Card("B", eGachaRewardType::GEMS, 0, 0, 0, 0),
                    Card("C", eGachaRewardType::GEMS, 0, 0, 0, 0)});
  ASSERT_GE(Until(State::FOLDER_FALLING), 0.0f);
  TapScreen();  // while the folder falls: ignored
  EXPECT_EQ(menu->State(), State::FOLDER_FALLING);
  ASSERT_GE(Until(State::FOLDER_IDLE), 0.0f);
  // The folder has landed but waits for a tap, so no card exists yet.
  EXPECT_EQ(menu->CurrentReward(), nullptr);

  TapScreen();
  EXPECT_EQ(menu->State(), State::FOLDER_OPENING);
  TapScreen();  // while it opens: ignored
  EXPECT_EQ(menu->State(), State::FOLDER_OPENING);
  ASSERT_GE(Until(State::REWARD_SHOWING), 0.0f) << "the first card shows once the folder has opened";
  ASSERT_GE(Until(State::REWARD_IDLE), 0.0f);
  ASSERT_NE(menu->LastReward(), nullptr);
  EXPECT_EQ(menu->LastReward()->Data()->ID(), "A") << "the first prize first";

  TapScreen();
  EXPECT_EQ(menu->State(), State::REWARD_HIDING);
  TapScreen();  // while the first card hides: ignored
  EXPECT_EQ(menu->State(), State::REWARD_HIDING);
  ASSERT_GE(Until(State::REWARD_SHOWING), 0.0f);
  ASSERT_GE(Until(State::REWARD_IDLE), 0.0f);
  EXPECT_EQ(menu->LastReward()->Data()->ID(), "B");

  TapScreen();
  ASSERT_GE(Until(State::REWARD_SHOWING), 0.0f);
  ASSERT_GE(Until(State::REWARD_IDLE), 0.0f);
  EXPECT_EQ(menu->LastReward()->Data()->ID(), "C");
  EXPECT_TRUE(menu->IsVisible);
  // No card is left, so this tap closes the screen where the earlier ones brought the next card.
  TapScreen();
  Seconds(0.5f);
  EXPECT_FALSE(menu->IsVisible);
}

TEST_F(GachaMenuTest, ACardFillsLevelByLevelWithTheLabelsOfTheLevelJustReachedAndATapCompletesTheFill) {
  ASSERT_NE(menu, nullptr);
  // Level 1 with 3 of 8 to level 3 with 5: fills to 8/8, to 12/12, then to 5 of 16, each step
  // half the fill's time.
  controller->Show({Card("I", eGachaRewardType::INSPECTOR, 1, 3, 3, 5), Card("G", eGachaRewardType::GEMS, 0, 0, 0, 0)});
  // The second card is there so that the menu has somewhere to go: it shows that a tap during the
  // fill stays on the first card.
  ASSERT_GE(Until(State::FOLDER_IDLE), 0.0f);
  TapScreen();
  ASSERT_GE(Until(State::REWARD_SHOWING), 0.0f);
  GachaRewardProgressWidget* progress = Progress();
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(Text(progress->_currentLevelLabel), "L1");
  EXPECT_EQ(Text(progress->_currentFragmentsLabel), "3/8");
  EXPECT_EQ(Text(progress->_obtainedFragmentsLabel), "+" + std::to_string(5 + 8 + 12 - 3) + " fragments");
  ASSERT_GE(Until(State::REWARD_IDLE), 0.0f);
  // The fill takes three steps of half the duration each. Waiting 0.05 seconds past the first one
  // lands just after 8/8, with level 2 reached and two steps still to run.
  const float step = progress->_progressBarAnimDuration / 2.0f;
  Seconds(step + 0.05f);
  EXPECT_EQ(Text(progress->_currentLevelLabel), "L2") << "the level the bar has just reached";
  EXPECT_EQ(Text(progress->_nextLevelLabel), "L3");
  ASSERT_TRUE(menu->CurrentReward()->IsPlayingProgressSequence());

  TapScreen();  // completes the fill at once
  EXPECT_FALSE(menu->CurrentReward()->IsPlayingProgressSequence());
  EXPECT_EQ(Text(progress->_currentLevelLabel), "L3");
  EXPECT_EQ(Text(progress->_currentFragmentsLabel), "5/16");
  // The bar ends at the share of the level reached: 5 of 16 is 0.3125.
  EXPECT_NEAR(progress->BarValue(), 5.0f / 16.0f, 1e-4f);
  EXPECT_EQ(menu->LastReward()->Data()->ID(), "I") << "the tap moved nothing on";

  // With the fill complete, the same tap now moves on to the next card.
  TapScreen();
  ASSERT_GE(Until(State::REWARD_SHOWING), 0.0f);
  ASSERT_GE(Until(State::REWARD_IDLE), 0.0f);
  EXPECT_EQ(menu->LastReward()->Data()->ID(), "G");
}

TEST_F(GachaMenuTest, TheFragmentsWonReadInTheSingularForOne) {
  ASSERT_NE(menu, nullptr);
  struct Row {
    int from, to;
    const char* text;
  };
  // Both rows stay within level 1, so the amount won is the plain difference: 3 - 2 = 1 and 3 - 1
  // = 2.
  for (const Row& row : {Row{2, 3, "+1 fragment"}, Row{1, 3, "+2 fragments"}}) {
    controller->Show({Card("F", eGachaRewardType::ITEM, 1, row.from, 1, row.to)});
    ASSERT_GE(Until(State::FOLDER_IDLE), 0.0f);
    TapScreen();
    ASSERT_GE(Until(State::REWARD_SHOWING), 0.0f);
    ASSERT_NE(Progress(), nullptr);
    EXPECT_EQ(Text(Progress()->_obtainedFragmentsLabel), row.text);
    ASSERT_GE(Until(State::REWARD_IDLE), 0.0f);
    TapScreen();
    Seconds(1.0f);
    // The same menu serves both rows, so it must be closed before the next Show.
    ASSERT_FALSE(menu->IsVisible);
  }
}

TEST_F(GachaMenuTest, AMaxedCardEndsFullWithTheMaximumOnBothLabels) {
  ASSERT_NE(menu, nullptr);
  // Level 4 costs 4 * 4 + 4 = 20, so going from 10 to level 5 with 0 wins -10 + 20 = 10 fragments.
  // Level 5 is the last, and the card keeps showing the full 20/20 of the level before.
  controller->Show({Card("M", eGachaRewardType::ITEM, 4, 10, 5, 0)});
  ASSERT_GE(Until(State::FOLDER_IDLE), 0.0f);
  TapScreen();
  ASSERT_GE(Until(State::REWARD_SHOWING), 0.0f);
  ASSERT_GE(Until(State::REWARD_IDLE), 0.0f);
  // Lets the fill run to its end by itself, without the tap that would complete it early.
  Seconds(2.0f);
  GachaRewardProgressWidget* progress = Progress();
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(Text(progress->_currentLevelLabel), "MAX");
  EXPECT_EQ(Text(progress->_nextLevelLabel), "MAX");
  EXPECT_EQ(Text(progress->_currentFragmentsLabel), "20/20");
  EXPECT_FLOAT_EQ(progress->BarValue(), 1.0f);
  // The stack is empty: a tap closes even while the last card is on screen.
  TapScreen();
  Seconds(0.5f);
  EXPECT_FALSE(menu->IsVisible);
}

TEST_F(GachaMenuTest, NoCardsOpenTheFolderAndTheFirstTapCloses) {
  ASSERT_NE(menu, nullptr);
  // With an empty list the folder still shows, and the first tap finds no card to bring and closes
  // the menu.
  controller->Show(GachaRewardModels{});
  Seconds(1.0f);
  EXPECT_TRUE(menu->IsVisible);
  TapScreen();
  Seconds(0.5f);
  EXPECT_FALSE(menu->IsVisible);
}

TEST_F(GachaMenuTest, TheCallToActionShowsASecondAfterTheFolderLandsAndFadesAtTheNextStep) {
  ASSERT_NE(menu, nullptr);
  controller->Show({Card("A", eGachaRewardType::GEMS, 0, 0, 0, 0)});
  engine::ui::CanvasGroup* cta = menu->_callToActionLabel.Get();
  ASSERT_NE(cta, nullptr);
  ASSERT_GE(Until(State::FOLDER_IDLE), 0.0f);
  EXPECT_FLOAT_EQ(cta->alpha, 0.0f);
  // Counted from the landing: 0.9 seconds is still short of the one-second delay, and the next 0.9
  // makes 1.8, enough for the label to have faded in fully.
  Seconds(0.9f);
  EXPECT_FLOAT_EQ(cta->alpha, 0.0f) << "not before its second";
  Seconds(0.9f);
  EXPECT_FLOAT_EQ(cta->alpha, 1.0f);
  TapScreen();
  ASSERT_GE(Until(State::REWARD_SHOWING), 0.0f);
  // The fade starts as the card shows: 0.1 seconds falls inside its quarter of a second, and the
  // further 0.2 makes 0.3, past its end.
  Seconds(0.1f);
  EXPECT_LT(cta->alpha, 1.0f) << "fading out over a quarter of a second";
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(cta->alpha, 0.0f);
}

}  // namespace
}  // namespace zentaro::vexmoor::ui::gacha_menu_test
