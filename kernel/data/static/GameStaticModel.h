/*
 * Holds the game data in ordered sections that callers read and change through one interface.
 * IGameStaticModel speaks in base record types, GameStaticModel owns the sections and lets a game
 * put in its own configuration, spin and pack types, and StaticModelCore does the filling, caching
 * and error reporting that don't depend on those types. Text enters through a target object whose
 * gameData member leads to the model, and Describe ties JSON names to sections. Call SetCache
 * before UseBundleInCache or SetAndSave, otherwise they work on a cache that lasts for the run
 * only.
 */
#pragma once
// The static game data that the server hands out: every core section as a dictionary
// from text id to record, looked up by id. A missing record answers null (the empty
// text for checksums) and reports "MISSING_STATIC". The game-data text is a JSON object
// whose "gameData" member holds the sections; the last one is kept in the game-data cache,
// its bundle name and MD5 in the preferences ("gdbn", "gdc"), and reused while both match.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/analytics/IAnalyticsProvider.h"
#include "kernel/collections/OrderedDictionary.h"
#include "kernel/data/static/GameDataCache.h"
#include "kernel/data/records/CoreStaticRecords.h"
#include "kernel/json/JsonInstances.h"
#include "kernel/json/JsonSystem.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"

namespace zentaro::core::data {

// Find answers a pointer to the stored value, null for an unknown id. In a record section that
// value is a shared_ptr which may itself be null, so readers have to test both.
template <class V>
using Section = OrderedDictionary<std::string, V>;

// Callers that use this interface need not know which configuration, spin or pack type the game
// has chosen. Records come back as base pointers, and spin records go in as base pointers that the
// model checks against its own type.
class IGameStaticModel {
 public:
  virtual ~IGameStaticModel() = default;

  // Kept in the preferences and not in a section, so neither Clear nor a new bundle changes it.
  // The answer is the empty text when no id was stored, and setting one saves the preferences at
  // once.
  virtual std::string LocalUserId() const = 0;
  virtual void SetLocalUserId(const std::string& id) = 0;

  // These lists give the ids of a section. An id listed here can still have a null record, and its
  // getter then answers null and reports it as missing.
  virtual std::vector<std::string> Crcs() const = 0;
  virtual std::vector<std::string> InGames() const = 0;
  virtual std::vector<std::string> InApps() const = 0;
  virtual std::vector<std::string> Resources() const = 0;
  virtual std::vector<std::string> Characters() const = 0;
  virtual std::vector<std::string> Levelings() const = 0;
  virtual std::vector<std::string> Items() const = 0;
  virtual std::vector<std::string> Buildings() const = 0;
  virtual std::vector<std::string> Inventories() const = 0;
  virtual std::vector<std::string> Configurations() const = 0;
  virtual std::vector<std::string> GachaSpins() const = 0;
  virtual std::vector<std::string> Bundles() const = 0;
  virtual std::vector<std::string> Arenas() const = 0;
  virtual std::vector<std::string> QuestGroups() const = 0;
  virtual std::vector<std::string> Quests() const = 0;
  virtual std::vector<std::string> Chests() const = 0;

  // A checksum stored as an empty text looks the same to the caller as a missing one, but only the
  // missing one is reported.
  virtual std::string GetCrc(const std::string& id) const = 0;
  // The pointers from these getters are borrowed: the section's shared_ptr owns the record.
  // Replacing the record, clearing the section or filling the model again can destroy it, so look
  // the record up again instead of keeping the pointer across such a call.
  virtual InGameStaticModel* GetInGame(const std::string& id) const = 0;
  virtual InAppStaticModel* GetInApp(const std::string& id) const = 0;
  virtual ResourceStaticModel* GetResource(const std::string& id) const = 0;
  virtual CharacterStaticModel* GetCharacter(const std::string& id) const = 0;
  virtual ItemStaticModel* GetItem(const std::string& id) const = 0;
  virtual BuildingStaticModel* GetBuilding(const std::string& id) const = 0;
  virtual InventoryStaticModel* GetInventory(const std::string& id) const = 0;
  virtual GachaSpinStaticModel* GetGachaSpin(const std::string& id) const = 0;
  virtual BundleModel* GetBundleModel(const std::string& id) const = 0;
  virtual ArenaStaticModel* GetArena(const std::string& id) const = 0;
  virtual QuestGroupStaticModel* GetQuestGroup(const std::string& id) const = 0;
  virtual QuestStaticModel* GetQuest(const std::string& id) const = 0;
  virtual ChestStaticModel* GetChest(const std::string& id) const = 0;
  // The held record itself, for holders that must see a replaced record go.
  virtual std::shared_ptr<ChestStaticModel> GetChestRecord(const std::string& id) const = 0;
  // Gives the section itself by reference, so later changes show through it. Looking up an id in
  // it directly reports nothing when the record is missing.
  virtual const Section<std::shared_ptr<LevelingStaticModel>>& GetLeveling() const = 0;
  // Answers the record stored under the id "config", whatever other ids the section holds.
  virtual ConfigurationStaticModel* GetConfiguration() const = 0;

  // The setters change the section in memory only. They touch neither the cached text nor the
  // stored checksum, so a later fill from the cache brings back the cached text's values. In-apps,
  // bundles and configurations have no setter in this interface.
  virtual void SetCrc(const std::string& id, const std::string& crc) = 0;
  virtual void SetInGame(const std::string& id, std::shared_ptr<InGameStaticModel> record) = 0;
  virtual void SetResource(const std::string& id, std::shared_ptr<ResourceStaticModel> record) = 0;
  virtual void SetCharacter(const std::string& id, std::shared_ptr<CharacterStaticModel> record) = 0;
  virtual void SetLeveling(const std::string& id, std::shared_ptr<LevelingStaticModel> record) = 0;
  virtual void SetItem(const std::string& id, std::shared_ptr<ItemStaticModel> record) = 0;
  virtual void SetBuilding(const std::string& id, std::shared_ptr<BuildingStaticModel> record) = 0;
  virtual void SetInventory(const std::string& id, std::shared_ptr<InventoryStaticModel> record) = 0;
  // The record must be of the model's own spin type. A null record or one of another type is
  // logged and dropped, which leaves the section as it was.
  virtual void SetGachaSpin(const std::string& id, std::shared_ptr<GachaSpinStaticModel> record) = 0;
  virtual void SetArena(const std::string& id, std::shared_ptr<ArenaStaticModel> record) = 0;
  virtual void SetQuestGroup(const std::string& id, std::shared_ptr<QuestGroupStaticModel> record) = 0;
  virtual void SetQuest(const std::string& id, std::shared_ptr<QuestStaticModel> record) = 0;
  virtual void SetChest(const std::string& id, std::shared_ptr<ChestStaticModel> record) = 0;

  // Each of these answers the JSON of one section alone, without the outer gameData object. An
  // empty text means that serializing failed, which is logged.
  virtual std::string GetSerializedInGameData() const = 0;
  virtual std::string GetSerializedResourceData() const = 0;
  virtual std::string GetSerializedCharacterData() const = 0;
  virtual std::string GetSerializedLevelingData() const = 0;
  virtual std::string GetSerializedItemData() const = 0;
  virtual std::string GetSerializedBuildingData() const = 0;
  virtual std::string GetSerializedInventoryData() const = 0;
  virtual std::string GetSerializedConfigurationData() const = 0;
  virtual std::string GetSerializedGachaSpinData() const = 0;
  virtual std::string GetSerializedArenaData() const = 0;
  virtual std::string GetSerializedQuestGroupData() const = 0;
  virtual std::string GetSerializedQuestData() const = 0;
  virtual std::string GetSerializedChestData() const = 0;

  // Borrowed pointers in section order. An entry is null where the section holds a null record, so
  // test each one before use.
  virtual std::vector<ResourceStaticModel*> GetResourcesArray() const = 0;
  // The first premium resource in section order; none when no resource is premium.
  virtual std::optional<std::string> GetPremiumResourceId() const = 0;

  // The cached text and its name and checksum in the preferences stay, so UseBundleInCache can
  // fill the emptied model again.
  virtual void Clear() = 0;

  // `target` is the object whose "gameData" member is this model (a login reply, or a
  // GameDataDocument).
  virtual bool UseBundleInCache(json::ObjectRef target, const std::string& bundleName, const std::string& crc) = 0;
  // True once the model is filled, even if the cache could not keep the content; the next start
  // then finds the earlier name and checksum. False when the checksum does not match, which leaves
  // the model untouched, or when the fill fails, which may leave it partly changed.
  virtual bool SetAndSave(json::ObjectRef target, const std::string& bundleName, const std::string& crc,
                          const std::string& content) = 0;
};

// A game-data text's outer object: {"gameData": {sections...}}.
struct GameDataDocument {
  // Set this to the model before using the document as a target. The document does not own the
  // model.
  IGameStaticModel* gameData = nullptr;
  template <class M>
  static void Describe(M& m) {
    m.Field("gameData", &GameDataDocument::gameData);
  }
};

// What every static model shares, apart from its record types.
class StaticModelCore {
 public:
  // These keys are shared with earlier runs, so a renamed key no longer finds the value stored
  // under the old name.
  static constexpr const char* kLocalUserIdKey = "lpid";
  // The name and checksum describe the text in the cache. SetAndSaveCore writes the two together,
  // and only after the cache has kept that text.
  static constexpr const char* kBundleNameKey = "gdbn";
  static constexpr const char* kBundleCrcKey = "gdc";
  // Where earlier versions kept the content itself; moved to the cache when found.
  static constexpr const char* kBundleContentKey = "gdf";

  // The JSON system and the preferences are held by reference and must outlive the model. The
  // analytics provider may be null; if given, it must outlive the model too.
  StaticModelCore(json::IJsonSystem& jsonSystem, engine::IPreferences& preferences,
                  analytics::IAnalyticsProvider* analyticsProvider);

  // The app's cache; without one the content is held for the run only.
  void SetCache(IGameDataCache* cache) { cache_ = cache ? cache : &runCache_; }

  std::string LocalUserIdCore() const;
  void SetLocalUserIdCore(const std::string& id);

  // Fills the target without comparing a checksum or writing to the cache. It drops the noted MD5
  // first, so an owner that fills the model itself has to call NoteHeldContent after Set, not
  // before.
  bool Set(json::ObjectRef target, const std::string& content);
  // True means the model holds the named bundle, either filled from the cache just now or left as
  // its owner filled it. False means that the name, a checksum or the fill itself failed, and the
  // content has to come from elsewhere.
  bool UseBundleInCacheCore(json::ObjectRef target, const std::string& bundleName, const std::string& crc);
  bool SetAndSaveCore(json::ObjectRef target, const std::string& bundleName, const std::string& crc,
                      const std::string& content);
  // Whether `content` is the text whose MD5 the server announced as `crc`.
  static bool MatchesChecksum(const std::string& content, const std::string& crc);
  // The model was filled from `content` by its owner (the shipped bundle): a login naming
  // that very bundle, already cached, leaves the model as it is instead of filling it again.
  void NoteHeldContent(std::string_view content);

 protected:
  // Only reports. The caller still has to choose what it answers for the missing record.
  void SendMissingDefinitionError(const std::string& elementType, const std::string& templateId) const;

  template <class V>
  std::string Serialize(const V& section) const {
    std::string text;
    // On failure the answer is a fresh empty text, so nothing the serializer may have written into
    // text before it failed gets out.
    if (auto r = jsonSystem_.SerializeObject(section, text); !r) {
      engine::Log::Error("#StaticModel# Unable to serialize a section: " + r.error);
      return {};
    }
    return text;
  }

  template <class T>
  T* Lookup(const Section<std::shared_ptr<T>>& section, const std::string& id, const char* word) const {
    // The first test finds the id and the second rejects a null record, so a null record counts as
    // missing. The word serves the error message only: a missing "sword" in the items gives
    // "Missing static of type Item with id sword".
    if (const auto* held = section.Find(id); held && *held) return held->get();
    SendMissingDefinitionError(word, id);
    return nullptr;
  }

  json::IJsonSystem& jsonSystem_;
  engine::IPreferences& preferences_;
  analytics::IAnalyticsProvider* analyticsProvider_;

 private:
  // Runs at the start of each UseBundleInCacheCore call and returns at once when the old key is
  // gone.
  void MoveContentOutOfThePreferences();

  // The MD5 of the text its owner filled the model from; empty when unknown or filled since.
  std::string heldMd5_;
  // The fallback lives inside the model, so bundles can be cached and reused within a run even
  // when the app supplies no cache.
  MemoryGameDataCache runCache_;
  // Never null, because SetCache puts runCache_ back when it is given null. A cache from the app
  // is not owned and must outlive its use here.
  IGameDataCache* cache_ = &runCache_;
};

// The static model over its configuration, spin and pack record types; the game puts its own
// records there and adds sections in a derived class.
template <class TConfig = ConfigurationStaticModel, class TSpin = GachaSpinStaticModel, class TInApp = InAppStaticModel>
class GameStaticModel : public IGameStaticModel, protected StaticModelCore {
 public:
  // The id under which GetTypedConfiguration looks. A config section without this id gives no
  // configuration, even if it has other records.
  static constexpr const char* kConfigId = "config";

  GameStaticModel(json::IJsonSystem& jsonSystem, engine::IPreferences& preferences,
                  analytics::IAnalyticsProvider* analyticsProvider)
      : StaticModelCore(jsonSystem, preferences, analyticsProvider) {}

  // A new section needs a field here, an entry in Describe to be read and written, and a line in
  // Clear if it is to be emptied with the others. This section holds plain texts, so it can't go
  // through Lookup and GetCrc does its own search.
  Section<std::string> crcList;
  Section<std::shared_ptr<InGameStaticModel>> inGames;
  // TInApp has to derive from InAppStaticModel, because GetInApp returns the record as a base
  // pointer. The same holds for TConfig and TSpin with their base records.
  Section<std::shared_ptr<TInApp>> inApps;
  Section<std::shared_ptr<ResourceStaticModel>> resources;
  Section<std::shared_ptr<CharacterStaticModel>> characters;
  Section<std::shared_ptr<LevelingStaticModel>> leveling;
  Section<std::shared_ptr<ItemStaticModel>> items;
  Section<std::shared_ptr<BuildingStaticModel>> buildings;
  Section<std::shared_ptr<InventoryStaticModel>> inventories;
  Section<std::shared_ptr<TConfig>> config;
  Section<std::shared_ptr<TSpin>> spins;
  Section<std::shared_ptr<BundleModel>> bundles;
  Section<std::shared_ptr<ArenaStaticModel>> arenas;
  Section<std::shared_ptr<QuestGroupStaticModel>> questGroups;
  Section<std::shared_ptr<QuestStaticModel>> quests;
  Section<std::shared_ptr<ChestStaticModel>> chests;

  std::string LocalUserId() const override { return LocalUserIdCore(); }
  void SetLocalUserId(const std::string& id) override { SetLocalUserIdCore(id); }

  std::vector<std::string> Crcs() const override { return crcList.Keys(); }
  std::vector<std::string> InGames() const override { return inGames.Keys(); }
  std::vector<std::string> InApps() const override { return inApps.Keys(); }
  std::vector<std::string> Resources() const override { return resources.Keys(); }
  std::vector<std::string> Characters() const override { return characters.Keys(); }
  std::vector<std::string> Levelings() const override { return leveling.Keys(); }
  std::vector<std::string> Items() const override { return items.Keys(); }
  std::vector<std::string> Buildings() const override { return buildings.Keys(); }
  std::vector<std::string> Inventories() const override { return inventories.Keys(); }
  std::vector<std::string> Configurations() const override { return config.Keys(); }
  std::vector<std::string> GachaSpins() const override { return spins.Keys(); }
  std::vector<std::string> Bundles() const override { return bundles.Keys(); }
  std::vector<std::string> Arenas() const override { return arenas.Keys(); }
  std::vector<std::string> QuestGroups() const override { return questGroups.Keys(); }
  std::vector<std::string> Quests() const override { return quests.Keys(); }
  std::vector<std::string> Chests() const override { return chests.Keys(); }

  std::string GetCrc(const std::string& id) const override {
    // Only an absent id is an error here. There is no null value to test for as there is with
    // records.
    if (const std::string* crc = crcList.Find(id)) return *crc;
    SendMissingDefinitionError("Crc", id);
    return {};
  }
  InGameStaticModel* GetInGame(const std::string& id) const override { return Lookup(inGames, id, "InGame"); }
  InAppStaticModel* GetInApp(const std::string& id) const override { return Lookup(inApps, id, "InApp"); }
  ResourceStaticModel* GetResource(const std::string& id) const override { return Lookup(resources, id, "Resource"); }
  CharacterStaticModel* GetCharacter(const std::string& id) const override { return Lookup(characters, id, "Character"); }
  ItemStaticModel* GetItem(const std::string& id) const override { return Lookup(items, id, "Item"); }
  BuildingStaticModel* GetBuilding(const std::string& id) const override { return Lookup(buildings, id, "Building"); }
  InventoryStaticModel* GetInventory(const std::string& id) const override { return Lookup(inventories, id, "Inventory"); }
  GachaSpinStaticModel* GetGachaSpin(const std::string& id) const override { return Lookup(spins, id, "Spin"); }
  BundleModel* GetBundleModel(const std::string& id) const override { return Lookup(bundles, id, "Bundle"); }
  ArenaStaticModel* GetArena(const std::string& id) const override { return Lookup(arenas, id, "Arena"); }
  QuestGroupStaticModel* GetQuestGroup(const std::string& id) const override { return Lookup(questGroups, id, "QuestGroup"); }
  QuestStaticModel* GetQuest(const std::string& id) const override { return Lookup(quests, id, "Quest"); }
  ChestStaticModel* GetChest(const std::string& id) const override { return Lookup(chests, id, "Chest"); }
  std::shared_ptr<ChestStaticModel> GetChestRecord(const std::string& id) const override {
    // GetChest goes first because it reports a missing or null record. Once it answers a record,
    // the second Find is sure to succeed. The returned shared_ptr shares ownership, so the chest
    // stays alive for the caller even after the section has replaced it.
    return GetChest(id) ? *chests.Find(id) : nullptr;
  }
  const Section<std::shared_ptr<LevelingStaticModel>>& GetLeveling() const override { return leveling; }
  // The typed pointer converts to the base pointer, and a missing configuration is reported once,
  // in GetTypedConfiguration.
  ConfigurationStaticModel* GetConfiguration() const override { return GetTypedConfiguration(); }

  void SetCrc(const std::string& id, const std::string& crc) override { crcList.Set(id, crc); }
  void SetInGame(const std::string& id, std::shared_ptr<InGameStaticModel> record) override { inGames.Set(id, std::move(record)); }
  void SetResource(const std::string& id, std::shared_ptr<ResourceStaticModel> record) override { resources.Set(id, std::move(record)); }
  void SetCharacter(const std::string& id, std::shared_ptr<CharacterStaticModel> record) override { characters.Set(id, std::move(record)); }
  void SetLeveling(const std::string& id, std::shared_ptr<LevelingStaticModel> record) override { leveling.Set(id, std::move(record)); }
  void SetItem(const std::string& id, std::shared_ptr<ItemStaticModel> record) override { items.Set(id, std::move(record)); }
  void SetBuilding(const std::string& id, std::shared_ptr<BuildingStaticModel> record) override { buildings.Set(id, std::move(record)); }
  void SetInventory(const std::string& id, std::shared_ptr<InventoryStaticModel> record) override { inventories.Set(id, std::move(record)); }
  void SetGachaSpin(const std::string& id, std::shared_ptr<GachaSpinStaticModel> record) override {
    // The interface hands over a base spin record while the section stores TSpin, so the type is
    // checked at run time. With the default TSpin the two types are the same and only a null
    // record is turned down.
    StoreTyped(spins, id, std::move(record), "Spin");
  }
  void SetArena(const std::string& id, std::shared_ptr<ArenaStaticModel> record) override { arenas.Set(id, std::move(record)); }
  void SetQuestGroup(const std::string& id, std::shared_ptr<QuestGroupStaticModel> record) override { questGroups.Set(id, std::move(record)); }
  void SetQuest(const std::string& id, std::shared_ptr<QuestStaticModel> record) override { quests.Set(id, std::move(record)); }
  void SetChest(const std::string& id, std::shared_ptr<ChestStaticModel> record) override { chests.Set(id, std::move(record)); }

  std::string GetSerializedInGameData() const override { return Serialize(inGames); }
  std::string GetSerializedResourceData() const override { return Serialize(resources); }
  std::string GetSerializedCharacterData() const override { return Serialize(characters); }
  std::string GetSerializedLevelingData() const override { return Serialize(leveling); }
  std::string GetSerializedItemData() const override { return Serialize(items); }
  std::string GetSerializedBuildingData() const override { return Serialize(buildings); }
  std::string GetSerializedInventoryData() const override { return Serialize(inventories); }
  std::string GetSerializedConfigurationData() const override { return Serialize(config); }
  std::string GetSerializedGachaSpinData() const override { return Serialize(spins); }
  std::string GetSerializedArenaData() const override { return Serialize(arenas); }
  std::string GetSerializedQuestGroupData() const override { return Serialize(questGroups); }
  std::string GetSerializedQuestData() const override { return Serialize(quests); }
  std::string GetSerializedChestData() const override { return Serialize(chests); }

  // For code that knows TConfig: it reaches the game's own configuration fields without a cast.
  // Answers null when the record is missing.
  TConfig* GetTypedConfiguration() const { return Lookup(config, kConfigId, "Configuration"); }

  std::vector<ResourceStaticModel*> GetResourcesArray() const override {
    std::vector<ResourceStaticModel*> all;
    // Null records are kept as null entries, so the array has one entry for each id in the
    // section.
    for (const auto& [id, resource] : resources) all.push_back(resource.get());
    return all;
  }
  std::optional<std::string> GetPremiumResourceId() const override {
    for (const auto& [id, resource] : resources) {
      // The null test has to come before the read of premium. With gold not premium, then gems and
      // pearls both premium, the answer is "gems", so the section order decides between several.
      if (resource && resource->premium) return id;
    }
    return std::nullopt;
  }

  // Every section but the arenas.
  void Clear() override {
    // An emptied model must not pass for the bundle it held. If the MD5 stayed,
    // UseBundleInCacheCore could take its shortcut for that bundle and answer true while the
    // sections were still empty.
    NoteHeldContent({});
    crcList.Clear();
    inGames.Clear();
    inApps.Clear();
    resources.Clear();
    characters.Clear();
    leveling.Clear();
    items.Clear();
    buildings.Clear();
    inventories.Clear();
    config.Clear();
    spins.Clear();
    bundles.Clear();
    questGroups.Clear();
    quests.Clear();
    chests.Clear();
  }

  bool UseBundleInCache(json::ObjectRef target, const std::string& bundleName, const std::string& crc) override {
    return UseBundleInCacheCore(target, bundleName, crc);
  }
  bool SetAndSave(json::ObjectRef target, const std::string& bundleName, const std::string& crc,
                  const std::string& content) override {
    return SetAndSaveCore(target, bundleName, crc, content);
  }
  using StaticModelCore::NoteHeldContent;
  using StaticModelCore::Set;
  using StaticModelCore::SetCache;

  template <class M>
  static void Describe(M& m) {
    using T = GameStaticModel;
    // The quoted names are the member names in the game-data text, so changing one stops that
    // section from being found in texts already cached. T is this class, so sections added by a
    // derived class are not covered by this list.
    m.Field("crcList", &T::crcList);
    m.Field("inGames", &T::inGames);
    m.Field("inApps", &T::inApps);
    m.Field("resources", &T::resources);
    m.Field("characters", &T::characters);
    m.Field("leveling", &T::leveling);
    m.Field("items", &T::items);
    m.Field("buildings", &T::buildings);
    m.Field("inventories", &T::inventories);
    // The name appears twice on the way to the usual configuration: gameData.config is the
    // section, and the record with the id "config" lies inside it.
    m.Field("config", &T::config);
    m.Field("spins", &T::spins);
    m.Field("bundles", &T::bundles);
    m.Field("arenas", &T::arenas);
    m.Field("questGroups", &T::questGroups);
    m.Field("quests", &T::quests);
    m.Field("chests", &T::chests);
  }

 private:
  // Typed is deduced from the section and Base from the record, so the cast always goes to the
  // type that the section stores.
  template <class Typed, class Base>
  void StoreTyped(Section<std::shared_ptr<Typed>>& section, const std::string& id, std::shared_ptr<Base> record,
                  const char* word) {
    // The cast answers null for a record of another type and for a null record alike, so both end
    // in the same error and the section keeps what it had.
    auto typed = std::dynamic_pointer_cast<Typed>(std::move(record));
    if (!typed) {
      engine::Log::Error(std::string("#StaticModel# A ") + word + " record of the wrong type for id " + id);
      return;
    }
    // The section receives the same record object that the caller passed, not a copy. Changes the
    // caller makes to it afterwards show in the model.
    section.Set(id, std::move(typed));
  }
};

}  // namespace zentaro::core::data

// Read and written by one copy, in GameStaticModelJson.cpp.
VEXMOOR_JSON_EXTERN(zentaro::core::data::GameDataDocument);
// Covers the model with its default record types only. GameStaticModel with other types, or a
// class derived from it, is a different type that this line does not name.
VEXMOOR_JSON_EXTERN(zentaro::core::data::GameStaticModel<>);
