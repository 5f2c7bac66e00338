#pragma once
// The platform's in-app store: the price text of a product and its purchase. A desktop has no
// store: the stand-in sells the products of its catalogue ("settings/store.json", read with
// `ReadStoreCatalogue`) at their prices and completes every purchase at once, unless a test
// scripts the next results. A product the catalogue does not list has no price and can't be
// bought, as in a phone's store.
//
// A purchase comes with a receipt that the game server checks before it grants anything, as a
// phone's game server checks the platform's receipt. The stand-in signs its receipts with the
// key of "settings/store.json", which the local server reads too.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine::store {

enum class ePurchaseResult { Purchased = 0, Failed = 1, Cancelled = 2 };

// What the store says was bought: the product, for which player, the purchase's own id and
// when (Unix seconds), signed.
struct Receipt {
  std::string product;
  std::string player;
  std::string id;
  int64_t time = 0;
  std::string signature;
};

class IStore {
 public:
  using OnPurchase = std::function<void(ePurchaseResult result, const Receipt& receipt)>;
  virtual ~IStore() = default;
  // The localised price of a product, as the store shows it; empty for a product it doesn't sell.
  virtual std::string PriceText(const std::string& productId) const = 0;
  // Exactly one call of `onPurchase`, at once or later; the receipt is filled when purchased.
  virtual void Purchase(const std::string& productId, const std::string& playerId, OnPurchase onPurchase) = 0;
};

// 64 hex digits; empty without a key.
std::string DesktopReceiptSignature(std::string_view key, const Receipt& receipt);
// The receipt key of a "store.json" file ("receiptKey"); empty (logged) when the file is
// missing or has none, and then nothing can be bought.
std::string ReadReceiptKey(const std::string& path);

// Product id to price text, from the "products" of a "store.json" file: {"currency": "USD",
// "products": [{"id": "...", "price": 0.99}, ...]}; a price reads "0.99 USD". A missing or
// malformed list gives an empty catalogue, and a product without an id or a price of 0 or
// more is left out (each logged).
using StoreCatalogue = std::map<std::string, std::string>;
StoreCatalogue ReadStoreCatalogue(const std::string& path);
// "0.99 USD": the amount rounded to cents, then the currency code.
std::string FormatStorePrice(double amount, const std::string& currency);

class DesktopStore final : public IStore {
 public:
  using Clock = std::function<int64_t()>;  // Unix seconds

  std::string PriceText(const std::string& productId) const override;
  // Without a key, or without a player to name, a purchase fails: its receipt would prove
  // nothing; so does one of a product the catalogue does not list.
  void Purchase(const std::string& productId, const std::string& playerId, OnPurchase onPurchase) override;

  void SetReceiptKey(std::string key) { key_ = std::move(key); }
  void SetCatalogue(StoreCatalogue catalogue) { prices_ = std::move(catalogue); }
  void SetClock(Clock clock) { clock_ = std::move(clock); }
  // For tests: the results of the next purchases, in order; then purchases succeed again.
  void ScriptNextResults(std::deque<ePurchaseResult> results) { scripted_ = std::move(results); }
  void SetPrice(const std::string& productId, std::string text) { prices_[productId] = std::move(text); }
  // Every product asked for, in order.
  const std::deque<std::string>& Purchased() const { return purchased_; }

 private:
  std::string key_;
  Clock clock_;
  StoreCatalogue prices_;
  std::deque<ePurchaseResult> scripted_;
  std::deque<std::string> purchased_;
};

}  // namespace engine::store
