// The VIP menu built from the shipped scene data: a watched video claims the VIP and closes
// the menu, the close button dismisses it once, and the offer leads to the shop's managers.
#include "tests/ui/DataUIFixture.h"
#include "tests/ui/ScriptedVideos.h"
#include "ui/screens/common/MenuControllers.h"

namespace zentaro::vexmoor::ui::vip_menu_test {
namespace {

// The texts are fixed and only `offer` varies. `Claim` does nothing here, because the tests watch
// the claims that go through the service.
struct Vip final : IUIVipModel {
  bool offer = false;
  std::string Id() const override { return "VIP_MONEY"; }
  double RewardAmount() const override { return 1500; }
  bool AvailableVideo() const override { return true; }
  bool HasOffer() const override { return offer; }
  std::shared_ptr<const engine::Sprite> BigVipIcon() const override { return nullptr; }
  std::shared_ptr<const engine::Sprite> RewardVipIcon() const override { return nullptr; }
  std::string VipTitle() const override { return "The mayor"; }
  std::string VipSubTitle() const override { return "visits"; }
  std::string VipDescription() const override { return "Pays for a video"; }
  engine::Color TextColor() const override { return {1, 0.8f, 0, 1}; }
  void Claim() override {}
  std::string GetRewardFormatted() const override { return "1.5K"; }
};

// Claims and dismissals share one list, so a single comparison shows what happened, how often, in
// which order and that nothing else did.
struct Vips final : IUIVipsService {
  std::vector<std::string> log;
  std::shared_ptr<IUIVipModel> GetUIVipModel(eVips) override { return nullptr; }
  void ClaimVip(IUIVipModel& model) override { log.push_back("claim " + model.Id()); }
  void DismissVip(IUIVipModel& model) override { log.push_back("dismiss " + model.Id()); }
  std::shared_ptr<IVipBonusWidgetModel> GetVipBonusWidgetModel(eVips) override { return nullptr; }
};

using Videos = testing::ScriptedVideos;

struct VipShop final : IShopMenuController {
  std::vector<eShopSections> shown;
  void Show(eShopSections section) override { shown.push_back(section); }
};

class VipMenuTest : public testing::DataUIFixture {
 protected:
  VipMenuTest() {
    container.Bind<IUIVideosService>().FromInstance(&videos);
    engine::GameObject* root = FromGameScene("vipMenu");
    menu = root ? root->GetComponent<VipMenu>() : nullptr;
    EXPECT_NE(menu, nullptr);
    // Without the menu the controller stays null, so each test has to assert the menu before it
    // uses the controller.
    if (!menu) return;
    menu->Initialize();
    controller = std::make_unique<VipMenuController>(menu, ui);
    // The two services are set by hand, before the UI is initialized and before any show can need
    // them.
    controller->_uiVipsService = &vips;
    controller->shop_ = &shop;
    ui->Initialize();
  }
  VideoButton* Button() const { return menu->_extraMoneyWidget->_videoButton.Get(); }

  Videos videos;
  Vips vips;
  VipShop shop;
  // Shared with the controller at each show; a test sets its fields beforehand.
  std::shared_ptr<Vip> vip = std::make_shared<Vip>();
  VipMenu* menu = nullptr;
  std::unique_ptr<VipMenuController> controller;
};

TEST_F(VipMenuTest, AWatchedVideoClaimsTheVipAndClosesTheMenuWhileAFailedOneOnlyRefreshes) {
  ASSERT_NE(menu, nullptr);
  controller->Show(vip);
  Seconds(0.5f);
  EXPECT_EQ(ui->CurrentMenuInStack(), menu);
  EXPECT_EQ(menu->_extraMoneyWidget->_descriptionLabel->text, "Pays for a video");
  EXPECT_EQ(menu->_extraMoneyWidget->_moneyPerVideoLabel->text, "1.5K");
  EXPECT_FALSE(menu->_vipOfferWidget->GetGameObject().ActiveSelf()) << "no offer";

  // Started only after the menu is open, so the count below covers just the two failed videos.
  engine::LogCapture log;
  // Both failures run on the same open menu, so the button has to work again after the first for
  // the second tap to mean anything.
  for (auto answer : {Videos::eAnswer::CANCELED, Videos::eAnswer::ERROR}) {
    videos.answer = answer;
    TapOn(Button());
    Seconds(0.5f);
  }
  EXPECT_TRUE(vips.log.empty());
  // Only the cancelled video writes this line; the one that failed with an error must not be
  // reported as cancelled.
  EXPECT_EQ(log.Count("Video for VIP VIP_MONEY was cancelled"), 1u);
  EXPECT_EQ(ui->CurrentMenuInStack(), menu);

  videos.answer = Videos::eAnswer::WATCHED;
  // The third tap on the same menu. The earlier failures must not have left anything behind that
  // would claim twice.
  TapOn(Button());
  Seconds(0.5f);
  EXPECT_EQ(videos.contexts.back(), "VIP");
  // The list holds the claim alone: closing after a watched video must not also dismiss the VIP.
  EXPECT_EQ(vips.log, std::vector<std::string>{"claim VIP_MONEY"});
  EXPECT_NE(ui->CurrentMenuInStack(), menu);
}

TEST_F(VipMenuTest, TheCloseButtonClosesTheMenuAndDismissesTheVipOnce) {
  ASSERT_NE(menu, nullptr);
  controller->Show(vip);
  Seconds(0.5f);
  TapOn(menu->closeButton.Get());
  Seconds(0.5f);
  // Compared after the hide has had time to finish, so a dismissal from the button and another
  // from the hide would show up as two entries.
  EXPECT_EQ(vips.log, std::vector<std::string>{"dismiss VIP_MONEY"});
  EXPECT_NE(ui->CurrentMenuInStack(), menu);
}

TEST_F(VipMenuTest, AnOfferShowsNotObtainedAndLeadsToTheShopOnceTheMenuIsHidden) {
  ASSERT_NE(menu, nullptr);
  // Set before the show, because the widget's visibility is checked for the model as it was shown.
  vip->offer = true;
  controller->Show(vip);
  Seconds(0.5f);
  VipOfferWidget* offer = menu->_vipOfferWidget.Get();
  ASSERT_TRUE(offer->GetGameObject().ActiveSelf());
  // The two states exclude each other, so both are checked.
  EXPECT_TRUE(offer->_notObtainedState->ActiveSelf());
  EXPECT_FALSE(offer->_obtainedState->ActiveSelf());
  TapOn(offer->_offertButton.Get());
  // Still empty right after the tap: opening the shop now would put it over a menu that has not
  // finished hiding.
  EXPECT_TRUE(shop.shown.empty());
  Seconds(0.5f);
  // A single entry shows that the hide opens the shop once, at the managers.
  EXPECT_EQ(shop.shown, std::vector<eShopSections>{eShopSections::MANAGERS});
  EXPECT_TRUE(vips.log.empty()) << "the offer neither claims nor dismisses";
}

}  // namespace
}  // namespace zentaro::vexmoor::ui::vip_menu_test
