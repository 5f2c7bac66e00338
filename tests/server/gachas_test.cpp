#include <gtest/gtest.h>

#include "economy/currencies/Currencies.h"
#include "game/root/GameSystem.h"
#include "platform/log/Log.h"
#include "server/economy/Gachas.h"
#include "tests/economy/EconomyFakes.h"

namespace zentaro::vexmoor::gachas {
namespace {


struct Recorder : Secondary::IUIEventsListener, Secondary::ITokenEntities, Secondary::IInspectors {
  void OnTokenEntitiesGiven() override { calls.push_back("ui tokens"); }
  std::optional<std::string> EntityType(const std::string& id) override {
    if (id == "TE_INSPECTOR_01" || id == "TE_LONELY") return std::string("inspector");
    if (id == "TE_ITEM") return std::string("item");
    return std::nullopt;
  }
  void SendTokenEntityAcquired(const std::string& id, const GachaPrizesModel& prize) override {
    calls.push_back("acquired " + id + " " + std::to_string(prize.value));
  }
  bool RefreshBonusesOfInspectorWithTokenEntity(const std::string& id) override {
    calls.push_back("refresh " + id);
    return id != "TE_LONELY";
  }
  std::vector<std::string> calls;
};

struct Money : economy::currencies::IResourcesRepository, economy::currencies::ICurrenciesControllerFactory {
  std::vector<std::string> GetResourceTypes() override { return {"money"}; }
  int GetInitialAmount(const std::string&) override { return 0; }
  std::unique_ptr<economy::currencies::VexmoorCurrencyController> CreateCurrencyController(const std::string& id) override {
    return std::make_unique<economy::currencies::VexmoorCurrencyController>(id);
  }
  std::unique_ptr<economy::currencies::IPremiumCurrencyController> CreateGemsController() override { return nullptr; }
};

class GachaPrizesTest : public ::testing::Test {
 protected:
  void SetUp() override { wallet.Initialize(); }
  GachaPrizesService Service() {
    std::map<GachaType, std::unique_ptr<IGachaPrizeApplicator>> applicators;
    applicators[GachaType::RESOURCES] = std::make_unique<GachaResourcesPrizeApplicator>(&wallet);
    applicators[GachaType::TOKENENTITY] = std::make_unique<GachaTokenEntityApplicator>(&recorder, &recorder);
    return GachaPrizesService(&recorder, &saves, std::move(applicators));
  }
  static GachaPrizesModel Prize(std::string type, std::string json, int value) {
    GachaPrizesModel prize;
    prize.type = std::move(type);
    prize.json = std::move(json);
    prize.value = value;
    return prize;
  }

  Money money;
  economy::currencies::CurrenciesSystem wallet{&money, &money};
  Recorder recorder;
  economy::testing::RecordedSaves saves;
};

TEST_F(GachaPrizesTest, AListIsAppliedWholeWithOneTokenEventAndOneSave) {
  Service().ProcessPrizes({Prize("TOKENENTITY", "TE_INSPECTOR_01", 3), Prize("Resources", "money", 500),
                           Prize("tokenentity", "TE_ITEM", 2)});
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"refresh TE_INSPECTOR_01", "acquired TE_INSPECTOR_01 3",
                                                      "acquired TE_ITEM 2", "ui tokens"}));
  EXPECT_EQ(wallet.MoneyController()->GetAmount(), 500.0);
  EXPECT_EQ(saves.saves, (std::vector<bool>{false}));
}

TEST_F(GachaPrizesTest, GemsUnknownTypesAndMissingEntitiesChangeNothingButTheSaveStillComes) {
  engine::LogCapture log;
  Service().ProcessPrizes({Prize("RESOURCES", "gems", 50), Prize("SKINS", "money", 1), Prize("", "money", 1),
                           Prize("TOKENENTITY", "TE_NOBODY", 1), Prize("TOKENENTITY", "TE_LONELY", 1)});
  EXPECT_EQ(wallet.MoneyController()->GetAmount(), 0.0);
  EXPECT_TRUE(log.Contains("Couldn't found token entity with id TE_NOBODY"));
  EXPECT_TRUE(log.Contains("Couldn't find inspector with token entity TE_LONELY"));
  // The entity without its inspector still reports its acquisition.
  EXPECT_EQ(recorder.calls.back(), "ui tokens");
  EXPECT_NE(std::find(recorder.calls.begin(), recorder.calls.end(), "acquired TE_LONELY 1"), recorder.calls.end());
  Service().ProcessPrizes({});
  EXPECT_EQ(saves.saves.size(), 2u);
  EXPECT_EQ(std::count(recorder.calls.begin(), recorder.calls.end(), "ui tokens"), 1);
}

TEST(GachaVariantTest, TheVariantIsThePlayerLevelInDecimal) {
  economy::testing::FixedPlayerLevel level;
  level.level = 12;
  GachaVariantUseCases variant{&level};
  EXPECT_EQ(variant.GetGachaVariant(), "12");
  EXPECT_EQ(GachaVariantUseCases{nullptr}.GetGachaVariant(), "1");
}

}  // namespace
}  // namespace zentaro::vexmoor::gachas
