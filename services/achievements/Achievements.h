#pragma once
// Platform achievements: the game's achievement ids mapped to the store's, unlocked and advanced
// for the signed-in player, their state read from the last load, and each success announced on
// the message bus. Without a signed-in player (always on the desktop) every operation answers
// false, 0 or none and nothing reaches the platform. No code of this game asks for achievements.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kernel/bus/MessageBus.h"
#include "platform/achievements/Achievements.h"
#include "platform/di/DiContainer.h"
#include "platform/scene/Component.h"

namespace zentaro::frameworks::achievements {

namespace model {
// Supplied by the game: the store's native id of an achievement, or "" when it has none.
class IAchievementsContainer {
 public:
  virtual ~IAchievementsContainer() = default;
  virtual std::string GetAchivementNativeId(const std::string& id) = 0;
};
}  // namespace model

namespace events {
struct AchievementEvent : core::IMessageBusEvent {
  AchievementEvent(std::string id, std::string nativeId) : Id(std::move(id)), NativeId(std::move(nativeId)) {}
  std::string Id, NativeId;
};
// The bus message; the analytics record of the same name is another type.
struct AchievementUnlockedEvent : AchievementEvent {
  using AchievementEvent::AchievementEvent;
};
struct AchievementProgressUpdatedEvent : AchievementEvent {
  AchievementProgressUpdatedEvent(std::string id, std::string nativeId, int32_t delta)
      : AchievementEvent(std::move(id), std::move(nativeId)), ProgressDelta(delta) {}
  int32_t ProgressDelta;
};
}  // namespace events

namespace systems {

using engine::achievements::AchievementRecord;

class IAchievementSystem {
 public:
  virtual ~IAchievementSystem() = default;
  virtual bool IsUnlocked(const std::string& id) = 0;
  virtual bool Unlock(const std::string& id) = 0;
  virtual bool AddProgress(const std::string& id, int32_t progressDelta) = 0;
  virtual double GetProgress(const std::string& id) = 0;
  virtual const AchievementRecord* FindAchievement(const std::string& id) = 0;
};

// The two platforms' systems differ only in how a progress step is asked for.
class AchievementSystemBase : public IAchievementSystem, public engine::IInitializable {
 public:
  AchievementSystemBase(model::IAchievementsContainer* container, core::IMessageBus* bus,
                        engine::achievements::ISocialPlatform* platform)
      : platform_(platform), _achievementsContainer(container), _messageBus(bus) {}

  void Initialize() override;
  bool IsUnlocked(const std::string& id) override;
  bool Unlock(const std::string& id) override;
  bool AddProgress(const std::string& id, int32_t progressDelta) override;
  double GetProgress(const std::string& id) override;
  const AchievementRecord* FindAchievement(const std::string& id) override;
  void RefreshAchievements(std::function<void()> onSuccess);

 protected:
  bool SignedIn() const { return platform_ && platform_->IsAuthenticated(); }
  virtual void SendProgress(const std::string& nativeId, int32_t progressDelta, std::function<void(bool)> done) = 0;
  engine::achievements::ISocialPlatform* platform_;

 private:
  std::string NativeId(const std::string& id) const;
  model::IAchievementsContainer* _achievementsContainer;
  core::IMessageBus* _messageBus;
  std::optional<std::vector<AchievementRecord>> _achievements;
};

// Progress through the game service's incremental achievements.
class AndroidAchievementSystem final : public AchievementSystemBase {
 public:
  AndroidAchievementSystem(model::IAchievementsContainer* container, core::IMessageBus* bus,
                           engine::achievements::ISocialPlatform* platform,
                           engine::achievements::IGameServiceAchievements* gameService)
      : AchievementSystemBase(container, bus, platform), gameService_(gameService) {}
  explicit AndroidAchievementSystem(engine::Injector& injector);

 protected:
  void SendProgress(const std::string& nativeId, int32_t progressDelta, std::function<void(bool)> done) override;

 private:
  engine::achievements::IGameServiceAchievements* gameService_;
};

// Progress reported as a percentage through the social platform.
class iOSAchievementSystem final : public AchievementSystemBase {
 public:
  using AchievementSystemBase::AchievementSystemBase;
  explicit iOSAchievementSystem(engine::Injector& injector);

 protected:
  void SendProgress(const std::string& nativeId, int32_t progressDelta, std::function<void(bool)> done) override;
};

}  // namespace systems

namespace installer {

// A game derives its installer from this one and binds its container of ids. The Android
// system is the one this build takes.
class DiAchievementSystemInstaller : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
  void InstallAndroidSystem(engine::DiContainer& container);
  void InstalliOSystem(engine::DiContainer& container);

 protected:
  virtual void InstallAndroidContainer(engine::DiContainer& container) = 0;
  virtual void InstalliOSContainer(engine::DiContainer& container) = 0;
};

}  // namespace installer

}  // namespace zentaro::frameworks::achievements
