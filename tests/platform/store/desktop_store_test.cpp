// The desktop store sells the products of its catalogue at their prices, and nothing else.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/store/Store.h"
#include "tests/support/TempDir.h"

namespace engine::store {
namespace {

// The unnamed stream closes at the end of its statement, so the text is on disk before it is read.
// The directory lives until the function returns, which covers the read.
StoreCatalogue Read(const std::string& text) {
  vexmoor_testing::TempDir dir;
  const auto path = dir / "store.json";
  std::ofstream(path) << text;
  return ReadStoreCatalogue(path.string());
}

// Prices are rounded to two decimals, so 99.989 becomes "99.99 EUR", and zero is a valid price. An
// empty or missing id, a negative price, a price given as text and an entry that isn't an object
// are each dropped without losing the good ones.
TEST(DesktopStore, TheCatalogueGivesEachProductItsOwnPriceAndLeavesOutWhatItCantRead) {
  const StoreCatalogue catalogue = Read(R"({"currency": "EUR", "products": [
      {"id": "small", "price": 0.99}, {"id": "big", "price": 99.989}, {"id": "free", "price": 0},
      {"id": "", "price": 1}, {"id": "negative", "price": -1}, {"id": "text", "price": "1.99"}, {"price": 2}, 7]})");
  EXPECT_EQ(catalogue, (StoreCatalogue{{"small", "0.99 EUR"}, {"big", "99.99 EUR"}, {"free", "0.00 EUR"}}));

  for (const char* broken : {"", "{", "[]", R"({"products": {}})", R"({"currency": "USD"})"})
    EXPECT_TRUE(Read(broken).empty()) << broken;
  EXPECT_TRUE(ReadStoreCatalogue("/nonexistent/store.json").empty());
  // With no currency given the price is in USD, and 1.5 is padded to "1.50".
  EXPECT_EQ(Read(R"({"products": [{"id": "a", "price": 1.5}]})"), (StoreCatalogue{{"a", "1.50 USD"}}));
}

TEST(DesktopStore, OnlyAProductOfTheCatalogueHasAPriceAndCanBeBought) {
  DesktopStore store;
  store.SetCatalogue({{"gems", "4.99 USD"}});
  EXPECT_EQ(store.PriceText("gems"), "4.99 USD");
  EXPECT_EQ(store.PriceText("unknown"), "");

  store.SetReceiptKey("key");
  std::vector<ePurchaseResult> results;
  std::vector<std::string> receipts;
  // Notes every outcome, with the receipt's product beside it, so both lists stay in step.
  const auto record = [&](ePurchaseResult r, const Receipt& receipt) {
    results.push_back(r);
    receipts.push_back(receipt.product);
  };
  store.Purchase("gems", "player", record);
  store.Purchase("unknown", "player", record);
  // Scripted results come before the normal outcome: gems would sell, but this purchase is
  // cancelled.
  store.ScriptNextResults({ePurchaseResult::Cancelled});
  store.Purchase("gems", "player", record);
  EXPECT_EQ(results, (std::vector<ePurchaseResult>{ePurchaseResult::Purchased, ePurchaseResult::Failed,
                                                     ePurchaseResult::Cancelled}));
  EXPECT_EQ(receipts, (std::vector<std::string>{"gems", "", ""})) << "a receipt only for what was sold";
}

}  // namespace
}  // namespace engine::store
