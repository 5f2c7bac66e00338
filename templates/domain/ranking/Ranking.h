#pragma once
// The template's rankings: leaderboards that the server computes and sends, kept by ranking
// id with the time each was last replaced, and refreshed when older than a configured age.
// The seasons read them; nothing of the bureau refreshes one. Main thread only.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kernel/collections/OrderedDictionary.h"
#include "kernel/json/Json.h"
#include "platform/di/DiContainer.h"
#include "templates/services/CallGuard.h"

namespace zentaro::core::networking {
class CallFactory;
}
namespace zentaro::core::json {
class IJsonSystem;
}

namespace zentaro::ranking {

struct RankingItemModel {
  std::string id_user;
  std::string nick;
  int32_t ranking_score = 0;

  const std::string& Id() const { return id_user; }
  void Id(std::string id) { id_user = std::move(id); }

  template <class M>
  static void Describe(M& m) {
    m.Field("id_user", &RankingItemModel::id_user);
    m.Field("nick", &RankingItemModel::nick);
    m.Field("ranking_score", &RankingItemModel::ranking_score);
  }
};

class IRankingModel {
 public:
  virtual ~IRankingModel() = default;
  virtual int GetRankingCount() const = 0;
  // Null outside the list.
  virtual const RankingItemModel* GetRankingItem(int index) const = 0;
  virtual int32_t position() const = 0;
  virtual void position(int32_t value) = 0;
};

class RankingModel : public IRankingModel {
 public:
  int GetRankingCount() const override { return static_cast<int>(ranking.size()); }
  const RankingItemModel* GetRankingItem(int index) const override {
    return index >= 0 && index < GetRankingCount() ? &ranking[static_cast<size_t>(index)] : nullptr;
  }
  int32_t position() const override { return position_; }
  void position(int32_t value) override { position_ = value; }
  auto begin() const { return ranking.begin(); }
  auto end() const { return ranking.end(); }

  std::vector<RankingItemModel> ranking;
  int32_t position_ = 0;
  int32_t score = 0;

  template <class M>
  static void Describe(M& m) {
    m.Field("ranking", &RankingModel::ranking);
    m.Field("position", &RankingModel::position_);
    m.Field("score", &RankingModel::score);
  }
};

struct RankingSettings {
  float expirationDuration = 1800.0f;
};

class IRankingController {
 public:
  using OnRefreshRanking = std::function<void()>;
  virtual ~IRankingController() = default;
  virtual const IRankingModel* GetRanking(const std::string& id) const = 0;
  virtual bool IsRankingExpired(const std::string& id) const = 0;
  // The server's answer decides which rankings are replaced; the id is not sent.
  virtual void RefreshRanking(const std::string& id, OnRefreshRanking onSuccess, OnRefreshRanking onError) = 0;
};

// Reads a reply's "rankingData" text into a controller's rankings; false when it doesn't fit.
class IRankingDataReader {
 public:
  virtual ~IRankingDataReader() = default;
  virtual bool ReadRankingData(const std::string& text) = 0;
};

class RankingControllerCore : public IRankingController, public IRankingDataReader {
 public:
  // Seconds of real time since the program started.
  using RealTime = std::function<double()>;

  RankingControllerCore(core::json::IJsonSystem* jsonSystem, RankingSettings settings, core::networking::CallFactory* callFactory,
                        RealTime realTime);

  bool IsRankingExpired(const std::string& id) const override;
  void RefreshRanking(const std::string& id, OnRefreshRanking onSuccess, OnRefreshRanking onError) override;

 protected:
  // Stamps the ids the reply names; the rankings themselves are the typed controller's.
  void Stamp(const std::vector<std::string>& ids);

  core::json::IJsonSystem* jsonSystem_;
  RankingSettings settings_;
  core::networking::CallFactory* callFactory_;
  RealTime realTime_;
  core::OrderedDictionary<std::string, double> refreshTimes_;
  templates::CallGuard guard_;
};

// The reply's "rankingData" member: the rankings by id.
template <class T>
struct RankingData {
  core::OrderedDictionary<std::string, std::shared_ptr<T>> rankings;
  template <class M>
  static void Describe(M& m) {
    m.Field("rankings", &RankingData::rankings);
  }
};

template <class T>
class RankingController : public RankingControllerCore {
 public:
  using Rankings = core::OrderedDictionary<std::string, std::shared_ptr<T>>;
  using RankingControllerCore::RankingControllerCore;

  const IRankingModel* GetRanking(const std::string& id) const override {
    const auto* held = rankings_.Find(id);
    return held && *held ? held->get() : nullptr;
  }
  const Rankings& rankings() const { return rankings_; }
  // Replaces and stamps the rankings named; the others keep their models and times.
  void rankings(const Rankings& fresh) {
    std::vector<std::string> ids = fresh.Keys();
    for (const std::string& id : ids) rankings_.Remove(id);
    Stamp(ids);
    for (const auto& [id, model] : fresh) rankings_.Set(id, model);
  }
  bool ReadRankingData(const std::string& text) override;

 private:
  Rankings rankings_;
};

// The base game's controller.
class GameRankingController final : public RankingController<RankingModel> {
 public:
  using RankingController::RankingController;
  explicit GameRankingController(engine::Injector& injector);
};

}  // namespace zentaro::ranking
