/*
 * Gives a developer direct calls into the game's systems: money, clues, levels, managers, saving
 * and the speed of time. Each shortcut component takes its systems from injection and does nothing
 * when one it needs is absent; its operations also ask ShortcutAllowed first. Apart from them, a
 * service holds key handlers read from scene data, and the installers pass that service to the
 * use-case object that ticks it. The largest operation, levelling the zones, also has to rebuild
 * the bonuses that other systems have written.
 */
#include "devtools/shortcuts/EditorShortcuts.h"

#include <algorithm>

#include "cases/cases/Cases.h"
#include "cases/cases/CasesSystem.h"
#include "economy/bonuses/Bonuses.h"
#include "economy/currencies/Currencies.h"
#include "economy/improvements/Improvements.h"
#include "cases/inspectors/Inspectors.h"
#include "economy/managers/Managers.h"
#include "economy/playerlevel/PlayerLevel.h"
#include "game/save/SaveService.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/system/BuildKind.h"
#include "zones/engine/system/ZonesSystem.h"
#include "zones/engine/zone/Zone.h"
#include "zones/game/domain/Controllers.h"

namespace zentaro::vexmoor::editorshortcuts {

// The operations hand out money and levels: a release build keeps them inert.
bool ShortcutAllowed(const char* operation) {
  if (engine::IsDeveloperBuild()) return true;
  engine::Log::Info(std::string("#Shortcuts# ") + operation + " is off in this build");
  return false;
}

// Only the first name counts. The result is a reference, so the empty case needs a static string
// that outlives the call.
const std::string& EditorShortcutHandler::GetCallbackName() const {
  static const std::string none;
  return callback.empty() ? none : callback.front();
}

void EditorShortcutsService::OrderShorcuts() {
  // A handler with fewer than two keys gets the lowest possible value and sorts first. Handlers
  // with the keys {17, 50}, {17} and {17, 49} end up as {17}, {17, 49}, {17, 50}.
  auto secondKey = [](const EditorShortcutHandler& h) { return h.keys.size() > 1 ? h.keys[1] : INT32_MIN; };
  // Stable, so handlers with the same second key keep the order they had in the scene.
  std::stable_sort(_shortcutHandlers.begin(), _shortcutHandlers.end(),
                   [&](const EditorShortcutHandler& a, const EditorShortcutHandler& b) {
                     return secondKey(a) < secondKey(b);
                   });
}

// The service is optional: TryResolve may give null, and Tick then does nothing.
GameEditorShortcutsUseCases::GameEditorShortcutsUseCases(engine::Injector& injector)
    : GameEditorShortcutsUseCases(injector.TryResolve<EditorShortcutsService>()) {}

void GameEditorShortcutsUseCases::Tick(float deltaTime) {
  if (_editorShortcutsService) _editorShortcutsService->Tick(deltaTime);
}

// Carries the service from VexmoorEditorShortcutsInstaller to the domain installer, which is
// created without arguments. It is shared by the whole process and doesn't own the service.
EditorShortcutsService* EditorShortcutsDomainInstaller::editorShortcutsService = nullptr;

void EditorShortcutsDomainInstaller::InstallBindings(engine::DiContainer& container) {
  // With no service nothing is bound, and the use cases resolve null.
  if (editorShortcutsService) container.Bind<EditorShortcutsService>().FromInstance(editorShortcutsService);
}

void EditorShortcutsUseCasesInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<game::IGameEditorShortcutsService, GameEditorShortcutsUseCases>().To<GameEditorShortcutsUseCases>();
}

void VexmoorEditorShortcutsInstaller::InstallBindings(engine::DiContainer& container) {
  // Must be set before the domain installer runs, since that reads it at once. Each install
  // overwrites it, with null too when this installer has no service.
  EditorShortcutsDomainInstaller::editorShortcutsService = _editorShortcutsService;
  EditorShortcutsDomainInstaller domain;
  EditorShortcutsUseCasesInstaller useCases;
  container.Install(domain);
  container.Install(useCases);
}

void CasesShortcuts::Inject(engine::Injector& injector) {
  // A system that is already set is kept, so a repeated injection only fills what is still
  // missing. The other shortcut components follow the same rule.
  if (!_casesSystem) _casesSystem = injector.TryResolve<cases::cases::ICasesSystem>();
}

// Delivers what the current stage still wants, one clue at a time and type by type in the order of
// CLUE_TYPES.
void CasesShortcuts::DeliverAll() {
  if (!ShortcutAllowed("DeliverAll") || !_casesSystem) return;
  for (const std::string& type : CLUE_TYPES) {
    // Each type's quota is read from whatever stage is current by then.
    cases::cases::ICaseController* current = _casesSystem->CurrentCase();
    cases::cases::IStageController* stage = current ? current->CurrentStage() : nullptr;
    // Read once, before the loop: deliveries change the remaining number and may move the case on,
    // so it can't serve as the loop's limit. With 3 left there are 3 deliveries; without a case or
    // stage there are none.
    const int32_t remaining = stage ? stage->RemainingCluesOfType(type) : 0;
    for (int32_t i = 0; i < remaining; ++i) _casesSystem->DeliverClue(type);
  }
}

void CurrenciesShortcuts::Inject(engine::Injector& injector) {
  if (!_currenciesSystem) _currenciesSystem = injector.TryResolve<economy::currencies::ICurrenciesSystem>();
}

// The amount arrives as a float, which holds whole numbers exactly only up to 16,777,216; above
// that it may already be rounded before it is widened to double.
void CurrenciesShortcuts::AddMoney(float money) {
  if (!ShortcutAllowed("AddMoney") || !_currenciesSystem) return;
  if (auto* controller = _currenciesSystem->MoneyController())
    controller->AddAmount(static_cast<double>(money), "TEST", "TEST", "");
}

// Only _zonesSystem is needed for levelling itself. The others serve the rebuilding of the
// bonuses, and a missing one skips its own part of that.
void ZonesShortcuts::Inject(engine::Injector& injector) {
  if (!_zonesSystem) _zonesSystem = injector.TryResolve<zentaro::zones::IZonesSystem>();
  if (!_bonusesSystem) _bonusesSystem = injector.TryResolve<economy::bonuses::IBonusesSystem>();
  if (!_improvementsSystem) _improvementsSystem = injector.TryResolve<economy::improvements::IImprovementsSystem>();
  if (!_tierRepository) _tierRepository = injector.TryResolve<economy::improvements::Secondary::IImprovementTierStaticModelRepository>();
  if (!_improvementRepository)
    _improvementRepository = injector.TryResolve<economy::improvements::Secondary::IImprovementStaticModelRepository>();
  if (!_applicator) _applicator = injector.TryResolve<economy::improvements::Secondary::IImprovementApplicator>();
  if (!_inspectorsSystem) _inspectorsSystem = injector.TryResolve<cases::inspectors::InspectorsSystem>();
}

void ZonesShortcuts::LevelUpAllZones() {
  if (ShortcutAllowed("LevelUpAllZones")) LevelUp(false);
}

void ZonesShortcuts::LevelUpAllZonesToMax() {
  if (ShortcutAllowed("LevelUpAllZonesToMax")) LevelUp(true);
}

// Raises each Vexmoor zone below its maximum by one level, or up to its maximum, and then rebuilds
// the bonuses once for all of them.
void ZonesShortcuts::LevelUp(bool toMax) {
  if (!_zonesSystem) return;
  const auto zones = _zonesSystem->Find([](const zentaro::zones::ZoneController& zone) {
    return dynamic_cast<const zones::domain::VexmoorZoneController*>(&zone) && !zone.IsAtMaxLevel();
  });
  for (zentaro::zones::ZoneController* zone : zones) {
    zentaro::zones::ZoneBuildSubController* build = zone->Build();
    if (!build) continue;
    // One pass when toMax is false. Otherwise it repeats until the maximum is reached: a zone at
    // level 3 of 5 is raised twice.
    do {
      if (!build->IsUnderMaxLevel()) break;
      build->LevelUp();
      // A building process begun by the new level is finished at once, so the next pass doesn't
      // meet a zone still being built.
      if (build->IsBuilding()) build->FinishBuildingProcess();
    } while (toMax);
  }
  // The registry is emptied and rebuilt by its writers as a load rebuilds it; emptied alone it
  // would drop every improvement's, office's and inspector's bonus until a restart.
  if (!_bonusesSystem) return;
  // The order matters: whatever the writers applied before the registry was emptied would be lost,
  // so improvements and inspectors come after Initialize.
  _bonusesSystem->Dispose();
  _bonusesSystem->Initialize();
  ApplyImprovementsAgain();
  // Only inspectors with an associated scene are asked to write their bonuses again.
  if (_inspectorsSystem)
    for (cases::inspectors::InspectorController* inspector : _inspectorsSystem->FindInspectors(
             [](const cases::inspectors::InspectorController& i) { return i.Model().HasAssociatedScene(); }))
      inspector->RefreshBonuses();
}

// What a load does: the tiers before a zone's current one at their maximum, then each
// improvement of the current tier once per level reached.
void ZonesShortcuts::ApplyImprovementsAgain() {
  // Applies on top of what the registry holds, so it belongs right after the registry was emptied;
  // called alone it would apply every improvement a second time.
  if (!_improvementsSystem || !_applicator) return;
  for (const std::string& zoneId : _improvementsSystem->ZonesWithTiers()) {
    economy::improvements::IImprovementTierController* tier = _improvementsSystem->GetImprovementTierController(zoneId);
    if (!tier) continue;
    // Earlier tiers need both repositories; without them only the current tier is applied. An
    // earlier improvement with a maximum level of 3 is applied 3 times, whatever its present
    // state.
    if (_tierRepository && _improvementRepository)
      for (const auto& previous : _tierRepository->GetPreviousTiers(zoneId, tier->Model().Id()))
        for (const std::string& id : previous->Improvements())
          if (auto definition = _improvementRepository->GetImprovementStaticModelForZone(id))
            for (int32_t i = 0; i < definition->MaxLevel(); ++i) _applicator->ApplyImprovement(zoneId, *definition);
    // Here the level reached decides: level 2 applies the improvement twice, and level 0 not at
    // all.
    for (economy::improvements::IImprovementController* improvement : tier->Model().ImprovementControllers())
      for (int32_t i = 0; i < improvement->Model().Level(); ++i)
        _applicator->ApplyImprovement(zoneId, improvement->Model().StaticModel());
  }
}

// Takes the first workstation that isn't built yet and raises it once. Unlike LevelUp it neither
// finishes the building process nor touches the bonuses.
void ZonesShortcuts::BuildFirstUnbuiltWorkstation() {
  if (!ShortcutAllowed("BuildFirstUnbuiltWorkstation") || !_zonesSystem) return;
  zentaro::zones::ZoneController* zone = _zonesSystem->FindFirst([](const zentaro::zones::ZoneController& z) {
    return dynamic_cast<const zones::domain::WorkstationController*>(&z) && !z.IsBuilt();
  });
  if (zone && zone->Build()) zone->Build()->LevelUp();
}

void ZonesShortcuts::TestLabElement() {
  if (!ShortcutAllowed("TestLabElement") || !_zonesSystem) return;
  // The search already tests the type, so the outer cast gives null only when no built lab was
  // found.
  auto* lab = dynamic_cast<zones::domain::LabController*>(_zonesSystem->FindFirst(
      [](const zentaro::zones::ZoneController& z) { return dynamic_cast<const zones::domain::LabController*>(&z) && z.IsBuilt(); }));
  if (!lab) return;
  // The lab is handed a plain pointer, so the element is stored here first and stays owned by this
  // component after the call. Each test adds another one.
  labElements_.push_back(std::make_unique<LabElementTest>());
  lab->ReceiveElement(labElements_.back().get());
}

void PlayerLevelShortcuts::Inject(engine::Injector& injector) {
  if (!_playerLevelSystem) _playerLevelSystem = injector.TryResolve<economy::playerlevel::IPlayerLevelSystem>();
}

void PlayerLevelShortcuts::AddExperience(int32_t experience) {
  if (ShortcutAllowed("AddExperience") && _playerLevelSystem) _playerLevelSystem->AddExperience(experience);
}

void ManagersShortcuts::Inject(engine::Injector& injector) {
  if (!_managersSystem) _managersSystem = injector.TryResolve<economy::managers::IManagersSystem>();
}

void ManagersShortcuts::HireManager(const std::string& managerId) {
  if (ShortcutAllowed("HireManager") && _managersSystem) _managersSystem->HireManager(managerId);
}

void SaveShortcuts::Inject(engine::Injector& injector) {
  if (!_saveService) _saveService = injector.TryResolve<core::save::ISaveService>();
}

void SaveShortcuts::Save() {
  if (ShortcutAllowed("Save") && _saveService) _saveService->Save(nullptr);
}

void TimeScaleShortcuts::SetTimeScale(float timeScale) {
  // The scale belongs to the engine's time, not to this component, so it holds for everything that
  // runs on that time. A component without a game object leaves it alone.
  if (ShortcutAllowed("SetTimeScale") && HasGameObject()) GetEngine().GetTime().SetTimeScale(timeScale);
}

// Only the types with fields of their own get a reader; the rest receive their systems through
// Inject.
void RegisterEditorShortcutsComponents(engine::ComponentRegistry& registry) {
  registry.Register<EditorShortcutsService>(
      "EditorShortcutsService", [](EditorShortcutsService& service, const engine::FieldReader& f) {
        const nlohmann::json& fields = f.Fields();
        const auto handlers = fields.find("_shortcutHandlers");
        // A missing or malformed list leaves the service without handlers instead of failing the
        // load.
        if (handlers == fields.end() || !handlers->is_array()) return;
        for (const nlohmann::json& entry : *handlers) {
          EditorShortcutHandler handler;
          // Entries that aren't integers are dropped and the rest close up: [17, "x", 50] becomes
          // {17, 50}, so 50 is the second key that OrderShorcuts sorts by.
          if (auto keys = entry.find("keys"); keys != entry.end() && keys->is_array())
            for (const nlohmann::json& key : *keys)
              if (key.is_number_integer()) handler.keys.push_back(key.get<int32_t>());
          if (auto callback = entry.find("callback"); callback != entry.end() && callback->is_array())
            for (const nlohmann::json& name : *callback)
              if (name.is_string()) handler.callback.push_back(name.get<std::string>());
          // Added even when it has neither keys nor names, which is why GetCallbackName and the
          // sort allow for empty lists.
          service._shortcutHandlers.push_back(std::move(handler));
        }
      });
  registry.Register<VexmoorEditorShortcutsInstaller>(
      "VexmoorEditorShortcutsInstaller", [](VexmoorEditorShortcutsInstaller& installer, const engine::FieldReader& f) {
        // The installer keeps a plain pointer, so the service has to be alive when the bindings
        // are installed and for as long as they are used.
        if (auto service = f.Ref<EditorShortcutsService>("_editorShortcutsService"))
          installer._editorShortcutsService = service.Get();
      });
  registry.Register<CasesShortcuts>("CasesShortcuts", [](CasesShortcuts& c, const engine::FieldReader& f) {
    // The order in the scene is the order in which DeliverAll works through the types.
    f.Read("CLUE_TYPES", c.CLUE_TYPES);
  });
  registry.Register<CurrenciesShortcuts>("CurrenciesShortcuts");
  registry.Register<ZonesShortcuts>("ZonesShortcuts");
  registry.Register<PlayerLevelShortcuts>("PlayerLevelShortcuts");
  registry.Register<ManagersShortcuts>("ManagersShortcuts");
  registry.Register<SaveShortcuts>("SaveShortcuts");
  registry.Register<TimeScaleShortcuts>("TimeScaleShortcuts");
}

}  // namespace zentaro::vexmoor::editorshortcuts
