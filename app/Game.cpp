#include "app/Game.h"
#include "app/DemoScenes.h"
#include "app/ExitSave.h"
#include "app/StartTemplates.h"
#include "app/GameServerLink.h"
#include "app/PlayClock.h"
#include "app/ZoneDrawing.h"
#include "kernel/assets/AssetInstaller.h"

#include "app/StatusLine.h"

#include <fmt/format.h>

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
#include "platform/canvas/CanvasComponents.h"
#include "platform/render/Backends.h"
#include "platform/render/RenderState.h"
#include "platform/render/WorldView.h"
#include "platform/resources/ResourcePath.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/ScenePrefetch.h"
#include "platform/time/LocalClock.h"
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
#include "ui/screens/UIWiring.h"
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

int RunGame(const AppOptions& options) {
  engine::SetDataFolder(options.dataDir.empty() ? engine::DefaultDataFolder() : options.dataDir);
  const std::filesystem::path& data = engine::DataFolder();
  // Past a file-size limit a write fails with its error, handled as a full disk, instead of the
  // signal ending the game without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  std::error_code ec;
  std::filesystem::create_directories(data, ec);
  if (ec)
    return CannotStart(engine::DescribeWriteError(ec.value()) + " (the data folder " + data.string() +
                       " can't be made)");
  if (const std::string problem = engine::CheckWritableFolder(data); !problem.empty())
    return CannotStart(problem + " (nothing can be written in the data folder " + data.string() + ")");
  engine::Log::SetConsoleLevel(options.logLevel);
  if (!engine::Log::SetFile(data / "vexmoor.log"))
    engine::Log::Warning("#App# Can't write the log file " + (data / "vexmoor.log").string());
  engine::Log::Info("#App# Vexmoor starting; data folder " + data.string());
  engine::RemoveStaleTempFiles(data);
  // A demonstration scene runs alone: no kernel, no save, and no game server unless it plays
  // against one (the template examples).
  const bool demo = !options.scene.empty();
  const std::filesystem::path scenesRoot =
      options.assets.empty() ? engine::SceneManager::DefaultScenesRoot() : options.assets / "scenes";
  const bool demoWithServer = demo && DemoNeedsGameServer(scenesRoot, options.scene);
  // The game's scenes are read and parsed beside the server's start and the kernel's boot
  // (the game's scene is by far the largest file of the start); the loads take them.
  engine::ScenePrefetch prefetch;
  zentaro::core::json::JsonFileAhead bundleAhead;
  if (!demo) {
    for (const char* scene : {kKernelScene, kGameScene})
      if (auto file = engine::ResolveInside(scenesRoot, std::string(scene) + ".json", "scene")) prefetch.Start(*file);
    // And the shipped game data, which the static model is filled from at the login.
    bundleAhead.Start(zentaro::vexmoor::game::VexmoorGameModelsInstaller::ShippedBundle(scenesRoot));
  }
  // An https server needs libcurl and its TLS stack: they load beside the server's start and
  // the scenes' reading instead of holding up the first request (joined when the run ends).
  // Plain http, the embedded server's, never loads them.
  std::jthread httpPreload;
  if ((!demo || demoWithServer) && engine::http::IsSecureAddress(options.server))
    httpPreload = std::jthread([] { engine::http::PreloadHttpLibrary(); });
  // The embedded server's settings are read beside the engine's set-up; it starts after it.
  // The session's trips away move the device clock, which only the embedded server follows.
  if (options.sessionSeed && options.server.empty() && !demo) zentaro::vexmoor::ui::StartSessionClock(data);
  if (options.sessionSeed) zentaro::vexmoor::devtools::SetSelfActingShortcuts(false);
  GameServerLink gameServer;
  if (!demo || demoWithServer) gameServer.Prepare(options.server, data);

  const bool display = HasDisplay(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
  // The developer overlay draws over the window's frame (a release build has none); it outlives
  // the window, which lets go of it.
  zentaro::gameeditor::GameEditorWindow editorOverlay;
  std::unique_ptr<engine::WindowRenderer> window;
  if (!options.headless && display) {
    window = engine::WindowRenderer::Open("Vexmoor", 1280, 720);
    if (!window) engine::Log::Warning("#App# No window could be opened; running headless");
  }
  if (window && engine::IsDeveloperBuild()) window->SetOverlay(&editorOverlay);
  // In a window a rewarded video plays behind a short countdown; headless it ends at once.
  engine::ads::DesktopRewardedVideo::SetDefaultCountdownSeconds(window ? 5.0f : 0.0f);
  engine::NullRenderer nullRenderer;
  // Sound plays in the window; a headless run keeps the silent mixer.
  std::unique_ptr<engine::audio::SdlMixerBackend> sound = window ? engine::audio::SdlMixerBackend::Open() : nullptr;
  engine::audio::Audio::SetBackend(sound.get());
  struct AudioReset {
    ~AudioReset() { engine::audio::Audio::SetBackend(nullptr); }
  } audioReset;

  engine::Engine engine;
  engine.Scenes().SetPrefetch(&prefetch);
  engine.SetRenderer(window ? static_cast<engine::IRenderer*>(window.get()) : &nullRenderer);
  if (!options.assets.empty()) {
    engine.Scenes().SetScenesRoot(options.assets / "scenes");
    engine.GetResources().SetRoot(options.assets / "resources");
  }
  // The templates the last start loaded are read beside this one's boot.
  const std::vector<std::string> startTemplates = demo ? std::vector<std::string>() : ReadStartTemplates(data / kStartTemplatesFile);
  if (!demo) engine.GetResources().BeginReadAhead<engine::ObjectTemplate>(startTemplates, 2);
  std::vector<std::string> loadedTemplates;
  RegisterGameTypes(engine);

  const int zoneDrawing = AddZoneDrawing(engine::WorldView::Default());
  struct DrawingEnd {
    int id;
    ~DrawingEnd() { engine::WorldView::Default().RemoveSource(id); }
  } drawingEnd{zoneDrawing};

  if (std::string error;
      (!demo || demoWithServer) &&
      !gameServer.Start(options.server, data, error, options.serverClockOffset, /*openBeside=*/true))
    return CannotStart(error);

  engine::JsonFilePreferences settings(data / "prefs.json");
  // The account's id and install secret live in a file of their own, so a broken preferences
  // file can't lose the player.
  engine::JsonFilePreferences account(data / "account.json");
  engine::SplitPreferences preferences(settings, account,
                                       {zentaro::core::data::StaticModelCore::kLocalUserIdKey,
                                        zentaro::core::networking::CallUserRegisterLoginBase::kInstallSecretKey});
  zentaro::core::data::FileGameDataCache gameDataCache(data / "gamedata-cache.json");
  engine::Context project("Project");
  project.Container().Bind<engine::IPreferences>().FromInstance(&preferences);
  project.Container().Bind<zentaro::core::data::IGameDataCache>().FromInstance(&gameDataCache);
  project.Container().Bind<engine::Engine>().FromInstance(&engine);
  project.Container().Bind<engine::SceneManager>().FromInstance(&engine.Scenes());
  project.Container().Bind<zentaro::core::json::JsonFileAhead>().FromInstance(&bundleAhead);
  project.Container().Bind<zentaro::core::networking::ServerAddress>().FromInstance(&gameServer.Address());
  project.Run();
  engine::SceneContexts contexts(engine.Scenes(), project);
  // Scene objects go before the containers whose services they hold, on every way out (the
  // game root tears the walk system down when it is destroyed).
  struct ScenesFirst {
    engine::SceneManager& scenes;
    ~ScenesFirst() { scenes.Clear(); }
  } scenesFirst{engine.Scenes()};

  if (std::string error; demo && !IsDemoScene(engine.Scenes().ScenesRoot(), options.scene, error))
    return CannotStart(error);
  const std::string firstScene = demo ? options.scene : std::string(kKernelScene);
  SceneFailureWatch watch;
  const bool loaded = engine.Scenes().LoadScene(firstScene, engine::eLoadSceneMode::Single);
  if (watch.Failed()) return CannotStart(watch.Reason());
  if (!loaded) return CannotStart("the scene '" + firstScene + "' can't be loaded from " +
                                  engine.Scenes().ScenesRoot().string());
  engine::Scene* kernelScene = demo ? nullptr : engine.Scenes().GetScene(kKernelScene);
  if (kernelScene && !engine.Scenes().FindObjectOfType<zentaro::core::Kernel>())
    return CannotStart(kernelScene->Path() + " has no Kernel component");
  if (demo) {
    watch.Disarm();
    engine::Log::Info("#App# Demonstration scene " + firstScene);
  }

  bool booted = false;
  auto* bus = kernelScene ? contexts.ContextOf(*kernelScene).Container().TryResolve<zentaro::core::IMessageBus>()
                          : nullptr;
  if (bus)
    bus->Subscribe<zentaro::core::LoadingEndEvent>(&booted, [&](const zentaro::core::LoadingEndEvent& e) {
      if (booted || watch.Failed()) return;
      booted = true;
      watch.Disarm();
      engine::Log::Info(fmt::format("#App# Start-up complete after {:.3f} s; scene {}", e.delta, e.scene));
    });

  stopSignal = 0;
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
  auto figuresAt = [&](double seconds) {
    StatusFigures figures;
    figures.gameSeconds = seconds;
    engine::Scene* game = engine.Scenes().GetScene(kGameScene);
    auto* zones = game ? contexts.ContextOf(*game).Container().TryResolve<zentaro::zones::IZonesSystem>() : nullptr;
    auto* wallet = game ? contexts.ContextOf(*game).Container().TryResolve<zentaro::vexmoor::economy::currencies::ICurrenciesSystem>()
                        : nullptr;
    if (auto* money = wallet ? wallet->MoneyController() : nullptr) figures.money = money->GetAmount();
    if (auto* gems = wallet ? wallet->GemsController() : nullptr) figures.gems = gems->GetPremiumAmount();
    if (zones) {
      auto all = zones->All();
      figures.zonesTotal = static_cast<int>(all.size());
      figures.zonesBuilt = static_cast<int>(
          std::count_if(all.begin(), all.end(), [](const zentaro::zones::ZoneController* z) { return z->Level() > 0; }));
    }
    if (auto* cases = game ? contexts.ContextOf(*game).Container().TryResolve<zentaro::vexmoor::cases::cases::ICasesSystem>()
                           : nullptr)
      figures.cases = zentaro::vexmoor::cases::cases::DescribeCurrentCase(*cases);
    if (auto* people = game ? contexts.ContextOf(*game).Container().TryResolve<zentaro::people::IPeopleSystem>() : nullptr)
      figures.people = static_cast<int>(people->Find([](zentaro::people::PeopleController&) { return true; }).size());
    if (auto* level = game ? contexts.ContextOf(*game).Container().TryResolve<zentaro::vexmoor::economy::playerlevel::IPlayerLevelSystem>()
                           : nullptr) {
      figures.level = level->CurrentLevel();
      if (auto* current = level->CurrentPlayerLevelController()) figures.experience = current->Model().Experience();
    }
    return figures;
  };
  StatusLine status(figuresAt);
  // Headless nobody is at the screen: the headless player presses what a player would.
  zentaro::vexmoor::ui::HeadlessPlayer headlessPlayer(engine.Scenes());
  zentaro::vexmoor::ui::SessionPlayer* session = nullptr;
  if (!window && !demo && options.sessionSeed) {
    session = zentaro::vexmoor::ui::AddSessionPresses(headlessPlayer, *options.sessionSeed, [&]() -> engine::DiContainer* {
      engine::Scene* game = engine.Scenes().GetScene(kGameScene);
      return game ? &contexts.ContextOf(*game).Container() : nullptr;
    });
    // Trips away move the device clock, which only the embedded server follows.
    session->SetTripsAway(gameServer.Embedded() && !options.sessionStays);
    session->SetGoal(options.sessionGoal == "built"     ? zentaro::vexmoor::ui::eSessionGoal::AllBuilt
                     : options.sessionGoal == "highest" ? zentaro::vexmoor::ui::eSessionGoal::AllHighest
                                                        : zentaro::vexmoor::ui::eSessionGoal::None);
    if (auto earlier = zentaro::vexmoor::ui::SessionRecord::Read(data / zentaro::vexmoor::ui::SessionRecord::kFileName))
      session->AddSolvedCases(earlier->casesSolved);
    engine::Log::Info(fmt::format("#App# A session player plays, seed {}", *options.sessionSeed));
  } else if (!window && !demo) {
    zentaro::vexmoor::ui::AddDefaultHeadlessPresses(headlessPlayer);
  }
  // The game's runs are timed from when the game plays, a demonstration's from its start. A
  // headless or timed run that never gets to play is a failed run.
  const bool mustPlay = !demo && (!window || options.seconds);
  PlayClock playClock(demo ? std::nullopt : options.seconds, mustPlay ? PlayClock::kStartUpAllowanceSeconds : -1.0);
  auto gameRoot = [&]() -> zentaro::vexmoor::game::GameSystem* {
    engine::Scene* game = kernelScene ? engine.Scenes().GetScene(kGameScene) : nullptr;
    return game ? contexts.ContextOf(*game).Container().TryResolve<zentaro::vexmoor::game::GameSystem>() : nullptr;
  };
  engine.SetInputPump([&](engine::Engine& e) {
    if (window) {
      window->PumpEvents(e);
    } else {
      // Headless, nobody else starts the devices' frames; the scripted and the headless
      // player's presses need it.
      engine::input::TouchInput::Default().BeginFrame();
      engine::input::Keyboard::Default().BeginFrame();
      engine::input::MouseButtons::Default().BeginFrame();
      headlessPlayer.Poll(e.GetTime().TimeSinceStart());
      // A call under way paces the frames as a window's would, so what the game does while
      // it waits does not hang on how fast the machine steps frames.
      engine::http::AwaitAnswers(std::chrono::microseconds(static_cast<int64_t>(e.GetTime().UnscaledDeltaTime() * 1e6)));
    }
    if (stopSignal || watch.Failed() || gameServer.OpenFailed() || (session && session->GoalReached())) e.RequestStop();
    if (!demo) {
      auto* root = gameRoot();
      const double stepped = e.GetTime().UnscaledTimeSinceStart();
      const bool wasPlaying = playClock.EverPlayed();
      if (playClock.Poll(stepped, root && root->IsPlaying(), e.GetTime().RealTimeSinceStart())) e.RequestStop();
      if (!wasPlaying && playClock.EverPlayed()) {
        engine::Log::Info(fmt::format("#App# Playing after {:.3f} s", e.GetTime().RealTimeSinceStart()));
        loadedTemplates = e.GetResources().EndReadAhead();
        engine::Log::Info(fmt::format("#App# {} of the start's {} templates were read ahead",
                                       e.GetResources().ReadAheadTaken(), loadedTemplates.size()));
      }
    }
    const double played = playClock.PlayedSeconds(e.GetTime().UnscaledTimeSinceStart());
    if (std::string line = !playClock.EverPlayed() ? std::string() : status.Poll(played); !line.empty()) {
      std::printf("%s\n", line.c_str());
      std::fflush(stdout);
    }
  });

  engine::RunOptions run;
  run.headless = !window;
  if (options.frameTime) run.fixedDeltaTime = static_cast<float>(*options.frameTime);
  run.maxFrames = options.frames.value_or(-1);
  run.maxSeconds = demo ? options.seconds.value_or(-1.0) : -1.0;
  const int64_t frames = engine.Run(run);
  const double gameSeconds = engine.GetTime().UnscaledTimeSinceStart();
  if (session) {
    const StatusFigures end = figuresAt(playClock.PlayedSeconds(gameSeconds));
    const std::string line = fmt::format(
        "session {}; {} presses went down, {} were refused a while (the longest {:.1f} s); at the end {}", session->Describe(),
        headlessPlayer.Presses(), headlessPlayer.Refused(), headlessPlayer.LongestRefusal(), FormatStatusLine(end));
    engine::Log::Info("#App# The session's end: " + line);
    engine::Log::Info("#App# The session's zones: " + session->DescribeZones());
    std::printf("%s\n", line.c_str());
    WriteSessionRecord(data, *session, headlessPlayer, playClock.PlayedSeconds(gameSeconds), options.sessionGoal);
  }
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
  if (watch.Failed()) return CannotStart(watch.Reason());
  if (std::string why = gameServer.WaitOpen(); !why.empty()) return CannotStart(why);
  // The game is left: what waits for the player's return (reminders) is set up now.
  if (kernelScene) engine::ApplicationQuit::Default().Notify();
  // Leaving (a frame limit, Ctrl-C) saves the game, which asks nothing of a game not yet playing.
  if (auto* root = gameRoot())
    SaveAtExit(engine, *root, contexts.ContextOf(*kernelScene).Container().TryResolve<engine::http::IHttpClient>());
  // No call goes out after the exit's save: the embedded server ends (its last flush to disk
  // included) beside the preferences' write and the teardown of the scenes.
  gameServer.StopInBackground();
  if (!loadedTemplates.empty() && loadedTemplates != startTemplates)
    WriteStartTemplates(data / kStartTemplatesFile, loadedTemplates);

  bool shot = true;
  if (!options.screenshot.empty()) {
    const bool sized = window && window->LastFrame().width > 0;
    engine::OffscreenRenderer offscreen(sized ? window->LastFrame().width : 1280,
                                        sized ? window->LastFrame().height : 720);
    shot = offscreen.SaveScreenshot(engine, options.screenshot);
    if (!shot) std::fprintf(stderr, "vexmoor: cannot write the screenshot %s\n", options.screenshot.string().c_str());
  }
  preferences.Save();
  engine.Scenes().Clear();
  engine::Log::Info(fmt::format("#App# Ran {} frames, {:.2f} s of game time{}", frames, gameSeconds,
                                demo ? "" : fmt::format(", {:.2f} s of it playing", playClock.PlayedSeconds(gameSeconds))));
  // Whoever started the run reads its last line.
  if (mustPlay && !playClock.EverPlayed()) {
    const std::string reason = fmt::format(
        "the game never started playing ({} after {} frames and {:.1f} s of real time)",
        !booted ? "the start-up had not completed" : "the start-up completed but the game did not start", frames,
        engine.GetTime().RealTimeSinceStart());
    engine::Log::Error("#App# " + reason);
    engine::Log::SetFile({});
    std::fprintf(stderr, "vexmoor: %s\n", reason.c_str());
    return 1;
  }
  engine::Log::SetFile({});
  return shot ? 0 : 1;
}

}  // namespace vexmoor::app
