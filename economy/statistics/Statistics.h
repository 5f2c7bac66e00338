/*
 * Defines the layers a counter passes through on its way to the save document. StatisticsUseCases
 * turns a game event into a counter name and calls VexmoorStatisticsSystem, which adds
 * keep-the-highest writes and forwards the rest to StatisticsSystem, the owner of the live maps.
 * StatisticsPersistentDataService holds the saved copy, which Initialize reads and Save replaces.
 * A record has to be set before Initialize, because a later one does not reach the live maps until
 * Initialize runs again.
 */
#pragma once
// Named counters of the player's history: integers, doubles and floats by name, kept in the
// save document's "statistics" record. The same name may live in each of the three maps.
#include <cstdint>
#include <map>
#include <string>

#include "cases/common/ModuleFacade.h"
#include "game/root/GameServices.h"
#include "kernel/json/Json.h"
#include "kernel/json/JsonInstances.h"
#include "platform/di/DiContainer.h"

namespace zentaro::vexmoor::economy::statistics {

// A detached copy of the three maps: changing a live counter does not touch it until the next
// save.
struct StatisticsSaveModel {
  std::map<std::string, int32_t> intValues;
  std::map<std::string, double> doubleValues;
  std::map<std::string, float> floatValues;

  template <class M>
  static void Describe(M& m) {
    using T = StatisticsSaveModel;
    // These strings are the keys in the saved text, so changing one cuts the link to values
    // already stored under it.
    m.Field("intValues", &T::intValues);
    m.Field("doubleValues", &T::doubleValues);
    m.Field("floatValues", &T::floatValues);
  }
};

namespace Secundary {
// Where the record is read from and written to: the save document.
class IStatisticsPersistentDataService {
 public:
  virtual ~IStatisticsPersistentDataService() = default;
  // Null when there is no record.
  virtual const StatisticsSaveModel* LoadStatisticsPersistenceData() = 0;
  // Takes the complete record, not a list of changes.
  virtual void SaveStatisticsPersistentData(const StatisticsSaveModel& record) = 0;
};
}  // namespace Secundary

// Hears of each write after it is made, with the value now held, even when that value is the same
// as before.
class IStatisticsEventsListener {
 public:
  virtual ~IStatisticsEventsListener() = default;
  virtual void OnStatisticIntValueChanged(const std::string& name, int32_t value) = 0;
  virtual void OnStatisticDoubleValueChanged(const std::string& name, double value) = 0;
  virtual void OnStatisticFloatValueChanged(const std::string& name, float value) = 0;
};

// Ignores all three notices. It gives StatisticsSystem a listener to resolve, and a class that
// should react to changes would be bound in its place.
class VexmoorStatisticsEventsListener final : public IStatisticsEventsListener {
 public:
  void OnStatisticIntValueChanged(const std::string&, int32_t) override {}
  void OnStatisticDoubleValueChanged(const std::string&, double) override {}
  void OnStatisticFloatValueChanged(const std::string&, float) override {}
};

class IStatisticsSystem {
 public:
  virtual ~IStatisticsSystem() = default;
  virtual void Initialize() = 0;
  virtual void Dispose() = 0;
  virtual int32_t GetInt(const std::string& name) const = 0;
  virtual double GetDouble(const std::string& name) const = 0;
  virtual float GetFloat(const std::string& name) const = 0;
  virtual void SetInt(const std::string& name, int32_t value) = 0;
  virtual void SetDouble(const std::string& name, double value) = 0;
  virtual void SetFloat(const std::string& name, float value) = 0;
  virtual void AddInt(const std::string& name, int32_t value) = 0;
  virtual void AddDouble(const std::string& name, double value) = 0;
  virtual void AddFloat(const std::string& name, float value) = 0;
  // Counters changed since the last call live only in memory.
  virtual void Save() = 0;
};

// Owns the live counters. Its maps are filled by Initialize, so a value set before that call is
// lost.
class StatisticsSystem final : public IStatisticsSystem {
 public:
  StatisticsSystem(Secundary::IStatisticsPersistentDataService* persistentDataService,
                   IStatisticsEventsListener* eventsListener)
      : persistentDataService(persistentDataService), eventsListener(eventsListener) {}
  explicit StatisticsSystem(engine::Injector& injector)
      : StatisticsSystem(injector.Resolve<Secundary::IStatisticsPersistentDataService>(),
                         injector.Resolve<IStatisticsEventsListener>()) {}

  void Initialize() override;
  void Dispose() override;
  int32_t GetInt(const std::string& name) const override { return Get(intValues, name); }
  double GetDouble(const std::string& name) const override { return Get(doubleValues, name); }
  float GetFloat(const std::string& name) const override { return Get(floatValues, name); }
  void SetInt(const std::string& name, int32_t value) override;
  void SetDouble(const std::string& name, double value) override;
  void SetFloat(const std::string& name, float value) override;
  void AddInt(const std::string& name, int32_t value) override;
  void AddDouble(const std::string& name, double value) override;
  void AddFloat(const std::string& name, float value) override;
  void Save() override;

 private:
  template <class V>
  static V Get(const std::map<std::string, V>& values, const std::string& name) {
    // Uses find and not the index operator, so asking for an unknown name gives zero without
    // creating it. Names that were only read therefore never enter the saved record.
    auto it = values.find(name);
    return it == values.end() ? V{} : it->second;
  }
  void Load();

  std::map<std::string, int32_t> intValues;
  std::map<std::string, double> doubleValues;
  std::map<std::string, float> floatValues;
  // Not owned. When null, Load leaves the maps empty and Save does nothing.
  Secundary::IStatisticsPersistentDataService* persistentDataService;
  // Not owned. When null, counters still change but nobody is told.
  IStatisticsEventsListener* eventsListener;
};

// Keeps the record the save document holds under "statistics". The save module hands it the
// loaded document's record before the statistics start, and reads it back at every save.
class StatisticsPersistentDataService final : public Secundary::IStatisticsPersistentDataService {
 public:
  // The pointer leads to this service's own record, whose content changes at the next save. A
  // caller that needs the present values must copy them, as StatisticsSystem::Load does.
  const StatisticsSaveModel* LoadStatisticsPersistenceData() override { return hasRecord ? &record : nullptr; }
  void SaveStatisticsPersistentData(const StatisticsSaveModel& saved) override {
    record = saved;
    // From now on loading answers with the record even if its maps are empty, which keeps an empty
    // record apart from none at all.
    hasRecord = true;
  }
  // What the save document holds now.
  const StatisticsSaveModel& Record() const { return record; }
  // Goes through the save method so that the flag is set too; with the record alone assigned,
  // loading would still answer null.
  void SetRecord(const StatisticsSaveModel& saved) { SaveStatisticsPersistentData(saved); }

 private:
  StatisticsSaveModel record;
  bool hasRecord = false;
};

// A narrower view of the counters than IStatisticsSystem: it leaves out the doubles and Save, and
// adds writes that keep the highest value.
class IVexmoorStatisticsSystem {
 public:
  virtual ~IVexmoorStatisticsSystem() = default;
  virtual void Initialize() = 0;
  virtual int32_t GetInt(const std::string& name) = 0;
  virtual void SetInt(const std::string& name, int32_t value) = 0;
  virtual void AddInt(const std::string& name, int32_t value) = 0;
  virtual void MaxInt(const std::string& name, int32_t value) = 0;
  virtual float GetFloat(const std::string& name) = 0;
  virtual void SetFloat(const std::string& name, float value) = 0;
  virtual void MaxFloat(const std::string& name, float value) = 0;
  virtual void Dispose() = 0;
};

// Holds no values of its own. The system is used without a null check, so the constructor must be
// given one.
class VexmoorStatisticsSystem final : public IVexmoorStatisticsSystem {
 public:
  explicit VexmoorStatisticsSystem(IStatisticsSystem* system) : system(system) {}
  explicit VexmoorStatisticsSystem(engine::Injector& injector)
      : VexmoorStatisticsSystem(injector.Resolve<IStatisticsSystem>()) {}

  // Acts on the shared system, so this reloads the counters for its other users as well; Dispose
  // below empties them in the same way.
  void Initialize() override { system->Initialize(); }
  int32_t GetInt(const std::string& name) override { return system->GetInt(name); }
  void SetInt(const std::string& name, int32_t value) override { system->SetInt(name, value); }
  void AddInt(const std::string& name, int32_t value) override { system->AddInt(name, value); }
  void MaxInt(const std::string& name, int32_t value) override {
    // With 7 held, 5 and 7 write nothing and send no notice, while 9 is stored. An unknown name
    // reads as 0, so a first value of 0 or less is not stored either.
    if (GetInt(name) < value) SetInt(name, value);
  }
  float GetFloat(const std::string& name) override { return system->GetFloat(name); }
  void SetFloat(const std::string& name, float value) override { system->SetFloat(name, value); }
  void MaxFloat(const std::string& name, float value) override {
    // A NaN fails this comparison, so it never replaces the held value.
    if (value > GetFloat(name)) SetFloat(name, value);
  }
  void Dispose() override { system->Dispose(); }

 private:
  IStatisticsSystem* system;
};

// ---- use cases ----

class IVipsStatisticsService {
 public:
  virtual ~IVipsStatisticsService() = default;
  virtual void IncrementClaimedVIP(const std::string& vipId, int32_t amount) = 0;
};

class IImprovementsStatisticsService {
 public:
  virtual ~IImprovementsStatisticsService() = default;
  virtual void IncrementZoneImprovements(const std::string& zoneId, int32_t amount) = 0;
  virtual void IncrementStars(int32_t amount) = 0;
};

class IInvestigationsStatisticsService {
 public:
  virtual ~IInvestigationsStatisticsService() = default;
  virtual void IncrementInvestigations(int32_t amount) = 0;
  virtual void SetInvestigation(const std::string& id) = 0;
};

class IZonesStatisticsService {
 public:
  virtual ~IZonesStatisticsService() = default;
  virtual void ShowSlotsInCage(const std::string& zoneId, int32_t value) = 0;
  virtual void MaxParkingSpots(const std::string& zoneId, int32_t value) = 0;
  virtual void MaxParkingIncome(const std::string& zoneId, double value) = 0;
  virtual void MaxCagePayment(const std::string& zoneId, double value) = 0;
  virtual void MaxZonesBuilt(int32_t value) = 0;
};

// The one place that spells these counter names. Zone counters put the zone id before or after a
// fixed part, and since the names are also the keys of the saved maps, a changed spelling starts a
// new counter at 0.
class StatisticsUseCases final : public IVipsStatisticsService,
                                 public IImprovementsStatisticsService,
                                 public IInvestigationsStatisticsService,
                                 public IZonesStatisticsService {
 public:
  // The fixed name of the zones' fifth statistic, which nothing in the game writes.
  static constexpr const char* ZONES_BUILT = "ZONES_BUILT";

  explicit StatisticsUseCases(IVexmoorStatisticsSystem* system) : system(system) {}
  explicit StatisticsUseCases(engine::Injector& injector)
      : StatisticsUseCases(injector.Resolve<IVexmoorStatisticsSystem>()) {}

  // The id is the whole name, with no prefix, so it must differ from the other integer names such
  // as "STARS".
  void IncrementClaimedVIP(const std::string& vipId, int32_t amount) override { system->AddInt(vipId, amount); }
  void IncrementZoneImprovements(const std::string& zoneId, int32_t amount) override {
    system->AddInt("ZONE_IMPROVEMENTS_" + zoneId, amount);
  }
  void IncrementStars(int32_t amount) override { system->AddInt("STARS", amount); }
  void IncrementInvestigations(int32_t amount) override { system->AddInt("INVESTIGATIONS", amount); }
  // Writes a 1 instead of adding, so repeating the call for one id changes nothing. The number of
  // investigations is the separate "INVESTIGATIONS" counter.
  void SetInvestigation(const std::string& id) override { system->SetInt("INVESTIGATION_" + id, 1); }
  void ShowSlotsInCage(const std::string& zoneId, int32_t value) override {
    // The latest value wins, even a lower one, unlike the Max methods that follow.
    system->SetInt(zoneId + "_SHOW_SLOTS", value);
  }
  void MaxParkingSpots(const std::string& zoneId, int32_t value) override { system->MaxInt(zoneId + "_SPOTS", value); }
  void MaxParkingIncome(const std::string& zoneId, double value) override {
    // Only whole amounts are compared: 99.9 is stored as 99, and a later 99.5 then changes
    // nothing.
    system->MaxInt(zoneId + "_INCOME", Truncate(value));
  }
  void MaxCagePayment(const std::string& zoneId, double value) override {
    // Uses the same name as the parking income, so for one zone id the counter keeps the higher of
    // the two amounts.
    system->MaxInt(zoneId + "_INCOME", Truncate(value));
  }
  void MaxZonesBuilt(int32_t value) override { system->MaxInt(ZONES_BUILT, value); }

 private:
  static int32_t Truncate(double value);
  IVexmoorStatisticsSystem* system;
};

using GameStatisticsService = vexmoor::cases::ModuleFacade<game::IGameStatisticsService, IVexmoorStatisticsSystem>;

// Also installs DIStatisticsSystemInstaller, so the server statistics need no installation of
// their own beside it.
class VexmoorStatisticsModuleInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

// The server statistics under their interfaces.
class DIStatisticsSystemInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

// Not part of VexmoorStatisticsModuleInstaller, so the game's statistics interface is bound only
// where this one is installed too.
class GameStatisticsServiceInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace zentaro::vexmoor::economy::statistics

// Read and written by one copy, in StatisticsJson.cpp.
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::economy::statistics::StatisticsSaveModel);
