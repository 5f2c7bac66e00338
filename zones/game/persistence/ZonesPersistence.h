#pragma once
// The zones' share of the save document: which zones are built or building, at which level,
// and how far their running build has got. Saved as
//   "zones": {"zones": {"<id>": {"id", "templateId", "level", "buildJob": null | {...}}}}
#include <string>

#include "game/models/VexmoorGameStaticModel.h"
#include "kernel/collections/OrderedDictionary.h"
#include "kernel/json/Json.h"
#include "kernel/json/JsonInstances.h"
#include "platform/di/DiContainer.h"
#include "zones/engine/system/ZonesSystem.h"
#include "zones/game/persistence/ZonesPersistentData.h"

namespace zentaro::vexmoor::zones::persistence {

struct ZonesSystemPersistentData {
  core::OrderedDictionary<std::string, VexmoorZonePersistentData> zones;

  template <class M>
  static void Describe(M& m) {
    m.Field("zones", &ZonesSystemPersistentData::zones);
  }
};

class IVexmoorZonesPersistenceSystem {
 public:
  virtual ~IVexmoorZonesPersistenceSystem() = default;
  virtual ZonesSystemPersistentData GenerateDefaultPersistentData() = 0;
  virtual ZonesSystemPersistentData GeneratePersistentData() = 0;
  virtual void LoadPersistentData(const ZonesSystemPersistentData& data) = 0;
};

class VexmoorZonesPersistenceSystem final : public IVexmoorZonesPersistenceSystem {
 public:
  explicit VexmoorZonesPersistenceSystem(zentaro::zones::IZonesSystem& zonesSystem) : _zonesSystem(zonesSystem) {}
  explicit VexmoorZonesPersistenceSystem(engine::Injector& injector)
      : VexmoorZonesPersistenceSystem(*injector.Resolve<zentaro::zones::IZonesSystem>()) {}

  ZonesSystemPersistentData GenerateDefaultPersistentData() override { return {}; }
  // The built zones (the zone and every ancestor above level 0) and those building.
  ZonesSystemPersistentData GeneratePersistentData() override;
  // Sets the saved levels and restarts unfinished builds, then has every zone show its level.
  void LoadPersistentData(const ZonesSystemPersistentData& data) override;

 private:
  zentaro::zones::IZonesSystem& _zonesSystem;
};

// Why the record can't be the zones' save: a zone the game data does not have, kept under
// another zone's id, a level outside the zone's 0..max, a build job with time below zero.
// Empty when it fits.
std::string CheckZonesRecord(const ZonesSystemPersistentData& data, const game::models::IVexmoorGameStaticModel& game);

}  // namespace zentaro::vexmoor::zones::persistence

namespace zentaro::core::json {

template <>
struct Describer<buildjob::BuildJobSaveModel> {
  static void Describe(Members<buildjob::BuildJobSaveModel>& m) {
    m.Field("duration", &buildjob::BuildJobSaveModel::duration);
    m.Field("timeElapsed", &buildjob::BuildJobSaveModel::timeElapsed);
    m.Field("speedLevel", &buildjob::BuildJobSaveModel::speedLevel);
  }
};

template <>
struct Describer<vexmoor::zones::persistence::VexmoorZonePersistentData> {
  static void Describe(Members<vexmoor::zones::persistence::VexmoorZonePersistentData>& m) {
    m.Field("id", &zones::ZoneSaveModel::id);
    m.Field("templateId", &zones::ZoneSaveModel::templateId);
    m.Field("level", &zones::ZoneSaveModel::level);
    m.Field("buildJob", &zones::ZoneSaveModel::buildJob);
  }
};

}  // namespace zentaro::core::json

// Read and written by one copy, in ZonesPersistenceJson.cpp.
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::zones::persistence::ZonesSystemPersistentData);
VEXMOOR_JSON_EXTERN(zentaro::buildjob::BuildJobSaveModel);
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::zones::persistence::VexmoorZonePersistentData);
