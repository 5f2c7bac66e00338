/*
 * Runs the life of the game by calling the module facades in fixed orders: Initialize starts them,
 * StartGame lets Tick through, and Dispose stops them in two stages with the city's asynchronous
 * teardown in between. The flags isInitialized_, isPlaying_ and isDisposing_ decide which calls
 * take effect, so a call at the wrong moment mostly returns without doing anything. Tick also
 * drives autosaving by marking play as changed and comparing the clock with the last save.
 * Listeners for pause and focus save early through the same path.
 */
#include "game/root/GameSystem.h"

#include "platform/engine/ApplicationPause.h"
#include "platform/log/Log.h"
#include "platform/scene/Object.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"

namespace zentaro::vexmoor::game {
namespace {

// Templates rather than functions on a base class, since the city, save and editor shortcut
// facades do not derive from the common module base. A null facade is skipped.
template <typename T>
void Init(T* service) {
  if (service) service->Initialize();
}
template <typename T>
void Drop(T* service) {
  if (service) service->Dispose();
}
template <typename T>
void Step(T* service, float deltaTime) {
  if (service) service->Tick(deltaTime);
}

}  // namespace

VexmoorGameSystem::VexmoorGameSystem(VexmoorGameServices services, std::function<float()> currentFrameTime)
    : s_(services), currentFrameTime_(std::move(currentFrameTime)) {}

// Overwrites every facade, including those given to the constructor, so a later injection replaces
// them all; currentFrameTime_ is left alone.
void VexmoorGameSystem::Inject(engine::Injector& in) {
  s_.gameUIService = in.TryResolve<IGameUIService>();
  s_.cityService = in.TryResolve<IGameCityService>();
  s_.zonesService = in.TryResolve<IGameZonesService>();
  s_.saveService = in.TryResolve<IGameSaveService>();
  s_.cameraService = in.TryResolve<IGameCameraService>();
  s_.selectService = in.TryResolve<IGameSelectService>();
  s_.peopleService = in.TryResolve<IGamePeopleService>();
  s_.walkSystem = in.TryResolve<Secondary::IUnitWalkSystem>();
  s_.editorShortcutsService = in.TryResolve<IGameEditorShortcutsService>();
  s_.workersService = in.TryResolve<IGameWorkersService>();
  s_.currenciesService = in.TryResolve<IGameCurrenciesService>();
  s_.detectivesService = in.TryResolve<IGameDetectivesService>();
  s_.timedJobsService = in.TryResolve<IGameTimedJobsService>();
  s_.scenesService = in.TryResolve<IGameScenesService>();
  s_.bonusesService = in.TryResolve<IGameBonusesService>();
  s_.improvementsService = in.TryResolve<IGameImprovementsService>();
  s_.cluesService = in.TryResolve<IGameCluesService>();
  s_.alertsService = in.TryResolve<IGameAlertsService>();
  s_.spinsService = in.TryResolve<IGameSpinsService>();
  s_.videosService = in.TryResolve<IGameVideosService>();
  s_.progressTimeReductionService = in.TryResolve<IGameProgressTimeReductionService>();
  s_.tokenEntitiesService = in.TryResolve<IGameTokenEntitiesService>();
  s_.itemsService = in.TryResolve<IGameItemsService>();
  s_.casesService = in.TryResolve<IGameCasesService>();
  s_.vipsService = in.TryResolve<IGameVipsService>();
  s_.playerLevelService = in.TryResolve<IGamePlayerLevelService>();
  s_.questsService = in.TryResolve<IGameQuestsService>();
  s_.inspectorsService = in.TryResolve<IGameInspectorsService>();
  s_.builderService = in.TryResolve<IGameBuildersService>();
  s_.managersService = in.TryResolve<IGameManagersService>();
  s_.dialogService = in.TryResolve<IGameDialogService>();
  s_.tutorialService = in.TryResolve<IGameTutorialService>();
  s_.statisticsService = in.TryResolve<IGameStatisticsService>();
}

void VexmoorGameSystem::Initialize() {
  if (isInitialized_ || isDisposing_) return;
  StopTheGamesTweens();
  // Opened before the first module starts, so that animations begun during initialization belong
  // to the group as well. An id of 0 means that no group is open.
  tweenGroup_ = engine::tween::TweenManager::Default().OpenGroup();
  Init(s_.questsService);
  Init(s_.playerLevelService);
  Init(s_.spinsService);
  Init(s_.bonusesService);
  Init(s_.currenciesService);
  // After the wallet's start-up writes, so the saved statistics replace them.
  Init(s_.statisticsService);
  Init(s_.cityService);
  Init(s_.managersService);
  Init(s_.cameraService);
  Init(s_.timedJobsService);
  Init(s_.progressTimeReductionService);
  Init(s_.gameUIService);
  Init(s_.selectService);
  Init(s_.improvementsService);
  Init(s_.tokenEntitiesService);
  Init(s_.itemsService);
  Init(s_.inspectorsService);
  Init(s_.zonesService);
  Init(s_.builderService);
  Init(s_.peopleService);
  Init(s_.workersService);
  Init(s_.cluesService);
  Init(s_.detectivesService);
  Init(s_.alertsService);
  Init(s_.scenesService);
  Init(s_.casesService);
  Init(s_.videosService);
  Init(s_.vipsService);
  // The start time comes from the supplied function if there is one, else from the engine's frame
  // time when this component sits on a game object, else it is 0.
  if (s_.walkSystem) {
    float startTime = currentFrameTime_ ? currentFrameTime_() : (HasGameObject() ? GetTime().DeltaTime() : 0.0f);
    s_.walkSystem->Initialize(startTime);
  }
  Init(s_.dialogService);
  Init(s_.tutorialService);
  // Set last, so a Tick or Save that a module triggers during its own start-up is ignored.
  isInitialized_ = true;
}

void VexmoorGameSystem::StartGame() {
  if (s_.vipsService) s_.vipsService->CreateMoneyVip();
  isPlaying_ = true;
  // The save interval counts from here rather than from the clock's zero: a game started at 100
  // seconds makes its first timed save at 160 at the earliest.
  lastSave_ = Now();
}

void VexmoorGameSystem::Save(bool forceRemoteSave) {
  // An ignored call leaves changed_ set, so the pending play is still saved by a later call. A
  // paused game counts as not playing and is not saved here.
  if (!isInitialized_ || !isPlaying_ || isDisposing_) return;
  if (s_.saveService) s_.saveService->Save(forceRemoteSave);
  // Cleared even if the write failed; the next tick with a positive frame time sets it again, and
  // the retry delay is measured from this attempt.
  changed_ = false;
  lastSave_ = Now();
}

void VexmoorGameSystem::SaveIfChanged() {
  if (changed_) Save(false);
}

// Prefers the clock from SetClock, then the engine's unscaled time, and without a game object
// falls back to the sum of the ticked frame times.
double VexmoorGameSystem::Now() const {
  if (clock_) return clock_();
  return HasGameObject() ? GetTime().UnscaledTimeSinceStart() : ticked_;
}

void VexmoorGameSystem::Start() {
  // The listeners may be called after this object is gone, so they hold a weak reference and check
  // it on each call.
  engine::WeakRef<VexmoorGameSystem> self(this);
  auto saveNow = [self](bool leaving) {
    if (VexmoorGameSystem* game = self.Get(); game && leaving) game->SaveIfChanged();
  };
  // Leaving the app can raise both events. Whichever comes second finds changed_ already cleared
  // and saves nothing. The id checks keep a repeated Start from subscribing twice.
  if (!pauseListener_) pauseListener_ = engine::ApplicationPause::Default().Subscribe(saveNow);
  if (!focusListener_) focusListener_ = engine::ApplicationPause::Focus().Subscribe(saveNow);
}

void VexmoorGameSystem::StopHearingTheApp() {
  if (pauseListener_) engine::ApplicationPause::Default().Unsubscribe(pauseListener_);
  if (focusListener_) engine::ApplicationPause::Focus().Unsubscribe(focusListener_);
  pauseListener_ = focusListener_ = 0;
}

void VexmoorGameSystem::Tick(float deltaTime) {
  // A teardown in progress (waiting on the city) must not reach modules already disposed.
  if (!isInitialized_ || !isPlaying_ || isDisposing_) return;
  Step(s_.spinsService, deltaTime);
  Step(s_.timedJobsService, deltaTime);
  Step(s_.gameUIService, deltaTime);
  Step(s_.cityService, deltaTime);
  Step(s_.zonesService, deltaTime);
  Step(s_.cameraService, deltaTime);
  Step(s_.peopleService, deltaTime);
  Step(s_.editorShortcutsService, deltaTime);
  Step(s_.currenciesService, deltaTime);
  Step(s_.videosService, deltaTime);
  Step(s_.vipsService, deltaTime);
  Step(s_.dialogService, deltaTime);
  if (s_.walkSystem) {
    // A walk job spans two frames: the one started last tick is ended and its events handled
    // before the next begins. It comes after the module steps, so the new job starts from their
    // results.
    s_.walkSystem->EndJob();
    s_.walkSystem->ProcessEvents();
    s_.walkSystem->StartJob(deltaTime);
  }
  ticked_ += deltaTime;
  // A frame of zero length, as when scaled time stands still, is not counted as play and gives no
  // reason to save.
  if (deltaTime > 0) changed_ = true;
  const bool failed = s_.saveService && s_.saveService->LastSaveFailed();
  // With a save at 60 seconds that fails, lastSave_ is 60 and the next attempt comes at 70; had it
  // succeeded, the next would come at 120.
  if (changed_ && Now() - lastSave_ >= (failed ? kSaveRetrySeconds : kSaveIntervalSeconds)) Save(false);
}

GameTaskPtr VexmoorGameSystem::Dispose() {
  if (!isInitialized_) return GameTask::CompletedTask();
  auto result = GameTask::Create();
  if (isDisposing_) {
    // A second caller gets its own failed task instead of sharing the running teardown's task.
    result->Fail("the game is already being disposed");
    return result;
  }
  // From here on Tick and Save do nothing, while isInitialized_ stays true until the second stage
  // ends.
  isDisposing_ = true;
  // Animations go first so that none of them calls into a module disposed below.
  StopTheGamesTweens();
  Drop(s_.tutorialService);
  Drop(s_.dialogService);
  Drop(s_.videosService);
  Drop(s_.casesService);
  Drop(s_.scenesService);
  Drop(s_.alertsService);
  Drop(s_.detectivesService);
  Drop(s_.cluesService);
  Drop(s_.workersService);
  Drop(s_.peopleService);
  Drop(s_.improvementsService);
  Drop(s_.builderService);
  Drop(s_.zonesService);
  Drop(s_.inspectorsService);
  Drop(s_.itemsService);
  Drop(s_.tokenEntitiesService);
  Drop(s_.selectService);
  Drop(s_.gameUIService);
  Drop(s_.cameraService);
  Drop(s_.progressTimeReductionService);
  Drop(s_.timedJobsService);
  Drop(s_.managersService);
  // The modules not dropped above, such as currencies, statistics and quests, stay alive until the
  // city has finished.
  GameTaskPtr city = s_.cityService ? s_.cityService->Dispose() : GameTask::CompletedTask();
  if (!city) city = GameTask::CompletedTask();
  // The game system may be freed before a slow city teardown ends; then nothing is left to finish.
  engine::WeakRef<VexmoorGameSystem> self(this);
  // OnDone runs at once for a finished task, so without a city the whole teardown is over before
  // Dispose returns. The captured result keeps the caller's task alive until then.
  city->OnDone([self, result](const GameTask& cityTask) {
    VexmoorGameSystem* game = self.Get();
    if (!game) {
      result->Fail("the game system was destroyed during its teardown");
      return;
    }
    if (cityTask.IsFaulted()) {
      // The rest of the teardown is skipped and the game stays initialised.
      game->isDisposing_ = false;
      result->Fail(cityTask.Error());
      return;
    }
    game->FinishDispose(result);
  });
  return result;
}

void VexmoorGameSystem::FinishDispose(const GameTaskPtr& result) {
  Drop(s_.statisticsService);
  Drop(s_.currenciesService);
  Drop(s_.bonusesService);
  Drop(s_.spinsService);
  Drop(s_.vipsService);
  Drop(s_.playerLevelService);
  Drop(s_.questsService);
  if (s_.walkSystem) {
    s_.walkSystem->EndJob();
    s_.walkSystem->Reset();
  }
  // Both flags are cleared before the result completes, so a callback waiting on it can call
  // Initialize straight away.
  isInitialized_ = false;
  isDisposing_ = false;
  result->Complete();
}

void VexmoorGameSystem::StopTheGamesTweens() {
  if (!tweenGroup_) return;
  auto& tweens = engine::tween::TweenManager::Default();
  tweens.CloseGroup(tweenGroup_);
  const int stopped = tweens.KillGroup(tweenGroup_);
  if (stopped > 0) engine::Log::Info("#Game# Stopped the " + std::to_string(stopped) + " animations the game left running");
  // Zeroing the id turns a repeated call into a no-op; Initialize, Dispose and OnDestroyed all
  // come through here.
  tweenGroup_ = 0;
}

// Does not dispose the modules: it only stops animations, unsubscribes the listeners and ends the
// walk job before finishing the walk system.
void VexmoorGameSystem::OnDestroyed() {
  StopTheGamesTweens();
  StopHearingTheApp();
  if (s_.walkSystem) {
    s_.walkSystem->EndJob();
    s_.walkSystem->Finish();
  }
}

}  // namespace zentaro::vexmoor::game
