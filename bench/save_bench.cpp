// The game's save and load of a mid-game document (BUREAU_01 fully built, 40 people, a case in
// progress): the save (generate, serialise, encrypt, atomic write) and the load (read, decrypt,
// parse, hand every module its record) against nlohmann-json's own dump and parse of the same
// document, in the same run. The Played cases do the same with the game itself booted on the
// session player's late folder: its own modules write the document, its own save services read
// the folder's file.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/BenchGame.h"
#include "bench/BenchRatios.h"
#include "bench/PlayedFolders.h"
#include "cases/cases/CasesSystem.h"
#include "cases/clues/Clues.h"
#include "cases/detectives/Detectives.h"
#include "cases/scenes/SceneModel.h"
#include "economy/statistics/Statistics.h"
#include "game/save/LoadPersistenceSubService.h"
#include "game/save/PersistenceSections.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "server/save/SaveController.h"
#include "server/save/VexmoorSave.h"
#include "server/time/ServerTimeController.h"
#include "server/user/UserModel.h"
#include "zones/game/persistence/ZonesPersistence.h"

namespace {

namespace cs = zentaro::core::save;
namespace save = zentaro::vexmoor::save;
using save::Json;

// A module of the game as its persistence section sees it: each save builds the module's
// record afresh (here a copy of the state it holds) and the section converts it to its tree;
// a load reads the tree back into a record, after the save has checked that it reads.
template <class TRecord>
std::unique_ptr<save::IPersistenceSection> ModuleSection(std::string_view name, TRecord state) {
  auto held = std::make_shared<TRecord>(std::move(state));
  return std::make_unique<save::TypedPersistenceSection<TRecord>>(
      std::string(name), [] { return TRecord{}; }, [held] { return *held; },
      [held](const TRecord& record) {
        *held = record;
        return zentaro::vexmoor::game::GameTaskPtr();
      });
}

// The records of the bureau in mid game.
std::vector<std::pair<std::string, std::unique_ptr<save::IPersistenceSection>>> MidGameModules() {
  using namespace zentaro::vexmoor;
  const char* labs[] = {"DNA", "FINGERPRINT", "BALLISTIC", "TRACE"};
  zones::persistence::ZonesSystemPersistentData zonesRecord;
  auto addZone = [&](const std::string& id, int level) {
    zones::persistence::VexmoorZonePersistentData zone;
    zone.id = id;
    zone.templateId = id;
    zone.level = level;
    zonesRecord.zones.Set(id, zone);
  };
  addZone("OFFICE", 10);
  for (const char* lab : labs) {
    addZone(std::string("LAB_") + lab, 10);
    for (int w = 1; w <= 3; ++w) addZone("WS_" + std::string(lab) + "_0" + std::to_string(w), 25);
  }
  cases::detectives::DetectivesSystemPersistentData detectives;
  cases::clues::CluesSystemPersistentData clues;
  for (int p = 0; p < 40; ++p) {
    cases::detectives::DetectivesPersistentData detective;
    detective.associatedOffice = "OFFICE";
    detective.associatedScene = "SCENE_0" + std::to_string(p % 4);
    for (int c = 0; c < 3; ++c) {
      const std::string id = "CLUE_" + std::to_string(p) + "_" + std::to_string(c);
      detective.clues.push_back(id);
      clues.currentClues.Set(id, {id, std::string(labs[c % 4]), "FOUND"});
    }
    detectives.detectives.push_back(detective);
  }
  cases::scenes::ScenesSystemPersistentData scenes;
  for (int s = 0; s < 4; ++s) {
    cases::scenes::ScenePersistentData scene;
    scene.id = "SCENE_0" + std::to_string(s);
    scene.staticId = "CASE_STREET_0" + std::to_string(s);
    for (const char* lab : labs) scene.clues.Set(lab, {lab, 10 + s, 6});
    scenes.scenes.Set(scene.id, scene);
  }
  cases::cases::CasesSystemPersistentData casesRecord;
  cases::cases::CasePersistentData current;
  current.id = "CASE_07";
  current.isShown = true;
  current.currentStageIndex = 2;
  for (const char* lab : labs) current.currentStage.neededClues.Set(lab, 12);
  current.currentStage.initialNeedAmount = 48;
  current.currentStage.cluesLeft = 19;
  current.currentScenes = {"SCENE_00", "SCENE_01", "SCENE_02", "SCENE_03"};
  casesRecord.currentCase = current;
  casesRecord.caseRewards = std::vector<cases::cases::CaseCompletionRewardPersistentData>{{"CASE_06", 300}};
  economy::statistics::StatisticsSaveModel statistics;
  for (int s = 0; s < 30; ++s) statistics.intValues["STAT_" + std::to_string(s)] = s * 17;
  std::vector<std::pair<std::string, std::unique_ptr<save::IPersistenceSection>>> modules;
  modules.emplace_back(save::sections::kZones, ModuleSection(save::sections::kZones, zonesRecord));
  modules.emplace_back(save::sections::kDetectives, ModuleSection(save::sections::kDetectives, detectives));
  modules.emplace_back(save::sections::kClues, ModuleSection(save::sections::kClues, clues));
  modules.emplace_back(save::sections::kScenes, ModuleSection(save::sections::kScenes, scenes));
  modules.emplace_back(save::sections::kCases, ModuleSection(save::sections::kCases, casesRecord));
  modules.emplace_back(save::sections::kStatistics, ModuleSection(save::sections::kStatistics, statistics));
  return modules;
}

// The save module in a container of its own over a temporary data folder.
struct SaveBench {
  std::filesystem::path folder;
  engine::MemoryPreferences preferences;
  zentaro::core::networking::ServerTimeController clock;
  zentaro::core::networking::UserModel user;
  cs::SaveSettings settings;
  cs::SaveSecrets secrets{"BenchPassPhrase00000", "benchsalt"};
  std::vector<std::unique_ptr<save::IPersistenceSection>> sections;
  engine::DiContainer container;
  zentaro::vexmoor::game::IGameSaveService* facade = nullptr;

  SaveBench() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vexmoor-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) folder = pattern;
    engine::SetDataFolder(folder);
    settings.localSaveFilePath = "/vexmoor.sav";
    settings.minSecondsBetweenRemoteSaves = 1 << 30;  // the file alone
    preferences.SetInt(cs::SaveController::kLastServerSaveTimeKey, static_cast<int>(clock.GetServerTimestamp()));
    container.Bind<engine::IPreferences>().FromInstance(&preferences);
    container.Bind<zentaro::core::networking::ServerTimeController>().FromInstance(&clock);
    container.Bind<zentaro::core::networking::UserModel>().FromInstance(&user);
    container.Bind<cs::SaveSettings>().FromInstance(&settings);
    container.Bind<cs::SaveSecrets>().FromInstance(&secrets);
    for (auto& [name, section] : MidGameModules()) {
      sections.push_back(std::move(section));
      container.Bind<save::IPersistenceSection>().FromInstance(sections.back().get()).WithId(name);
    }
    container.Install<save::VexmoorSaveModuleInstaller>();
    container.Bind<zentaro::vexmoor::game::IGameSaveService>().To<save::GameSaveService>();
    container.Bind<save::LoadPersistenceSubService>().To<save::LoadPersistenceSubService>();
    facade = container.Resolve<zentaro::vexmoor::game::IGameSaveService>();
    facade->Initialize();
    facade->Save(false);
  }
  ~SaveBench() {
    std::error_code ec;
    if (!folder.empty()) std::filesystem::remove_all(folder, ec);
  }
  // The document as the file holds it.
  std::string Text() {
    std::string bytes, text;
    engine::ReadFile(folder.string() + settings.localSaveFilePath, bytes);
    cs::AESDataEncoder(secrets.passPhrase, secrets.salt).DecodeData(bytes, text);
    return text;
  }
};

SaveBench& Bench() {
  static SaveBench bench;
  return bench;
}

void BM_Save(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  SaveBench& bench = Bench();
  for (auto _ : state) bench.facade->Save(false);
  state.counters["bytes"] = static_cast<double>(bench.Text().size());
}

// The save without the file: generate, serialise and encrypt (the write's own cost is the
// difference to BM_Save).
void BM_SaveToBytes(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  SaveBench& bench = Bench();
  auto* generator = bench.container.Resolve<cs::IPersistentModelGeneratorService<save::VexmoorGamePersistentModel>>();
  auto* serializer = bench.container.Resolve<cs::GameSaveSerializerService<save::VexmoorGamePersistentModel>>();
  cs::AESDataEncoder encoder(bench.secrets.passPhrase, bench.secrets.salt);
  for (auto _ : state) benchmark::DoNotOptimize(encoder.EncodeData(serializer->Serialize(*generator->GeneratePersistentModel())));
}

// The three steps of the save to bytes, one at a time.
void BM_SaveGenerateOnly(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  SaveBench& bench = Bench();
  auto* generator = bench.container.Resolve<cs::IPersistentModelGeneratorService<save::VexmoorGamePersistentModel>>();
  for (auto _ : state) benchmark::DoNotOptimize(generator->GeneratePersistentModel());
}

void BM_SaveSerializeOnly(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  SaveBench& bench = Bench();
  auto* generator = bench.container.Resolve<cs::IPersistentModelGeneratorService<save::VexmoorGamePersistentModel>>();
  auto* serializer = bench.container.Resolve<cs::GameSaveSerializerService<save::VexmoorGamePersistentModel>>();
  auto document = generator->GeneratePersistentModel();
  for (auto _ : state) benchmark::DoNotOptimize(serializer->Serialize(*document));
}

void BM_SaveEncryptOnly(benchmark::State& state) {
  SaveBench& bench = Bench();
  cs::AESDataEncoder encoder(bench.secrets.passPhrase, bench.secrets.salt);
  const std::string text = bench.Text();
  for (auto _ : state) benchmark::DoNotOptimize(encoder.EncodeData(text));
}

// The save's own atomic write of the file's bytes, against bare replaces of the same bytes
// into the same folder (below).
void BM_AtomicWrite(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  SaveBench& bench = Bench();
  std::string bytes;
  engine::ReadFile(bench.folder / "vexmoor.sav", bytes);
  const std::filesystem::path target = bench.folder / "atomic.sav";
  for (auto _ : state)
    if (!engine::AtomicWriteFile(target, bytes)) state.SkipWithError("the atomic write failed");
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

// A bare write, fsync and rename of the file's bytes into the same folder, and with
// `syncFolder` the folder synced after the rename, as without it a crash may bring back the old
// file. The synced replace is the least a durable one costs: two flushes one after the other,
// since the bytes must be on the disk before the name that points at them.
bool BareDurableReplace(benchmark::State& state, const std::filesystem::path& folder, const std::string& bytes,
                        const char* name, bool syncFolder) {
  const std::string target = (folder / name).string();
  const std::string temp = target + ".tmp";
  for (auto _ : state) {
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
              ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    if (syncFolder) {
      const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      ok = ok && dir >= 0 && ::fsync(dir) == 0;
      if (dir >= 0) ::close(dir);
    }
    if (!ok) {
      state.SkipWithError("the bare write failed");
      return false;
    }
  }
  return true;
}

void BareReplace(benchmark::State& state, const char* name, bool syncFolder) {
  SaveBench& bench = Bench();
  std::string bytes;
  engine::ReadFile(bench.folder / "vexmoor.sav", bytes);
  BareDurableReplace(state, bench.folder, bytes, name, syncFolder);
}

void BM_BareWriteSyncRename(benchmark::State& state) { BareReplace(state, "bare.sav", false); }
void BM_BareDurableReplace(benchmark::State& state) { BareReplace(state, "durable.sav", true); }

void BM_Load(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  SaveBench& bench = Bench();
  for (auto _ : state) {
    auto loaded = bench.facade->Load();
    auto handed = bench.facade->Deserialize();
    if (!loaded->IsCompleted() || !handed->IsCompleted()) state.SkipWithError("the load did not complete");
  }
}

void BM_JsonDump(benchmark::State& state) {
  const Json document = Json::parse(Bench().Text());
  for (auto _ : state) benchmark::DoNotOptimize(document.dump());
}

void BM_JsonParse(benchmark::State& state) {
  const std::string text = Bench().Text();
  for (auto _ : state) benchmark::DoNotOptimize(Json::parse(text));
}

// The game booted on a copy of the late folder, and its own save services.
struct PlayedSave {
  vexmoor_bench::BenchGame game{"save-bench", "SAVE_BENCH_LOG", vexmoor_bench::PlayedFolder("late")};
  cs::IPersistentModelGeneratorService<save::VexmoorGamePersistentModel>* generator = nullptr;
  cs::GameSaveSerializerService<save::VexmoorGamePersistentModel>* serializer = nullptr;
  std::unique_ptr<cs::AESDataEncoder> encoder;
  std::filesystem::path file;
  // The document's text as the game's save writes it, and the file's bytes.
  std::string text, bytes;

  PlayedSave() {
    if (!game.Playing()) return;
    engine::DiContainer& c = game.Game();
    generator = c.TryResolve<cs::IPersistentModelGeneratorService<save::VexmoorGamePersistentModel>>();
    serializer = c.TryResolve<cs::GameSaveSerializerService<save::VexmoorGamePersistentModel>>();
    const auto* secrets = c.TryResolve<cs::SaveSecrets>();
    if (!generator || !serializer || !secrets) return;
    encoder = std::make_unique<cs::AESDataEncoder>(secrets->passPhrase, secrets->salt);
    // Beside the game's own file, which the other cases' saves may write (the data folder is
    // the process's).
    file = game.folder / "played-load.sav";
    text = serializer->Serialize(*generator->GeneratePersistentModel());
    bytes = encoder->EncodeData(text);
    if (!engine::AtomicWriteFile(file, bytes)) text.clear();
  }
  bool Ready() const { return !text.empty(); }
};

PlayedSave* Played(benchmark::State& state) {
  if (vexmoor_bench::PlayedFolder("late").empty()) {
    state.SkipWithError(vexmoor_bench::NoPlayedFolder("late").c_str());
    return nullptr;
  }
  // The boot's errors are shown; the saves' lines are not.
  engine::Log::SetEnabled(true);
  static PlayedSave played;
  engine::Log::SetEnabled(false);
  if (!played.Ready()) {
    state.SkipWithError("the game did not play on the late folder");
    return nullptr;
  }
  state.counters["bytes"] = static_cast<double>(played.text.size());
  return &played;
}

// The played game's save up to the file: its modules generate the document, the save
// serialises and encrypts it.
void BM_PlayedSaveToBytes(benchmark::State& state) {
  PlayedSave* played = Played(state);
  if (!played) return;
  for (auto _ : state)
    benchmark::DoNotOptimize(played->encoder->EncodeData(played->serializer->Serialize(*played->generator->GeneratePersistentModel())));
}

// The played game's local load up to the modules: read the file, decrypt, parse into the
// document, and check that every record reads.
void BM_PlayedLoad(benchmark::State& state) {
  PlayedSave* played = Played(state);
  if (!played) return;
  for (auto _ : state) {
    std::string bytes, text;
    bool ok = engine::ReadFile(played->file, bytes) && played->encoder->DecodeData(bytes, text);
    std::shared_ptr<save::VexmoorGamePersistentModel> document = played->serializer->Deserialize(text, &ok);
    if (!ok || !played->generator->UnreadableRecords(*document).empty()) state.SkipWithError("the played save did not read");
    benchmark::DoNotOptimize(document);
  }
}

void BM_PlayedJsonDump(benchmark::State& state) {
  PlayedSave* played = Played(state);
  if (!played) return;
  const Json document = Json::parse(played->text);
  for (auto _ : state) benchmark::DoNotOptimize(document.dump());
}

void BM_PlayedJsonParse(benchmark::State& state) {
  PlayedSave* played = Played(state);
  if (!played) return;
  for (auto _ : state) benchmark::DoNotOptimize(Json::parse(played->text));
}

// The save's atomic write of the played file's bytes beside it, against the bare durable
// replace of the same bytes (the same two flushes, no temporary-name checks or error texts).
void BM_PlayedAtomicWrite(benchmark::State& state) {
  PlayedSave* played = Played(state);
  if (!played) return;
  const std::filesystem::path target = played->game.folder / "atomic.sav";
  for (auto _ : state)
    if (!engine::AtomicWriteFile(target, played->bytes)) state.SkipWithError("the atomic write failed");
}

void BM_PlayedBareDurableReplace(benchmark::State& state) {
  PlayedSave* played = Played(state);
  if (!played) return;
  if (!BareDurableReplace(state, played->game.folder, played->bytes, "durable.sav", true)) return;
}

}  // namespace

BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveToBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveGenerateOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveSerializeOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveEncryptOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JsonDump)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AtomicWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareWriteSyncRename)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareDurableReplace)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JsonParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayedSaveToBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayedJsonDump)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayedLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayedJsonParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayedAtomicWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayedBareDurableReplace)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  return vexmoor_bench::RunWithRatios(argc, argv, {{"BM_Save", "BM_JsonDump"}, {"BM_SaveToBytes", "BM_JsonDump"}, {"BM_Load", "BM_JsonParse"},
                                                     {"BM_AtomicWrite", "BM_BareWriteSyncRename"},
                                                     {"BM_AtomicWrite", "BM_BareDurableReplace"},
                                                     {"BM_PlayedSaveToBytes", "BM_PlayedJsonDump"},
                                                     {"BM_PlayedLoad", "BM_PlayedJsonParse"},
                                                     {"BM_PlayedAtomicWrite", "BM_PlayedBareDurableReplace"}});
}
