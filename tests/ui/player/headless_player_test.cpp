// The headless player over the game's controls: a press the input kept is pressed again, and
// the login-error popup's retry backs off.
#include <optional>

#include "tests/support/LogLines.h"
#include "tests/ui/DataUIFixture.h"
#include "tests/ui/UIFixture.h"
#include "ui/framework/core/Widgets.h"
#include "ui/player/HeadlessPlayer.h"

namespace zentaro::vexmoor::ui::headless_player_test {
namespace {

// ---- a press the input keeps ----

// Offers one button at once until it has been clicked.
struct OneButton final : IHeadlessPressSource {
  std::optional<HeadlessPress> NextPress(const engine::SceneManager&, double) override {
    if (*clicks > 0) return std::nullopt;
    return HeadlessPress{control, "the button", 0.0};
  }
  engine::GameObject* control = nullptr;
  const int* clicks = nullptr;
};

// Locks the input as it starts, in the frame the headless player's finger goes down.
struct LockAtStart final : engine::Component {
  core::ui::FilteredInputModule* input = nullptr;
  void Start() override { input->Lock(); }
};

class HeadlessKeptPress : public core::ui::testing::UIFixture {};

TEST_F(HeadlessKeptPress, APressTheInputKeptIsLoggedAndPressedAgainOnceItCanBe) {
  core::ui::ButtonBase& button = AddButton(*canvas, "Button", {100, 100});
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  HeadlessPlayer player(engine.Scenes());
  auto source = std::make_unique<OneButton>();
  source->control = &button.GetGameObject();
  source->clicks = &clicks;
  player.AddSource(std::move(source));
  std::vector<std::string> pressed;
  engine.SetInputPump([&](engine::Engine& e) {
    if (std::string what = player.Poll(e.GetTime().TimeSinceStart()); !what.empty()) pressed.push_back(what);
  });
  ::vexmoor::testing::LogLines log;
  scene.CreateObject("Tutorial").AddComponent<LockAtStart>().input = input;
  driver.Step(3);  // down, up, and the frame that sees what the input did with them
  EXPECT_EQ(pressed.size(), 1u);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(log.Count("#UI# No player at the screen: the input was locked while the button was pressed, nothing "
                      "was clicked; it is pressed again once it can be"),
            1);

  input->Unlock();
  ASSERT_TRUE(driver.StepUntil([&] { return clicks == 1; }, 10));
  driver.Step(3);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(pressed.size(), 2u);
  EXPECT_EQ(log.Count("#UI# No player at the screen: the input was locked while the button was pressed, nothing "
                      "was clicked; it is pressed again once it can be"),
            1);
  engine.SetInputPump({});
}

// ---- the login-error popup's retry ----

class LoginRetryTest : public testing::DataUIFixture {
 protected:
  LoginRetryTest() {
    engine::GameObject* root = FromSceneFile("Kernel.json", "loginErrorPopup");
    popup = root ? root->GetComponent<core::ui::LoginErrorPopup>() : nullptr;
    EXPECT_NE(popup, nullptr);
    if (popup) popup->PrepareHidden();
  }
  core::ui::LoginErrorPopup* popup = nullptr;
};

TEST_F(LoginRetryTest, TheHeadlessPlayerRetriesAFailedLoginAfterABackOffThatDoublesAndStartsAgainAfterALongSuccess) {
  ASSERT_NE(popup, nullptr);
  HeadlessPlayer player(engine.Scenes());
  AddDefaultHeadlessPresses(player);
  engine.SetInputPump([&](engine::Engine& e) { player.Poll(e.GetTime().TimeSinceStart()); });
  // Each retry fails again at once: the popup hides and opens again.
  int retries = 0;
  popup->onCloseButtonClicked.AddListener([&](core::ui::Menu*) {
    ++retries;
    popup->LoseFocus();
    popup->Hide();
  });
  auto now = [&] { return engine.GetTime().TimeSinceStart(); };
  auto shownAndSteady = [&] { return popup->IsVisible && !popup->IsTransitioning; };
  std::vector<double> waits;
  popup->Open();
  for (int round = 0; round < 4; ++round) {
    ASSERT_TRUE(driver.StepUntil(shownAndSteady));
    const double shown = now();
    const int before = retries;
    ASSERT_TRUE(driver.StepUntil([&] { return retries > before; }, 60 * 90));
    waits.push_back(now() - shown);
    ASSERT_TRUE(driver.StepUntil([&] { return !popup->IsVisible && !popup->IsTransitioning; }));
    popup->Open();
  }
  ASSERT_EQ(waits.size(), 4u);
  const double expected[] = {2, 4, 8, 16};
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(waits[i], expected[i], 0.1) << "retry " << i;

  // A login that holds for longer than the longest wait starts the back-off afresh.
  ASSERT_TRUE(driver.StepUntil(shownAndSteady));
  popup->LoseFocus();
  popup->Hide();
  Seconds(static_cast<float>(LoginRetryPresses::kLongestWait) + 1.0f);
  popup->Open();
  ASSERT_TRUE(driver.StepUntil(shownAndSteady));
  const double shown = now();
  const int before = retries;
  ASSERT_TRUE(driver.StepUntil([&] { return retries > before; }, 60 * 90));
  EXPECT_NEAR(now() - shown, LoginRetryPresses::kFirstWait, 0.1);
  engine.SetInputPump({});
}

}  // namespace
}  // namespace zentaro::vexmoor::ui::headless_player_test
