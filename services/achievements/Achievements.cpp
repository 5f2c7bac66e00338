/*
 * Turns calls made with the game's ids into platform requests and answers state queries from a
 * cached list of records. Unlocking and adding progress first check the sign-in and then map the
 * id, and a failure in either step ends the call before the platform is touched. Replies arrive in
 * callbacks: a success goes out on the bus, then the list is loaded afresh. Those callbacks hold a
 * bare pointer to the system, which has to outlive its pending requests.
 */
#include "services/achievements/Achievements.h"

#include "platform/log/Log.h"
#include "platform/signin/SignIn.h"

namespace zentaro::frameworks::achievements::systems {

// An empty result stands for every missing mapping alike: no container was supplied, the id is
// empty, or the container knows no native id. Callers test for that one value.
std::string AchievementSystemBase::NativeId(const std::string& id) const {
  return _achievementsContainer && !id.empty() ? _achievementsContainer->GetAchivementNativeId(id) : std::string();
}

// The load is asked for even when nobody is signed in, since RefreshAchievements makes the same
// check and returns.
void AchievementSystemBase::Initialize() {
  if (!SignedIn()) engine::Log::Info("#Achievements# Nobody is signed in to the platform: no achievements are loaded");
  RefreshAchievements(nullptr);
}

// onSuccess runs only after a load that brought records. Signed out, or after a load without an
// answer, it is never called, so it can't serve as a completion signal. An empty function is
// allowed.
void AchievementSystemBase::RefreshAchievements(std::function<void()> onSuccess) {
  if (!SignedIn()) return;
  platform_->LoadAchievements([this, onSuccess = std::move(onSuccess)](std::optional<std::vector<AchievementRecord>> loaded) {
    // A load that answers nothing keeps what was loaded before.
    if (!loaded) return;
    // Replacing the list destroys the old records, and with them what earlier FindAchievement
    // results point to.
    _achievements = std::move(loaded);
    if (onSuccess) onSuccess();
  });
}

// The result points into the cached list and holds only until the next successful load. Null
// covers several cases: signed out, nothing loaded yet, no native id, or no such record in the
// list.
const AchievementRecord* AchievementSystemBase::FindAchievement(const std::string& id) {
  if (!SignedIn() || id.empty() || !_achievements) return nullptr;
  const std::string nativeId = NativeId(id);
  if (nativeId.empty()) return nullptr;
  for (const AchievementRecord& record : *_achievements)
    if (record.id == nativeId) return &record;
  return nullptr;
}

bool AchievementSystemBase::IsUnlocked(const std::string& id) {
  const AchievementRecord* record = FindAchievement(id);
  return record && record->completed;
}

double AchievementSystemBase::GetProgress(const std::string& id) {
  const AchievementRecord* record = FindAchievement(id);
  return record ? record->percentCompleted : 0.0;
}

// True means that the request was sent; whether the platform took it is known only in the
// callback.
bool AchievementSystemBase::Unlock(const std::string& id) {
  if (!SignedIn()) return false;
  const std::string nativeId = NativeId(id);
  if (nativeId.empty()) return false;
  platform_->ReportProgress(nativeId, 100.0, [this, id, nativeId](bool success) {
    if (!success) return;
    // The bus hears of the unlock before the new load is asked for, so a listener that calls
    // IsUnlocked at once may still read the earlier list.
    if (_messageBus) _messageBus->Notify(events::AchievementUnlockedEvent(id, nativeId));
    RefreshAchievements(nullptr);
  });
  return true;
}

bool AchievementSystemBase::AddProgress(const std::string& id, int32_t progressDelta) {
  if (!SignedIn()) return false;
  const std::string nativeId = NativeId(id);
  if (nativeId.empty()) return false;
  SendProgress(nativeId, progressDelta, [this, id, nativeId, progressDelta](bool success) {
    if (!success) return;
    if (_messageBus) _messageBus->Notify(events::AchievementProgressUpdatedEvent(id, nativeId, progressDelta));
    // The unlock test waits for the fresh list because GetProgress reads the cache: after a step
    // from 90 to 100 an immediate test would still see 90.
    RefreshAchievements([this, id] {
      if (GetProgress(id) >= 100.0) Unlock(id);
    });
  });
  return true;
}

// Each dependency is optional: without a platform nobody counts as signed in, without a container
// no id maps, and without a bus successes go unannounced.
AndroidAchievementSystem::AndroidAchievementSystem(engine::Injector& injector)
    : AndroidAchievementSystem(injector.TryResolve<model::IAchievementsContainer>(), injector.TryResolve<core::IMessageBus>(),
                               injector.TryResolve<engine::achievements::ISocialPlatform>(),
                               injector.TryResolve<engine::achievements::IGameServiceAchievements>()) {}

// A missing game service is answered as a failed step, so AddProgress announces nothing and loads
// nothing.
void AndroidAchievementSystem::SendProgress(const std::string& nativeId, int32_t progressDelta,
                                            std::function<void(bool)> done) {
  if (!gameService_) {
    if (done) done(false);
    return;
  }
  gameService_->IncrementAchievement(nativeId, progressDelta, std::move(done));
}

iOSAchievementSystem::iOSAchievementSystem(engine::Injector& injector)
    : iOSAchievementSystem(injector.TryResolve<model::IAchievementsContainer>(), injector.TryResolve<core::IMessageBus>(),
                           injector.TryResolve<engine::achievements::ISocialPlatform>()) {}

void iOSAchievementSystem::SendProgress(const std::string& nativeId, int32_t progressDelta,
                                        std::function<void(bool)> done) {
  platform_->ReportProgress(nativeId, progressDelta, std::move(done));
}

}  // namespace zentaro::frameworks::achievements::systems

namespace zentaro::frameworks::achievements::installer {

void DiAchievementSystemInstaller::InstallBindings(engine::DiContainer& container) {
  InstallAndroidSystem(container);
  InstallAndroidContainer(container);
}

namespace {

// The desktop's platform: the sign-in's player, who is never signed in on a desktop.
void BindDesktopPlatform(engine::DiContainer& container) {
  // A platform that already resolves is kept, so one bound earlier takes the place of the
  // desktop's.
  if (container.TryResolve<engine::achievements::ISocialPlatform>()) return;
  container.Bind<engine::achievements::ISocialPlatform, engine::achievements::IGameServiceAchievements>().FromMethod(
      [](engine::Injector& in) -> std::unique_ptr<engine::achievements::DesktopAchievements> {
        // A scene without the server connection has no platform sign-in: nobody is signed in.
        auto* signIn = in.TryResolve<engine::signin::ISignInService>();
        if (!signIn) return nullptr;
        return std::make_unique<engine::achievements::DesktopAchievements>(*signIn);
      });
}

}  // namespace

void DiAchievementSystemInstaller::InstallAndroidSystem(engine::DiContainer& container) {
  BindDesktopPlatform(container);
  container.Bind<systems::IAchievementSystem, systems::AndroidAchievementSystem>().To<systems::AndroidAchievementSystem>();
}

void DiAchievementSystemInstaller::InstalliOSystem(engine::DiContainer& container) {
  BindDesktopPlatform(container);
  container.Bind<systems::IAchievementSystem, systems::iOSAchievementSystem>().To<systems::iOSAchievementSystem>();
}

}  // namespace zentaro::frameworks::achievements::installer
