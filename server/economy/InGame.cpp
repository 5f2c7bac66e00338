/*
 * Sends an offer to the server as one call and reports its end to the callback stored by the
 * Purchase overload that was used. The offer, the context and the callbacks live in members until
 * the reply, and LastPurchaseResult_ doubles as the busy flag that Start checks.
 */
#include "server/economy/InGame.h"

#include "kernel/analytics/AnalyticsEvents.h"
#include "kernel/analytics/IAnalyticsProvider.h"
#include "platform/log/Log.h"
#include "server/calls/CallFactory.h"
#include "server/calls/catalogue/TemplateCalls.h"

namespace zentaro::core::ingame {

InGameSystem::InGameSystem(engine::Injector& injector)
    : InGameSystem(injector.TryResolve<analytics::IAnalyticsProvider>(), injector.TryResolve<networking::CallFactory>()) {}

// Claims the system for one purchase. A refused start returns before any member changes, so the
// running purchase keeps its offer, context and callback.
bool InGameSystem::Start(const data::InGameStaticModel& inGame, const std::string& context) {
  if (LastPurchaseResult_ == static_cast<int32_t>(PURCHASE_RESULT::IN_PROCESS)) {
    engine::Log::Warning("#InGame# A purchase is running; " + inGame.id + " is dropped");
    return false;
  }
  InGame_ = inGame;
  LastPurchaseResult_ = static_cast<int32_t>(PURCHASE_RESULT::IN_PROCESS);
  _context = context;
  return true;
}

void InGameSystem::Purchase(const data::InGameStaticModel& inGame, const std::string& context, OnPurchase onPurchase) {
  if (!Start(inGame, context)) return;
  _purchaseFinishedAction = std::move(onPurchase);
  // The other overload's callback is cleared, or one left from an earlier purchase would run again
  // for this one.
  _onPurchaseEnds = nullptr;
  RequestInGame();
}

void InGameSystem::Purchase(const data::InGameStaticModel& inGame, const std::string& context,
                            OnInGamePurchaseEnds onPurchaseEnds) {
  if (!Start(inGame, context)) return;
  _onPurchaseEnds = std::move(onPurchaseEnds);
  _purchaseFinishedAction = nullptr;
  RequestInGame();
}

// Bypasses Start, so a callback left by the last Purchase also receives the result of this
// request.
void InGameSystem::CommonPurchase(const data::InGameStaticModel& inGame, const std::string& context) {
  InGame_ = inGame;
  LastPurchaseResult_ = static_cast<int32_t>(PURCHASE_RESULT::IN_PROCESS);
  _context = context;
  RequestInGame();
}

void InGameSystem::RequestInGame() {
  std::shared_ptr<networking::CallInGame> call = _callFactory ? _callFactory->Create<networking::CallInGame>() : nullptr;
  if (!call) {
    // No request can go out: reported as the failure it is, or the system would stay busy.
    LastPurchaseResult_ = static_cast<int32_t>(PURCHASE_RESULT::ERROR);
    // The result is stored before the callbacks run, here and in both reply handlers, so a
    // callback that asks LastPurchaseResult sees the final value.
    if (_purchaseFinishedAction) _purchaseFinishedAction(PURCHASE_RESULT::ERROR);
    if (_onPurchaseEnds) _onPurchaseEnds(nullptr);
    return;
  }
  call->InGame(InGame_->id);
  call->Call(
      [this](networking::CallBase& done) {
        LastPurchaseResult_ = static_cast<int32_t>(PURCHASE_RESULT::SUCCESS);
        const data::InGameStaticModel& offer = *InGame_;
        if (_analyticsProvider) {
          using analytics::ResourceEvent;
          _analyticsProvider->SendEvent(analytics::DesignEvent(offer.id, {}, {_context, "InGame"}));
          // The exchange is recorded as two events: an offer of 10 of one resource for 500 of
          // another sends a Substraction of 10 and an Addition of 500.
          _analyticsProvider->SendEvent(ResourceEvent(ResourceEvent::EType::Substraction, _context, offer.id,
                                                      static_cast<float>(offer.amount), offer.resource));
          _analyticsProvider->SendEvent(ResourceEvent(ResourceEvent::EType::Addition, _context, offer.id,
                                                      static_cast<float>(offer.amount_result), offer.result_resource));
        }
        engine::Log::Info("#InGame# Bought " + offer.id + ": " + std::to_string(offer.amount) + " " + offer.resource +
                          " for " + std::to_string(offer.amount_result) + " " + offer.result_resource);
        if (_purchaseFinishedAction) _purchaseFinishedAction(PURCHASE_RESULT::SUCCESS);
        if (_onPurchaseEnds) _onPurchaseEnds(dynamic_cast<networking::CallInGame*>(&done));
      },
      [this](networking::CallBase& failed) {
        // Leaving IN_PROCESS is what lets Start accept the next purchase after a failure. No
        // analytics event is sent on this path.
        LastPurchaseResult_ = static_cast<int32_t>(PURCHASE_RESULT::ERROR);
        engine::Log::Warning("#InGame# The purchase of " + InGame_->id + " failed with code " +
                             std::to_string(failed.errorCode));
        if (_purchaseFinishedAction) _purchaseFinishedAction(PURCHASE_RESULT::ERROR);
        if (_onPurchaseEnds) _onPurchaseEnds(dynamic_cast<networking::CallInGame*>(&failed));
      });
}

}  // namespace zentaro::core::ingame
