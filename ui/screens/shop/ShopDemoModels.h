/*
 * Supplies shop widgets with constant texts, prices and counts through the same interfaces the
 * real models implement. One id usually serves as in-app id, title and widget id, which makes each
 * demo entry easy to recognise on screen. Offers and draws are built from a shared base model that
 * the timed and gems variants extend, and two provider classes hand out the manager and offer
 * lists. Icons and illustrations are null throughout, so widgets shown with these models must
 * accept a missing sprite.
 */
#pragma once
// Fixed demo models of the shop's widgets, for the developer shortcuts that show the widgets
// without a domain behind them; no code of the game creates them.
#include <memory>
#include <string>
#include <vector>

#include "ui/screens/shop/ShopModels.h"

namespace zentaro::vexmoor::ui {

// The value is ready-made text, so it can carry its own digit grouping, as in "5.000".
class TestShopRewardWidgetModel final : public IShopRewardWidgetModel {
 public:
  TestShopRewardWidgetModel(std::string value, std::string name) : value_(std::move(value)), name_(std::move(name)) {}
  SpritePtr Icon() const override { return nullptr; }
  std::string Value() const override { return value_; }
  engine::Color ValueColor() const override { return {1, 1, 1, 1}; }
  std::string Name() const override { return name_; }

 private:
  std::string value_, name_;
};

// Inherits the interface virtually, so that a class reaching it by a second path, as the timed
// offer does, still has a single copy and the overrides here serve both paths.
class TestShopOfferWidgetModel : public virtual IShopOfferWidgetModel {
 public:
  TestShopOfferWidgetModel(std::string id, std::string price) : id_(std::move(id)), price_(std::move(price)) {}
  std::string InAppId() const override { return id_; }
  SpritePtr Illustration() const override { return nullptr; }
  std::string Title() const override { return id_; }
  engine::Color TitleBackgroundColor() const override { return {0.22f, 0.29f, 0.67f, 1}; }
  std::string Price() const override { return price_; }
  // Builds new reward models on each call; a caller that wants to keep the same objects has to
  // hold on to the list.
  ShopRewardModels Rewards() const override;
  std::string DiscountPercentage() const override { return "-50%"; }
  std::string DynamicWidgetModelId() const override { return id_; }

 private:
  std::string id_, price_;
};

// Takes all the offer answers from the demo offer and adds only the remaining time.
class TestShopTimeOfferWidgetModel final : public TestShopOfferWidgetModel, public IShopTimeOfferWidgetModel {
 public:
  TestShopTimeOfferWidgetModel(std::string id, std::string price, std::string remaining)
      : TestShopOfferWidgetModel(std::move(id), std::move(price)), remaining_(std::move(remaining)) {}
  // A fixed text that does not count down, however long the widget is shown.
  std::string RemainingTime() const override { return remaining_; }

 private:
  std::string remaining_;
};

// Everything is constant except the id and the purchased flag.
class TestShopManagerWidgetModel final : public IShopManagerWidgetModel {
 public:
  explicit TestShopManagerWidgetModel(std::string id) : id_(std::move(id)) {}
  std::string InAppId() const override { return id_; }
  bool IsPurchased() const override { return purchased; }
  SpritePtr Illustration() const override { return nullptr; }
  std::string Name() const override { return id_; }
  std::string Description() const override { return "Demo manager"; }
  SpritePtr EffectIcon() const override { return nullptr; }
  std::string EffectValue() const override { return "+25%"; }
  std::string EffectName() const override { return "INCOME"; }
  std::string Price() const override { return "0.99 USD"; }
  std::string DynamicWidgetModelId() const override { return id_; }
  // Public, so the owner can switch the model between bought and not bought and refresh the widget
  // to see both looks.
  bool purchased = false;

 private:
  std::string id_;
};

class TestShopGemsWidgetModel final : public IShopGemsWidgetModel {
 public:
  std::string InAppId() const override { return "TEST_INAPP_GEMS"; }
  std::string Price() const override { return "0.99 USD"; }
  std::string GemsAmount() const override { return "100"; }
  SpritePtr Icon() const override { return nullptr; }
  // Reuses the in-app id, so the two cannot drift apart.
  std::string DynamicWidgetModelId() const override { return InAppId(); }
};

// A settable count of builders.
class TestShopBuildersWidgetModel final : public IShopBuildersWidgetModel {
 public:
  std::string InAppId() const override { return "TEST_INAPP_BUILDER"; }
  std::string Price() const override { return "0.99 USD"; }
  int BuildersBought() const override { return bought; }
  int TotalBuilders() const override { return total; }
  SpritePtr Icon() const override { return nullptr; }
  // By default 2 of 4 builders are bought, which shows a partly filled widget. Nothing here keeps
  // bought within total, so whoever sets them has to.
  int bought = 2, total = 4;
};

// Quantity and tokens are ranges written as text, not numbers to compute with.
class TestGachaContentWidgetModel final : public IGachaContentWidgetModel {
 public:
  std::string Quantity() const override { return "1-2"; }
  std::string Tokens() const override { return "1-3"; }
  std::string Name() const override { return "Demo tokens"; }
};

// Common part of the two demo draws. Virtual inheritance again keeps one copy of the interface
// when a derived class reaches it by more than one path.
class TestShopBaseGachaWidgetModel : public virtual IShopBaseGachaWidgetModel {
 public:
  TestShopBaseGachaWidgetModel();
  std::string Id() const override { return "TEST_SPIN"; }
  std::string Title() const override { return "Demo draw"; }
  SpritePtr Icon() const override { return nullptr; }
  // Returns a reference into this model, so the list is valid only as long as the model lives.
  const GachaContentModels& Content() const override { return content_; }

 private:
  GachaContentModels content_;
};

// A timer that never shows.
class TestShopTimedGachaWidgetModel final : public TestShopBaseGachaWidgetModel, public IShopTimedGachaWidgetModel {
 public:
  bool MustShowTimer() const override { return false; }
  // Empty, because MustShowTimer answers false and there is no time to show.
  std::string RemainingTime() const override { return {}; }
  // The model is its own draw model, so the reference is valid exactly as long as this object.
  IShopBaseGachaWidgetModel& GachaModel() override { return *this; }
};

// The same demo draw with a price in place of a timer.
class TestShopGachaGemsWidgetModel final : public TestShopBaseGachaWidgetModel, public IShopGachaGemsWidgetModel {
 public:
  // A number here, unlike the offers' prices, which are finished text with a currency.
  double Price() const override { return 99; }
  IShopBaseGachaWidgetModel& GachaModel() override { return *this; }
};

// Three managers "TEST_INAPP_MANAGER_A" to "TEST_INAPP_MANAGER_C".
class TestUIManagersService final : public IShopManagerWidgetModelsProvider {
 public:
  // Each call creates new managers, so a purchased flag set on an earlier list does not carry
  // over.
  ShopManagerModels CreateManagerModels() override;
};

// Three offers "TEST_INAPP_OFFER_A" to "TEST_INAPP_OFFER_C"; the plain offers are the same list.
class TestUIOffersService final : public IShopOfferWidgetModelsProvider {
 public:
  // Calls CreateTimeOfferModels itself, so the two lists have equal contents but hold different
  // objects when both are requested.
  ShopOfferModels CreateOfferModels() override;
  ShopTimeOfferModels CreateTimeOfferModels() override;
};

}  // namespace zentaro::vexmoor::ui
