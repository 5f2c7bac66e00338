/*
 * Holds the player's server-side state as plain structs whose static Describe templates name the
 * JSON members for both reading and writing. Data comes in through Describe, which reaches members
 * by pointer, or through a getter and setter pair for the inventory's slots. A few records add
 * behaviour: the inventory indexes slots by position, quests and the inbox let others subscribe to
 * changes, and messages work out their text and type on request. A quest posts to the message bus
 * only after InitSubscriptions has been called on it. The lines at the end pair with the .cpp that
 * holds the JSON code.
 */
#pragma once
// Records of the player's server-side sections (the dynamic game model).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kernel/collections/OrderedDictionary.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/data/records/GachaPrizesModel.h"
#include "kernel/json/Json.h"
#include "kernel/json/JsonInstances.h"
#include "platform/observable/Observable.h"

namespace zentaro::core::data {

using json::DateTime;

// Carries ids alone. The characters, items and buildings behind them are separate records, so an
// id found here still has to be looked up before its data can be used.
struct PlayerDynamicModel {
  std::vector<std::string> ownedCharactersId, ownedItemsId, ownedBuildingsId;
  // M can be whatever type offers a matching Field method, so one list serves reader and writer
  // alike. Being static, Describe needs no record: it hands over member pointers, and the mapper
  // applies them to the record it is working on.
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
  // The mix of camelCase and snake_case follows the JSON names, which are matched as text.
  // Unifying the spelling in Describe would change the data format.
  int32_t fragments = 0, current_health = 0;
  std::vector<std::string> equipped_items, inventories;
  template <class M>
  static void Describe(M& m) {
    using T = CharacterDynamicModel;
    m.Field("id", &T::id);
    m.Field("templateId", &T::templateId);
    // The string is the contract with the server, not the member name: rxLevel may be renamed
    // freely, "level" may not.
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
  // The values are texts, not numbers, and nothing in this record keeps the two lists equally
  // long, so code walking them together has to check both sizes.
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
  // Times are 64-bit while the counters stay 32-bit. Narrowing one would cut off values above
  // 2147483647.
  int64_t lastProductionTime = 0, startBuildTime = 0;
  // Flags held as integers, so the JSON carries numbers. Turning them into bool would change what
  // is written and what can be read.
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

// The position is also the slot's key in the inventory's dictionary, so the two have to agree. The
// default of -1 with an empty itemId is what NullSlot shows.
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

  // Gives a reference, not a copy: either into the dictionary or to NullSlot. Do not keep it past
  // a removal or a SetSlots call. To test for a missing slot, compare addresses, as in &slot ==
  // &NullSlot().
  const Slot& GetSlotByPosition(int32_t position) const;
  void SetSlot(int32_t position, const std::string& itemId);
  void RemoveSlot(int32_t position);
  // Only the position counts; itemId is not compared. The position is passed on by value, so a
  // reference obtained from GetSlotByPosition may be handed in although its slot is erased
  // meanwhile. Handing in NullSlot asks for the removal of position -1.
  void RemoveSlot(const Slot& slot) { RemoveSlot(slot.position); }
  void SetOrRemoveSlot(int32_t position, const std::string& itemId);
  const Slot& GetSlotByItemId(const std::string& itemId) const;
  // Counts the stored entries, not the capacity or the highest position: slots at 0 and 5 give 2.
  int32_t Count() const { return static_cast<int32_t>(slots_.Size()); }

  // A list of copies in the dictionary's own order. Changing an element does not change the
  // inventory; pass the list to SetSlots for that.
  std::vector<Slot> Slots() const;
  void SetSlots(std::vector<Slot> slots);

  template <class M>
  static void Describe(M& m) {
    using T = InventoryDynamicModel;
    m.Field("id", &T::id);
    m.Field("templateId", &T::templateId);
    m.Field("level", &T::level);
    // Reading calls SetSlots and so replaces the whole content instead of merging into it. The
    // word template is required because M is a template parameter: without it the "<" after
    // Property would be parsed as less-than.
    m.template Property<std::vector<Slot>>(
        "slots", [](const T& t) { return t.Slots(); }, [](T& t, std::vector<Slot> s) { t.SetSlots(std::move(s)); });
  }

 private:
  // Each key equals the position inside its slot. SetSlot and SetSlots, which add the entries,
  // both uphold this; a new method that writes here must do the same, since RemoveSlot(const
  // Slot&) relies on it.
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

// The completed and claimed flags are observable; `InitSubscriptions` has the record post
// `EventQuestCompleted` on the bus whenever it is reported completed.
struct EventQuestCompleted : IMessageBusEvent {
  // Takes its own copy of the id, so the event stays readable even if the quest record changes
  // while handlers run.
  explicit EventQuestCompleted(std::string id) : IdQuestCompleted(std::move(id)) {}
  std::string IdQuestCompleted;
};

struct QuestDynamicModel {
  std::string id;
  std::string template_id;
  int64_t start_time = 0;
  // These per-goal lists are independent members and nothing here ties their lengths together, so
  // check the size of the list in question before indexing it by goal.
  std::vector<float> progress;
  std::vector<std::string> visual_progress;
  std::vector<int32_t> goal_start_amount;
  // Optional flags: vector<bool> hands out proxies the JSON reader cannot fill.
  std::vector<std::optional<bool>> goal_completed;
  // Both flags start as false. Describe hands over the observable itself under the plain JSON
  // name, so subscribers belong to this object and not to the JSON value.
  engine::Observable<bool> is_completed{false};
  engine::Observable<bool> is_claimed{false};

  engine::Subscription SubscribeToCompletion(std::function<void(const bool&)> handler);
  engine::Subscription SubscribeToClaimed(std::function<void(const bool&)> handler);
  // Once per record; later calls do nothing.
  void InitSubscriptions(IMessageBus& bus);

  template <class M>
  static void Describe(M& m) {
    using T = QuestDynamicModel;
    m.Field("id", &T::id);
    m.Field("template_id", &T::template_id);
    m.Field("start_time", &T::start_time);
    m.Field("progress", &T::progress);
    m.Field("visual_progress", &T::visual_progress);
    m.Field("goal_start_amount", &T::goal_start_amount);
    m.Field("goal_completed", &T::goal_completed);
    m.Field("is_completed", &T::is_completed);
    m.Field("is_claimed", &T::is_claimed);
  }

 private:
  // Neither private member appears in Describe, so a record filled from JSON starts out
  // unsubscribed and needs its own InitSubscriptions call.
  bool subscribed_ = false;
  // Keeps the subscription with the record. Its handler holds the record's address, so the record
  // has to stay where it is in memory once InitSubscriptions has run.
  engine::Subscription completion_;
};

struct QuestGroupDynamicModel {
  std::string id;
  std::string template_id;
  int64_t start_date = 0, end_date = 0;
  std::vector<std::string> quests;
  template <class M>
  static void Describe(M& m) {
    using T = QuestGroupDynamicModel;
    m.Field("id", &T::id);
    m.Field("template_id", &T::template_id);
    m.Field("start_date", &T::start_date);
    m.Field("end_date", &T::end_date);
    m.Field("quests", &T::quests);
  }
};

struct StatisticsDynamicModel {
  std::string id;
  int32_t int_value = 0;
  // Three states matter: absent, present but empty, and present with text. GetStringValue treats
  // the empty one differently from the others, so a plain string could not replace the optional.
  std::optional<std::string> string_value;
  int32_t GetIntValue() const { return int_value; }
  // An empty text reads as the number; an absent one stays absent.
  std::optional<std::string> GetStringValue() const;
  template <class M>
  static void Describe(M& m) {
    using T = StatisticsDynamicModel;
    m.Field("id", &T::id);
    m.Field("int_value", &T::int_value);
    m.Field("string_value", &T::string_value).OmitNull();
  }
};

struct SaleDynamicModel {
  std::string id;
  std::string in_app;
  int64_t start_time = 0, end_time = 0;
  std::string sale_description;
  template <class M>
  static void Describe(M& m) {
    using T = SaleDynamicModel;
    m.Field("id", &T::id);
    m.Field("in_app", &T::in_app);
    m.Field("start_time", &T::start_time);
    m.Field("end_time", &T::end_time);
    m.Field("sale_description", &T::sale_description);
  }
};

// Carries the figures of a repeatable offer. The record itself computes no price and does not hold
// times_purchased against limit.
struct IncrementalSaleDynamicModel {
  std::string id, prize, type;
  int32_t amount = 0, limit = 0;
  std::string resource;
  int32_t base_price = 0, by_purchase_multiplier = 0, times_purchased = 0;
  int64_t end_time = 0;
  template <class M>
  static void Describe(M& m) {
    using T = IncrementalSaleDynamicModel;
    m.Field("id", &T::id);
    m.Field("prize", &T::prize);
    m.Field("type", &T::type);
    m.Field("amount", &T::amount);
    m.Field("limit", &T::limit);
    m.Field("resource", &T::resource);
    m.Field("base_price", &T::base_price);
    m.Field("by_purchase_multiplier", &T::by_purchase_multiplier);
    m.Field("times_purchased", &T::times_purchased);
    m.Field("end_time", &T::end_time);
  }
};

struct ChestDynamicModel {
  std::string id, templateId, arena;
  bool isOpening = false;
  // The empty braces value-initialise both times, so a fresh record holds defined values before
  // anything is read into it.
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

// A message text: a localisation key when "translate" is set, else the sender's own
// translations by language code.
struct TextType {
  bool translate = false;
  std::string key;
  // The look-up in GetText is exact, so a key has to match the text engine::text::ToString gives
  // for the language, letter case included.
  std::map<std::string, std::string> translations;

  // The key's text ("SHEET/KEY", or a bare key in the sheet "MESSAGES"), or the translation of
  // the current language; empty when there is none.
  std::string GetText() const;

  template <class M>
  static void Describe(M& m) {
    using T = TextType;
    m.Field("translate", &T::translate);
    m.Field("key", &T::key);
    m.Field("translations", &T::translations);
  }
};

struct BodyType {
  TextType text;
  std::vector<GachaPrizesModel> loot;
  std::map<std::string, std::string> extra;
  template <class M>
  static void Describe(M& m) {
    using T = BodyType;
    m.Field("text", &T::text);
    m.Field("loot", &T::loot).Fixed();
    m.Field("extra", &T::extra);
  }
};

// JSON carries the type as a name, not as one of these numbers. A new enumerator also needs an
// entry in the name table of Message::GetType, otherwise its name reads as NONE.
enum class MessageType : int32_t { NONE = 0, MESSAGE = 1, REWARDS = 2, GACHA = 3, FRIEND_REQUEST = 4, MESSAGE_FROM = 5 };

struct Message {
  std::string id;
  std::string from;
  // Kept as the text received, so a type unknown to this program is still there when the message
  // is written again. Use GetType for decisions.
  std::string type;
  TextType title;
  int64_t expiration = 0;
  BodyType body;
  std::string gacha;

  // "type" by name, letter case and surrounding blanks ignored; NONE when it names none.
  MessageType GetType() const;

  template <class M>
  static void Describe(M& m) {
    using T = Message;
    m.Field("id", &T::id);
    m.Field("from", &T::from);
    m.Field("type", &T::type);
    m.Field("title", &T::title);
    m.Field("expiration", &T::expiration);
    m.Field("body", &T::body);
    m.Field("gacha", &T::gacha);
  }
};

// The server's inbox of the player; a reply that names it replaces it whole.
struct InBoxModel {
  int64_t last_refresh = 0;
  // Absent when the server sent no messages member.
  std::optional<OrderedDictionary<std::string, Message>> messages;
  // A JSON value of its own, not derived from messages: adding or removing a message leaves the
  // count and its subscribers untouched until the count itself is set.
  engine::Observable<int32_t> message_count{0};

  // Follows message_count: the handler receives a number, not a flag.
  engine::Subscription SubscribeToClaimed(std::function<void(const int32_t&)> handler);

  template <class M>
  static void Describe(M& m) {
    using T = InBoxModel;
    m.Field("last_refresh", &T::last_refresh);
    m.Field("messages", &T::messages);
    m.Field("message_count", &T::message_count);
  }
};

// The server's friend lists; nothing in the game reads their fields.
struct FriendModel {
  // The empty Describe gives the JSON code the entry point it expects while naming no member, so
  // nothing from the friend lists is stored.
  template <class M>
  static void Describe(M&) {}
};
struct SuggestedFriendsModel {
  template <class M>
  static void Describe(M&) {}
};

}  // namespace zentaro::core::data

// Read and written by one copy, in CoreDynamicRecordsJson.cpp.
VEXMOOR_JSON_EXTERN(zentaro::core::data::PlayerDynamicModel);
VEXMOOR_JSON_EXTERN(zentaro::core::data::CharacterDynamicModel);
VEXMOOR_JSON_EXTERN(zentaro::core::data::ItemDynamicModel);
VEXMOOR_JSON_EXTERN(zentaro::core::data::BuildingDynamicModel);
// Records nested in others, such as Slot, TextType and BodyType, have their own lines too.
// EventQuestCompleted has none, as it travels on the bus and has no Describe.
VEXMOOR_JSON_EXTERN(zentaro::core::data::Slot);
VEXMOOR_JSON_EXTERN(zentaro::core::data::InventoryDynamicModel);
VEXMOOR_JSON_EXTERN(zentaro::core::data::ProgressDynamicModel);
VEXMOOR_JSON_EXTERN(zentaro::core::data::QuestDynamicModel);
VEXMOOR_JSON_EXTERN(zentaro::core::data::QuestGroupDynamicModel);
VEXMOOR_JSON_EXTERN(zentaro::core::data::StatisticsDynamicModel);
VEXMOOR_JSON_EXTERN(zentaro::core::data::SaleDynamicModel);
VEXMOOR_JSON_EXTERN(zentaro::core::data::IncrementalSaleDynamicModel);
VEXMOOR_JSON_EXTERN(zentaro::core::data::ChestDynamicModel);
VEXMOOR_JSON_EXTERN(zentaro::core::data::TextType);
VEXMOOR_JSON_EXTERN(zentaro::core::data::BodyType);
VEXMOOR_JSON_EXTERN(zentaro::core::data::Message);
VEXMOOR_JSON_EXTERN(zentaro::core::data::InBoxModel);
VEXMOOR_JSON_EXTERN(zentaro::core::data::FriendModel);
VEXMOOR_JSON_EXTERN(zentaro::core::data::SuggestedFriendsModel);
