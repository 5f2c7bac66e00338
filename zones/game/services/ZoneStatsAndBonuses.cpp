/*
 * Computes the bonuses of labs and offices and the statistics shown for them. A statistic request
 * cleans the stat id, finds the zone, chooses an extra bonus and calls the function registered for
 * that id with it. The extra is 0 for the current value, the next improvement's factor for the
 * next level, and the tier's highest factor for the next tier. Preview and current value thus run
 * through the same calculation and differ only in the extra.
 */
#include "zones/game/services/ZoneStatsAndBonuses.h"

#include "kernel/util/MoneyUtils.h"

#include "game/root/Settings.h"
#include "kernel/util/Extensions.h"
#include "kernel/util/Texts.h"
#include "platform/text/NumberFormat.h"

namespace zentaro::vexmoor::zones::services {

using domain::LabController;
using domain::OfficeController;
using domain::StatModel;

// ---- bonuses ----

LaboratoryBonusesService::LaboratoryBonusesService(Secondary::IBonusesSystem* bonusesSystem,
                                                   domain::IItemsSystem* itemsSystem,
                                                   usecases::IncomeBonusesUseCases* incomeBonusesUseCases,
                                                   Secondary::IManagersSystem* managersSystem, engine::IRandom* random)
    : _bonusesSystem(bonusesSystem), _itemsSystem(itemsSystem), _incomeBonusesUseCases(incomeBonusesUseCases),
      _managersSystem(managersSystem), _random(random ? random : &_ownRandom) {}

// Any of these may be null. The main constructor replaces a missing random source with the
// service's own, so _random can be used unchecked.
LaboratoryBonusesService::LaboratoryBonusesService(engine::Injector& injector)
    : LaboratoryBonusesService(injector.TryResolve<Secondary::IBonusesSystem>(),
                               injector.TryResolve<domain::IItemsSystem>(),
                               injector.TryResolve<usecases::IncomeBonusesUseCases>(),
                               injector.TryResolve<Secondary::IManagersSystem>(), injector.TryResolve<engine::IRandom>()) {}

// The extra is added to the multiplier, not multiplied with it: 1.5 with an extra of 0.25 gives
// 1.75. Without the use cases the base is a neutral 1.
float LaboratoryBonusesService::GetLaboratoryIncomeMultiplier(const LabController& lab, float extra) {
  float multiplier = _incomeBonusesUseCases ? _incomeBonusesUseCases->GetZoneIncomeBonusMultiplier(lab) : 1.0f;
  return multiplier + extra;
}

float LaboratoryBonusesService::GetLaboratoryProcessingSpeedReduction(const LabController& lab, float extra) {
  float speed = _bonusesSystem ? _bonusesSystem->GetBonus(lab.Id(), "PROCESSING_SPEED") : 0.0f;
  float manager = _managersSystem
                      ? _managersSystem->GetUnlockedManagerBonusByType(Secondary::eManagerType::LAB_PROCESSING_SPEED)
                      : 0.0f;
  float sum = speed + extra;
  sum += manager;
  sum += 1;
  return 1 / sum;
}

// The bonus is the chance of winning: with 0.25, a draw of 0.1 wins and one of 0.6 doesn't. Each
// call draws anew, even when the bonus is 0, so asking twice can give two answers.
bool LaboratoryBonusesService::HasInstantJob(const LabController& lab) {
  float bonus = _itemsSystem ? _itemsSystem->GetItemBonus(lab.Id(), domain::eItemBonusType::INSTANT_JOB) : 0.0f;
  float draw = _random->Value();
  // The draw can be exactly 1; a bonus of 1 or more still always wins.
  return bonus >= 1 || draw < bonus;
}

OfficeBonusesService::OfficeBonusesService(engine::Injector& injector)
    : OfficeBonusesService(injector.TryResolve<usecases::IncomeBonusesUseCases>(),
                           injector.TryResolve<Secondary::IBonusesSystem>()) {}

float OfficeBonusesService::GetIncomeBonusMultiplier(const OfficeController& office, float extra) {
  float multiplier = _incomeBonusesUseCases ? _incomeBonusesUseCases->GetZoneIncomeBonusMultiplier(office) : 1.0f;
  return multiplier + extra;
}

float OfficeBonusesService::GetJobDurationBonus(const OfficeController& office, float extra) {
  float speed = _bonusesSystem ? _bonusesSystem->GetBonus(office.Id(), "PROCESSING_SPEED") : 0.0f;
  return 1 / (speed + extra + 1);
}

// ---- texts ----

// Income statistics read in format B.
std::string ToReadableMoney(double money) {
  return core::MoneyUtils::ToReadableMoney(money, core::MoneyUtils::FORMAT::B, true);
}

std::string ToDotSeparatedDefaultOptionalDecimals(double value) {
  return core::VexmoorExtensionUtils::ToDotSeparatedDefaultOptionalDecimals(value);
}

template <typename Z>
std::string ZoneStatsCalculator<Z>::PerSecondText(double value) {
  return game::FormatWith(core::Texts::Get(PER_SECOND_FORMAT_KEY, "COMMON"), core::DoubleExtensions::ToDotSeparated(value));
}

template <typename Z>
std::string ZoneStatsCalculator<Z>::PerMinuteText(double value) {
  return game::FormatWith(core::Texts::Get(PER_MINUTE_FORMAT_KEY, "COMMON"), core::DoubleExtensions::ToDotSeparated(value));
}

// The unit is joined straight to the number, so any space between them must come from the
// localized text. The two rates above use a format text instead, which can place the number
// freely.
template <typename Z>
std::string ZoneStatsCalculator<Z>::SecondsText(float value) {
  return core::FloatExtensions::ToDotSeparated(value) + core::Texts::Get(SECOND_KEY, "COMMON");
}

// ---- stat models ----

template <typename Z>
Z* ZoneStatsCalculator<Z>::FindZone(const std::string& zoneId) const {
  // The cast gives null for a zone of another kind, so asking the lab calculator about an office
  // gives an empty stat.
  return _zonesSystem ? dynamic_cast<Z*>(_zonesSystem->Find(zoneId)) : nullptr;
}

template <typename Z>
StatModel ZoneStatsCalculator<Z>::GetStat(const std::string& statId, Z& zone, float extra) {
  // Looked up with find because operator[] would add an empty function for an unknown id, and
  // calling that throws. Unknown ids give a default StatModel.
  auto it = _statFuncs.find(statId);
  return it == _statFuncs.end() ? StatModel{} : it->second(zone, extra);
}

// The first improvement with this stat id decides. With no tier or no match the factor is 0, so
// the next level shows the same value as the current one.
template <typename Z>
float ZoneStatsCalculator<Z>::NextLevelFactor(Z& zone, const std::string& statId) const {
  Secondary::IImprovementTierController* tier =
      _improvementsSystem ? _improvementsSystem->GetImprovementTierController(zone.Id()) : nullptr;
  if (!tier) return 0;
  for (const Secondary::ImprovementInTier& improvement : tier->ImprovementControllers())
    if (improvement.StatId == statId) return improvement.ImproveFactor;
  return 0;
}

// Looks one level ahead: a zone at level 2 uses the tier its model names for level 3.
template <typename Z>
float ZoneStatsCalculator<Z>::NextTierMaxFactor(Z& zone, const std::string& statId) const {
  if (!_improvementsSystem || !zone.VexmoorModel()) return 0;
  std::string tierId = zone.VexmoorModel()->GetImprovementTier(zone.Level() + 1);
  return _improvementsSystem->GetMaxFactorForStatInTier(zone.Id(), tierId, statId);
}

template <typename Z>
StatModel ZoneStatsCalculator<Z>::GetCurrentStatModel(const std::string& zoneId, const std::string& statId) {
  std::string id = CleanStatId(statId);
  Z* zone = FindZone(zoneId);
  return zone ? GetStat(id, *zone, 0) : StatModel{};
}

// A registered override replaces the usual factor lookup entirely, for stats whose next step
// doesn't come from the tier's improvements. If the improvement's factor is 0.2, the stat function
// runs with an extra of 0.2.
template <typename Z>
StatModel ZoneStatsCalculator<Z>::GetNextLevelStatModel(const std::string& zoneId, const std::string& statId) {
  std::string id = CleanStatId(statId);
  Z* zone = FindZone(zoneId);
  if (!zone) return {};
  auto override = _nextLevelOverrideFuncs.find(id);
  float extra = override != _nextLevelOverrideFuncs.end() ? override->second(*zone, id) : NextLevelFactor(*zone, id);
  return GetStat(id, *zone, extra);
}

// Has its own table of overrides, so one registered for the next level has no effect here.
template <typename Z>
StatModel ZoneStatsCalculator<Z>::GetNextTierMaxedStatModel(const std::string& zoneId, const std::string& statId) {
  std::string id = CleanStatId(statId);
  Z* zone = FindZone(zoneId);
  if (!zone) return {};
  auto override = _nextTierMaxedOverrideFuncs.find(id);
  float extra =
      override != _nextTierMaxedOverrideFuncs.end() ? override->second(*zone, id) : NextTierMaxFactor(*zone, id);
  return GetStat(id, *zone, extra);
}

// The template's members are defined in this source file, so other sources can link only against
// the zone types instantiated here. A calculator for another zone type needs its own line.
template class ZoneStatsCalculator<OfficeController>;
template class ZoneStatsCalculator<LabController>;

namespace {

// Keeps the number beside its text, so stats can be compared without parsing the text.
StatModel MoneyStat(double value) { return {ToReadableMoney(value), value}; }
StatModel NumberStat(double value) { return {ToDotSeparatedDefaultOptionalDecimals(value), value}; }

// Income and duration of a lab are read from this one workstation, taken to stand for them all.
// The list may hold null entries, which are skipped.
domain::WorkstationController* FirstBuiltWorkstation(const LabController& lab) {
  for (domain::WorkstationController* workstation : lab.Workstations())
    if (workstation && workstation->IsBuilt()) return workstation;
  return nullptr;
}

}  // namespace

// The default constructor runs first, so the object is complete before its systems are injected.
OfficeStatsCalculator::OfficeStatsCalculator(engine::Injector& injector) : OfficeStatsCalculator() {
  InjectDependencies(injector.TryResolve<zentaro::zones::IZonesSystem>(),
                     injector.TryResolve<Secondary::IImprovementsSystem>());
}

// The keys must equal the cleaned stat ids. PROCESSING_SPEED shows a job duration, so a better
// bonus may well lower the number.
void OfficeStatsCalculator::FillFuncsDictionaries() {
  _statFuncs["INCOME"] = [](OfficeController& office, float extra) { return MoneyStat(office.GetJobDoneReward(extra)); };
  _statFuncs["PROCESSING_SPEED"] = [](OfficeController& office, float extra) {
    return NumberStat(office.GetJobDuration(extra));
  };
  _statFuncs["EMPLOYEE"] = [](OfficeController& office, float extra) {
    return NumberStat(office.GetMaxNumberOfDetectives() + extra);
  };
}

LabStatsCalculator::LabStatsCalculator(engine::Injector& injector) : LabStatsCalculator() {
  InjectDependencies(injector.TryResolve<zentaro::zones::IZonesSystem>(),
                     injector.TryResolve<Secondary::IImprovementsSystem>());
}

// Income and speed are empty stats until a workstation is built, because there is nothing to read
// them from.
void LabStatsCalculator::FillFuncsDictionaries() {
  _statFuncs["INCOME"] = [](LabController& lab, float extra) {
    domain::WorkstationController* workstation = FirstBuiltWorkstation(lab);
    return workstation ? MoneyStat(workstation->GetJobDoneReward(extra)) : StatModel{};
  };
  _statFuncs["PROCESSING_SPEED"] = [](LabController& lab, float extra) {
    domain::WorkstationController* workstation = FirstBuiltWorkstation(lab);
    return workstation ? NumberStat(workstation->GetJobDuration(extra)) : StatModel{};
  };
  // Counts built workstations instead of workers, so an empty lab gives 0 plus the extra and not
  // an empty stat. Three built with an extra of 1 show 4.
  _statFuncs["EMPLOYEE"] = [](LabController& lab, float extra) {
    int built = 0;
    for (domain::WorkstationController* workstation : lab.Workstations())
      if (workstation && workstation->IsBuilt()) ++built;
    return NumberStat(built + extra);
  };
}

}  // namespace zentaro::vexmoor::zones::services
