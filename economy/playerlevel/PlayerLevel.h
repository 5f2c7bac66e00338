/*
 * Splits a level into three layers: a static model with the fixed requirement, a model that adds
 * the gathered experience, and a controller that the system drives. PlayerLevelSystem owns one
 * controller at a time and replaces it whenever the level changes, while the level number and the
 * pending prizes stay in the system itself. Its collaborators come in as the interfaces of the
 * Secondary namespace, held by plain pointers it does not own. Saves pass through
 * PlayerLevelPersistenceSystem, and the installers at the end bind the parts together.
 */
#pragma once
// The player's level (from 1) and the experience gathered in it. Each level's requirement is
// the static record "LEVEL_{n}"; reaching it raises the level, carries the surplus over and
// adds one pending level prize, claimed later through the quests of the group "PLAYER_LEVEL".
// Saved under the document's "playerLevel" record.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cases/common/ModuleFacade.h"
#include "economy/Secondary.h"
#include "game/models/VexmoorGameRecords.h"
#include "game/root/GameServices.h"
#include "kernel/json/JsonInstances.h"
#include "platform/di/DiContainer.h"
#include "zones/game/usecases/Secondary.h"

namespace zentaro::core::analytics {
// The declarations below use these classes by pointer or reference alone, so their full headers
// are not needed here.
class IAnalyticsProvider;
}
namespace zentaro::vexmoor::game::models {
class VexmoorGameStaticModel;
}
namespace zentaro::vexmoor::zones::domain {
class IZonesEventsListener;
}

namespace zentaro::vexmoor::cases::cases {
class ICaseController;
}

namespace zentaro::core {
// The reply of a quest claim: its drawn prizes. The server calls define it.
struct QuestClaimCallData;
}  // namespace zentaro::core
namespace zentaro::vexmoor::economy::quests {
using QuestClaimCallData = core::QuestClaimCallData;
}  // namespace zentaro::vexmoor::economy::quests

namespace zentaro::vexmoor::economy::playerlevel {

// The defaults describe a new player and double as the default save, since
// GenerateDefaultPersistentData returns an empty-braced record. Changing one changes how new games
// start.
struct PlayerLevelSystemPersistentData {
  int32_t level = 1;
  int32_t experience = 0;
  int32_t prizes = 0;

  template <class M>
  static void Describe(M& m) {
    using T = PlayerLevelSystemPersistentData;
    // These strings name the fields in the saved record, apart from the C++ member names. A member
    // can be renamed freely, but a changed string no longer matches existing saves.
    m.Field("level", &T::level);
    m.Field("experience", &T::experience);
    m.Field("prizes", &T::prizes);
  }
};

class IPlayerLevelStaticModel {
 public:
  virtual ~IPlayerLevelStaticModel() = default;
  // 0 for a level without a record.
  virtual int32_t ExperienceNeeded() const = 0;
  // Both lists are returned by reference; copy them if they are needed after the model is gone.
  virtual const std::vector<std::string>& ZonesUnlocked() const = 0;
  virtual const std::vector<int32_t>& LevelsUnlocked() const = 0;
};

class PlayerLevelStaticModel final : public IPlayerLevelStaticModel {
 public:
  // The record may be null (logged by the factory). A copy is kept: the level outlives a
  // refresh of the game data.
  explicit PlayerLevelStaticModel(const game::models::GamePlayerLevelStaticModel* record) {
    if (record) held = *record;
  }
  // With 0 needed and 0 gathered the level counts as completed at once, which is why AddExperience
  // guards the last level.
  int32_t ExperienceNeeded() const override { return held ? held->experience : 0; }
  const std::vector<std::string>& ZonesUnlocked() const override;
  const std::vector<int32_t>& LevelsUnlocked() const override;

 private:
  std::optional<game::models::GamePlayerLevelStaticModel> held;
};

// The read-only view of a level in progress. The methods that change experience exist on the
// concrete class alone, so code holding this interface cannot bypass the system and its events.
class IPlayerLevelModel {
 public:
  virtual ~IPlayerLevelModel() = default;
  virtual int32_t Experience() const = 0;
  virtual const IPlayerLevelStaticModel& StaticModel() const = 0;
};

class PlayerLevelModel final : public IPlayerLevelModel {
 public:
  // The static model must not be null, since the methods below dereference it without a test. The
  // factory meets this even for a level without a record.
  explicit PlayerLevelModel(std::unique_ptr<IPlayerLevelStaticModel> staticModel)
      : _staticModel(std::move(staticModel)) {}
  int32_t Experience() const override { return _currentExperience; }
  const IPlayerLevelStaticModel& StaticModel() const override { return *_staticModel; }
  // Meeting the requirement exactly is enough: 100 of 100 is completed.
  bool IsCompleted() const { return _currentExperience >= _staticModel->ExperienceNeeded(); }
  void AddExperience(int32_t amount);
  int32_t ExperienceLeft() const;
  // Replaces the value instead of adding to it, for loading. Nothing is checked here;
  // CheckPlayerLevelRecord refuses a negative experience in a save.
  void SetExperience(int32_t value) { _currentExperience = value; }

 private:
  std::unique_ptr<IPlayerLevelStaticModel> _staticModel;
  int32_t _currentExperience = 0;
};

class IPlayerLevelController {
 public:
  virtual ~IPlayerLevelController() = default;
  virtual const IPlayerLevelModel& Model() const = 0;
};

class PlayerLevelController final : public IPlayerLevelController {
 public:
  explicit PlayerLevelController(std::unique_ptr<PlayerLevelModel> model) : model(std::move(model)) {}
  const IPlayerLevelModel& Model() const override { return *model; }
  bool IsCompleted() const { return model->IsCompleted(); }
  void AddExperience(int32_t amount) { model->AddExperience(amount); }
  int32_t ExperienceLeft() const { return model->ExperienceLeft(); }
  // Takes the experience alone; the level has already chosen this controller, and the prizes
  // belong to the system.
  void LoadPersistentData(const PlayerLevelSystemPersistentData& record) { model->SetExperience(record.experience); }
  float GetProgress() const;

 private:
  std::unique_ptr<PlayerLevelModel> model;
};

using OnPrizeClaimed = std::function<void(const quests::QuestClaimCallData*)>;

// Extends the zones' own interface, so the zones can read the current level without depending on
// this module.
class IPlayerLevelSystem : public zones::Secondary::IPlayerLevelSystem {
 public:
  // May be null before Initialize or a load and after Dispose. Do not keep the pointer: a level
  // gained destroys the controller behind it.
  virtual IPlayerLevelController* CurrentPlayerLevelController() = 0;
  virtual void Initialize() = 0;
  virtual void Dispose() = 0;
  virtual void AddExperience(int32_t amount) = 0;
  virtual void TryToGivePrize(OnPrizeClaimed onSuccess, std::function<void()> onError) = 0;
  virtual PlayerLevelSystemPersistentData GeneratePersistentData() = 0;
  virtual void LoadPersistentData(const PlayerLevelSystemPersistentData* record) = 0;
  virtual float GetCurrentProgress() = 0;
  virtual bool IsAtMaxLevel() = 0;
  virtual bool HasPrizesToGive() = 0;
  virtual int32_t GetPlayerLevelPrizeToGive() = 0;
  virtual std::unique_ptr<IPlayerLevelStaticModel> GetPlayerLevelPrizeToGiveStaticModel() = 0;
  virtual int32_t ExperienceLeftForNextLevel() = 0;
};

// Separates saving from play: the save section is bound to these three calls and not to the whole
// system.
class IPlayerLevelPersistenceSystem {
 public:
  virtual ~IPlayerLevelPersistenceSystem() = default;
  virtual PlayerLevelSystemPersistentData GenerateDefaultPersistentData() = 0;
  virtual PlayerLevelSystemPersistentData GeneratePersistentData() = 0;
  virtual void LoadPersistentData(const PlayerLevelSystemPersistentData* record) = 0;
};

namespace Secondary {

class IMaxLevelService {
 public:
  virtual ~IMaxLevelService() = default;
  virtual int32_t GetMaxLevel() = 0;
};

// Returns the concrete controller, not its interface, because the system needs the methods that
// add and load experience. The caller owns both results.
class IPlayerLevelControllerFactory {
 public:
  virtual ~IPlayerLevelControllerFactory() = default;
  virtual std::unique_ptr<PlayerLevelController> CreatePlayerLevelController(int32_t level) = 0;
  virtual std::unique_ptr<IPlayerLevelStaticModel> CreateStaticModel(int32_t level) = 0;
};

class IPlayerLevelPrizeService {
 public:
  virtual ~IPlayerLevelPrizeService() = default;
  // The outcome is reported through one of the two callbacks, not by a return value, so a claim
  // may finish later than this call.
  virtual void GivePlayerLevelPrize(OnPrizeClaimed onSuccess, std::function<void()> onError) = 0;
};

class IPlayerLevelEventsEmitter {
 public:
  virtual ~IPlayerLevelEventsEmitter() = default;
  virtual void OnExperienceAdded(int32_t amount) = 0;
  virtual void OnPlayerLevelGained(int32_t level) = 0;
};

// What the level prizes need of the quests module.
class IQuestsClaimEventsListener {
 public:
  virtual ~IQuestsClaimEventsListener() = default;
  virtual void OnClaimQuestError() = 0;
  virtual void OnClaimQuestSuccess(const std::string& questCompleted, const quests::QuestClaimCallData* claimData) = 0;
};

class IQuestsSystem {
 public:
  virtual ~IQuestsSystem() = default;
  // The result comes back through the listener, passed as a plain pointer, so the listener must
  // stay alive until it is answered.
  virtual void ClaimFirstQuestUnclaimedFromGroup(const std::string& groupId, IQuestsClaimEventsListener* listener) = 0;
};

}  // namespace Secondary

// Keeps the level, the pending prize count and the controller in step: the controller is made for
// the current level, and each place that sets the level also makes a new one. Code that changes
// the level must do the same, or experience would be measured against the wrong requirement.
class PlayerLevelSystem final : public IPlayerLevelSystem {
 public:
  static constexpr int32_t STARTING_LEVEL = 1;

  PlayerLevelSystem(Secondary::IPlayerLevelControllerFactory* factory, Secondary::IMaxLevelService* maxLevel,
                    Secondary::IPlayerLevelPrizeService* prizes, Secondary::IPlayerLevelEventsEmitter* emitter)
      : _factory(factory), _maxLevelService(maxLevel), _prizeService(prizes), _eventsEmitter(emitter) {}
  explicit PlayerLevelSystem(engine::Injector& injector);

  IPlayerLevelController* CurrentPlayerLevelController() override { return _currentPlayerLevelController.get(); }
  int CurrentLevel() const override { return _currentLevel; }
  void Initialize() override;
  // Drops the controller but keeps the level and prizes. Until the next Initialize or load, added
  // experience is ignored and progress reads 0.
  void Dispose() override { _currentPlayerLevelController.reset(); }
  void AddExperience(int32_t amount) override;
  void TryToGivePrize(OnPrizeClaimed onSuccess, std::function<void()> onError) override;
  PlayerLevelSystemPersistentData GeneratePersistentData() override;
  void LoadPersistentData(const PlayerLevelSystemPersistentData* record) override;
  float GetCurrentProgress() override;
  bool IsAtMaxLevel() override { return _currentLevel == MaxLevel(); }
  bool HasPrizesToGive() override { return _prizesToGive > 0; }
  // The pending prizes belong to the latest levels, and the oldest comes first. At level 5 with 2
  // pending this gives 5 - 2 + 1 = 4; after that claim, 5 - 1 + 1 = 5. With none pending it names
  // the level after the current one, so ask HasPrizesToGive first.
  int32_t GetPlayerLevelPrizeToGive() override { return _currentLevel - _prizesToGive + 1; }
  std::unique_ptr<IPlayerLevelStaticModel> GetPlayerLevelPrizeToGiveStaticModel() override;
  int32_t ExperienceLeftForNextLevel() override;
  int32_t PrizesToGive() const { return _prizesToGive; }

 private:
  // Without the service this is 0, so the current level counts as the last and AddExperience
  // raises nothing.
  int32_t MaxLevel() const { return _maxLevelService ? _maxLevelService->GetMaxLevel() : 0; }
  void LevelUp();

  // None of these four is owned. Each is tested for null before use, so the system also works with
  // some of them absent.
  Secondary::IPlayerLevelControllerFactory* _factory;
  Secondary::IMaxLevelService* _maxLevelService;
  Secondary::IPlayerLevelPrizeService* _prizeService;
  Secondary::IPlayerLevelEventsEmitter* _eventsEmitter;
  // Null until Initialize or LoadPersistentData creates it.
  std::unique_ptr<PlayerLevelController> _currentPlayerLevelController;
  int32_t _currentLevel = STARTING_LEVEL;
  // Goes up by one in LevelUp and down by one when a claim succeeds.
  int32_t _prizesToGive = 0;
};

class PlayerLevelPersistenceSystem final : public IPlayerLevelPersistenceSystem {
 public:
  explicit PlayerLevelPersistenceSystem(IPlayerLevelSystem* system) : system(system) {}
  explicit PlayerLevelPersistenceSystem(engine::Injector& injector)
      : PlayerLevelPersistenceSystem(injector.Resolve<IPlayerLevelSystem>()) {}
  // Answers without asking the system, so taking the default does not disturb a game in progress.
  PlayerLevelSystemPersistentData GenerateDefaultPersistentData() override { return {}; }
  PlayerLevelSystemPersistentData GeneratePersistentData() override {
    return system ? system->GeneratePersistentData() : PlayerLevelSystemPersistentData{};
  }
  void LoadPersistentData(const PlayerLevelSystemPersistentData* record) override {
    if (system) system->LoadPersistentData(record);
  }

 private:
  IPlayerLevelSystem* system;
};

// ---- services ----

class MaxLevelService final : public Secondary::IMaxLevelService {
 public:
  explicit MaxLevelService(const game::models::VexmoorGameStaticModel* model) : model(model) {}
  explicit MaxLevelService(engine::Injector& injector);
  int32_t GetMaxLevel() override;

 private:
  const game::models::VexmoorGameStaticModel* model;
};

class PlayerLevelControllerFactory final : public Secondary::IPlayerLevelControllerFactory {
 public:
  static constexpr const char* LEVEL_FORMAT = "LEVEL_{0}";
  explicit PlayerLevelControllerFactory(const game::models::VexmoorGameStaticModel* model) : _gameStaticModel(model) {}
  explicit PlayerLevelControllerFactory(engine::Injector& injector);
  std::unique_ptr<PlayerLevelController> CreatePlayerLevelController(int32_t level) override;
  std::unique_ptr<IPlayerLevelStaticModel> CreateStaticModel(int32_t level) override;

 private:
  // Not owned. When null, each lookup is logged as a missing record and gives a level with no
  // requirement.
  const game::models::VexmoorGameStaticModel* _gameStaticModel;
};

// Makes the claim and also listens for its answer: it passes itself to the quests system, then
// turns the listener calls back into the callbacks given to GivePlayerLevelPrize.
class PlayerLevelPrizeService final : public Secondary::IPlayerLevelPrizeService,
                                      public Secondary::IQuestsClaimEventsListener {
 public:
  static constexpr const char* PLAYER_LEVEL_QUEST_GROUP = "PLAYER_LEVEL";
  explicit PlayerLevelPrizeService(Secondary::IQuestsSystem* quests) : _questsSystem(quests) {}
  explicit PlayerLevelPrizeService(engine::Injector& injector);

  void GivePlayerLevelPrize(OnPrizeClaimed onSuccess, std::function<void()> onError) override;
  void OnClaimQuestError() override;
  void OnClaimQuestSuccess(const std::string& questCompleted, const quests::QuestClaimCallData* claimData) override;

 private:
  Secondary::IQuestsSystem* _questsSystem;
  OnPrizeClaimed _onSuccess;
  std::function<void()> _onError;
};

class PlayerLevelAnalytics {
 public:
  explicit PlayerLevelAnalytics(core::analytics::IAnalyticsProvider* provider) : provider(provider) {}
  // The design event "LEVEL_{level}" in the category "Progress".
  void SendPlayerLevel(int32_t level);

 private:
  core::analytics::IAnalyticsProvider* provider;
};

class PlayerLevelEventsEmitter final : public Secondary::IPlayerLevelEventsEmitter {
 public:
  // Any argument may be null, and the party it stands for is then left out of the events.
  PlayerLevelEventsEmitter(economy::Secondary::IUIEventsListener* ui, zones::domain::IZonesEventsListener* zones,
                           economy::Secondary::IZonesAlertsUseCases* alerts,
                           core::analytics::IAnalyticsProvider* analytics)
      : _uiEventsListener(ui), _zoneEventsListener(zones), _zoneAlertsUseCases(alerts), _playerLevelAnalytics(analytics) {}
  explicit PlayerLevelEventsEmitter(engine::Injector& injector);

  void OnExperienceAdded(int32_t amount) override;
  void OnPlayerLevelGained(int32_t level) override;

 private:
  economy::Secondary::IUIEventsListener* _uiEventsListener;
  zones::domain::IZonesEventsListener* _zoneEventsListener;
  economy::Secondary::IZonesAlertsUseCases* _zoneAlertsUseCases;
  PlayerLevelAnalytics _playerLevelAnalytics;
};

// ---- use cases ----

class CasesPlayerLevelUseCases {
 public:
  // The system may be null, and the experience of a stage or completion is then not counted.
  explicit CasesPlayerLevelUseCases(IPlayerLevelSystem* system) : system(system) {}
  explicit CasesPlayerLevelUseCases(engine::Injector& injector)
      : CasesPlayerLevelUseCases(injector.Resolve<IPlayerLevelSystem>()) {}
  void AddExperienceFromStage(const cases::cases::ICaseController& currentCase);
  void AddExperienceFromCompletion(const cases::cases::ICaseController& currentCase);

 private:
  IPlayerLevelSystem* system;
};

// ---- installers and the game root's facade ----

class PlayerLevelDomainInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
class PlayerLevelServicesInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
class PlayerLevelUseCasesInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
// Installs the domain, services and use cases, then binds the save section with its check against
// the game data.
class PlayerLevelModuleInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

using GamePlayerLevelService = vexmoor::cases::ModuleFacade<game::IGamePlayerLevelService, IPlayerLevelSystem>;

// Not among those PlayerLevelModuleInstaller installs, so the game root's facade needs this
// installer added separately.
class GamePlayerLevelServiceInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace zentaro::vexmoor::economy::playerlevel

// Read and written by one copy, in PlayerLevelJson.cpp.
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::economy::playerlevel::PlayerLevelSystemPersistentData);
