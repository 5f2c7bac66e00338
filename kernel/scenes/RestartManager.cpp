/*
 * Starts a task sequence when the game has to begin again: restartTasks after a sync error or a
 * long stay in the background, inactivityTasks after a long time without touch. Background time is
 * measured on the server clock, idle time on the engine's clock. Services may be null: without a
 * user record or settings the idle check is off, and without a server clock pauses are ignored.
 */
#include "kernel/scenes/RestartManager.h"

#include "platform/input/TouchInput.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace zentaro::core {

RestartManager::~RestartManager() { StopHearingPauses(); }

void RestartManager::Inject(engine::Injector& injector) {
  SetServices(injector.TryResolve<IMessageBusGlobalSubscriber>(), injector.TryResolve<KernelSettings>(),
              injector.TryResolve<Secondary::IRestartServerClock>(), injector.TryResolve<Secondary::IRestartUserRecord>());
}

void RestartManager::SetServices(IMessageBusGlobalSubscriber* bus, const KernelSettings* settings,
                                 const Secondary::IRestartServerClock* serverTime,
                                 const Secondary::IRestartUserRecord* user) {
  // Must come before bus_ is replaced, as the old bus is reachable only through it.
  Unsubscribe();
  bus_ = bus;
  settings_ = settings;
  serverTime_ = serverTime;
  user_ = user;
  Subscribe();
}

// The bus belongs to the scene's container, which may go before this object does (at exit): the
// handler holds the manager weakly instead of being taken off when the manager goes.
void RestartManager::Subscribe() {
  if (bus_)
    bus_->SubscribeToGlobalBus<SyncErrorEvent>(this, [self = engine::WeakRef<RestartManager>(this)](const SyncErrorEvent& e) {
      if (RestartManager* manager = self.Get()) manager->OnSyncError(e);
    });
  // Zero means not subscribed; the test prevents a second subscription. This handler captures the
  // bare pointer, so it has to be removed before the object goes.
  if (!pauseListener_)
    pauseListener_ = engine::ApplicationPause::Default().Subscribe([this](bool paused) { OnApplicationPause(paused); });
}

void RestartManager::Unsubscribe() {
  if (bus_) bus_->UnSubscribeFromGlobalBus<SyncErrorEvent>(this);
  StopHearingPauses();
}

void RestartManager::StopHearingPauses() {
  if (pauseListener_) engine::ApplicationPause::Default().Unsubscribe(pauseListener_);
  // Makes a repeated call harmless: OnDestroy and the destructor both come here.
  pauseListener_ = 0;
}

void RestartManager::OnDestroy() { StopHearingPauses(); }

double RestartManager::Now() const { return GetTime().TimeSinceStart(); }

void RestartManager::Restart() {
  isMinimizedCheckDisabled = false;
  // Keeps the idle check from firing while the restart sequence runs.
  isInactivityCheckDisabled = true;
  if (TaskManager* tasks = restartTasks.Get()) tasks->StartTasks();
}

void RestartManager::OnSyncError(const SyncErrorEvent&) {
  engine::Log::Error("Sync Error event received");
  Restart();
}

void RestartManager::SetInactivityCheckDisabled(bool disabled) {
  isInactivityCheckDisabled = disabled;
  if (!disabled) lastTouchTime_ = static_cast<float>(Now());
}

void RestartManager::Update(float) {
  if (!user_ || !settings_ || isInactivityCheckDisabled) return;
  engine::input::TouchInput& input = input_ ? *input_ : engine::input::TouchInput::Default();
  if (input.IsPressed() || input.IsReleased()) {
    lastTouchTime_ = static_cast<float>(Now());
    return;
  }
  // A held finger suspends the check without moving the stamp; its release then sets a new one.
  if (input.IsHeld() || user_->IsTutorialRunning()) return;
  // With a limit of 60 and the last touch at second 100, this holds from second 160 on.
  if (Now() - lastTouchTime_ >= settings_->maxInactivityDuration) {
    // Switched off first, so the sequence starts once and not again each frame.
    isInactivityCheckDisabled = true;
    if (TaskManager* tasks = inactivityTasks.Get()) tasks->StartTasks();
  }
}

void RestartManager::OnApplicationPause(bool paused) {
  // A repeated report of the same state is dropped; a second "paused" would otherwise move
  // pauseTime_ and shorten the measured absence.
  if (!serverTime_ || paused == paused_) return;
  paused_ = paused;
  const auto now = serverTime_->GetServerTime();
  if (paused) {
    pauseTime_ = now;
    return;
  }
  // The default time point means that no pause has been recorded yet.
  if (!isMinimizedCheckDisabled && pauseTime_ != std::chrono::system_clock::time_point{}) {
    const double away = std::chrono::duration<double>(now - pauseTime_).count();
    // With a limit of 60, an absence of 45 seconds carries on below and one of 60 restarts.
    if (settings_ && away >= settings_->maxMinimizedDuration) {
      Restart();
      return;
    }
  }
  // Coming back counts as activity, so the idle period starts afresh.
  lastTouchTime_ = static_cast<float>(Now());
}

}  // namespace zentaro::core
