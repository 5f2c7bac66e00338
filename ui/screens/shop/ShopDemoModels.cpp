/*
 * Builds the fixed lists behind the demo shop: rewards, draw contents, managers and offers. Lists
 * are made anew on each call, except the draw contents, which are made once with their model.
 */
#include "ui/screens/shop/ShopDemoModels.h"

namespace zentaro::vexmoor::ui {

ShopRewardModels TestShopOfferWidgetModel::Rewards() const {
  return {std::make_shared<TestShopRewardWidgetModel>("100", "gems"),
          std::make_shared<TestShopRewardWidgetModel>("5.000", "money")};
}

// Two separate entries with equal texts, enough to show a list of contents.
TestShopBaseGachaWidgetModel::TestShopBaseGachaWidgetModel()
    : content_{std::make_shared<TestGachaContentWidgetModel>(), std::make_shared<TestGachaContentWidgetModel>()} {}

ShopManagerModels TestUIManagersService::CreateManagerModels() {
  ShopManagerModels models;
  for (const char* id : {"TEST_INAPP_MANAGER_A", "TEST_INAPP_MANAGER_B", "TEST_INAPP_MANAGER_C"})
    models.push_back(std::make_shared<TestShopManagerWidgetModel>(id));
  return models;
}

ShopTimeOfferModels TestUIOffersService::CreateTimeOfferModels() {
  return {std::make_shared<TestShopTimeOfferWidgetModel>("TEST_INAPP_OFFER_A", "0.99 USD", "1d 2h"),
          std::make_shared<TestShopTimeOfferWidgetModel>("TEST_INAPP_OFFER_B", "4.99 USD", "5h 30m"),
          std::make_shared<TestShopTimeOfferWidgetModel>("TEST_INAPP_OFFER_C", "9.99 USD", "45m")};
}

ShopOfferModels TestUIOffersService::CreateOfferModels() {
  ShopOfferModels models;
  // Each timed offer is also a plain offer, so the shared pointer converts and no second set of
  // data is needed.
  for (const auto& offer : CreateTimeOfferModels()) models.push_back(offer);
  return models;
}

}  // namespace zentaro::vexmoor::ui
