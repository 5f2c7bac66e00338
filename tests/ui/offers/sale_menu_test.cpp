/*
 * Exercises the sale popup, from opening it by sale id to buying and closing, and the main menu's
 * sale entry at the end of its sale. The popup's controller asks a fake service for the model of
 * an id, the menu fills its labels from it, and a tap on the buy button goes back to the service,
 * which succeeds or fails as the test chose. The fixture owns the service and its model, so a test
 * can change the model while the popup is open and tick the menu to see what it picks up. The last
 * test needs no scene: it moves a fake clock past a sale's end.
 */
#include <gtest/gtest.h>

#include "kernel/data/records/CoreDynamicRecords.h"
#include "kernel/util/Extensions.h"
#include "platform/render/RenderState.h"
#include "platform/resources/Sprite.h"
#include "tests/ui/DataUIFixture.h"
#include "ui/screens/offers/Sales.h"

namespace zentaro::vexmoor::ui::sale_menu_test {
namespace {

struct Model : ISaleMenuModel {
  std::string Id() const override { return "S"; }
  const std::vector<SaleRewardModel>& ShopRewardWidgetModels() const override { return rewards; }
  std::string Name() const override { return "Master pack"; }
  std::shared_ptr<const engine::Sprite> Icon() const override { return icon; }
  std::shared_ptr<const engine::Sprite> icon;
  std::string RemaningTime() const override {
    // Counts how often the text is produced. The counter is mutable because this getter is const,
    // and it lets a test tell a cached text from one made again.
    ++made;
    return time;
  }
  int32_t SecondsLeft() const override { return seconds; }
  std::string RealPrice() const override { return "1.99 USD"; }
  std::string DiscountedPrice() const override { return "1.99 USD"; }
  std::string DiscountedPercentage() const override { return "-80%"; }
  std::vector<SaleRewardModel> rewards{{"gems", 100}, {"builders", 1}};
  std::string time = "1d 2h";
  int32_t seconds = -1;  // not known: the text is made at every tick
  mutable int made = 0;
};

// As large as the shipped sale pictures.
struct SalePicture final : engine::SpritePicture {
  // The requested size is ignored: the same image is returned at any scale.
  const engine::RenderImage* Pixels(float, float) const override { return &image; }
  bool Size(int& width, int& height) const override {
    width = image.width;
    height = image.height;
    return true;
  }
  // The buffer holds width times height pixels, 312 * 192 = 59904; the three numbers have to
  // change together.
  engine::RenderImage image{312, 192, std::vector<uint32_t>(312 * 192, 0xFF808080u)};
};

struct Service : IUISalesService {
  IMainMenuSaleWidgetModelsProvider* GetMainMenuSaleWidgetModelsProvider() override { return nullptr; }
  // Only "S" is known. Any other id gives null, the case of a sale that is no longer there.
  std::shared_ptr<ISaleMenuModel> GetSaleMenuModel(const std::string& saleId) override {
    return saleId == "S" ? model : nullptr;
  }
  void PurchaseSale(const std::string& saleId, std::function<void()> onSuccess, std::function<void()> onFail) override {
    // Noted before the outcome, so a failed purchase is listed as well.
    bought.push_back(saleId);
    (succeed ? onSuccess : onFail)();
  }
  std::shared_ptr<Model> model = std::make_shared<Model>();
  std::vector<std::string> bought;
  bool succeed = true;
};

class SaleMenuTest : public testing::DataUIFixture {
 protected:
  SaleMenuTest() {
    engine::GameObject* root = FromGameScene("saleMenu");
    menu = root ? root->GetComponent<SaleMenu>() : nullptr;
    EXPECT_NE(menu, nullptr);
    if (!menu) return;
    menu->Initialize();
    controller = std::make_unique<SaleMenuController>(menu, ui, &service);
    ui->Initialize();
  }
  // The controller goes before the service and the menu it points to.
  ~SaleMenuTest() override { controller.reset(); }

  SaleMenu* menu = nullptr;
  Service service;
  std::unique_ptr<SaleMenuController> controller;
};

TEST_F(SaleMenuTest, TheShippedPopupShowsTheSaleAndItsBuyButtonBuysItAndCloses) {
  ASSERT_NE(menu, nullptr);
  // The picture takes its own size.
  auto picture = std::make_shared<engine::Sprite>();
  picture->name = "sale picture";
  picture->picture = std::make_shared<SalePicture>();
  service.model->icon = picture;
  int hidden = 0;
  // Registered once, before the first show; the second round below relies on its not being
  // registered again.
  controller->OnNextHide([&] { ++hidden; });
  ASSERT_TRUE(controller->Show("S"));
  Seconds(0.5f);
  EXPECT_EQ(ui->CurrentMenuInStack(), menu);
  EXPECT_EQ(menu->_nameLabel->text, "Master pack");
  // One line for each reward in the model's order, with the amount first: {"gems", 100} becomes
  // "+100 gems".
  EXPECT_EQ(menu->_rewardsLabel->text, "+100 gems\n+1 builders");
  EXPECT_EQ(menu->_remainingTimeLabel->text, "1d 2h");
  // Both prices are the store's; only the percentage shows the discount.
  EXPECT_EQ(menu->_realPriceLabel->text, "1.99 USD");
  EXPECT_EQ(menu->_discountedPriceLabel->text, "1.99 USD");
  EXPECT_EQ(menu->_discountPercentageLabel->text, "-80%");
  // The pack's lines, its picture and the discount tag each have their own room.
  const auto rect = [&](const std::string& name) {
    // A node that is not found gives an empty rectangle instead of a null dereference.
    engine::GameObject* node = driver.Find("SalePanel/" + name);
    return node ? node->GetComponent<engine::ui::RectTransform>()->WorldRect() : engine::ScreenRect{};
  };
  // The left edge of the lines must be at or beyond the right edge of the picture; touching is
  // allowed, overlapping is not.
  EXPECT_GE(rect("Rewards").x, rect("Picture").XMax()) << "the lines start on the picture";
  EXPECT_GE(rect("RewardsTitle").x, rect("Picture").XMax());
  EXPECT_GE(rect("Discount").y, rect("Picture").YMax()) << "the tag sits on the picture";

  // The time left is read again every frame while the popup is on top.
  service.model->time = "1d 1h";
  // The seconds left are -1 here, so there is no number to compare and the changed text has to be
  // fetched by this tick.
  menu->Tick(0.1f);
  EXPECT_EQ(menu->_remainingTimeLabel->text, "1d 1h");

  ASSERT_TRUE(driver.Tap("BuyButton"));
  Seconds(0.5f);
  EXPECT_EQ(service.bought, (std::vector<std::string>{"S"}));
  EXPECT_FALSE(menu->IsVisible);
  EXPECT_EQ(hidden, 1);

  // A failed purchase closes it too; the hide callback was for one hide only.
  service.succeed = false;
  // The same popup must open again after a purchase, with its buy button working.
  ASSERT_TRUE(controller->Show("S"));
  Seconds(0.5f);
  ASSERT_TRUE(driver.Tap("BuyButton"));
  Seconds(0.5f);
  EXPECT_FALSE(menu->IsVisible);
  EXPECT_EQ(hidden, 1);
}

TEST_F(SaleMenuTest, TheCountdownTextIsMadeAgainOnlyWhenTheSecondsLeftChange) {
  ASSERT_NE(menu, nullptr);
  service.model->seconds = 90;
  service.model->time = "1m 30s";
  ASSERT_TRUE(controller->Show("S"));
  Seconds(0.5f);
  EXPECT_EQ(menu->_remainingTimeLabel->text, "1m 30s");
  // Taken once the popup has settled, so the texts made while opening do not count.
  const int made = service.model->made;
  // The ticks add up to about 0.8 seconds, but the model still says 90, and that number decides,
  // not the time passed to the tick.
  for (int i = 0; i < 50; ++i) menu->Tick(1.0f / 60.0f);
  EXPECT_EQ(service.model->made, made) << "the same second: the same text";
  service.model->seconds = 89;
  service.model->time = "1m 29s";
  menu->Tick(1.0f / 60.0f);
  EXPECT_EQ(menu->_remainingTimeLabel->text, "1m 29s");
  // Going from 90 to 89 costs exactly one new text.
  EXPECT_EQ(service.model->made, made + 1);
}

TEST_F(SaleMenuTest, ASaleWithoutAModelOpensNothing) {
  ASSERT_NE(menu, nullptr);
  // The caller learns from the result that nothing was opened and need not wait for a hide.
  EXPECT_FALSE(controller->Show("GONE"));
  Seconds(0.5f);
  EXPECT_FALSE(menu->IsVisible);
  // The sale itself exists here, so the refusal comes from the missing popup alone.
  SaleMenuController none(nullptr, ui, &service);
  EXPECT_FALSE(none.Show("S")) << "no popup in the scene";
}

struct Clock : sales::IVexmoorSalesSystem {
  std::vector<core::data::SaleDynamicModel*> GetActiveSales() override { return {}; }
  bool HasDiscountedSales() override { return false; }
  int32_t GetSaleTimeLeft(const core::data::SaleDynamicModel& sale) override {
    // Subtracts in 64 bits and stops at zero before narrowing: an end of 3600 at time 9000 would
    // give -5400 and becomes 0.
    return static_cast<int32_t>(std::max<int64_t>(0, sale.end_time - now));
  }
  void PurchaseSale(const core::data::SaleDynamicModel&, std::function<void()>, std::function<void()>) override {}
  int64_t now = 0;
};

TEST(MainMenuSaleWidgetModelTest, AnEndedSaleShowsNoTimeLeftAndIsNotAvailable) {
  Clock clock;
  core::data::SaleDynamicModel sale;
  sale.id = "S";
  sale.end_time = 3600;
  MainMenuSaleWidgetModel model(sale, "starter", &clock, nullptr);
  EXPECT_EQ(model.DynamicWidgetModelId(), "S");
  EXPECT_TRUE(model.IsAvailable());
  EXPECT_EQ(model.RemainingTime(), core::IntExtensions::ToShortReadableTime(3600));
  // The exact end already counts as over: zero seconds left means not available.
  clock.now = 3600;
  EXPECT_FALSE(model.IsAvailable());
  EXPECT_EQ(model.RemainingTime(), core::IntExtensions::ToShortReadableTime(0));
  clock.now = 9000;
  EXPECT_FALSE(model.IsAvailable());
}

}  // namespace
}  // namespace zentaro::vexmoor::ui::sale_menu_test
