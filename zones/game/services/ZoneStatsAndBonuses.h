/*
 * Declares bonus services that answer with one number per query, and a calculator template that
 * answers stat queries by zone id and stat id. The services keep plain pointers to their
 * collaborators and do not delete them. A calculator is built in two steps: its constructor fills
 * maps from stat id to function, and InjectDependencies hands it the systems that know the zones
 * and improvements. The stat functions take the zone and an extra amount, so the same function can
 * serve today's value and a previewed one.
 */
#pragma once
// The multipliers labs and the office apply to money and job time, the clue board's progress,
// and the zone stats the screens show now, after the next improvement and with the tier maxed.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/di/DiContainer.h"
#include "platform/random/Random.h"
#include "zones/engine/system/ZonesSystem.h"
#include "zones/game/domain/Controllers.h"
#include "zones/game/usecases/Secondary.h"
#include "zones/game/usecases/ZoneUseCases.h"

namespace zentaro::vexmoor::zones::services {

// Four bonus sources and a random generator stand behind this service, and whoever creates it must
// keep them alive as long as it is used. Stronger speed bonuses give a smaller time factor: speed
// 0.5, extra 0.25 and manager 0.25 add up to 1 / 2.0 = 0.5, and no bonus at all gives 1.
class LaboratoryBonusesService final : public domain::ILaboratoryBonusesService {
 public:
  LaboratoryBonusesService(Secondary::IBonusesSystem* bonusesSystem, domain::IItemsSystem* itemsSystem,
                           usecases::IncomeBonusesUseCases* incomeBonusesUseCases,
                           Secondary::IManagersSystem* managersSystem, engine::IRandom* random);
  explicit LaboratoryBonusesService(engine::Injector& injector);

  float GetLaboratoryIncomeMultiplier(const domain::LabController& lab, float extra) override;
  // 1 / (speed bonus + extra + manager bonus + 1)
  float GetLaboratoryProcessingSpeedReduction(const domain::LabController& lab, float extra) override;
  bool HasInstantJob(const domain::LabController& lab) override;

 private:
  Secondary::IBonusesSystem* _bonusesSystem;
  domain::IItemsSystem* _itemsSystem;
  usecases::IncomeBonusesUseCases* _incomeBonusesUseCases;
  Secondary::IManagersSystem* _managersSystem;
  engine::IRandom* _random;
  // Held by value, so it lives exactly as long as the service, whereas the service never deletes
  // what _random points to.
  engine::Random _ownRandom;
};

// The lab service's counterpart without items, managers or chance. With a speed bonus of 0.5 and
// an extra of 0.5 the duration factor is 1 / 2.0 = 0.5.
class OfficeBonusesService final : public domain::IOfficeBonusesService {
 public:
  // The arguments come in the opposite order to the lab service, which takes the bonuses system
  // before the income use cases.
  OfficeBonusesService(usecases::IncomeBonusesUseCases* incomeBonusesUseCases, Secondary::IBonusesSystem* bonusesSystem)
      : _incomeBonusesUseCases(incomeBonusesUseCases), _bonusesSystem(bonusesSystem) {}
  explicit OfficeBonusesService(engine::Injector& injector);

  float GetIncomeBonusMultiplier(const domain::OfficeController& office, float extra) override;
  // 1 / (speed bonus + extra + 1); no manager counts for the office.
  float GetJobDurationBonus(const domain::OfficeController& office, float extra) override;

 private:
  usecases::IncomeBonusesUseCases* _incomeBonusesUseCases;
  Secondary::IBonusesSystem* _bonusesSystem;
};

class BoardCaseProgressService final : public domain::IBoardCaseProgressService {
 public:
  explicit BoardCaseProgressService(Secondary::ICasesSystem* casesSystem) : _casesSystem(casesSystem) {}
  explicit BoardCaseProgressService(engine::Injector& injector)
      : BoardCaseProgressService(injector.TryResolve<Secondary::ICasesSystem>()) {}
  // Asks the cases system anew on each call, so nothing here can go stale. Without that system the
  // answer is 0, the same as for a system with no current case.
  float GetProgress() override { return _casesSystem ? _casesSystem->CurrentStageProgress() : 0.0f; }

 private:
  Secondary::ICasesSystem* _casesSystem;
};

// Money as the screens write it: grouped below a million, with a unit above.
std::string ToReadableMoney(double money);
// Grouped, with decimals only where there are any.
std::string ToDotSeparatedDefaultOptionalDecimals(double value);

// Everything that does not depend on the kind of zone lives here; a subclass picks the controller
// type and supplies the functions.
template <typename ZONE_CONTROLLER>
class ZoneStatsCalculator : public domain::IZoneStatsCalculator {
 public:
  static constexpr const char* PER_SECOND_FORMAT_KEY = "CM_PER_SECOND_FORMAT";
  static constexpr const char* PER_MINUTE_FORMAT_KEY = "CM_PER_MIN_SHORT_FORMAT";
  static constexpr const char* SECOND_KEY = "CM_SECONDS_SHORT";

  using StatFunc = std::function<domain::StatModel(ZONE_CONTROLLER&, float)>;
  using OverrideFunc = std::function<float(ZONE_CONTROLLER&, const std::string&)>;

  // Must run before the first query on a calculator made with the default constructor, as both
  // pointers are null until then. A second call replaces them and leaves the maps alone.
  void InjectDependencies(zentaro::zones::IZonesSystem* zonesSystem, Secondary::IImprovementsSystem* improvementsSystem) {
    _zonesSystem = zonesSystem;
    _improvementsSystem = improvementsSystem;
  }

  domain::StatModel GetCurrentStatModel(const std::string& zoneId, const std::string& statId) override;
  domain::StatModel GetNextLevelStatModel(const std::string& zoneId, const std::string& statId) override;
  domain::StatModel GetNextTierMaxedStatModel(const std::string& zoneId, const std::string& statId) override;

 protected:
  // Subclasses register their stat functions here; the constructor of each calls it.
  virtual void FillFuncsDictionaries() = 0;
  // A hook for turning a requested id into another one. Neither calculator declared below
  // overrides it, so both use ids as given.
  virtual std::string CleanStatId(const std::string& statId) const { return statId; }

  static std::string PerSecondText(double value);
  static std::string PerMinuteText(double value);
  static std::string SecondsText(float value);

  std::map<std::string, StatFunc> _statFuncs;
  // An override yields a bare factor for a zone and stat id, where a stat function yields a whole
  // StatModel.
  std::map<std::string, OverrideFunc> _nextLevelOverrideFuncs;
  std::map<std::string, OverrideFunc> _nextTierMaxedOverrideFuncs;

 private:
  ZONE_CONTROLLER* FindZone(const std::string& zoneId) const;
  domain::StatModel GetStat(const std::string& statId, ZONE_CONTROLLER& zone, float extra);
  float NextLevelFactor(ZONE_CONTROLLER& zone, const std::string& statId) const;
  float NextTierMaxFactor(ZONE_CONTROLLER& zone, const std::string& statId) const;

  zentaro::zones::IZonesSystem* _zonesSystem = nullptr;
  Secondary::IImprovementsSystem* _improvementsSystem = nullptr;
};

class OfficeStatsCalculator final : public ZoneStatsCalculator<domain::OfficeController> {
 public:
  // The call sits in this constructor and not in the base's, because during base construction the
  // virtual call could not reach the subclass and would land on the pure virtual.
  OfficeStatsCalculator() { FillFuncsDictionaries(); }
  explicit OfficeStatsCalculator(engine::Injector& injector);

 protected:
  void FillFuncsDictionaries() override;
};

// Lab stats read the lab's first built workstation; a lab without one shows nothing.
class LabStatsCalculator final : public ZoneStatsCalculator<domain::LabController> {
 public:
  LabStatsCalculator() { FillFuncsDictionaries(); }
  explicit LabStatsCalculator(engine::Injector& injector);

 protected:
  void FillFuncsDictionaries() override;
};

}  // namespace zentaro::vexmoor::zones::services
