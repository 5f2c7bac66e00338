// The income-bonus menu built from the shipped scene data: the boost's texts, a watched video
// adding boost time, and the offer that leads to the shop's managers.
#include "kernel/util/Extensions.h"
#include "tests/kernel/util/FakeLocalization.h"
#include "tests/ui/DataUIFixture.h"
#include "ui/screens/common/MenuControllers.h"

namespace zentaro::vexmoor::ui::income_bonus_menu_test {
namespace {

// The other figures derive from `remaining`, so a test moves the whole boost by changing that one
// field. At 600 seconds the boost is active and its progress is 600/3600, one sixth.
struct Boost final : IUIProfitBonusModel {
  float remaining = 0;
  bool video = true;
  float LimitTime() const override { return 3600; }
  float RemainingTime() const override { return remaining; }
  float Progress() const override { return remaining / 3600; }
  bool IsActive() const override { return remaining > 0; }
  bool AvailableVideo() const override { return video; }
  float ProfitsPercentage() const override { return 50; }
  float BonusSecondsPerVideo() const override { return 600; }
};

// `WatchVideo` answers its listener before it returns, so a tap's effect on the boost can be
// checked straight after the tap, without stepping time.
struct Videos final : IUIVideosService {
  std::shared_ptr<Boost> boost = std::make_shared<Boost>();
  bool watch = true;
  bool HasVideo() override { return boost->video; }
  bool HasNoAdsVisible() override { return false; }
  void WatchVideo(const std::string& context, IUIVideosEventsListener* listener) override {
    // The context is recorded before the outcome is chosen, so a cancelled video leaves an entry
    // too.
    contexts.push_back(context);
    if (watch)
      listener->OnVideoWatched();
    else
      listener->OnVideoCanceled();
  }
  std::shared_ptr<IUIProfitBonusModel> GetUIIncomeMultiplierModel() override { return boost; }
  // Capped at the limit so progress cannot pass 1: 3300 seconds plus 600 stays at 3600.
  void AddVideoProfitTime() override { boost->remaining = std::min(3600.0f, boost->remaining + 600); }
  std::vector<std::string> contexts;
};

struct IncomeBonusShop final : IShopMenuController {
  std::vector<eShopSections> shown;
  void Show(eShopSections section) override { shown.push_back(section); }
};

class IncomeBonusMenuTest : public testing::DataUIFixture {
 protected:
  IncomeBonusMenuTest() {
    texts.Set("UI_BONUS_BODY_DESCRIPTION", "UI", "Earn {0}% more");
    container.Bind<IUIVideosService>().FromInstance(&videos);
    engine::GameObject* root = FromGameScene("incomeBonusMenu");
    menu = root ? root->GetComponent<IncomeBonusMenu>() : nullptr;
    EXPECT_NE(menu, nullptr);
    // A constructor cannot use the ASSERT macros, so it records the failure and stops here with no
    // controller. That is why each test starts by asserting that the menu exists.
    if (!menu) return;
    menu->Initialize();
    controller = std::make_unique<IncomeBonusMenuController>(menu, ui);
    controller->_uiVideosService = &videos;
    controller->shop_ = &shop;
    ui->Initialize();
  }
  std::string Label(const std::string& name) const {
    for (auto* t : menu->GetGameObject().GetComponentsInChildren<engine::ui::Text>(true))
      if (t->GetGameObject().Name() == name) return t->text;
    return "<none>";
  }

  core::testing::FakeLocalization texts;
  Videos videos;
  IncomeBonusShop shop;
  IncomeBonusMenu* menu = nullptr;
  // Declared last so that it is destroyed first, while the menu pointer, shop and videos it was
  // given are still there.
  std::unique_ptr<IncomeBonusMenuController> controller;
};

TEST_F(IncomeBonusMenuTest, AWatchedVideoAddsBoostTimeAndTheBarAndCountdownFollowIt) {
  ASSERT_NE(menu, nullptr);
  controller->ShowMenu(videos.GetUIIncomeMultiplierModel());
  Seconds(0.5f);
  EXPECT_EQ(ui->CurrentMenuInStack(), menu);
  EXPECT_EQ(Label("Description"), "Earn 50% more");
  EXPECT_EQ(Label("BonusPerVideo"), "+" + core::FloatExtensions::ToShortReadableTime(600.0f));
  auto* slider = menu->_multiplierVideoWidget->_progressBar.Get();
  ASSERT_NE(slider, nullptr);
  EXPECT_FLOAT_EQ(slider->Value(), 0);

  // A cancelled video only refreshes.
  videos.watch = false;
  // Even this cancelled tap reaches the video service, which is why two "X2" contexts are expected
  // after the second tap.
  TapOn(menu->_multiplierVideoWidget->_videoButton.Get());
  EXPECT_FLOAT_EQ(videos.boost->remaining, 0);

  videos.watch = true;
  TapOn(menu->_multiplierVideoWidget->_videoButton.Get());
  EXPECT_EQ(videos.contexts, (std::vector<std::string>{"X2", "X2"}));
  EXPECT_FLOAT_EQ(videos.boost->remaining, 600);
  EXPECT_FLOAT_EQ(slider->Value(), 600.0f / 3600.0f);
  EXPECT_EQ(Label("TimeRemaining"), core::FloatExtensions::ToShortReadableTime(600.0f));

  // While the boost runs the countdown follows it every frame.
  videos.boost->remaining = 300;
  // The boost was changed behind the menu's back, with no video event to trigger a refresh, so
  // only this tick can bring the label to 300 seconds.
  menu->Tick(1.0f / 60.0f);
  EXPECT_EQ(Label("TimeRemaining"), core::FloatExtensions::ToShortReadableTime(300.0f));
}

TEST_F(IncomeBonusMenuTest, TheOfferHidesTheMenuBeforeTheShopOpensAtItsManagers) {
  ASSERT_NE(menu, nullptr);
  controller->ShowMenu(videos.GetUIIncomeMultiplierModel());
  Seconds(0.5f);
  TapOn(menu->_offerWidget->_offertButton.Get());
  // Checked before any time passes: the tap may start the hide, but the shop has to wait for its
  // end.
  EXPECT_TRUE(shop.shown.empty()) << "not before the menu is hidden";
  Seconds(0.5f);
  EXPECT_EQ(shop.shown, std::vector<eShopSections>{eShopSections::MANAGERS});
  EXPECT_NE(ui->CurrentMenuInStack(), menu);
}

}  // namespace
}  // namespace zentaro::vexmoor::ui::income_bonus_menu_test
