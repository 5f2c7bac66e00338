/*
 * Gives the game one place to look up its static records by id. Callers work with an interface of
 * plain lookups, while the concrete class adds fifteen sections to the core model and fills them
 * from JSON through Describe. Most lookups pass through one private helper that turns a missing
 * entry into null, and the rest add a log line, a type check or a search by time. The returned
 * pointers are borrowed: the sections hold the records, so a pointer is good only while its record
 * stays in the model.
 */
#pragma once
// The game's static model: the core sections, with the game's configuration and spin
// records, plus the game's own fifteen sections. Lookups answer null for an absent id;
// only GetTokenEntity logs it.
#include <memory>
#include <string>

#include "game/models/VexmoorGameRecords.h"
#include "kernel/data/static/GameStaticModel.h"
#include "kernel/json/JsonInstances.h"
#include "platform/log/Log.h"

namespace zentaro::vexmoor::game::models {

// Separates the code that reads records from the way they are stored. The two methods with a body
// here may be left out by an implementation, which then reports no bureaus and no game packs; the
// others must be written.
class IVexmoorGameStaticModel {
 public:
  virtual ~IVexmoorGameStaticModel() = default;
  virtual VexmoorGameCityStaticModel* GetCity(const std::string& id) const = 0;
  // The number of bureau records.
  virtual int CitiesCount() const { return 0; }
  virtual VexmoorGameCaseStaticModel* GetCase(const std::string& id) const = 0;
  virtual VexmoorGameZoneStaticModel* GetZone(const std::string& id) const = 0;
  virtual VexmoorGamePeopleStaticModel* GetPeople(const std::string& id) const = 0;
  virtual VexmoorGameSceneStaticModel* GetScene(const std::string& id) const = 0;
  virtual VexmoorGameImprovementTierStaticModel* GetImprovementTier(const std::string& id) const = 0;
  virtual VexmoorGameImprovementStaticModel* GetImprovement(const std::string& id) const = 0;
  virtual GameVipStaticModel* GetVip(const std::string& id) const = 0;
  virtual GameTokenEntityStaticModel* GetTokenEntity(const std::string& id) const = 0;
  virtual GameProgressTimeReductionTierStaticModel* GetProgressTimeReductionTier(const std::string& id) const = 0;
  virtual GameItemStaticModel* GetVexmoorItem(const std::string& id) const = 0;
  virtual GamePlayerLevelStaticModel* GetPlayerLevel(const std::string& id) const = 0;
  virtual GameInspectorStaticModel* GetInspector(const std::string& id) const = 0;
  virtual GameManagerStaticModel* GetManager(const std::string& id) const = 0;
  virtual GameSaleInfoStaticModel* GetSaleInfo(const std::string& id) const = 0;
  // The pack of an id when it is the game's kind of pack; null otherwise.
  virtual VexmoorInAppStaticModel* GetVexmoorInApp(const std::string&) const { return nullptr; }
  virtual GameVexmoorSpinStaticModel* GetSpinStaticModel(const std::string& id) const = 0;
  virtual VexmoorConfigurationStaticModel* GetVexmoorConfiguration() const = 0;
  // The first tier, in section order, with minTime <= time < maxTime; null when none.
  virtual GameProgressTimeReductionTierStaticModel* GetProgressTimeReductionTierFor(int32_t time) const = 0;
};

// The three template arguments make the core model hold the game's own configuration, spin and
// pack records. That is why the spin lookup can use the inherited spins section and return the
// game's type without a cast.
class VexmoorGameStaticModel final
    : public core::data::GameStaticModel<VexmoorConfigurationStaticModel, GameVexmoorSpinStaticModel,
                                         VexmoorInAppStaticModel>,
      public IVexmoorGameStaticModel {
 public:
  using Base = core::data::GameStaticModel<VexmoorConfigurationStaticModel, GameVexmoorSpinStaticModel,
                                           VexmoorInAppStaticModel>;
  using Base::Base;

  // Each section maps an id to a shared record. An entry can hold an empty pointer, so code that
  // walks a section must test each record before using it.
  core::data::Section<std::shared_ptr<VexmoorGameCityStaticModel>> cities;
  core::data::Section<std::shared_ptr<VexmoorGameCaseStaticModel>> cases;
  core::data::Section<std::shared_ptr<VexmoorGameZoneStaticModel>> zones;
  core::data::Section<std::shared_ptr<VexmoorGamePeopleStaticModel>> people;
  core::data::Section<std::shared_ptr<VexmoorGameSceneStaticModel>> scenes;
  core::data::Section<std::shared_ptr<VexmoorGameImprovementTierStaticModel>> improvementTiers;
  core::data::Section<std::shared_ptr<VexmoorGameImprovementStaticModel>> improvements;
  core::data::Section<std::shared_ptr<GameVipStaticModel>> vips;
  core::data::Section<std::shared_ptr<GameTokenEntityStaticModel>> tokenEntities;
  core::data::Section<std::shared_ptr<GameProgressTimeReductionTierStaticModel>> progressTimeReductionTiers;
  core::data::Section<std::shared_ptr<GameItemStaticModel>> vexmoorItems;
  core::data::Section<std::shared_ptr<GamePlayerLevelStaticModel>> playerLevels;
  core::data::Section<std::shared_ptr<GameInspectorStaticModel>> inspectors;
  core::data::Section<std::shared_ptr<GameManagerStaticModel>> managers;
  core::data::Section<std::shared_ptr<GameSaleInfoStaticModel>> salesInfo;

  VexmoorGameCityStaticModel* GetCity(const std::string& id) const override { return Find(cities, id); }
  // Counts the entries of the section, whether or not each one holds a record.
  int CitiesCount() const override { return static_cast<int>(cities.Size()); }
  VexmoorGameCaseStaticModel* GetCase(const std::string& id) const override { return Find(cases, id); }
  VexmoorGameZoneStaticModel* GetZone(const std::string& id) const override { return Find(zones, id); }
  VexmoorGamePeopleStaticModel* GetPeople(const std::string& id) const override { return Find(people, id); }
  VexmoorGameSceneStaticModel* GetScene(const std::string& id) const override { return Find(scenes, id); }
  VexmoorGameImprovementTierStaticModel* GetImprovementTier(const std::string& id) const override { return Find(improvementTiers, id); }
  VexmoorGameImprovementStaticModel* GetImprovement(const std::string& id) const override { return Find(improvements, id); }
  GameVipStaticModel* GetVip(const std::string& id) const override { return Find(vips, id); }
  GameTokenEntityStaticModel* GetTokenEntity(const std::string& id) const override {
    // Needs both tests: the first covers an id that isn't in the section, the second an entry
    // without a record. Both end in the same log line and null.
    if (auto* held = tokenEntities.Find(id); held && *held) return held->get();
    engine::Log::Error("#Token Entities# Did not find game static model for token entity " + id);
    return nullptr;
  }
  GameProgressTimeReductionTierStaticModel* GetProgressTimeReductionTier(const std::string& id) const override { return Find(progressTimeReductionTiers, id); }
  GameItemStaticModel* GetVexmoorItem(const std::string& id) const override { return Find(vexmoorItems, id); }
  GamePlayerLevelStaticModel* GetPlayerLevel(const std::string& id) const override { return Find(playerLevels, id); }
  GameInspectorStaticModel* GetInspector(const std::string& id) const override { return Find(inspectors, id); }
  GameManagerStaticModel* GetManager(const std::string& id) const override { return Find(managers, id); }
  GameSaleInfoStaticModel* GetSaleInfo(const std::string& id) const override { return Find(salesInfo, id); }
  VexmoorInAppStaticModel* GetVexmoorInApp(const std::string& id) const override {
    // A pack that is only of the core kind fails the cast and gives null, and so does an id
    // without a pack, since casting null gives null.
    return dynamic_cast<VexmoorInAppStaticModel*>(GetInApp(id));
  }
  GameVexmoorSpinStaticModel* GetSpinStaticModel(const std::string& id) const override { return Find(spins, id); }
  VexmoorConfigurationStaticModel* GetVexmoorConfiguration() const override { return GetTypedConfiguration(); }
  GameProgressTimeReductionTierStaticModel* GetProgressTimeReductionTierFor(int32_t time) const override {
    // Bands should not overlap, as the first match wins: with 0 to 100 before 50 to 200, a time of
    // 70 gets the first. A time below each band or at the end of the last one falls through to
    // null.
    for (const auto& [id, tier] : progressTimeReductionTiers) {
      if (tier && tier->minTime <= time && time < tier->maxTime) return tier.get();
    }
    return nullptr;
  }

  template <class M>
  static void Describe(M& m) {
    using T = VexmoorGameStaticModel;
    // Adds the core sections to the same JSON object; without it only the game's fifteen would be
    // read and written.
    Base::Describe(m);
    m.Field("cities", &T::cities);
    m.Field("cases", &T::cases);
    m.Field("zones", &T::zones);
    m.Field("people", &T::people);
    m.Field("scenes", &T::scenes);
    m.Field("improvementTiers", &T::improvementTiers);
    m.Field("improvements", &T::improvements);
    m.Field("vips", &T::vips);
    m.Field("tokenEntities", &T::tokenEntities).OmitNull();
    m.Field("progressTimeReductionTiers", &T::progressTimeReductionTiers);
    m.Field("vexmoorItems", &T::vexmoorItems);
    // The key is singular, "playerLevel", while the member is plural.
    m.Field("playerLevel", &T::playerLevels);
    m.Field("inspectors", &T::inspectors);
    m.Field("managers", &T::managers);
    m.Field("salesInfo", &T::salesInfo);
  }

 private:
  // Static and templated on the record type, so it serves the game's sections and the inherited
  // spins alike.
  template <class R>
  static R* Find(const core::data::Section<std::shared_ptr<R>>& section, const std::string& id) {
    // The section yields a pointer to the shared pointer, so there are two levels to undo: no
    // entry gives null, and an entry without a record gives null through get().
    const auto* held = section.Find(id);
    return held ? held->get() : nullptr;
  }
};

// Registers the game models' type names (see core::data::RegisterDataTypes).
void RegisterModelTypes();

}  // namespace zentaro::vexmoor::game::models

// Read and written by one copy, in VexmoorGameStaticModelJson.cpp.
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::game::models::VexmoorGameStaticModel);
