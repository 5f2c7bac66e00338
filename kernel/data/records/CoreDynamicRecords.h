#pragma once
// Records of the player's server-side sections (the dynamic game model).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kernel/collections/OrderedDictionary.h"
#include "kernel/json/Json.h"

namespace zentaro::core::data {

using json::DateTime;

struct PlayerDynamicModel {
  std::vector<std::string> ownedCharactersId, ownedItemsId, ownedBuildingsId;
  template <class M>
  static void Describe(M& m) {
    using T = PlayerDynamicModel;
    m.Field("ownedCharactersId", &T::ownedCharactersId);
    m.Field("ownedItemsId", &T::ownedItemsId);
    m.Field("ownedBuildingsId", &T::ownedBuildingsId);
  }
};

// Level and experience are observable so views can follow them; the JSON members
// "level" and "xp" carry their plain values.
struct CharacterDynamicModel {
  std::string id, templateId;
  engine::ObservableInt rxLevel, rxXp;
  int32_t fragments = 0, current_health = 0;
  std::vector<std::string> equipped_items, inventories;
  template <class M>
  static void Describe(M& m) {
    using T = CharacterDynamicModel;
    m.Field("id", &T::id);
    m.Field("templateId", &T::templateId);
    m.Field("level", &T::rxLevel);
    m.Field("xp", &T::rxXp);
    m.Field("fragments", &T::fragments);
    m.Field("current_health", &T::current_health);
    m.Field("equipped_items", &T::equipped_items);
    m.Field("inventories", &T::inventories);
  }
};

struct ItemDynamicModel {
  std::string id, templateId;
  int32_t level = 0, quantity = 0;
  std::vector<std::string> stats_modified, stats_modified_values;
  std::string inventory;
  template <class M>
  static void Describe(M& m) {
    using T = ItemDynamicModel;
    m.Field("id", &T::id);
    m.Field("templateId", &T::templateId);
    m.Field("level", &T::level);
    m.Field("quantity", &T::quantity);
    m.Field("stats_modified", &T::stats_modified);
    m.Field("stats_modified_values", &T::stats_modified_values);
    m.Field("inventory", &T::inventory);
  }
};

// A building of the shared rules as the server keeps it.
struct BuildingDynamicModel {
  std::string id, templateId;
  int32_t level = 0, storedResources = 0;
  int64_t lastProductionTime = 0, startBuildTime = 0;
  int32_t bIsBuilding = 0, bIsBoosted = 0;
  int64_t boostStartTime = 0;
  template <class M>
  static void Describe(M& m) {
    using T = BuildingDynamicModel;
    m.Field("id", &T::id);
    m.Field("templateId", &T::templateId);
    m.Field("level", &T::level);
    m.Field("storedResources", &T::storedResources);
    m.Field("lastProductionTime", &T::lastProductionTime);
    m.Field("startBuildTime", &T::startBuildTime);
    m.Field("bIsBuilding", &T::bIsBuilding);
    m.Field("bIsBoosted", &T::bIsBoosted);
    m.Field("boostStartTime", &T::boostStartTime);
  }
};

struct Slot {
  int32_t position = -1;
  std::string itemId;
  template <class M>
  static void Describe(M& m) {
    m.Field("position", &Slot::position);
    m.Field("itemId", &Slot::itemId);
  }
};

// Slots are kept by position but travel as the list "slots".
class InventoryDynamicModel {
 public:
  std::string id, templateId;
  int32_t level = 0;

  // Stands for "no slot"; compare by identity.
  static const Slot& NullSlot();

  const Slot& GetSlotByPosition(int32_t position) const;
  void SetSlot(int32_t position, const std::string& itemId);
  void RemoveSlot(int32_t position);
  void RemoveSlot(const Slot& slot) { RemoveSlot(slot.position); }
  void SetOrRemoveSlot(int32_t position, const std::string& itemId);
  const Slot& GetSlotByItemId(const std::string& itemId) const;
  int32_t Count() const { return static_cast<int32_t>(slots_.Size()); }

  std::vector<Slot> Slots() const;
  void SetSlots(std::vector<Slot> slots);

  template <class M>
  static void Describe(M& m) {
    using T = InventoryDynamicModel;
    m.Field("id", &T::id);
    m.Field("templateId", &T::templateId);
    m.Field("level", &T::level);
    m.template Property<std::vector<Slot>>(
        "slots", [](const T& t) { return t.Slots(); }, [](T& t, std::vector<Slot> s) { t.SetSlots(std::move(s)); });
  }

 private:
  OrderedDictionary<int32_t, Slot> slots_;
};

struct ProgressDynamicModel {
  std::string id;
  int32_t currentLevel = 0;
  template <class M>
  static void Describe(M& m) {
    m.Field("id", &ProgressDynamicModel::id);
    m.Field("currentLevel", &ProgressDynamicModel::currentLevel);
  }
};

struct QuestDynamicModel {
  std::string id;
  template <class M>
  static void Describe(M& m) {
    m.Field("id", &QuestDynamicModel::id);
  }
};

struct QuestGroupDynamicModel {
  std::string id;
  std::vector<std::string> quests;
  template <class M>
  static void Describe(M& m) {
    m.Field("id", &QuestGroupDynamicModel::id);
    m.Field("quests", &QuestGroupDynamicModel::quests);
  }
};

struct StatisticsDynamicModel {
  std::string id;
  template <class M>
  static void Describe(M& m) {
    m.Field("id", &StatisticsDynamicModel::id);
  }
};

struct SaleDynamicModel {
  std::string id;
  template <class M>
  static void Describe(M& m) {
    m.Field("id", &SaleDynamicModel::id);
  }
};

struct IncrementalSaleDynamicModel {
  std::string id;
  template <class M>
  static void Describe(M& m) {
    m.Field("id", &IncrementalSaleDynamicModel::id);
  }
};

struct ChestDynamicModel {
  std::string id, templateId, arena;
  bool isOpening = false;
  DateTime startOpenTime{}, finishOpenTime{};
  template <class M>
  static void Describe(M& m) {
    using T = ChestDynamicModel;
    m.Field("id", &T::id);
    m.Field("templateId", &T::templateId);
    m.Field("arena", &T::arena);
    m.Field("isOpening", &T::isOpening);
    m.Field("startOpenTime", &T::startOpenTime);
    m.Field("finishOpenTime", &T::finishOpenTime);
  }
};

// The server's inbox and friend lists; nothing in the game reads their fields.
struct InBoxModel {
  template <class M>
  static void Describe(M&) {}
};
struct FriendModel {
  template <class M>
  static void Describe(M&) {}
};
struct SuggestedFriendsModel {
  template <class M>
  static void Describe(M&) {}
};

}  // namespace zentaro::core::data
