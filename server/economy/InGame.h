#pragma once
// In-game offers: one resource of the player's exchanged for another by the game server
// ("Buy/InGame"), one request at a time. The client changes no amount itself: the reply's user
// record carries the new ones.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "kernel/data/records/CoreStaticRecords.h"
#include "platform/di/DiContainer.h"

namespace zentaro::core::analytics {
class IAnalyticsProvider;
}
namespace zentaro::core::networking {
class CallFactory;
class CallInGame;
}  // namespace zentaro::core::networking

namespace zentaro::core::ingame {

enum class PURCHASE_RESULT : int32_t { ERROR = 0, IN_PROCESS = 1, SUCCESS = 2 };

using OnPurchase = std::function<void(PURCHASE_RESULT result)>;
// The finished call, or null when it was not an in-game call.
using OnInGamePurchaseEnds = std::function<void(networking::CallInGame* call)>;

class IInGameSystem {
 public:
  virtual ~IInGameSystem() = default;
  // The offer of the current or last request; null before the first.
  virtual const data::InGameStaticModel* InGame() const = 0;
  virtual int32_t LastPurchaseResult() const = 0;
  virtual void Purchase(const data::InGameStaticModel& inGame, const std::string& context, OnPurchase onPurchase) = 0;
};

class InGameSystem final : public IInGameSystem, public engine::IInitializable {
 public:
  InGameSystem(analytics::IAnalyticsProvider* analyticsProvider, networking::CallFactory* callFactory)
      : _analyticsProvider(analyticsProvider), _callFactory(callFactory) {}
  explicit InGameSystem(engine::Injector& injector);

  void Initialize() override { LastPurchaseResult_ = static_cast<int32_t>(PURCHASE_RESULT::SUCCESS); }
  const data::InGameStaticModel* InGame() const override { return InGame_ ? &*InGame_ : nullptr; }
  int32_t LastPurchaseResult() const override { return LastPurchaseResult_; }

  // Dropped, with no callback, while a request is running.
  void Purchase(const data::InGameStaticModel& inGame, const std::string& context, OnPurchase onPurchase) override;
  void Purchase(const data::InGameStaticModel& inGame, const std::string& context, OnInGamePurchaseEnds onPurchaseEnds);
  // Sends the request whatever runs, keeping both callbacks as they are.
  void CommonPurchase(const data::InGameStaticModel& inGame, const std::string& context);

 private:
  bool Start(const data::InGameStaticModel& inGame, const std::string& context);
  void RequestInGame();

  // A copy: a refresh of the static data may free the record meanwhile.
  std::optional<data::InGameStaticModel> InGame_;
  int32_t LastPurchaseResult_ = static_cast<int32_t>(PURCHASE_RESULT::SUCCESS);
  std::string _context;
  OnPurchase _purchaseFinishedAction;
  OnInGamePurchaseEnds _onPurchaseEnds;
  analytics::IAnalyticsProvider* _analyticsProvider;
  networking::CallFactory* _callFactory;
};

}  // namespace zentaro::core::ingame
