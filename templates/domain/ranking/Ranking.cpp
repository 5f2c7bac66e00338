/*
 * Tracks how old each ranking is, asks the server for new ones and takes them over from a reply's
 * JSON text. Reading a reply replaces the rankings it names and stamps them with one shared time,
 * and the expiry check later measures their age from that stamp. RefreshRanking itself only sends
 * the call and reports the outcome; the held rankings change when the text reaches
 * ReadRankingData.
 */
#include "templates/domain/ranking/Ranking.h"

#include "kernel/json/JsonSystem.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "server/calls/CallFactory.h"
#include "server/calls/catalogue/TemplateCalls.h"

namespace zentaro::ranking {

RankingControllerCore::RankingControllerCore(core::json::IJsonSystem* jsonSystem, RankingSettings settings,
                                             core::networking::CallFactory* callFactory, RealTime realTime)
    : jsonSystem_(jsonSystem), settings_(settings), callFactory_(callFactory), realTime_(std::move(realTime)) {
  if (!realTime_) {
    // Only differences between two readings matter, so the count may start at construction; being
    // steady, this clock ignores changes to the device's date.
    const auto start = std::chrono::steady_clock::now();
    realTime_ = [start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  }
}

bool RankingControllerCore::IsRankingExpired(const std::string& id) const {
  const double* refreshed = refreshTimes_.Find(id);
  if (!refreshed) return true;
  // With the default 1800 seconds, a ranking stamped at 100 is still fresh at 1899 and expired at
  // 1900.
  return realTime_() - *refreshed >= settings_.expirationDuration;
}

void RankingControllerCore::Stamp(const std::vector<std::string>& ids) {
  const double now = realTime_();
  for (const std::string& id : ids) refreshTimes_.Set(id, now);
}

void RankingControllerCore::RefreshRanking(const std::string&, OnRefreshRanking onSuccess, OnRefreshRanking onError) {
  auto call = callFactory_ ? callFactory_->Create<core::networking::CallRefreshRanking>() : nullptr;
  if (!call) {
    if (onError) onError();
    return;
  }
  call->Call(guard_.Wrap([onSuccess](core::networking::CallBase&) {
               if (onSuccess) onSuccess();
             }),
             guard_.Wrap([onError](core::networking::CallBase&) {
               if (onError) onError();
             }));
}

// A text that doesn't fit leaves the held rankings and their stamps as they were.
template <class T>
bool RankingController<T>::ReadRankingData(const std::string& text) {
  if (!jsonSystem_) return false;
  core::json::JsonResult result;
  auto data = jsonSystem_->DeserializeObject<RankingData<T>>(text, &result);
  if (!data) {
    engine::Log::Error("#Ranking# The reply's rankingData doesn't fit: " + result.error);
    return false;
  }
  rankings(data->rankings);
  return true;
}

// The member's body lives in this source file, so a controller for another model type needs its
// own instantiation here.
template class RankingController<RankingModel>;

namespace {
RankingControllerCore::RealTime EngineRealTime(engine::Engine* engine) {
  if (!engine) return nullptr;  // the controller's own steady clock then
  // The function keeps the raw pointer, so the engine must outlive the controller.
  return [engine] { return engine->GetTime().RealTimeSinceStart(); };
}
}  // namespace

GameRankingController::GameRankingController(engine::Injector& injector)
    : RankingController(injector.TryResolve<core::json::IJsonSystem>(),
                        injector.TryResolve<RankingSettings>() ? *injector.TryResolve<RankingSettings>() : RankingSettings{},
                        injector.TryResolve<core::networking::CallFactory>(),
                        EngineRealTime(injector.TryResolve<engine::Engine>())) {}

}  // namespace zentaro::ranking
