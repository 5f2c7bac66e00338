// The shop's models over game data of the test's own and fakes of the domain: which packs,
// sales, managers and gem packs are listed and in what order, what each line shows, and how a
// prize draw runs around the loading popup.
#include <gtest/gtest.h>

#include <set>

#include "economy/managers/Managers.h"
#include "game/models/VexmoorGameStaticModel.h"
#include "kernel/data/records/CoreDynamicRecords.h"
#include "kernel/json/JsonSystem.h"
#include "kernel/util/Extensions.h"
#include "kernel/util/Texts.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "server/economy/Sales.h"
#include "server/economy/Spins.h"
#include "server/economy/TutorialProgress.h"
#include "tests/ui/DataUIFixture.h"
#include "tests/ui/shop/ShopFakes.h"
#include "ui/screens/common/Popups.h"
#include "ui/screens/common/UIServices.h"
#include "ui/screens/shop/ShopModels.h"
#include "zones/engine/builders/Builders.h"

namespace zentaro::vexmoor::ui::shop_models_test {
namespace {

using namespace shop_testing;

class ShopModelsTest : public ::testing::Test, protected shop_testing::ShopWorld {
 protected:
  // loaded comes from ShopWorld. A fatal failure here makes gtest skip the test body, so no test
  // runs against game data that failed to load.
  void SetUp() override { ASSERT_TRUE(loaded); }
  template <class List>
  std::vector<std::string> Ids(const List& models) {
    // Works for offers, managers and gem packs alike, since their models share
    // DynamicWidgetModelId. Order is kept, so comparing the result checks both what is listed and
    // where.
    std::vector<std::string> ids;
    for (const auto& model : models) ids.push_back(model->DynamicWidgetModelId());
    return ids;
  }
  // Built from the services after the ShopWorld base exists. The tests then change the fakes and
  // ask the same model again, so the lists have to be worked out anew on each call.
  ShopMenuModel model{services};
};

TEST_F(ShopModelsTest, PacksAreListedInTheirOrderWhileAvailableAndLeaveWhenTheirManagersAreHired) {
  engine::LogCapture log;
  EXPECT_EQ(Ids(model.CreateOfferModels()), (std::vector<std::string>{"starter_pack", "advanced_pack", "master_pack"}));
  // pro_pack is on the list of packs but has no record; it is logged and the packs after it still
  // appear.
  EXPECT_TRUE(log.Contains("No inApp found with id pro_pack"));

  // The advanced pack needs one unhired manager, the master pack two.
  managers.hired = {"M_INCOME"};
  // With the income manager hired, the offline one is still free: enough for the advanced pack,
  // one too few for the master pack.
  EXPECT_EQ(Ids(model.CreateOfferModels()), (std::vector<std::string>{"starter_pack", "advanced_pack"}));
  managers.hired = {"M_INCOME", "M_OFFLINE", "M_GONE"};
  EXPECT_EQ(Ids(model.CreateOfferModels()), (std::vector<std::string>{"starter_pack"}));
  // Its builder would take the player past the crews.
  builders.held = 4;
  // The starter pack brings one builder, and 4 held plus 1 would be 5 where there are 4 crews.
  EXPECT_TRUE(model.CreateOfferModels().empty());
}

TEST_F(ShopModelsTest, APacksLinesAreItsManagersThenItsResourcesAndWhatCantBeShownIsSkipped) {
  // Without a localization a text comes back as its own key, so two hours read as "2" followed by
  // "CM_HOUR_SHORT" and the test depends on no language.
  core::Texts::SetLocalization(nullptr);
  engine::LogCapture log;
  const ShopOfferModels offers = model.CreateOfferModels();
  ASSERT_EQ(offers.size(), 3u);
  const ShopRewardModels advanced = offers[1]->Rewards();
  // Two managers, then gems, then money. The pack also names M_GONE, which has no record and so is
  // logged instead of taking a line.
  ASSERT_EQ(advanced.size(), 4u);
  EXPECT_EQ(advanced[0]->Value(), "+25%");
  EXPECT_EQ(advanced[0]->Name(), "INCOME");
  EXPECT_EQ(advanced[1]->Value(), "2CM_HOUR_SHORT") << "two hours more away";
  EXPECT_EQ(advanced[2]->Value(), core::IntExtensions::ToDotSeparated(300, "N0"));
  EXPECT_EQ(advanced[2]->Name(), "") << "gems go unnamed";
  EXPECT_EQ(advanced[3]->Name(), "money");
  EXPECT_TRUE(log.Contains("Couldn't find manager with id M_GONE"));

  const ShopRewardModels master = offers[2]->Rewards();
  // Two managers and one resource. The coins slot matches no eResource name and is skipped with a
  // log line.
  ASSERT_EQ(master.size(), 3u) << "the coins slot is no resource of the header";
  EXPECT_EQ(master[2]->Value(), core::IntExtensions::ToDotSeparated(1234567, "N0"));
  EXPECT_TRUE(log.Contains("Couldn't parse to eResource coins"));

  // An in-app that grants nothing to show gives an empty list, not a failure.
  EXPECT_TRUE(ShopRewardWidgetModelUtils(services).CreateModels(*statics.GetVexmoorInApp("plain")).empty());

  // The pack's "builders" slot is the crew the server grants with it.
  const ShopRewardModels starter = offers[0]->Rewards();
  ASSERT_EQ(starter.size(), 3u);
  EXPECT_EQ(starter[2]->Name(), "builder");
  EXPECT_EQ(starter[2]->Value(), "1");
  // The capture has run since the start of the test, so this covers building all three packs:
  // builders must be handled before the resource names are parsed.
  EXPECT_FALSE(log.Contains("Couldn't parse to eResource builders"));

  EXPECT_EQ(offers[0]->Price(), "$starter_pack");
  EXPECT_EQ(offers[0]->DiscountPercentage(), "-50%");
  EXPECT_EQ(offers[0]->Title(), "PACK_STARTER");
}

// Each row gives a type, a value and the text and icon expected for it. Percentages come from a
// fraction, so 0.25 reads "+25%"; OFFLINE counts hours, and NO_ADS has no text at all.
TEST_F(ShopModelsTest, ManagerEffectsReadAsTheirKindSays) {
  struct Case {
    const char* type;
    float value;
    const char* text;
    const char* icon;
  };
  const Case cases[] = {
      {"INCOME", 0.25f, "+25%", "icon_money"},
      {"LAB_PROCESSING_SPEED", 0.5f, "+50%", "icon_speed"},
      {"OFFLINE", 2.0f, "2CM_HOUR_SHORT", "icon_time2"},
      {"NO_ADS", 1.0f, "", "icon_noads"},
      {"Income", 0.1f, "+10%", "icon_money"},  // no kind of that spelling: read as a percentage
  };
  core::Texts::SetLocalization(nullptr);
  for (const Case& c : cases) {
    game::models::GameManagerStaticModel record;
    record.type = c.type;
    record.value = c.value;
    EXPECT_EQ(UIManagersUtils::GetEffectValue(record), c.text) << c.type;
    EXPECT_EQ(UIManagersUtils::GetManagerIconName(c.type), c.icon) << c.type;
  }
  // Started after the table, which already holds an "Income" row, so the message found must come
  // from the call below.
  engine::LogCapture log;
  game::models::GameManagerStaticModel odd;
  odd.type = "Income";
  UIManagersUtils::GetEffectValue(odd);
  EXPECT_TRUE(log.Contains("Couldn't parse manager type Income"));
}

TEST_F(ShopModelsTest, TheNoAdsManagerIsListedOnlyWhileAdsCanBeBoughtOffAndOwnershipIsReadLive) {
  EXPECT_EQ(Ids(model.CreateManagerModels()), (std::vector<std::string>{"M_INCOME", "M_OFFLINE"}));
  videos.visible = true;
  EXPECT_EQ(Ids(model.CreateManagerModels()), (std::vector<std::string>{"M_INCOME", "NO_ADS", "M_OFFLINE"}));
  // Resets the fake first, so that noAds alone is shown to be enough, without visible still set
  // from the step before.
  videos = {};
  videos.noAds = true;
  // The list is kept and not created again: hiring the manager further down must change what the
  // existing model answers.
  const ShopManagerModels listed = model.CreateManagerModels();
  ASSERT_EQ(Ids(listed), (std::vector<std::string>{"M_INCOME", "NO_ADS", "M_OFFLINE"}));
  EXPECT_EQ(listed[0]->InAppId(), "manager_income");
  EXPECT_EQ(listed[0]->Price(), "$manager_income");
  EXPECT_FALSE(listed[0]->IsPurchased());
  managers.hired = {"M_INCOME"};
  EXPECT_TRUE(listed[0]->IsPurchased()) << "the same model, read again";
}

TEST_F(ShopModelsTest, GemPacksKeepTheirOrderAroundAMissingOne) {
  engine::LogCapture log;
  const ShopGemsModels gems = model.CreateGemsModels();
  // zent10gems would stand between the packs of 5 and 20. Leaving it out must not shift or drop
  // the ones after it.
  EXPECT_EQ(Ids(gems), (std::vector<std::string>{"zent1gems", "zent5gems", "zent20gems", "zent50gems", "zent100gems"}));
  EXPECT_TRUE(log.Contains("Couldn't find gem inapp with id zent10gems"));
  EXPECT_EQ(gems[4]->GemsAmount(), core::IntExtensions::ToDotSeparated(14000, "N0"));
}

TEST_F(ShopModelsTest, NoTimeOfferBeforeTheFirstTutorialThenOnePerSaleWithItsTimeLeft) {
  core::data::SaleDynamicModel sale;
  sale.id = "S_MASTER";
  sale.in_app = "master_pack";
  sale.end_time = 3600;
  // A copy of the good sale that differs in its id and in a pack that doesn't exist, so the
  // missing pack is the reason it isn't listed.
  core::data::SaleDynamicModel orphan = sale;
  orphan.id = "S_GONE";
  orphan.in_app = "gone_pack";
  sales.sales = {sale, orphan};
  // Both sales are in place already, so the empty list is due to the tutorial alone.
  EXPECT_TRUE(model.CreateTimeOfferModels().empty());
  tutorials.done = true;
  engine::LogCapture log;
  const ShopTimeOfferModels offers = model.CreateTimeOfferModels();
  ASSERT_EQ(offers.size(), 1u);
  EXPECT_TRUE(log.Contains("Couldn't find inapp with id gone_pack"));
  EXPECT_EQ(offers[0]->InAppId(), "master_pack");
  EXPECT_EQ(offers[0]->RemainingTime(), core::IntExtensions::ToShortReadableTime(3600));
  // Time left is the sale's end minus the current time: 3600 - 1800 = 1800. It is read from the
  // same offer model, so the model can't be holding a fixed text.
  sales.now = 1800;
  EXPECT_EQ(offers[0]->RemainingTime(), core::IntExtensions::ToShortReadableTime(1800));

  // Buying the time offer buys the player's sale of that pack.
  UIShopService shop(services);
  int ok = 0, failed = 0;
  // The caller gives the pack; the service looks up the player's sale of it. The fake notes both
  // as pack/sale, which shows the right sale was used.
  shop.PurchaseSale("master_pack", [&] { ++ok; }, [&] { ++failed; }, nullptr);
  // No sale exists for the starter pack, so the failure callback runs and the store is never
  // asked.
  shop.PurchaseSale("starter_pack", [&] { ++ok; }, [&] { ++failed; }, nullptr);
  EXPECT_EQ(store.bought, (std::vector<std::string>{"master_pack/S_MASTER"}));
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(failed, 1);
}

TEST_F(ShopModelsTest, TheBuildersPackCountsTheCrewsLiveAndIsAbsentWithoutItsRecord) {
  // One model is kept throughout the test, so the count of 3 after builders.held changes shows it
  // reads the crews each time.
  auto buildersModel = model.BuildersWidgetModel();
  ASSERT_NE(buildersModel, nullptr);
  EXPECT_EQ(buildersModel->BuildersBought(), 2);
  EXPECT_EQ(buildersModel->TotalBuilders(), 4);
  builders.held = 3;
  EXPECT_EQ(buildersModel->BuildersBought(), 3);
  EXPECT_EQ(buildersModel->Price(), "$builder");

  game::models::VexmoorGameStaticModel bare{json, prefs, nullptr};
  core::data::GameDataDocument bareDocument{&bare};
  // Game data whose in-app list is empty, so the builder record can't be found.
  ASSERT_TRUE(bare.Set(core::json::Ref(bareDocument), R"({"gameData": {"inApps": {}}})"));
  // Changes a copy, leaving the fixture's own services and model as they were.
  ShopServices without = services;
  without.staticModel = &bare;
  engine::LogCapture log;
  EXPECT_EQ(ShopMenuModel(without).BuildersWidgetModel(), nullptr);
  EXPECT_TRUE(log.Contains("No inApp found with id builder"));
}

TEST_F(ShopModelsTest, DrawModelsShowTheirSpinsTimersPricesAndContents) {
  spins.Add("FREE_SPIN", 59.9f);
  spins.Add("VIDEO_SPIN", 0);
  spins.Add("MIX_SPIN", 0);
  auto free = model.GetFreeGachaModel();
  ASSERT_NE(free, nullptr);
  EXPECT_TRUE(free->MustShowTimer());
  // 59.9 seconds show as 59: the time is cut, not rounded.
  EXPECT_EQ(free->RemainingTime(), core::IntExtensions::ToShortReadableTime(59)) << "the fraction is dropped";
  EXPECT_FALSE(model.GetVideoGachaModel()->MustShowTimer());
  auto mix = model.GetAllGachaModel();
  ASSERT_NE(mix, nullptr);
  EXPECT_EQ(mix->Price(), 50.0);
  EXPECT_EQ(mix->Id(), "MIX_SPIN");
  ASSERT_EQ(mix->Content().size(), 2u);
  // Amounts with a lower and an upper bound read as "low-high".
  EXPECT_EQ(mix->Content()[1]->Quantity(), "2-3");
  EXPECT_EQ(mix->Content()[1]->Tokens(), "4-6");
  // A draw the game data lacks has no model; its widget stays hidden.
  engine::LogCapture log;
  // LAB_SPIN was never added to the fake here. The getter answers null and logs the id, so callers
  // must check the result.
  EXPECT_EQ(model.GetLabGachaModel(), nullptr);
  EXPECT_TRUE(log.Contains("LAB_SPIN"));
}

// The draw runs behind the loading popup: the claim waits for the popup to be up, the prizes
// show once it is gone, and the caller goes on at once.
class SpinGachaTest : public testing::DataUIFixture {
 protected:
  // Notes the number of prizes per reveal, which also tells whether and when the reveal was
  // reached.
  struct Reveal : IGachaMenuShower {
    Sequence ShowPrizes(const std::vector<core::GachaPrizesModel>& prizes) override {
      shown.push_back(prizes.size());
      return {};
    }
    std::vector<size_t> shown;
  };

  SpinGachaTest() {
    engine::GameObject* root = FromGameScene("loadingPopup");
    // A missing popup is recorded as a failure here and stops each test at its first assertion, as
    // a constructor can't assert fatally.
    popup = root ? root->GetComponent<LoadingPopup>() : nullptr;
    EXPECT_NE(popup, nullptr);
    if (popup) popup->Initialize();
    loading = std::make_unique<LoadingPopupController>(popup, ui);
    ui->Initialize();
    ShopServices services;
    // The draw is tested with the spins service alone; the other services keep their defaults.
    services.spins = &spins;
    shop = std::make_unique<UIShopService>(services);
    shop->_loadingPopup = loading.get();
    shop->_gachaMenu = &reveal;
    // Records which header resources are refreshed instead of updating a real header.
    shop->refreshHeader = [this](eResource r) { refreshed.push_back(r); };
  }

  // Keeps the callbacks of a claim instead of answering it, so a test decides when the draw
  // succeeds or fails and can look at the popup in between.
  Spins spins;
  Reveal reveal;
  LoadingPopup* popup = nullptr;
  std::unique_ptr<LoadingPopupController> loading;
  std::unique_ptr<UIShopService> shop;
  std::vector<eResource> refreshed;
  std::vector<std::string> outcomes;
};

TEST_F(SpinGachaTest, ADrawShowsItsPrizesOnceTheLoadingPopupIsGone) {
  ASSERT_NE(popup, nullptr);
  shop->SpinGacha("MIX_SPIN", [&] { outcomes.push_back("ok"); }, [&] { outcomes.push_back("fail"); });
  EXPECT_TRUE(spins.claimed.empty()) << "not before the popup is up";
  // Lets the popup finish showing, which is what releases the claim.
  Seconds(1.0f);
  ASSERT_EQ(spins.claimed, (std::vector<std::string>{"MIX_SPIN"}));
  EXPECT_TRUE(popup->IsVisible);

  // Answers the claim with two prizes. The assertions right below run before another frame passes,
  // so they separate what happens at once, the callback and the header refresh, from the reveal
  // that waits for the hide.
  spins.onClaimed({core::GachaPrizesModel{}, core::GachaPrizesModel{}});
  EXPECT_EQ(outcomes, (std::vector<std::string>{"ok"})) << "the caller goes on at once";
  EXPECT_EQ(refreshed, (std::vector<eResource>{eResource::GEMS}));
  EXPECT_TRUE(reveal.shown.empty()) << "the popup is still hiding";
  Seconds(1.0f);
  EXPECT_FALSE(popup->IsVisible);
  // One reveal holding both prizes, not one reveal for each.
  EXPECT_EQ(reveal.shown, (std::vector<size_t>{2}));
}

TEST_F(SpinGachaTest, ARefusedDrawHidesThePopupThenFailsAndShowsNothing) {
  ASSERT_NE(popup, nullptr);
  shop->SpinGacha("MIX_SPIN", [&] { outcomes.push_back("ok"); }, [&] { outcomes.push_back("fail"); });
  Seconds(1.0f);
  spins.onFailed();
  // The opposite of a success, where the caller is told at once: a failure is reported only when
  // the popup is gone, so whatever the caller does next isn't covered by it.
  EXPECT_TRUE(outcomes.empty()) << "after the hide";
  Seconds(1.0f);
  EXPECT_EQ(outcomes, (std::vector<std::string>{"fail"}));
  EXPECT_FALSE(popup->IsVisible);
  EXPECT_TRUE(reveal.shown.empty());
  // A refused draw changes no gems, so the header must not be refreshed.
  EXPECT_TRUE(refreshed.empty());
}

}  // namespace
}  // namespace zentaro::vexmoor::ui::shop_models_test
