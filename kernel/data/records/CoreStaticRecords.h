/*
 * Describes the static game data: definitions of shop packs, spins, bundles, buildings,
 * characters, items, quests and the like. Each struct supplies defaults, and its Describe template
 * ties members to JSON names for reading and writing. Most records are data alone; shop packs,
 * bundles, characters and items add small accessors that put the stored form into a handier one.
 * Tables are often split into one list per column, and the structs do not check that such lists
 * have equal lengths, so readers have to guard their indexes.
 */
#pragma once
// Records of the core sections of the static game data, under their JSON keys.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "kernel/json/Json.h"
#include "kernel/json/JsonInstances.h"

namespace zentaro::core::data {

using json::DateTime;

// An in-game exchange of one resource for another.
struct InGameStaticModel {
  std::string id, code, resource;
  // Both amounts are whole 32-bit numbers stored side by side. The rate is implied by the pair and
  // not stored, so a change to one amount changes the rate.
  int32_t amount = 0;
  std::string result_resource;
  int32_t amount_result = 0;
  std::string gacha, event_name;

  // A member added to a record needs a line in Describe as well. Without one it is neither read
  // nor written and keeps its default, with no error to point it out.
  template <class M>
  static void Describe(M& m) {
    using T = InGameStaticModel;
    m.Field("id", &T::id);
    m.Field("code", &T::code);
    m.Field("resource", &T::resource);
    m.Field("amount", &T::amount);
    m.Field("result_resource", &T::result_resource);
    m.Field("amount_result", &T::amount_result);
    m.Field("gacha", &T::gacha);
    m.Field("event_name", &T::event_name);
  }
};

// A pack of the shop: up to three resource slots; "none" marks an unused one.
struct InAppStaticModel {
  // Lets a derived record be deleted through a pointer to this type. Declaring the destructor also
  // suppresses the implicit move operations, so std::move on such a record copies it. Describe is
  // static and not virtual: a derived record with more members needs its own.
  virtual ~InAppStaticModel() = default;
  std::string id;
  // The default has to be "none" and not an empty string, because GetResourcesCount compares with
  // "none" and would count an empty name as a slot in use.
  std::string resource1 = "none", resource2 = "none", resource3 = "none";
  int32_t amount1 = 0, amount2 = 0, amount3 = 0;

  // The number of slots up to the last one in use.
  int32_t GetResourcesCount() const {
    // Tested from the last slot backwards, so gaps are included: with "gems", "none" and "money"
    // the result is 3. A loop up to this count must still skip slots named "none".
    if (resource3 != "none") return 3;
    if (resource2 != "none") return 2;
    if (resource1 != "none") return 1;
    return 0;
  }
  // Null outside slots 0 to 2.
  const std::string* GetResourceType(int32_t index) const {
    // The index counts from 0 while the members count from 1, so index 0 is resource1. The pointer
    // leads into this record and is valid only as long as the record lives.
    switch (index) {
      case 0: return &resource1;
      case 1: return &resource2;
      case 2: return &resource3;
      default: return nullptr;
    }
  }
  int32_t GetResourceAmount(int32_t index) const {
    // Uses the same numbering as GetResourceType. An index outside the slots gives 0, just as a
    // slot with no amount does; a null from GetResourceType tells the two apart.
    switch (index) {
      case 0: return amount1;
      case 1: return amount2;
      case 2: return amount3;
      default: return 0;
    }
  }

  template <class M>
  static void Describe(M& m) {
    using T = InAppStaticModel;
    m.Field("id", &T::id);
    m.Field("resource1", &T::resource1);
    m.Field("amount1", &T::amount1);
    m.Field("resource2", &T::resource2);
    m.Field("amount2", &T::amount2);
    m.Field("resource3", &T::resource3);
    m.Field("amount3", &T::amount3);
  }
};

// The single record under the id "config".
struct ConfigurationStaticModel {
  // As in InAppStaticModel, this allows deletion through a base pointer and turns moves into
  // copies, including copies of the lists below.
  virtual ~ConfigurationStaticModel() = default;
  bool evolution_reset = false;
  bool video_ads_enabled = false;
  int32_t max_daily_video_ads = 0;
  std::vector<std::string> video_ad_providers_order;
  // A version held as a number compares as a decimal fraction: 1.10 equals 1.1 and is lower than
  // 1.9. A float is also exact to only about seven digits, so prefer less-than or greater-than
  // tests to equality.
  float required_version = 0.0f;
  int32_t max_history_messages = 0;
  std::string clan_creation_resource;
  int32_t clan_creation_resource_amount = 0, clan_creation_min_level = 0, clan_join_min_hours = 0,
          clan_expel_min_hours = 0, clan_max_members = 0;
  // Both lists hold texts. A reader that needs a gift's value as a number has to convert it and
  // deal with text that is not one.
  std::vector<std::string> gift_resources, gift_values;

  template <class M>
  static void Describe(M& m) {
    using T = ConfigurationStaticModel;
    m.Field("evolution_reset", &T::evolution_reset);
    m.Field("video_ads_enabled", &T::video_ads_enabled);
    m.Field("max_daily_video_ads", &T::max_daily_video_ads);
    m.Field("video_ad_providers_order", &T::video_ad_providers_order);
    m.Field("required_version", &T::required_version);
    m.Field("max_history_messages", &T::max_history_messages);
    m.Field("clan_creation_resource", &T::clan_creation_resource);
    m.Field("clan_creation_resource_amount", &T::clan_creation_resource_amount);
    m.Field("clan_creation_min_level", &T::clan_creation_min_level);
    m.Field("clan_join_min_hours", &T::clan_join_min_hours);
    m.Field("clan_expel_min_hours", &T::clan_expel_min_hours);
    m.Field("clan_max_members", &T::clan_max_members);
    m.Field("gift_resources", &T::gift_resources);
    m.Field("gift_values", &T::gift_values);
  }
};

// A spin definition; launched only while active, inside [start_date, end_date).
struct GachaSpinStaticModel {
  virtual ~GachaSpinStaticModel() = default;
  std::string id;
  // Inactive by default, so a definition that leaves the member out stays off until the data
  // switches it on.
  bool active = false, show_timer = false;
  std::string store_location;
  bool store_highlighted = false;
  // When neither date is given, both hold the same default value, and a range that includes its
  // start but not its end is then empty. Activating a spin therefore also takes real dates.
  DateTime start_date{}, end_date{};
  int32_t free_every_minutes = 0;
  std::string gacha, resource;
  int32_t amount = 0;

  template <class M>
  static void Describe(M& m) {
    using T = GachaSpinStaticModel;
    m.Field("id", &T::id);
    m.Field("active", &T::active);
    m.Field("show_timer", &T::show_timer);
    m.Field("store_location", &T::store_location);
    m.Field("store_highlighted", &T::store_highlighted);
    m.Field("start_date", &T::start_date);
    m.Field("end_date", &T::end_date);
    m.Field("free_every_minutes", &T::free_every_minutes);
    m.Field("gacha", &T::gacha);
    m.Field("resource", &T::resource);
    m.Field("amount", &T::amount);
  }
};

// A downloadable asset bundle.
struct BundleModel {
  // hash and crc stay in their text form, so writing the record gives back what was read. HASH and
  // CRC parse the text anew on each call; keep the result if it is needed repeatedly.
  std::string name, url, hash, crc, gameVersion;
  int32_t size = 0, priority = 0;

  // Has to be spelled out, because the constructor below removes the implicit one and an empty
  // bundle is needed before its members can be filled in.
  BundleModel() = default;
  // Takes four texts in a row, so two swapped arguments still compile; the order is name, url,
  // hash, crc. gameVersion stays empty, and size and priority stay 0.
  BundleModel(std::string name_, std::string url_, std::string hash_, std::string crc_)
      : name(std::move(name_)), url(std::move(url_)), hash(std::move(hash_)), crc(std::move(crc_)) {}

  // Adds the slash itself, so url is expected without one at its end: "base/dir" and "pack" give
  // "base/dir/pack", while "base/dir/" would give a double slash.
  std::string URL() const { return url + "/" + name; }
  // The 128-bit hash from its 32 hexadecimal digits; all zeros when the text is not one.
  std::array<uint8_t, 16> HASH() const;
  // The checksum as an unsigned 32-bit decimal; 0 when the text is not one.
  uint32_t CRC() const;

  template <class M>
  static void Describe(M& m) {
    using T = BundleModel;
    m.Field("name", &T::name);
    m.Field("url", &T::url);
    m.Field("hash", &T::hash);
    m.Field("crc", &T::crc);
    m.Field("gameVersion", &T::gameVersion);
    m.Field("size", &T::size);
    m.Field("priority", &T::priority);
  }
};

// A resource (currency) of the shared rules: "money", "gems", "builders"...
struct ResourceStaticModel {
  std::string id, resource;
  bool is_worker = false;
  int32_t initial = 0;
  bool premium = false, is_primary = false, interpolate_conversion = false;
  // The conversion table is stored as read, without sorting or a length check, and no conversion
  // is done here. Its numbers are doubles while amounts in these records are integers, so the code
  // that converts also has to settle the rounding.
  std::vector<double> premium_conversion_range, premium_conversion_value;
  std::string icon;
  int32_t min_warehouse_capacity = 0;
  template <class M>
  static void Describe(M& m) {
    using T = ResourceStaticModel;
    m.Field("id", &T::id);
    m.Field("resource", &T::resource);
    m.Field("is_worker", &T::is_worker);
    m.Field("initial", &T::initial);
    m.Field("premium", &T::premium);
    m.Field("is_primary", &T::is_primary);
    m.Field("interpolate_conversion", &T::interpolate_conversion);
    m.Field("premium_conversion_range", &T::premium_conversion_range);
    m.Field("premium_conversion_value", &T::premium_conversion_value);
    m.Field("icon", &T::icon);
    m.Field("min_warehouse_capacity", &T::min_warehouse_capacity);
  }
};

struct BuildingStaticModel {
  std::string id, name;
  int32_t width = 0, height = 0;
  std::string category;
  // The worker resource a construction takes ("builder"), "none" when it takes none.
  std::string worker_required = "none";
  // Per-level lists, entry i for level i; "none" names no resource.
  std::vector<std::string> build_resource_1;
  // Costs go with resources by index: the first price for level 2 is build_cost_1[2] of
  // build_resource_1[2], and the second is build_cost_2[2] of build_resource_2[2]. Since the level
  // is the index, entry 0 has to be present even if level 0 is not built.
  std::vector<int32_t> build_cost_1;
  std::vector<std::string> build_resource_2;
  std::vector<int32_t> build_cost_2;
  std::vector<int32_t> build_duration, experience_reward, main_building_requeriment, max_per_main_building_level;
  std::vector<std::string> resource_produced;
  std::vector<int32_t> resource_production, resource_storage, boost_cost;
  // Duration and factor are single values shared by all levels, whereas boost_cost is a list.
  int32_t boost_duration = 0;
  double boost_factor = 0.0;
  // Production keeps running into a full store (true) or stops when the stores are full.
  bool produce_when_full = false;

  template <class M>
  static void Describe(M& m) {
    using T = BuildingStaticModel;
    m.Field("id", &T::id);
    m.Field("name", &T::name);
    m.Field("width", &T::width);
    m.Field("height", &T::height);
    m.Field("category", &T::category);
    m.Field("worker_required", &T::worker_required);
    m.Field("build_resource_1", &T::build_resource_1);
    m.Field("build_cost_1", &T::build_cost_1);
    m.Field("build_resource_2", &T::build_resource_2);
    m.Field("build_cost_2", &T::build_cost_2);
    m.Field("build_duration", &T::build_duration);
    m.Field("experience_reward", &T::experience_reward);
    // This spelling is the key the data uses. Changing it here alone would leave the list empty
    // after reading.
    m.Field("main_building_requeriment", &T::main_building_requeriment);
    m.Field("max_per_main_building_level", &T::max_per_main_building_level);
    m.Field("resource_produced", &T::resource_produced);
    m.Field("resource_production", &T::resource_production);
    m.Field("resource_storage", &T::resource_storage);
    m.Field("boost_cost", &T::boost_cost);
    m.Field("boost_duration", &T::boost_duration);
    m.Field("boost_factor", &T::boost_factor);
    m.Field("produce_when_full", &T::produce_when_full);
  }
};

struct CharacterStaticModel {
  std::string id, name, view;
  int32_t rarity = 0, max_level = 0;
  std::vector<std::string> evolution_items;
  std::vector<int32_t> evolution_quantity;
  std::vector<std::string> evolution_resources;
  std::vector<int32_t> evolution_amounts;
  std::string evolution_target;
  std::vector<int32_t> experience_required;
  std::string exp_curve;
  std::vector<int32_t> hp;
  std::string hp_curve;

  // Ten empty entries when the record names none.
  std::vector<std::string> EvolutionResources() const {
    // The parentheses make ten empty strings. The blanks are in the returned copy only, so
    // evolution_resources stays empty and is written that way. A list that is not empty keeps its
    // own length: with three entries, index 3 is already out of range. Note that the blanks are
    // empty texts and not "none".
    return evolution_resources.empty() ? std::vector<std::string>(10) : evolution_resources;
  }

  template <class M>
  static void Describe(M& m) {
    using T = CharacterStaticModel;
    m.Field("id", &T::id);
    m.Field("name", &T::name);
    m.Field("view", &T::view);
    m.Field("rarity", &T::rarity);
    m.Field("max_level", &T::max_level);
    m.Field("evolution_items", &T::evolution_items);
    m.Field("evolution_quantity", &T::evolution_quantity);
    m.Field("evolution_resources", &T::evolution_resources);
    m.Field("evolution_amounts", &T::evolution_amounts);
    m.Field("evolution_target", &T::evolution_target);
    m.Field("experience_required", &T::experience_required);
    m.Field("exp_curve", &T::exp_curve);
    m.Field("hp", &T::hp);
    m.Field("hp_curve", &T::hp_curve);
  }
};

struct LevelingStaticModel {
  std::string id;
  std::vector<float> curve;
  template <class M>
  static void Describe(M& m) {
    m.Field("id", &LevelingStaticModel::id);
    m.Field("curve", &LevelingStaticModel::curve);
  }
};

struct ItemStaticModel {
  std::string id, type;
  bool is_stackable = false;
  int32_t stack_size = 0;
  std::vector<std::string> categories;
  std::string definition_key;
  // The two stats lists have the same names and types as those in ItemDynamicModel, which holds
  // its own copy for an item the player owns. Changing the type in one record and not in the other
  // would make them hard to compare.
  std::vector<std::string> stats_modified, stats_modified_values, crafting_materials;
  std::vector<int32_t> crafting_amount;
  std::vector<std::string> crafting_stats;
  std::vector<int32_t> crafting_stats_amount;
  std::string crafting_currency;
  int32_t crafting_cost = 0;
  std::vector<std::string> find_in_levels;
  std::vector<int32_t> sell_price;

  // Takes the first entry of the list and ignores the rest: {30, 50} gives 30. The test for an
  // empty list is needed because front() on an empty vector is undefined behaviour.
  int32_t SellPrice() const { return sell_price.empty() ? 0 : sell_price.front(); }

  template <class M>
  static void Describe(M& m) {
    using T = ItemStaticModel;
    m.Field("id", &T::id);
    m.Field("type", &T::type);
    m.Field("is_stackable", &T::is_stackable);
    m.Field("stack_size", &T::stack_size);
    m.Field("categories", &T::categories);
    m.Field("definition_key", &T::definition_key);
    m.Field("stats_modified", &T::stats_modified);
    m.Field("stats_modified_values", &T::stats_modified_values);
    m.Field("crafting_materials", &T::crafting_materials);
    m.Field("crafting_amount", &T::crafting_amount);
    m.Field("crafting_stats", &T::crafting_stats);
    m.Field("crafting_stats_amount", &T::crafting_stats_amount);
    m.Field("crafting_currency", &T::crafting_currency);
    m.Field("crafting_cost", &T::crafting_cost);
    m.Field("find_in_levels", &T::find_in_levels);
    m.Field("sell_price", &T::sell_price);
  }
};

struct InventoryStaticModel {
  std::string id;
  bool affect_owner = false;
  // A list, not a single number. InventoryDynamicModel does not consult it: SetSlot accepts
  // whatever position it is given, so a limit has to be applied by the code that calls it.
  std::vector<int32_t> size;
  std::string upgrade_resource;
  std::vector<int32_t> upgrade_cost;
  std::vector<std::string> slot_groups;

  template <class M>
  static void Describe(M& m) {
    using T = InventoryStaticModel;
    m.Field("id", &T::id);
    m.Field("affect_owner", &T::affect_owner);
    m.Field("size", &T::size);
    m.Field("upgrade_resource", &T::upgrade_resource);
    m.Field("upgrade_cost", &T::upgrade_cost);
    m.Field("slot_groups", &T::slot_groups);
  }
};

struct ChestStaticModel {
  std::string id, gacha;
  // A length of time, whereas ChestDynamicModel stores the start and finish as points in time.
  // Changing this value does not alter the finish time already stored for a chest.
  int32_t time_to_open = 0;
  std::string icon, name;
  template <class M>
  static void Describe(M& m) {
    using T = ChestStaticModel;
    m.Field("id", &T::id);
    m.Field("gacha", &T::gacha);
    m.Field("time_to_open", &T::time_to_open);
    m.Field("icon", &T::icon);
    m.Field("name", &T::name);
  }
};

struct ArenaStaticModel {
  std::string id;
  // The record does not settle whether max_elo itself belongs to the arena. Code choosing an arena
  // has to treat the bounds in one consistent way, or a rating on the border could match two
  // arenas or none.
  int32_t min_elo = 0, max_elo = 0;
  std::string gacha_on_win;
  template <class M>
  static void Describe(M& m) {
    using T = ArenaStaticModel;
    m.Field("id", &T::id);
    m.Field("min_elo", &T::min_elo);
    m.Field("max_elo", &T::max_elo);
    m.Field("gacha_on_win", &T::gacha_on_win);
  }
};

struct QuestGroupStaticModel {
  std::string id;
  // Plain 64-bit numbers, as in QuestGroupDynamicModel, and not DateTime as in
  // GachaSpinStaticModel, although the JSON names are the same there. Comparing the two kinds
  // needs a conversion.
  int64_t start_date = 0, end_date = 0;
  bool active_on_register = false;
  // A number, not a list. The group's quests are named in quests, and nothing here keeps this
  // number within that list's size.
  int32_t active_quests = 0;
  std::string manager;
  std::vector<std::string> quests;
  std::string manager_parameter;
  template <class M>
  static void Describe(M& m) {
    using T = QuestGroupStaticModel;
    m.Field("id", &T::id);
    m.Field("start_date", &T::start_date);
    m.Field("end_date", &T::end_date);
    m.Field("active_on_register", &T::active_on_register);
    m.Field("active_quests", &T::active_quests);
    m.Field("manager", &T::manager);
    m.Field("quests", &T::quests);
    m.Field("manager_parameter", &T::manager_parameter);
  }
};

struct QuestStaticModel {
  std::string id;
  bool resolved_at_server = false;
  std::string description;
  // Rewards and goals are split into columns, so adding one means extending several lists at the
  // same index. An entry left out of a single list shifts the later ones against their neighbours.
  std::vector<std::string> reward_resource;
  std::vector<int32_t> reward_amount;
  std::vector<std::string> goal_check, goal_context, goal_parameter;
  std::vector<int32_t> goal_value;
  std::string reward_gacha, reward_chest;
  int32_t xp = 0;
  template <class M>
  static void Describe(M& m) {
    using T = QuestStaticModel;
    m.Field("id", &T::id);
    m.Field("resolved_at_server", &T::resolved_at_server);
    m.Field("description", &T::description);
    m.Field("reward_resource", &T::reward_resource);
    m.Field("reward_amount", &T::reward_amount);
    m.Field("goal_check", &T::goal_check);
    m.Field("goal_context", &T::goal_context);
    m.Field("goal_parameter", &T::goal_parameter);
    m.Field("goal_value", &T::goal_value);
    m.Field("reward_gacha", &T::reward_gacha);
    m.Field("reward_chest", &T::reward_chest);
    m.Field("xp", &T::xp);
  }
};

}  // namespace zentaro::core::data

// Read and written by one copy, in CoreStaticRecordsJson.cpp.
VEXMOOR_JSON_EXTERN(zentaro::core::data::InGameStaticModel);
// Each record in this list needs a matching line in the .cpp. When adding a record, add both: with
// only this one, code that reads or writes it compiles but does not link.
VEXMOOR_JSON_EXTERN(zentaro::core::data::InAppStaticModel);
VEXMOOR_JSON_EXTERN(zentaro::core::data::ConfigurationStaticModel);
VEXMOOR_JSON_EXTERN(zentaro::core::data::GachaSpinStaticModel);
VEXMOOR_JSON_EXTERN(zentaro::core::data::BundleModel);
VEXMOOR_JSON_EXTERN(zentaro::core::data::ResourceStaticModel);
VEXMOOR_JSON_EXTERN(zentaro::core::data::BuildingStaticModel);
VEXMOOR_JSON_EXTERN(zentaro::core::data::CharacterStaticModel);
VEXMOOR_JSON_EXTERN(zentaro::core::data::LevelingStaticModel);
VEXMOOR_JSON_EXTERN(zentaro::core::data::ItemStaticModel);
VEXMOOR_JSON_EXTERN(zentaro::core::data::InventoryStaticModel);
VEXMOOR_JSON_EXTERN(zentaro::core::data::ChestStaticModel);
VEXMOOR_JSON_EXTERN(zentaro::core::data::ArenaStaticModel);
VEXMOOR_JSON_EXTERN(zentaro::core::data::QuestGroupStaticModel);
VEXMOOR_JSON_EXTERN(zentaro::core::data::QuestStaticModel);
