#pragma once
// One prize drawn by the server, as a reply's "prizes" list or an inbox message's loot
// carries it.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "kernel/bus/MessageBus.h"
#include "kernel/json/Json.h"
#include "kernel/json/JsonInstances.h"

namespace zentaro::core {

enum class GachaType : int { NONE = 0, RESOURCES = 1, ITEMS = 2, CHARACTERS = 3, SKINS = 4, TOKENENTITY = 5 };

struct GachaPrizesModel {
  std::string type;
  std::string json;  // the resource id or the token entity id
  int32_t value = 0;
  bool highlight = false;
  std::vector<std::string> items_created;
  std::vector<std::string> characters_created;
  int32_t extraValue = 0;
  int32_t extraGems = 0;

  // "type" read as a GachaType whatever its letter case; NONE when empty or unknown.
  GachaType Type() const;
  void Type(GachaType value);

  template <class M>
  static void Describe(M& m) {
    using T = GachaPrizesModel;
    m.Field("type", &T::type);
    m.Field("json", &T::json);
    m.Field("value", &T::value);
    m.Field("highlight", &T::highlight);
    m.Field("items_created", &T::items_created).Fixed();
    m.Field("characters_created", &T::characters_created).Fixed();
    m.Field("extraValue", &T::extraValue);
    m.Field("extraGems", &T::extraGems);
  }
};

void from_json(const nlohmann::ordered_json& j, GachaPrizesModel& prize);
void to_json(nlohmann::ordered_json& j, const GachaPrizesModel& prize);

// The prizes of a quest claim.
struct QuestClaimCallData {
  std::vector<GachaPrizesModel> gacha;
};

void from_json(const nlohmann::ordered_json& j, QuestClaimCallData& data);

// Posted by the spin and chest calls on success.
struct EventGachaCallSuccessful : IMessageBusEvent {
  explicit EventGachaCallSuccessful(std::vector<GachaPrizesModel> prizes) : prizes(std::move(prizes)) {}
  std::vector<GachaPrizesModel> prizes;
};

}  // namespace zentaro::core

// Read and written by one copy, in GachaPrizesModelJson.cpp.
VEXMOOR_JSON_EXTERN(zentaro::core::GachaPrizesModel);
