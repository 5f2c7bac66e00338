#pragma once
// The platform's in-app store: the price text of a product and its purchase. A desktop has no
// store: the stand-in completes every purchase at once, unless a test scripts the next results.
#include <deque>
#include <functional>
#include <map>
#include <string>

namespace engine::store {

enum class ePurchaseResult { Purchased = 0, Failed = 1, Cancelled = 2 };

class IStore {
 public:
  using OnPurchase = std::function<void(ePurchaseResult result)>;
  virtual ~IStore() = default;
  // The localised price of a product, as the store shows it.
  virtual std::string PriceText(const std::string& productId) const = 0;
  // Exactly one call of `onPurchase`, at once or later.
  virtual void Purchase(const std::string& productId, OnPurchase onPurchase) = 0;
};

class DesktopStore final : public IStore {
 public:
  static constexpr const char* kDefaultPrice = "0.99 USD";

  std::string PriceText(const std::string& productId) const override {
    const auto it = prices_.find(productId);
    return it == prices_.end() ? kDefaultPrice : it->second;
  }
  void Purchase(const std::string& productId, OnPurchase onPurchase) override {
    purchased_.push_back(productId);
    ePurchaseResult result = ePurchaseResult::Purchased;
    if (!scripted_.empty()) {
      result = scripted_.front();
      scripted_.pop_front();
    }
    if (onPurchase) onPurchase(result);
  }

  // For tests: the results of the next purchases, in order; then purchases succeed again.
  void ScriptNextResults(std::deque<ePurchaseResult> results) { scripted_ = std::move(results); }
  void SetPrice(const std::string& productId, std::string text) { prices_[productId] = std::move(text); }
  // Every product asked for, in order.
  const std::deque<std::string>& Purchased() const { return purchased_; }

 private:
  std::map<std::string, std::string> prices_;
  std::deque<ePurchaseResult> scripted_;
  std::deque<std::string> purchased_;
};

}  // namespace engine::store
