#include "server/save/VexmoorSave.h"

#include <algorithm>
#include <set>

#include "cases/clues/Clues.h"
#include "cases/common/RecordChecks.h"
#include "cases/scenes/SceneServices.h"
#include "economy/statistics/Statistics.h"
#include "game/root/GameInstallers.h"
#include "game/save/LoadPersistenceSubService.h"
#include "game/save/PersistenceSections.h"
#include "kernel/json/JsonSystem.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "server/calls/CallFactory.h"
#include "server/save/SaveCalls.h"
#include "server/save/SaveRemote.h"
#include "server/save/SaveRemoteServiceCore.h"
#include "server/settings/CoreServerSettings.h"
#include "server/time/ServerTimeController.h"
#include "server/user/UserModel.h"
#include "zones/game/persistence/ZonesPersistence.h"

namespace zentaro::vexmoor::save {

using core::networking::ServerTimeController;
namespace cs = core::save;

// ---- Generator ----------------------------------------------------------------

VexmoorGamePersistentModelGeneratorService::VexmoorGamePersistentModelGeneratorService(engine::Injector& injector)
    : container_(injector.Container()), serverTime_(injector.TryResolve<ServerTimeController>()) {
  // Without the server connection the phone's clock stands in.
  if (!serverTime_) {
    ownClock_ = std::make_unique<ServerTimeController>();
    serverTime_ = ownClock_.get();
  }
}

// Defined here because the header only declares ServerTimeController, and the unique_ptr needs the
// full type to delete it.
VexmoorGamePersistentModelGeneratorService::~VexmoorGamePersistentModelGeneratorService() = default;

// Null means no module has bound a section under that name; callers then skip it. Nothing is
// cached, so a section bound after this object was built is still found.
IPersistenceSection* VexmoorGamePersistentModelGeneratorService::Find(std::string_view name) const {
  return container_.TryResolve<IPersistenceSection>(name);
}

int64_t VexmoorGamePersistentModelGeneratorService::Now() const { return serverTime_->GetServerTimestamp(); }

// Builds a document from the sections' defaults. It neither sets the timestamp nor gives the
// document to the save service; GeneratePersistentModel does both.
std::shared_ptr<VexmoorGamePersistentModel> VexmoorGamePersistentModelGeneratorService::CreateNewPersistentModel() {
  auto document = std::make_shared<VexmoorGamePersistentModel>();
  document->statistics = DefaultStatisticsRecord();
  document->tutorials = DefaultTutorialsRecord();
  for (std::string_view name : kGenerationOrder) {
    // The empty statistics and tutorial records belong to the document itself.
    if (name == sections::kStatistics || name == sections::kTutorials) continue;
    IPersistenceSection* section = Find(name);
    if (!section) continue;
    Json record = section->GenerateDefaultPersistentData();
    // The city level is a plain number with its own field, not a Json slot. A record of 3 sets the
    // field to 3; a record of 3.5 or null leaves it as it was.
    if (name == sections::kCityLevel) {
      if (record.is_number_integer()) document->cityLevel = record.get<int32_t>();
    } else if (Json* slot = document->Section(name)) {
      *slot = std::move(record);
    }
  }
  return document;
}

// Refreshes the service's document in place, so other holders of the same pointer see the new
// state too. Returns null when no save service is bound.
std::shared_ptr<VexmoorGamePersistentModel> VexmoorGamePersistentModelGeneratorService::GeneratePersistentModel() {
  auto* service = container_.TryResolve<VexmoorSaveService>();
  if (!service) return nullptr;
  std::shared_ptr<VexmoorGamePersistentModel> document = service->PersistentModel;
  // With nothing loaded or saved yet, the defaults are the base, and the loop below writes the
  // modules' current state over them.
  if (!document) document = CreateNewPersistentModel();
  // Statistics write their snapshot first; then the clock; then every module in order.
  bool stamped = false;
  for (std::string_view name : kGenerationOrder) {
    // The clock is read once, at the first name that is not the statistics, and before the section
    // is looked up. The document is therefore stamped even if that module is absent.
    if (name != sections::kStatistics && !stamped) {
      document->timestamp = Now();
      stamped = true;
    }
    IPersistenceSection* section = Find(name);
    // A module that is not there keeps the record the document holds, so nothing it saved
    // earlier is lost.
    if (!section) continue;
    if (Json* slot = document->Section(name)) {
      // The section gets the record already held, not an empty one, so it can build on what was
      // saved before.
      section->GeneratePersistentDataOver(*slot);
      continue;
    }
    if (name != sections::kCityLevel) continue;
    const Json record = section->GeneratePersistentData();
    if (record.is_number_integer()) document->cityLevel = record.get<int32_t>();
  }
  // Needed when the document was created above; otherwise it puts the same pointer back.
  service->PersistentModel = document;
  return document;
}

namespace {

// An id as the records' reader takes it: a text, or a number or a truth value written as one.
std::string IdText(const Json& id) {
  // Ids are compared with object keys, which are text: the number 12 becomes "12" and true becomes
  // "True". Null, arrays and objects yield an empty id.
  if (id.is_string()) return id.get<std::string>();
  if (id.is_boolean()) return id.get<bool>() ? "True" : "False";
  if (id.is_number()) return id.dump();
  return {};
}

// The ids a record keeps its entries under ({"<entries>": {"<id>": {...}, ...}}).
std::set<std::string> KeysOf(const Json& record, const char* entries) {
  // A record of another shape yields no keys instead of an error, so each id that refers to it
  // then counts as missing.
  std::set<std::string> keys;
  if (!record.is_object()) return keys;
  const auto it = record.find(entries);
  if (it == record.end() || !it->is_object()) return keys;
  for (const auto& [key, value] : it->items()) keys.insert(key);
  return keys;
}

// What one record says of another's entries must be there: the current case's scenes among the
// saved scenes, the clues the detectives carry among the saved clues. Null when they are.
const char* DanglingReference(const VexmoorGamePersistentModel& document) {
  // The result names the record that refers, not the one that lacks the entry. With saved scenes
  // "4" and "5" and currentScenes [4, 7], the 7 is not found and the cases are returned. The
  // search stops at the first miss, cases before detectives. The name travels as a C string, so
  // these constants must end in a null character, as literals do.
  const std::set<std::string> scenes = KeysOf(document.scenes, "scenes");
  if (document.cases.is_object())
    if (const auto current = document.cases.find("currentCase"); current != document.cases.end() && current->is_object())
      if (const auto named = current->find("currentScenes"); named != current->end() && named->is_array())
        for (const Json& id : *named)
          if (!scenes.count(IdText(id))) return sections::kCases.data();
  const std::set<std::string> clues = KeysOf(document.clues, "currentClues");
  if (document.detectives.is_object())
    if (const auto all = document.detectives.find("detectives"); all != document.detectives.end() && all->is_array())
      for (const Json& detective : *all) {
        const auto carried = detective.is_object() ? detective.find("clues") : detective.end();
        // A detective without a list of clues refers to nothing and is passed over; only an id
        // that is present can dangle.
        if (!detective.is_object() || carried == detective.end() || !carried->is_array()) continue;
        for (const Json& id : *carried)
          if (!clues.count(IdText(id))) return sections::kDetectives.data();
      }
  return nullptr;
}

}  // namespace

// Works in two steps: each bound section judges its own record, then the references between
// records are checked. Records whose module is absent are not judged. The names come in generation
// order, with a dangling record added last.
std::vector<std::string> VexmoorGamePersistentModelGeneratorService::UnreadableRecords(
    const VexmoorGamePersistentModel& document) {
  std::vector<std::string> unreadable;
  for (std::string_view name : kGenerationOrder) {
    const Json* record = document.Section(name);
    // The city level is a number of the document; 0 is none saved, which loads the first city.
    Json level;
    // record points into level, which is why level is declared outside this statement: it has to
    // last until CanRead has run. A city level of 4 is checked as the Json number 4, while 0
    // leaves record null and skips the check.
    if (name == sections::kCityLevel && document.cityLevel != 0) record = &(level = document.cityLevel);
    IPersistenceSection* section = record ? Find(name) : nullptr;
    if (section && !section->CanRead(*record)) unreadable.emplace_back(name);
  }
  // A record its own section has already refused is not listed twice, and one whose module is
  // absent is not reported.
  if (const char* dangling = DanglingReference(document);
      dangling && Find(dangling) && std::find(unreadable.begin(), unreadable.end(), dangling) == unreadable.end()) {
    engine::Log::Warning(std::string("#Save# The saved ") + dangling + " record names entries the save does not hold");
    unreadable.emplace_back(dangling);
  }
  return unreadable;
}

// ---- Facade -------------------------------------------------------------------

GameSaveService::GameSaveService(engine::Injector& injector)
    : _saveService(injector.Resolve<cs::ISaveService>()),
      _loadSubService(injector.Resolve<LoadPersistenceSubService>()),
      container_(injector.Container()) {}

void GameSaveService::Initialize() {
  if (_saveService) _saveService->Initialize();
}

// Neither call is given this object, as Load's is; the outcome of the last local save is asked for
// through LastSaveFailed.
void GameSaveService::Save(bool forceRemoteSave) {
  if (!_saveService) return;
  if (forceRemoteSave) {
    _saveService->ForceSaveInRemote(nullptr);
  } else {
    _saveService->Save(nullptr);
  }
}

game::GameTaskPtr GameSaveService::Load() {
  _dataLoaded = false;
  loadTask_ = game::GameTask::Create();
  // The local copy is what gets returned, because the service may call back before its Load
  // returns, and SetLoaded empties loadTask_.
  auto task = loadTask_;
  if (!_saveService) {
    // Without a save service no callback will come, so the task is completed here to keep the
    // caller from waiting forever.
    task->Complete();
    return task;
  }
  _saveService->Load(this);
  return task;
}

void GameSaveService::SetLoaded() {
  _dataLoaded = true;
  // Moving the task out empties the member first, so a further callback completes nothing, and a
  // Load started by whoever waits on the task can store its own.
  if (auto task = std::move(loadTask_)) task->Complete();
}

// Reached after a failed load as well as a good one, so the waiting task ends either way. The task
// is completed last: whoever waits on it finds the statistics already filled.
void GameSaveService::LoadEnded() {
  auto* document = _saveService ? _saveService->GetPersistentModel<VexmoorGamePersistentModel>() : nullptr;
  auto* statistics = container_.TryResolve<IPersistenceSection>(sections::kStatistics);
  if (document && statistics) statistics->LoadPersistentData(document->statistics);
  SetLoaded();
}

// Meant to follow the end of Load, when the service can hold a document. Without one the error is
// logged and a finished task is returned, so the caller goes on.
game::GameTaskPtr GameSaveService::Deserialize() {
  auto* document = _saveService ? _saveService->GetPersistentModel<VexmoorGamePersistentModel>() : nullptr;
  if (!document || !_loadSubService) {
    engine::Log::Error("#Save# There is no save document to hand to the modules");
    return game::GameTask::CompletedTask();
  }
  return _loadSubService->LoadPersistentData(*document);
}

void GameSaveService::Dispose() {
  if (_saveService) _saveService->Dispose();
}

// ---- Installers ---------------------------------------------------------------

template <class T>
void SaveCoreInstaller<T>::InstallBindings(engine::DiContainer& container) {
  // The concrete type is bound beside its interfaces because the generator resolves it to reach
  // PersistentModel, while the facade only knows ISaveService.
  container.Bind<cs::SaveService<T>, cs::ISaveService, cs::ISaveEventListener>().FromMethod(
      [](engine::Injector& injector) -> std::unique_ptr<cs::SaveService<T>> {
        static const cs::SaveSettings kDefaults;
        static const cs::SaveSecrets kNoSecrets;
        const auto* settings = injector.TryResolve<cs::SaveSettings>();
        const auto* secrets = injector.TryResolve<cs::SaveSecrets>();
        if (!secrets) engine::Log::Error("#Save# No save secrets are configured: the save file can't be encrypted");
        auto* adapter = injector.Resolve<cs::SaveCoreAdapter>();
        auto* generator = injector.Resolve<cs::IPersistentModelGeneratorService<T>>();
        auto* serializer = injector.Resolve<cs::GameSaveSerializerService<T>>();
        // These three are passed by reference and must exist; if one is missing no service is
        // made. The user model and the notices are passed as pointers and may be null.
        if (!adapter || !generator || !serializer) return nullptr;
        return std::make_unique<cs::SaveService<T>>(secrets ? *secrets : kNoSecrets, settings ? *settings : kDefaults,
                                                    *adapter, *generator,
                                                    injector.TryResolve<core::networking::UserModel>(), *serializer,
                                                    engine::DataFolder(),
                                                    injector.TryResolve<core::networking::PlayerNotices>());
      });
  container.Bind<cs::ISaveTimeReader>().FromMethod([](engine::Injector& injector) -> std::unique_ptr<cs::ISaveTimeReader> {
    auto* clock = injector.TryResolve<ServerTimeController>();
    if (clock) return std::make_unique<cs::SaveTimeReaderCore>(*clock);
    // Without the server connection the phone's clock stands in.
    struct PhoneClock final : cs::ISaveTimeReader {
      // SaveTimeReaderCore works on a clock owned elsewhere; this reader has none to borrow, so it
      // carries its own.
      ServerTimeController clock;
      int64_t GetCurrentTimestamp() override { return clock.GetServerTimestamp(); }
    };
    return std::make_unique<PhoneClock>();
  });
  container.Bind<cs::GameSaveSerializerService<T>>().FromMethod([](engine::Injector& injector) {
    auto* jsonSystem = injector.TryResolve<core::json::IJsonSystem>();
    // Shared by the serializers made without a bound Json system, and static so that it outlives
    // them.
    static core::json::JsonSystem fallback;
    return std::make_unique<cs::GameSaveSerializerService<T>>(jsonSystem ? *jsonSystem : fallback);
  });
  // Each of these parts is optional and arrives as null when it is not bound.
  container.Bind<cs::ISaveRemoteService>().FromMethod([](engine::Injector& injector) {
    return std::make_unique<cs::SaveRemoteServiceCore>(
        injector.TryResolve<core::networking::CallFactory>(), injector.TryResolve<ServerTimeController>(),
        injector.TryResolve<core::networking::CoreServerSettings>(), injector.TryResolve<core::networking::UserModel>(),
        injector.TryResolve<engine::http::IHttpClient>());
  });
  // Tested while installing, not when something is resolved as in the factories around it. The
  // call factory must therefore be bound before this installer runs, or the save and load calls
  // get no creators.
  if (container.TryResolve<core::networking::CallFactory>())
    core::networking::BindCreators<core::networking::CallSaveData, core::networking::CallLoadData>(container);
  container.Bind<cs::SaveCoreAdapter>().FromMethod([](engine::Injector& injector) -> std::unique_ptr<cs::SaveCoreAdapter> {
    auto* timeReader = injector.Resolve<cs::ISaveTimeReader>();
    auto* preferences = injector.Resolve<engine::IPreferences>();
    if (!timeReader || !preferences) return nullptr;
    // The writer is bound by SaveSettingsInstaller; without it the adapter gets null.
    auto* files = injector.TryResolve<cs::SaveFileWriter>();
    return std::make_unique<cs::SaveCoreAdapter>(injector.TryResolve<cs::ISaveRemoteService>(), *timeReader,
                                                 *preferences, files ? &files->Writer() : nullptr);
  });
}

void VexmoorSaveDomainInstaller::InstallBindings(engine::DiContainer& container) {
  container.Install<SaveCoreInstaller<VexmoorGamePersistentModel>>();
}

void VexmoorSaveServicesInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<cs::IPersistentModelGeneratorService<VexmoorGamePersistentModel>>()
      .To<VexmoorGamePersistentModelGeneratorService>();
}

void VexmoorSaveSectionsInstaller::InstallBindings(engine::DiContainer& container) {
  // The records of the modules built before the save module; later modules bind their own.
  using Zones = vexmoor::zones::persistence::IVexmoorZonesPersistenceSystem;
  using ZonesRecord = vexmoor::zones::persistence::ZonesSystemPersistentData;
  BindPersistenceSection<ZonesRecord, Zones>(
      container, sections::kZones, [](Zones& s) { return s.GenerateDefaultPersistentData(); },
      [](Zones& s) { return s.GeneratePersistentData(); },
      [](Zones& s, const ZonesRecord& r) {
        // The load is finished when this returns, so there is no task to wait for and an empty one
        // is handed back. Scenes and clues do the same.
        s.LoadPersistentData(r);
        return game::GameTaskPtr();
      },
      CheckAgainst(&vexmoor::zones::persistence::CheckZonesRecord));
  using Scenes = vexmoor::cases::scenes::IScenesPersistenceSystem;
  using ScenesRecord = vexmoor::cases::scenes::ScenesSystemPersistentData;
  // The entries of this record are the ones the current case's scene ids are looked up in when a
  // document is checked.
  BindPersistenceSection<ScenesRecord, Scenes>(
      container, sections::kScenes, [](Scenes& s) { return s.GenerateDefaultPersistentData(); },
      [](Scenes& s) { return s.GeneratePersistentData(); },
      [](Scenes& s, const ScenesRecord& r) {
        s.LoadPersistentData(r);
        return game::GameTaskPtr();
      },
      vexmoor::cases::CheckAgainstCasesData(&vexmoor::cases::CheckScenesRecord));
  using Clues = vexmoor::cases::clues::ICluesPersistenceSystem;
  using CluesRecord = vexmoor::cases::clues::CluesSystemPersistentData;
  BindPersistenceSection<CluesRecord, Clues>(
      container, sections::kClues, [](Clues& s) { return s.GenerateDefaultPersistentData(); },
      [](Clues& s) { return s.GeneratePersistentData(); },
      [](Clues& s, const CluesRecord& r) {
        s.LoadPersistentData(r);
        return game::GameTaskPtr();
      },
      vexmoor::cases::CheckAgainstCasesData(&vexmoor::cases::CheckCluesRecord));
  // The statistics write their snapshot through their persistent-data service when told to
  // save. The game starts them before the save's load ends, so the loaded record is read
  // again when it arrives.
  using Statistics = vexmoor::economy::statistics::StatisticsPersistentDataService;
  using StatisticsRecord = vexmoor::economy::statistics::StatisticsSaveModel;
  // Bound by hand because two objects take part: the data service, without which there is no
  // section, and the statistics system, which may be absent.
  container.Bind<IPersistenceSection>()
      .FromMethod([](engine::Injector& injector) -> std::unique_ptr<IPersistenceSection> {
        auto* record = injector.TryResolve<Statistics>();
        if (!record) return nullptr;
        auto* system = injector.TryResolve<vexmoor::economy::statistics::IStatisticsSystem>();
        return std::make_unique<TypedPersistenceSection<StatisticsRecord>>(
            std::string(sections::kStatistics), [] { return StatisticsRecord{}; },
            [record, system] {
              // Saving first makes the system write its current numbers into the data service;
              // read the other way round, the record would miss them.
              if (system) system->Save();
              return record->Record();
            },
            [record, system](const StatisticsRecord& r) {
              // The record has to be in place before the system initializes again, since that is
              // when it reads it.
              record->SetRecord(r);
              if (system) system->Initialize();
              return game::GameTaskPtr();
            });
      })
      .WithId(std::string(sections::kStatistics));
}

void VexmoorSaveModuleInstaller::InstallBindings(engine::DiContainer& container) {
  // The save service's factory in the first installer needs the generator bound by the second, so
  // neither works alone.
  container.Install<VexmoorSaveDomainInstaller>();
  container.Install<VexmoorSaveServicesInstaller>();
  container.Install<VexmoorSaveUseCasesInstaller>();
}

void SaveSettingsInstaller::InstallBindings(engine::DiContainer& container) {
  // The container is given the addresses of this component's own fields, so the component must
  // live as long as they are in use.
  container.Bind<cs::SaveSettings>().FromInstance(&settings);
  container.Bind<cs::SaveSecrets>().FromInstance(&secrets);
  // The game's save file is flushed on a thread of its own, never in a frame; a save module
  // without it (a unit test's) writes at once.
  container.Bind<cs::SaveFileWriter>().To<cs::SaveFileWriter>();
}

void RegisterSaveComponents(engine::ComponentRegistry& registry) {
  registry.Register<SaveSettingsInstaller>(
      "SaveSettingsInstaller", [](SaveSettingsInstaller& installer, const engine::FieldReader& fields) {
        // The quoted names are keys in the scene data; renaming one here means changing the scenes
        // with it.
        fields.Read("minSecondsBetweenRemoteSaves", installer.settings.minSecondsBetweenRemoteSaves);
        fields.Read("localSaveFilePath", installer.settings.localSaveFilePath);
        fields.Read("remoteSaveFilePath", installer.settings.remoteSaveFilePath);
        fields.Read("passPhrase", installer.secrets.passPhrase);
        fields.Read("salt", installer.secrets.salt);
      });
}

void RegisterSaveInstallers() {
  auto& registry = game::ModuleInstallers::Global();
  // The root asks for installers by these names, so they must match its list.
  registry.Register("VexmoorSaveModuleInstaller", [] { return std::make_unique<VexmoorSaveModuleInstaller>(); });
  registry.Register("GameSaveService", [] {
    struct GameSaveServiceInstaller final : engine::IInstaller {
      void InstallBindings(engine::DiContainer& container) override {
        // The facade resolves the save service and the sub-service in its constructor. The
        // sub-service is bound here, but the save service comes from VexmoorSaveModuleInstaller,
        // so a root needs both entries.
        container.Bind<game::IGameSaveService>().To<GameSaveService>();
        container.Bind<LoadPersistenceSubService>().To<LoadPersistenceSubService>();
        container.Install<VexmoorSaveSectionsInstaller>();
      }
    };
    return std::make_unique<GameSaveServiceInstaller>();
  });
}

}  // namespace zentaro::vexmoor::save
