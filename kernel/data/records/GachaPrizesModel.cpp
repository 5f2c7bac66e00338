/*
 * Turns prizes into JSON and back, and translates a prize's type between its text and GachaType.
 * Reading is lenient: a field that is absent or null keeps the value it had, so a fresh prize
 * keeps its defaults. Writing puts out all eight fields. The prize stores the type as text, so an
 * unknown type survives reading and writing even though Type() answers NONE for it.
 */
#include "kernel/data/records/GachaPrizesModel.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/json/JsonLimits.h"

namespace zentaro::core {
namespace {

// Names must be upper case, because Type() raises the text's case before comparing. The setter
// writes these spellings.
constexpr std::array<std::pair<GachaType, const char*>, 6> kNames{{{GachaType::NONE, "NONE"},
                                                                   {GachaType::RESOURCES, "RESOURCES"},
                                                                   {GachaType::ITEMS, "ITEMS"},
                                                                   {GachaType::CHARACTERS, "CHARACTERS"},
                                                                   {GachaType::SKINS, "SKINS"},
                                                                   {GachaType::TOKENENTITY, "TOKENENTITY"}}};

template <typename T>
void ReadIfPresent(const nlohmann::ordered_json& j, const char* key, T& field) {
  // find() on JSON that is not an object answers end(), so such input leaves the field alone too.
  if (const auto it = j.find(key); it != j.end() && !it->is_null()) engine::json_limits::GetTo(*it, field);
}

}  // namespace

// Works on a copy, so the stored text keeps its case: "items" becomes "ITEMS" and answers
// GachaType::ITEMS.
GachaType GachaPrizesModel::Type() const {
  std::string upper = type;
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  for (const auto& [value, name] : kNames) {
    if (upper == name) return value;
  }
  return GachaType::NONE;
}

// A value that is not in kNames leaves the type text unchanged.
void GachaPrizesModel::Type(GachaType value) {
  for (const auto& [v, name] : kNames) {
    if (v == value) type = name;
  }
}

void from_json(const nlohmann::ordered_json& j, GachaPrizesModel& prize) {
  ReadIfPresent(j, "type", prize.type);
  ReadIfPresent(j, "json", prize.json);
  ReadIfPresent(j, "value", prize.value);
  ReadIfPresent(j, "highlight", prize.highlight);
  ReadIfPresent(j, "items_created", prize.items_created);
  ReadIfPresent(j, "characters_created", prize.characters_created);
  ReadIfPresent(j, "extraValue", prize.extraValue);
  ReadIfPresent(j, "extraGems", prize.extraGems);
}

void to_json(nlohmann::ordered_json& j, const GachaPrizesModel& prize) {
  j = {{"type", prize.type},
       {"json", prize.json},
       {"value", prize.value},
       {"highlight", prize.highlight},
       {"items_created", prize.items_created},
       {"characters_created", prize.characters_created},
       {"extraValue", prize.extraValue},
       {"extraGems", prize.extraGems}};
}

void from_json(const nlohmann::ordered_json& j, QuestClaimCallData& data) { ReadIfPresent(j, "gacha", data.gacha); }

}  // namespace zentaro::core
