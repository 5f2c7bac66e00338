#pragma once
// The player's account record as the server knows it, filled in place from the "player"
// object of the login and registration replies; the game never writes it back as a whole.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "kernel/collections/OrderedDictionary.h"
#include "kernel/json/Json.h"
#include "kernel/json/JsonInstances.h"
#include "kernel/mvc/Views.h"
#include "platform/observable/Observable.h"

namespace zentaro::core::networking {

struct SocialNetworkData {
  std::string id;
  std::string social_network;
  std::string real_name;
  std::string email;
  std::string extra;

  template <class M>
  static void Describe(M& m) {
    m.Field("id", &SocialNetworkData::id);
    m.Field("social_network", &SocialNetworkData::social_network);
    m.Field("real_name", &SocialNetworkData::real_name);
    m.Field("email", &SocialNetworkData::email);
    m.Field("extra", &SocialNetworkData::extra);
  }
};

class UserModel : public IModel {
 public:
  using Resources = OrderedDictionary<std::string, engine::Observable<int32_t>>;

  int32_t funnel = -1;
  std::string id_user;
  std::string clanId;
  std::string clanName;
  std::map<std::string, std::string> clanVisuals;
  int64_t clanLeaveDate = 0;
  int64_t clanExpelDate = 0;
  engine::Observable<std::string> nick;
  std::string device;
  std::string data;
  std::string last_attack_recieved;
  std::string shield_until;
  engine::Observable<int32_t> elo{0};
  OrderedDictionary<std::string, SocialNetworkData> social_network_data;
  bool isfirstSessionOfDay = false;
  bool isTutorialRunning = false;
  std::optional<std::string> currentTutorialId;
  int64_t first_session = 0;
  std::string arena_rank = "notRanked";
  // Unix seconds of the server's copy of the save; 0 when there is none.
  int64_t data_save_time = 0;

  const Resources& resources() const { return resources_; }
  Resources& resources() { return resources_; }
  // Merges: a held id keeps its observable, so its subscribers hear the new amount; a new id
  // is added; ids the new dictionary lacks stay as they were.
  void resources(const OrderedDictionary<std::string, int32_t>& amounts);

  const std::string& Id() const override { return id_user; }
  // The record's id is the server's; setting it does nothing.
  void Id(std::string) override {}
  const std::string& LastAttackRecieved() const { return last_attack_recieved; }
  const std::string& ShieldUntil() const { return shield_until; }
  bool IsUserModelLinked() const { return !social_network_data.Empty(); }

  template <class M>
  static void Describe(M& m) {
    using Wire = int32_t;
    m.Field("funnel", &UserModel::funnel);
    m.Field("id_user", &UserModel::id_user);
    m.Field("clanId", &UserModel::clanId);
    m.Field("clanName", &UserModel::clanName);
    m.Field("clanVisuals", &UserModel::clanVisuals);
    m.template Property<Wire>(
        "clanLeaveDate", [](const UserModel& u) { return Clamp32(u.clanLeaveDate); },
        [](UserModel& u, Wire v) { u.clanLeaveDate = v; });
    m.template Property<Wire>(
        "clanExpelDate", [](const UserModel& u) { return Clamp32(u.clanExpelDate); },
        [](UserModel& u, Wire v) { u.clanExpelDate = v; });
    m.Field("nick", &UserModel::nick);
    m.Field("device", &UserModel::device);
    m.Field("data", &UserModel::data);
    m.Field("last_attack_recieved", &UserModel::last_attack_recieved);
    m.Field("shield_until", &UserModel::shield_until);
    m.template Property<OrderedDictionary<std::string, int32_t>>(
        "resources", [](const UserModel& u) { return u.ResourceAmounts(); },
        [](UserModel& u, OrderedDictionary<std::string, int32_t> v) { u.resources(v); });
    m.Field("elo", &UserModel::elo);
    m.Field("social_network_data", &UserModel::social_network_data);
    m.Field("isfirstSessionOfDay", &UserModel::isfirstSessionOfDay);
    m.Field("isTutorialRunning", &UserModel::isTutorialRunning);
    m.Field("currentTutorialId", &UserModel::currentTutorialId);
    m.template Property<Wire>(
        "first_session", [](const UserModel& u) { return Clamp32(u.first_session); },
        [](UserModel& u, Wire v) { u.first_session = v; });
    m.Field("arena_rank", &UserModel::arena_rank);
    m.template Property<Wire>(
        "data_save_time", [](const UserModel& u) { return Clamp32(u.data_save_time); },
        [](UserModel& u, Wire v) { u.data_save_time = v; });
  }

 private:
  static int32_t Clamp32(int64_t seconds);
  OrderedDictionary<std::string, int32_t> ResourceAmounts() const;

  Resources resources_;
};

}  // namespace zentaro::core::networking

// Read and written by one copy, in UserModelJson.cpp.
VEXMOOR_JSON_EXTERN(zentaro::core::networking::SocialNetworkData);
VEXMOOR_JSON_EXTERN(zentaro::core::networking::UserModel);
