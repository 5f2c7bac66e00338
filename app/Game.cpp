#include "app/Game.h"

#include <optional>
#include "app/DemoScenes.h"
#include "app/ExitSave.h"
#include "app/StartTemplates.h"
#include "app/GameServerLink.h"
#include "app/PlayClock.h"
#include "app/ZoneDrawing.h"
#include "kernel/assets/AssetInstaller.h"

#include "app/StatusLine.h"

#include <fmt/format.h>
#include <malloc.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "cases/CasesInstallers.h"
#include "devtools/Shortcuts.h"
#include "devtools/editor/GameEditorComponents.h"
#include "devtools/editor/GameEditorWindow.h"
#include "devtools/shortcuts/EditorShortcuts.h"
#include "devtools/shortcuts/GameShortcuts.h"
#include "devtools/notifications/TestNotificationGenerator.h"
#include "platform/canvas/Pictures.h"
#include "platform/system/BuildKind.h"
#include "cases/cases/CasesSystem.h"
#include "economy/EconomyInstallers.h"
#include "economy/currencies/Currencies.h"
#include "economy/playerlevel/PlayerLevel.h"
#include "server/cases/CasesCalls.h"
#include "economy/timereducer/ProgressTimeReducer.h"
#include "economy/timetogems/TimeToGems.h"
#include "economy/vips/Vips.h"
#include "server/economy/Away.h"
#include "ui/player/HeadlessPlayer.h"
#include "ui/player/SessionPlayer.h"
#include "server/economy/EconomyCalls.h"
#include "server/economy/GachaSpinSystem.h"
#include "server/economy/Sales.h"
#include "scripts/TxtCommandsInstallers.h"
#include "scripts/dialog/DialogInstallers.h"
#include "server/economy/Spins.h"
#include "server/save/SaveController.h"
#include "game/root/Audio.h"
#include "game/root/Doors.h"
#include "game/root/GameInstallers.h"
#include "game/root/ModelsInstaller.h"
#include "game/world/camera/CameraService.h"
#include "game/world/effects/RenderEffects.h"
#include "kernel/KernelComponents.h"
#include "kernel/data/static/GameStaticModel.h"
#include "kernel/base/BaseGameInstallers.h"
#include "kernel/json/JsonFileAhead.h"
#include "kernel/tasking/MicroTasks.h"
#include "templates/TemplatesInstallers.h"
#include "platform/audio/Audio.h"
#include "platform/fsm/Graph.h"
#include "platform/navigation/PathFinderComponent.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/tween/TweenComponents.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/data/static/GameDataCache.h"
#include "kernel/bus/Messages.h"
#include "kernel/scenes/Kernel.h"
#include "kernel/scenes/KernelTasks.h"
#include "people/demos/Demos.h"
#include "people/game/GamePeople.h"
#include "people/game/alerts/Alerts.h"
#include "people/runtime/People.h"
#include "platform/di/Context.h"
#include "platform/di/SceneContexts.h"
#include "platform/engine/ApplicationPause.h"
#include "platform/engine/Engine.h"
#include "platform/files/Files.h"
#include "platform/http/HttpClient.h"
#include "platform/input/Keyboard.h"
#include "platform/input/MouseButtons.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/TouchInput.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/random/Random.h"
#include "platform/canvas/CanvasComponents.h"
#include "platform/render/Backends.h"
#include "platform/render/RenderState.h"
#include "platform/render/WorldView.h"
#include "platform/resources/ResourcePath.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/ScenePrefetch.h"
#include "platform/time/LocalClock.h"
#include "rules/common/Random.h"
#include "server/ServerComponents.h"
#include "server/login/Login.h"
#include "services/analytics/AnalyticsController.h"
#include "services/analytics/game/GameAnalytics.h"
#include "services/notifications/LocalPushNotifications.h"
#include "services/notifications/game/VexmoorNotificationGenerator.h"
#include "services/support/SupportDesk.h"
#include "services/video/VideoAdSystem.h"
#include "services/videos/Videos.h"
#include "platform/ads/RewardedVideo.h"
#include "server/restart/RestartServices.h"
#include "server/user/BuildersUser.h"
#include "server/user/UserIdSource.h"
#include "server/save/VexmoorSave.h"
#include "ui/framework/core/CoreUIComponents.h"
#include "ui/framework/core/GachaViews.h"
#include "ui/screens/common/UIWiring.h"
#include "zones/engine/ZonesInstallers.h"
#include "zones/engine/fsm/ZoneActions.h"
#include "zones/engine/views/ZoneViews.h"
#include "zones/engine/system/ZonesSystem.h"
#include "zones/game/ZonesGameInstallers.h"
#include "zones/game/builders/BuilderViews.h"
#include "zones/game/timedjobs/TimedJobViews.h"
#include "zones/game/views/GameZoneViews.h"

namespace vexmoor::app {
namespace {

volatile std::sig_atomic_t stopSignal = 0;
void OnStopSignal(int) { stopSignal = 1; }

constexpr const char* kKernelScene = "Kernel";
constexpr const char* kGameScene = "Game";
constexpr std::string_view kScenesTag = "#Scenes# ";
// A session's frame waits this long at most for the calls under way (a call's own time-out).
constexpr std::chrono::seconds kLongestAnswer{10};

// Remembers the first scene file that failed to load (missing, malformed, bad fields) until it
// is disarmed: during the start-up that is fatal.
class SceneFailureWatch {
 public:
  SceneFailureWatch()
      : sink_(engine::Log::AddSink([this](engine::eLogLevel level, std::string_view text) {
          if (level < engine::eLogLevel::Error || text.substr(0, kScenesTag.size()) != kScenesTag) return;
          std::lock_guard lock(mutex_);
          if (armed_ && reason_.empty()) reason_ = std::string(text.substr(kScenesTag.size()));
        })) {}
  ~SceneFailureWatch() { engine::Log::RemoveSink(sink_); }
  SceneFailureWatch(const SceneFailureWatch&) = delete;
  SceneFailureWatch& operator=(const SceneFailureWatch&) = delete;

  bool Failed() const {
    std::lock_guard lock(mutex_);
    return !reason_.empty();
  }
  void Disarm() {
    std::lock_guard lock(mutex_);
    armed_ = false;
  }
  std::string Reason() const {
    std::lock_guard lock(mutex_);
    return reason_;
  }

 private:
  int sink_;
  mutable std::mutex mutex_;
  bool armed_ = true;
  std::string reason_;
};

// The session's record beside the game's files, summed with the earlier sessions' of the folder.
void WriteSessionRecord(const std::filesystem::path& data, zentaro::vexmoor::ui::SessionPlayer& session,
                        const zentaro::vexmoor::ui::HeadlessPlayer& player, double played, const std::string& goal) {
  using zentaro::vexmoor::ui::SessionRecord;
  const std::filesystem::path file = data / SessionRecord::kFileName;
  SessionRecord record = SessionRecord::Read(file).value_or(SessionRecord{});
  if (record.runs == 0) record.seed = session.Seed();
  ++record.runs;
  record.playedSeconds += played;
  record.presses += player.Presses();
  record.refused += player.Refused();
  record.longestRefusal = std::max(record.longestRefusal, player.LongestRefusal());
  record.returns += session.Figures().returns;
  record.awaySeconds += session.Figures().awaySeconds;
  record.plansGivenUp += session.Figures().plansGivenUp;
  record.longestBusyStack = std::max(record.longestBusyStack, session.Figures().longestBusyStack);
  record.casesSolved.insert(session.Figures().casesSolved.begin(), session.Figures().casesSolved.end());
  record.state = session.State();
  record.menusOpenAtEnd = record.state.menusOpen;
  record.goal = goal;
  record.deviceClock = engine::DeviceUnixSeconds();
  record.goalReached = session.GoalReached();
  record.Write(file);
}

int CannotStart(std::string reason) {
  std::replace(reason.begin(), reason.end(), '\n', ' ');
  engine::Log::Error("#App# Cannot start: " + reason);
  std::fprintf(stderr, "vexmoor: cannot start: %s\n", reason.c_str());
  engine::Log::SetFile({});
  return 1;
}

}  // namespace

void RegisterGameTypes(engine::Engine& engine) {
  engine::tween::RegisterTweenComponents(engine.Components());
  engine::physics::RegisterPhysicsComponents(engine.Components());
  engine::navigation::RegisterNavigationComponents(engine.Components());
  engine::fsm::RegisterGraphLoader(engine.GetResources());
  zentaro::core::RegisterKernelComponents(engine.Components());
  zentaro::core::RegisterKernelTaskComponents(engine.Components());
  zentaro::core::RegisterBaseGameComponents(engine.Components());
  zentaro::core::assets::RegisterAssetComponents(engine.Components());
  zentaro::templates::RegisterTemplateComponents(engine.Components());
  zentaro::kernel::tasking::RegisterMicroTaskComponents(engine.Components());
  zentaro::vexmoor::game::RegisterAudioComponents(engine.Components());
  zentaro::vexmoor::game::RegisterDoorComponents(engine.Components());
  zentaro::vexmoor::game::RegisterGameRootComponents(engine.Components());
  zentaro::vexmoor::camera::domain::RegisterCameraComponents(engine.Components());
  zentaro::zones::RegisterZoneEngineComponents(engine.Components());
  zentaro::zones::RegisterZoneEngineInstallers();
  zentaro::zones::RegisterZoneActions();
  engine::RegisterRenderComponents(engine.Components());
  engine::ui::RegisterCanvasComponents(engine.Components(), engine.GetResources());
  zentaro::core::ui::RegisterCoreUIComponents(engine.Components(), engine.GetResources());
  zentaro::vexmoor::ui::RegisterUIComponents(engine.Components(), engine.GetResources());
  zentaro::vexmoor::ui::RegisterUIInstallers();
  zentaro::txtcommands::RegisterScriptsComponents(engine.Components());
  zentaro::txtcommands::RegisterScriptsInstallers();
  zentaro::dialog::RegisterDialogComponents(engine.Components(), engine.GetResources());
  zentaro::dialog::RegisterDialogInstallers();
  zentaro::vexmoor::game::RegisterRenderEffectsComponents(engine.Components());
  zentaro::vexmoor::zones::domain::RegisterGameZoneComponents(engine.Components());
  zentaro::vexmoor::timedjobs::RegisterTimedJobViewComponents(engine.Components());
  zentaro::vexmoor::alerts::RegisterAlertsComponents(engine.Components());
  zentaro::vexmoor::builders::RegisterBuildersComponents(engine.Components());
  zentaro::vexmoor::builders::RegisterBuildersInstallers();
  zentaro::vexmoor::zones::RegisterZoneGameInstallers();
  zentaro::vexmoor::people::RegisterPeopleComponents(engine.Components());
  zentaro::vexmoor::people::RegisterPeopleActions();
  zentaro::vexmoor::people::RegisterPeopleInstallers();
  zentaro::vexmoor::zones::RegisterZoneGameComponents(engine.Components());
  zentaro::vexmoor::cases::RegisterCasesComponents(engine.Components());
  zentaro::vexmoor::cases::RegisterCasesInstallers();
  zentaro::vexmoor::economy::RegisterEconomyInstallers();
  zentaro::vexmoor::save::RegisterSaveComponents(engine.Components());
  zentaro::vexmoor::save::RegisterSaveInstallers();
  zentaro::core::networking::RegisterServerComponents(engine.Components());
  zentaro::core::networking::RegisterRestartServerComponents(engine.Components());
  zentaro::vexmoor::economy::RegisterEconomyComponents(engine.Components());
  zentaro::core::networking::RegisterUserIdSourceComponents(engine.Components());
  zentaro::core::networking::RegisterEconomyCalls();
  zentaro::core::supportdesk::RegisterSupportDeskInstallers();
  zentaro::core::video::RegisterVideoAdComponents(engine.Components());
  zentaro::core::analytics::RegisterAnalyticsComponents(engine.Components());
  zentaro::core::notifications::RegisterNotificationComponents(engine.Components());
  zentaro::vexmoor::notifications::RegisterGameNotificationComponents(engine.Components());
  zentaro::vexmoor::analytics::RegisterAnalyticsInstallers();
  zentaro::vexmoor::videos::RegisterVideosInstallers();
  zentaro::core::networking::RegisterCasesCalls();
  zentaro::core::networking::RegisterBuildersUser();
  zentaro::vexmoor::spins::RegisterSpinsInstallers();
  zentaro::vexmoor::away::RegisterAway(engine.Components());
  zentaro::vexmoor::sales::RegisterSales(engine.Components());
  zentaro::vexmoor::vips::RegisterVipsInstallers();
  zentaro::vexmoor::timetogems::RegisterTimeToGems(engine.Components());
  zentaro::vexmoor::timereducer::RegisterProgressTimeReducerInstallers();
  zentaro::core::RegisterGachaSpinComponents(engine.Components());
  zentaro::vexmoor::devtools::RegisterDevtoolsComponents(engine.Components());
  zentaro::gameeditor::RegisterGameEditorComponents(engine.Components());
  zentaro::vexmoor::editorshortcuts::RegisterEditorShortcutsComponents(engine.Components());
  zentaro::vexmoor::editorshortcuts::RegisterGameShortcutsComponents(engine.Components());
  zentaro::game::test::RegisterTestNotificationComponents(engine.Components());
  engine::input::RegisterInputComponents(engine.Components());
  zentaro::demo::RegisterDemos(engine.Components());
  zentaro::core::ui::RegisterGachaViewComponents(engine.Components(), engine.GetResources());
}

namespace {

// One run of the game, its start-up stages in the order they run. What a stage makes lives as
// long as the run; members are destroyed in reverse, so the scenes go before the containers
// whose services they hold and the window before the overlay it draws.
class GameRun {
 public:
  explicit GameRun(const AppOptions& options) : options_(options) {}

  // Each stage answers what stops the start, empty when it may go on.
  std::string PrepareDataFolder();
  void StartReadingAhead();
  void OpenWindowAndSound();
  void MakeEngine();
  std::string StartGameServer();
  void BindProject();
  std::string LoadFirstScene();
  void WatchTheBoot();
  void SetUpPlayers();
  int64_t Play();
  int Finish(int64_t frames);

 private:
  engine::DiContainer* GameContainer();
  zentaro::vexmoor::game::GameSystem* GameRoot();
  StatusFigures FiguresAt(double seconds);
  void Pump(engine::Engine& e);
  void AddSessionPlayer();
  void EndSession(double gameSeconds);

  const AppOptions& options_;
  std::filesystem::path data_;
  bool demo_ = false;
  bool demoWithServer_ = false;
  std::filesystem::path scenesRoot_;
  // The game's scenes are read and parsed beside the server's start and the kernel's boot
  // (the game's scene is by far the largest file of the start); the loads take them.
  engine::ScenePrefetch prefetch_;
  zentaro::core::json::JsonFileAhead bundleAhead_;
  // An https server needs libcurl and its TLS stack: they load beside the server's start and
  // the scenes' reading instead of holding up the first request (joined when the run ends).
  std::jthread httpPreload_;
  GameServerLink gameServer_;
  // The developer overlay draws over the window's frame (a release build has none); it
  // outlives the window, which lets go of it.
  zentaro::gameeditor::GameEditorWindow editorOverlay_;
  std::unique_ptr<engine::WindowRenderer> window_;
  engine::NullRenderer nullRenderer_;
  std::unique_ptr<engine::audio::SdlMixerBackend> sound_;
  struct AudioReset {
    ~AudioReset() { engine::audio::Audio::SetBackend(nullptr); }
  } audioReset_;
  std::optional<engine::Engine> engine_;
  std::vector<std::string> startTemplates_;
  std::vector<std::string> loadedTemplates_;
  struct DrawingEnd {
    int id = -1;
    ~DrawingEnd() {
      if (id >= 0) engine::WorldView::Default().RemoveSource(id);
    }
  } drawingEnd_;
  std::optional<engine::JsonFilePreferences> settings_;
  std::optional<engine::JsonFilePreferences> account_;
  std::optional<engine::SplitPreferences> preferences_;
  std::optional<zentaro::core::data::FileGameDataCache> gameDataCache_;
  std::optional<engine::Context> project_;
  std::optional<engine::SceneContexts> contexts_;
  // Scene objects go before the containers whose services they hold, on every way out (the
  // game root tears the walk system down when it is destroyed).
  struct ScenesFirst {
    engine::SceneManager* scenes = nullptr;
    ~ScenesFirst() {
      if (scenes) scenes->Clear();
    }
  } scenesFirst_;
  std::string firstScene_;
  std::optional<SceneFailureWatch> watch_;
  engine::Scene* kernelScene_ = nullptr;
  bool booted_ = false;
  std::optional<StatusLine> status_;
  std::optional<zentaro::vexmoor::ui::HeadlessPlayer> headlessPlayer_;
  zentaro::vexmoor::ui::SessionPlayer* session_ = nullptr;
  std::optional<PlayClock> playClock_;
  bool mustPlay_ = false;
};

std::string GameRun::PrepareDataFolder() {
  engine::SetDataFolder(options_.dataDir.empty() ? engine::DefaultDataFolder() : options_.dataDir);
  data_ = engine::DataFolder();
  engine::ui::KeepDrawnPicturesIn(data_ / "pictures");
  // Past a file-size limit a write fails with its error, handled as a full disk, instead of the
  // signal ending the game without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  std::error_code ec;
  std::filesystem::create_directories(data_, ec);
  if (ec) return engine::DescribeWriteError(ec.value()) + " (the data folder " + data_.string() + " can't be made)";
  if (const std::string problem = engine::CheckWritableFolder(data_); !problem.empty())
    return problem + " (nothing can be written in the data folder " + data_.string() + ")";
  engine::Log::SetConsoleLevel(options_.logLevel);
  if (!engine::Log::SetFile(data_ / "vexmoor.log"))
    engine::Log::Warning("#App# Can't write the log file " + (data_ / "vexmoor.log").string());
  engine::Log::Info("#App# Vexmoor starting; data folder " + data_.string());
  engine::RemoveStaleTempFiles(data_);
  return {};
}

void GameRun::StartReadingAhead() {
  // A demonstration scene runs alone: no kernel, no save, and no game server unless it plays
  // against one (the template examples).
  demo_ = !options_.scene.empty();
  scenesRoot_ = options_.assets.empty() ? engine::SceneManager::DefaultScenesRoot() : options_.assets / "scenes";
  demoWithServer_ = demo_ && DemoNeedsGameServer(scenesRoot_, options_.scene);
  if (!demo_) {
    for (const char* scene : {kKernelScene, kGameScene})
      if (auto file = engine::ResolveInside(scenesRoot_, std::string(scene) + ".json", "scene")) prefetch_.Start(*file);
    // And the shipped game data, which the static model is filled from at the login.
    bundleAhead_.Start(zentaro::vexmoor::game::VexmoorGameModelsInstaller::ShippedBundle(scenesRoot_));
  }
  // Plain http, the embedded server's, never loads the TLS stack.
  if ((!demo_ || demoWithServer_) && engine::http::IsSecureAddress(options_.server))
    httpPreload_ = std::jthread([] { engine::http::PreloadHttpLibrary(); });
  // The embedded server's settings are read beside the engine's set-up; it starts after it.
  // The session's trips away move the device clock, which only the embedded server follows.
  if (options_.sessionSeed && options_.server.empty() && !demo_) {
    // A session's run gives the same game for the same seed: its clock steps with the frames,
    // and the draws of the game and of its embedded server come from the seed.
    zentaro::vexmoor::ui::StartSessionClock(data_);
    engine::SeedEntropy(*options_.sessionSeed);
    zentaro::SeedSharedRandom(static_cast<uint32_t>(*options_.sessionSeed));
  }
  if (!demo_ || demoWithServer_) gameServer_.Prepare(options_.server, data_);
}

void GameRun::OpenWindowAndSound() {
  const bool display = HasDisplay(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
  if (!options_.headless && display) {
    window_ = engine::WindowRenderer::Open("Vexmoor", 1280, 720);
    if (!window_) engine::Log::Warning("#App# No window could be opened; running headless");
  }
  if (window_ && engine::IsDeveloperBuild()) window_->SetOverlay(&editorOverlay_);
  // In a window a rewarded video plays behind a short countdown; headless it ends at once.
  engine::ads::DesktopRewardedVideo::SetDefaultCountdownSeconds(window_ ? 5.0f : 0.0f);
  // Sound plays in the window; a headless run keeps the silent mixer.
  sound_ = window_ ? engine::audio::SdlMixerBackend::Open() : nullptr;
  engine::audio::Audio::SetBackend(sound_.get());
}

void GameRun::MakeEngine() {
  engine::Engine& engine = engine_.emplace();
  engine.Scenes().SetPrefetch(&prefetch_);
  engine.SetRenderer(window_ ? static_cast<engine::IRenderer*>(window_.get()) : &nullRenderer_);
  if (!options_.assets.empty()) {
    engine.Scenes().SetScenesRoot(options_.assets / "scenes");
    engine.GetResources().SetRoot(options_.assets / "resources");
  }
  // The templates the last start loaded are read beside this one's boot.
  if (!demo_) {
    startTemplates_ = ReadStartTemplates(data_ / kStartTemplatesFile);
    engine.GetResources().BeginReadAhead<engine::ObjectTemplate>(startTemplates_, 2);
  }
  RegisterGameTypes(engine);
  drawingEnd_.id = AddZoneDrawing(engine::WorldView::Default());
}

std::string GameRun::StartGameServer() {
  std::string error;
  if ((!demo_ || demoWithServer_) &&
      !gameServer_.Start(options_.server, data_, error, options_.serverClockOffset, /*openBeside=*/true))
    return error;
  return {};
}

void GameRun::BindProject() {
  engine::Engine& engine = *engine_;
  engine::JsonFilePreferences& settings = settings_.emplace(data_ / "prefs.json");
  // The account's id and install secret live in a file of their own, so a broken preferences
  // file can't lose the player.
  engine::JsonFilePreferences& account = account_.emplace(data_ / "account.json");
  engine::SplitPreferences& preferences =
      preferences_.emplace(settings, account,
                           std::vector<std::string>{zentaro::core::data::StaticModelCore::kLocalUserIdKey,
                                                    zentaro::core::networking::CallUserRegisterLoginBase::kInstallSecretKey});
  zentaro::core::data::FileGameDataCache& gameDataCache = gameDataCache_.emplace(data_ / "gamedata-cache.json");
  engine::Context& project = project_.emplace("Project");
  project.Container().Bind<engine::IPreferences>().FromInstance(&preferences);
  project.Container().Bind<zentaro::core::data::IGameDataCache>().FromInstance(&gameDataCache);
  project.Container().Bind<engine::Engine>().FromInstance(&engine);
  project.Container().Bind<engine::SceneManager>().FromInstance(&engine.Scenes());
  project.Container().Bind<zentaro::core::json::JsonFileAhead>().FromInstance(&bundleAhead_);
  project.Container().Bind<zentaro::core::networking::ServerAddress>().FromInstance(&gameServer_.Address());
  project.Run();
  contexts_.emplace(engine.Scenes(), project);
  scenesFirst_.scenes = &engine.Scenes();
}

std::string GameRun::LoadFirstScene() {
  engine::SceneManager& scenes = engine_->Scenes();
  if (std::string error; demo_ && !IsDemoScene(scenes.ScenesRoot(), options_.scene, error)) return error;
  firstScene_ = demo_ ? options_.scene : std::string(kKernelScene);
  SceneFailureWatch& watch = watch_.emplace();
  const bool loaded = scenes.LoadScene(firstScene_, engine::eLoadSceneMode::Single);
  if (watch.Failed()) return watch.Reason();
  if (!loaded) return "the scene '" + firstScene_ + "' can't be loaded from " + scenes.ScenesRoot().string();
  kernelScene_ = demo_ ? nullptr : scenes.GetScene(kKernelScene);
  if (kernelScene_ && !scenes.FindObjectOfType<zentaro::core::Kernel>())
    return kernelScene_->Path() + " has no Kernel component";
  if (demo_) {
    watch.Disarm();
    engine::Log::Info("#App# Demonstration scene " + firstScene_);
  }
  return {};
}

void GameRun::WatchTheBoot() {
  auto* bus = kernelScene_ ? contexts_->ContextOf(*kernelScene_).Container().TryResolve<zentaro::core::IMessageBus>()
                           : nullptr;
  if (!bus) return;
  bus->Subscribe<zentaro::core::LoadingEndEvent>(&booted_, [this](const zentaro::core::LoadingEndEvent& e) {
    if (booted_ || watch_->Failed()) return;
    booted_ = true;
    watch_->Disarm();
    engine::Log::Info(fmt::format("#App# Start-up complete after {:.3f} s; scene {}", e.delta, e.scene));
  });
}

engine::DiContainer* GameRun::GameContainer() {
  engine::Scene* game = engine_->Scenes().GetScene(kGameScene);
  return game ? &contexts_->ContextOf(*game).Container() : nullptr;
}

zentaro::vexmoor::game::GameSystem* GameRun::GameRoot() {
  engine::DiContainer* game = kernelScene_ ? GameContainer() : nullptr;
  return game ? game->TryResolve<zentaro::vexmoor::game::GameSystem>() : nullptr;
}

StatusFigures GameRun::FiguresAt(double seconds) {
  StatusFigures figures;
  figures.gameSeconds = seconds;
  engine::DiContainer* game = GameContainer();
  if (!game) return figures;
  if (auto* wallet = game->TryResolve<zentaro::vexmoor::economy::currencies::ICurrenciesSystem>()) {
    if (auto* money = wallet->MoneyController()) figures.money = money->GetAmount();
    if (auto* gems = wallet->GemsController()) figures.gems = gems->GetPremiumAmount();
  }
  if (auto* zones = game->TryResolve<zentaro::zones::IZonesSystem>()) {
    auto all = zones->All();
    figures.zonesTotal = static_cast<int>(all.size());
    figures.zonesBuilt = static_cast<int>(
        std::count_if(all.begin(), all.end(), [](const zentaro::zones::ZoneController* z) { return z->Level() > 0; }));
  }
  if (auto* cases = game->TryResolve<zentaro::vexmoor::cases::cases::ICasesSystem>())
    figures.cases = zentaro::vexmoor::cases::cases::DescribeCurrentCase(*cases);
  if (auto* people = game->TryResolve<zentaro::people::IPeopleSystem>())
    figures.people = static_cast<int>(people->Find([](zentaro::people::PeopleController&) { return true; }).size());
  if (auto* level = game->TryResolve<zentaro::vexmoor::economy::playerlevel::IPlayerLevelSystem>()) {
    figures.level = level->CurrentLevel();
    if (auto* current = level->CurrentPlayerLevelController()) figures.experience = current->Model().Experience();
  }
  return figures;
}

void GameRun::SetUpPlayers() {
  stopSignal = 0;
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
  status_.emplace([this](double seconds) { return FiguresAt(seconds); });
  // Headless nobody is at the screen: the headless player presses what a player would.
  headlessPlayer_.emplace(engine_->Scenes());
  if (!window_ && !demo_ && options_.sessionSeed)
    AddSessionPlayer();
  else if (!window_ && !demo_)
    zentaro::vexmoor::ui::AddDefaultHeadlessPresses(*headlessPlayer_);
  // The game's runs are timed from when the game plays, a demonstration's from its start. A
  // headless or timed run that never gets to play is a failed run.
  mustPlay_ = !demo_ && (!window_ || options_.seconds);
  playClock_.emplace(demo_ ? std::nullopt : options_.seconds, mustPlay_ ? PlayClock::kStartUpAllowanceSeconds : -1.0);
  engine_->SetInputPump([this](engine::Engine& e) { Pump(e); });
}

void GameRun::AddSessionPlayer() {
  namespace ui = zentaro::vexmoor::ui;
  session_ = ui::AddSessionPresses(*headlessPlayer_, *options_.sessionSeed, [this] { return GameContainer(); });
  // Trips away move the device clock, which only the embedded server follows.
  session_->SetTripsAway(gameServer_.Embedded() && !options_.sessionStays);
  session_->SetGoal(options_.sessionGoal == "built"     ? ui::eSessionGoal::AllBuilt
                    : options_.sessionGoal == "highest" ? ui::eSessionGoal::AllHighest
                                                        : ui::eSessionGoal::None);
  if (auto earlier = ui::SessionRecord::Read(data_ / ui::SessionRecord::kFileName)) session_->AddSolvedCases(earlier->casesSolved);
  engine::Log::Info(fmt::format("#App# A session player plays, seed {}", *options_.sessionSeed));
}

void GameRun::EndSession(double gameSeconds) {
  const double played = playClock_->PlayedSeconds(gameSeconds);
  const StatusFigures end = FiguresAt(played);
  const zentaro::vexmoor::ui::HeadlessPlayer& player = *headlessPlayer_;
  const std::string line = fmt::format(
      "session {}; {} presses went down, {} were refused a while (the longest {:.1f} s); at the end {}", session_->Describe(),
      player.Presses(), player.Refused(), player.LongestRefusal(), FormatStatusLine(end));
  engine::Log::Info("#App# The session's end: " + line);
  engine::Log::Info("#App# The session's zones: " + session_->DescribeZones());
  std::printf("%s\n", line.c_str());
  WriteSessionRecord(data_, *session_, player, played, options_.sessionGoal);
}

void GameRun::Pump(engine::Engine& e) {
  if (window_) {
    window_->PumpEvents(e);
  } else {
    // Headless, nobody else starts the devices' frames; the scripted and the headless
    // player's presses need it.
    engine::input::TouchInput::Default().BeginFrame();
    engine::input::Keyboard::Default().BeginFrame();
    engine::input::MouseButtons::Default().BeginFrame();
    headlessPlayer_->Poll(e.GetTime().TimeSinceStart());
    // A call under way paces the frames as a window's would, so what the game does while
    // it waits does not hang on how fast the machine steps frames.
    // A session's calls are all answered by the clock of the frame that sent them.
    const auto frame = std::chrono::microseconds(static_cast<int64_t>(e.GetTime().UnscaledDeltaTime() * 1e6));
    if (session_ && engine::DeviceClockStepsWithFrames())
      engine::http::AwaitEveryAnswer(kLongestAnswer);
    else
      engine::http::AwaitAnswers(frame);
    engine::StepDeviceClock(frame);
  }
  if (stopSignal || watch_->Failed() || gameServer_.OpenFailed() || (session_ && session_->GoalReached())) e.RequestStop();
  if (!demo_) {
    auto* root = GameRoot();
    const double stepped = e.GetTime().UnscaledTimeSinceStart();
    const bool wasPlaying = playClock_->EverPlayed();
    if (playClock_->Poll(stepped, root && root->IsPlaying(), e.GetTime().RealTimeSinceStart())) e.RequestStop();
    if (!wasPlaying && playClock_->EverPlayed()) {
      engine::Log::Info(fmt::format("#App# Playing after {:.3f} s", e.GetTime().RealTimeSinceStart()));
      loadedTemplates_ = e.GetResources().EndReadAhead();
      engine::Log::Info(fmt::format("#App# {} of the start's {} templates were read ahead",
                                     e.GetResources().ReadAheadTaken(), loadedTemplates_.size()));
      // The start's parsing is over: what it freed goes back to the system, and the heaps grow
      // in small steps from now on (a played game keeps little more than it holds).
      mallopt(M_TOP_PAD, 256 << 10);
      malloc_trim(0);
    }
  }
  const double played = playClock_->PlayedSeconds(e.GetTime().UnscaledTimeSinceStart());
  if (std::string line = !playClock_->EverPlayed() ? std::string() : status_->Poll(played); !line.empty()) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  }
}

int64_t GameRun::Play() {
  engine::RunOptions run;
  run.headless = !window_;
  if (options_.frameTime) run.fixedDeltaTime = static_cast<float>(*options_.frameTime);
  run.maxFrames = options_.frames.value_or(-1);
  run.maxSeconds = demo_ ? options_.seconds.value_or(-1.0) : -1.0;
  const int64_t frames = engine_->Run(run);
  if (session_) EndSession(engine_->GetTime().UnscaledTimeSinceStart());
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
  return frames;
}

int GameRun::Finish(int64_t frames) {
  engine::Engine& engine = *engine_;
  const double gameSeconds = engine.GetTime().UnscaledTimeSinceStart();
  if (watch_->Failed()) return CannotStart(watch_->Reason());
  if (std::string why = gameServer_.WaitOpen(); !why.empty()) return CannotStart(why);
  // The game is left: what waits for the player's return (reminders) is set up now.
  if (kernelScene_) engine::ApplicationQuit::Default().Notify();
  // Leaving (a frame limit, Ctrl-C) saves the game, which asks nothing of a game not yet playing.
  if (auto* root = GameRoot()) {
    SaveAtExit(engine, *root, contexts_->ContextOf(*kernelScene_).Container().TryResolve<engine::http::IHttpClient>());
    // The save file is written off the game thread: the run ends once it is on disk.
    engine::DiContainer* game = GameContainer();
    auto* files = game ? game->TryResolve<zentaro::core::save::SaveFileWriter>() : nullptr;
    if (files) files->Writer().Finish();
  }
  // No call goes out after the exit's save: the embedded server ends (its last flush to disk
  // included) beside the preferences' write and the teardown of the scenes.
  gameServer_.StopInBackground();
  if (!loadedTemplates_.empty() && loadedTemplates_ != startTemplates_)
    WriteStartTemplates(data_ / kStartTemplatesFile, loadedTemplates_);
  bool shot = true;
  if (!options_.screenshot.empty()) {
    const bool sized = window_ && window_->LastFrame().width > 0;
    engine::OffscreenRenderer offscreen(sized ? window_->LastFrame().width : 1280, sized ? window_->LastFrame().height : 720);
    shot = offscreen.SaveScreenshot(engine, options_.screenshot);
    if (!shot) std::fprintf(stderr, "vexmoor: cannot write the screenshot %s\n", options_.screenshot.string().c_str());
  }
  preferences_->Save();
  engine.Scenes().Clear();
  engine::Log::Info(fmt::format("#App# Ran {} frames, {:.2f} s of game time{}", frames, gameSeconds,
                                demo_ ? "" : fmt::format(", {:.2f} s of it playing", playClock_->PlayedSeconds(gameSeconds))));
  // Whoever started the run reads its last line.
  if (mustPlay_ && !playClock_->EverPlayed()) {
    const std::string reason = fmt::format(
        "the game never started playing ({} after {} frames and {:.1f} s of real time)",
        !booted_ ? "the start-up had not completed" : "the start-up completed but the game did not start", frames,
        engine.GetTime().RealTimeSinceStart());
    engine::Log::Error("#App# " + reason);
    engine::Log::SetFile({});
    std::fprintf(stderr, "vexmoor: %s\n", reason.c_str());
    return 1;
  }
  engine::Log::SetFile({});
  return shot ? 0 : 1;
}

}  // namespace

int RunGame(const AppOptions& options) {
  GameRun run(options);
  if (std::string why = run.PrepareDataFolder(); !why.empty()) return CannotStart(why);
  run.StartReadingAhead();
  run.OpenWindowAndSound();
  run.MakeEngine();
  if (std::string why = run.StartGameServer(); !why.empty()) return CannotStart(why);
  run.BindProject();
  if (std::string why = run.LoadFirstScene(); !why.empty()) return CannotStart(why);
  run.WatchTheBoot();
  run.SetUpPlayers();
  const int64_t frames = run.Play();
  return run.Finish(frames);
}

}  // namespace vexmoor::app
