/*
 * Declares the quest system, its save records and the services around it. Callers reach the system
 * through interfaces: the game through a facade that starts and disposes it, the player level
 * through its own port, and the save through the persistence system. The persistence system and
 * the quest runtime meet in QuestsPersistentService, whose map holds the progress between them.
 * Most classes can be built from ready pointers or from an injector; those pointers are not owned
 * and may be null, in which case the dependent step is skipped.
 */
#pragma once
// The game's quests: every quest group of the player's records, claimed through its group with
// the prize-draw variant; the claimed quest's prizes go to the prize draws. The level prizes are
// the quests of the group "PLAYER_LEVEL". Local quests keep their start amounts in the save.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/playerlevel/PlayerLevel.h"
#include "game/root/GameServices.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/json/JsonInstances.h"
#include "server/quests/Quests.h"

namespace zentaro::vexmoor::gachas {
// Forward declarations are enough, since this header only holds pointers to these types; code that
// calls them includes the full header.
class IVexmoorGachasSystem;
class IVariantService;
}  // namespace zentaro::vexmoor::gachas

namespace zentaro::vexmoor::quests {

using zentaro::quests::IQuestDataService;
using zentaro::quests::QuestClaimCallData;
using zentaro::quests::QuestController;

// What the save keeps of one quest. The position in goalStartAmount is the goal's position in the
// server record, so the order of the amounts matters.
struct QuestPersistentData {
  std::string id;
  std::string templateId;
  std::vector<int32_t> goalStartAmount;
  template <class M>
  static void Describe(M& m) {
    // These names are the keys in the saved JSON: renaming one would leave the values of existing
    // saves unread.
    m.Field("id", &QuestPersistentData::id);
    m.Field("templateId", &QuestPersistentData::templateId);
    m.Field("goalStartAmount", &QuestPersistentData::goalStartAmount);
  }
};

// The save document's "quests".
struct QuestsSystemPersistentData {
  // Keyed by quest id; the key and the id inside the entry must agree, or loading does not find
  // the entry.
  std::map<std::string, QuestPersistentData> quests;
  template <class M>
  static void Describe(M& m) {
    m.Field("quests", &QuestsSystemPersistentData::quests);
  }
};

// Hears how a claim ended. The claim data is passed on without a null test, so an implementer has
// to be ready for null; the quest is a reference and is present on success.
class IQuestsClaimEventsListener {
 public:
  virtual ~IQuestsClaimEventsListener() = default;
  virtual void OnClaimQuestError() = 0;
  virtual void OnClaimQuestSuccess(QuestController& quest, const QuestClaimCallData* claimData) = 0;
};

class IPrizesService {
 public:
  virtual ~IPrizesService() = default;
  virtual void GivePrize(QuestController& quest, const QuestClaimCallData* claimData) = 0;
};

class PrizesService final : public IPrizesService {
 public:
  explicit PrizesService(gachas::IVexmoorGachasSystem* gachas) : gachasSystem(gachas) {}
  explicit PrizesService(engine::Injector& injector);
  void GivePrize(QuestController& quest, const QuestClaimCallData* claimData) override;

 private:
  // Not owned. When null, claims still succeed but GivePrize does nothing.
  gachas::IVexmoorGachasSystem* gachasSystem;
};

class IVexmoorQuestsSystem {
 public:
  virtual ~IVexmoorQuestsSystem() = default;
  virtual void Initialize(const std::optional<std::vector<std::string>>& questGroupIds) = 0;
  virtual void Dispose() = 0;
  // The listener may be null.
  virtual void ClaimQuest(const std::string& questId, IQuestsClaimEventsListener* listener) = 0;
  virtual void Save() = 0;
  virtual void ClaimFirstQuestUnclaimedFromGroup(const std::string& questGroupId,
                                                 IQuestsClaimEventsListener* listener) = 0;
};

// Also the player level's port onto the quests, for the level prizes.
class VexmoorQuestsSystem final : public zentaro::quests::QuestSystem,
                                  public IVexmoorQuestsSystem,
                                  public economy::playerlevel::Secondary::IQuestsSystem {
 public:
  // For wiring by hand: the container stays null, so the prize and variant services are used just
  // as given, null included. Without a bus the quests are not rebuilt at login.
  VexmoorQuestsSystem(std::function<std::unique_ptr<zentaro::quests::IQuestOperator>()> makeOperator,
                      IQuestDataService* data, IPrizesService* prizes, gachas::IVariantService* variants,
                      core::IMessageBusGlobalSubscriber* bus = nullptr)
      : QuestSystem(std::move(makeOperator)),
        questDataService(data),
        prizesService(prizes),
        variantService(variants),
        bus(bus) {}
  explicit VexmoorQuestsSystem(engine::Injector& injector);
  ~VexmoorQuestsSystem() override;

  // The game starts beside the login: the quests are built again from the records each login
  // brings, until disposed.
  void Initialize(const std::optional<std::vector<std::string>>& questGroupIds) override;
  void Dispose() override;
  void ClaimQuest(const std::string& questId, IQuestsClaimEventsListener* listener) override;
  // Answers the interface's Save with the base's. The qualified name matters: a plain Save() here
  // would call this override again without end.
  void Save() override { QuestSystem::Save(); }
  void ClaimFirstQuestUnclaimedFromGroup(const std::string& questGroupId,
                                         IQuestsClaimEventsListener* listener) override;
  void ClaimFirstQuestUnclaimedFromGroup(const std::string& questGroupId,
                                         economy::playerlevel::Secondary::IQuestsClaimEventsListener* listener) override;

 private:
  using OnSuccess = std::function<void(QuestController&, const QuestClaimCallData*)>;
  // The shared path of the public claim methods, which differ in how they pick the quest and what
  // they tell their listener.
  void Claim(const std::string& questId, OnSuccess onSuccess, std::function<void()> onError);
  void ClaimFirst(const std::string& questGroupId, OnSuccess onSuccess, std::function<void()> onError);

  // The prizes and the variant are found at the first claim: through the player level they
  // reach back to this system.
  void ResolveClaimServices();

  IQuestDataService* questDataService;
  // This and the variant service start null in an injected system and are filled by the first
  // claim that finds its quest in a group.
  IPrizesService* prizesService;
  gachas::IVariantService* variantService;
  core::IMessageBusGlobalSubscriber* bus = nullptr;
  // Set only by the injecting constructor and cleared once the claim services have been looked up,
  // so a non-null value also means that the lookup is still to come.
  engine::DiContainer* container = nullptr;
  // True while the login subscription stands; it prevents both a second subscription and a second
  // removal.
  bool listening = false;
  // The last request passed to Initialize, repeated at each login. An empty optional is handed on
  // as it is.
  std::optional<std::vector<std::string>> groups;
};

class IVexmoorQuestPersistentService {
 public:
  virtual ~IVexmoorQuestPersistentService() = default;
  virtual void SetPersistentData(std::map<std::string, QuestPersistentData> quests) = 0;
  virtual const std::map<std::string, QuestPersistentData>& GetPersistentData() const = 0;
};

// One map seen from two sides: the quest runtime saves and loads single quests, while the
// persistence system replaces or reads the whole map.
class QuestsPersistentService final : public zentaro::quests::IQuestPersistentService,
                                      public IVexmoorQuestPersistentService {
 public:
  explicit QuestsPersistentService(IQuestDataService* data) : questDataService(data) {}
  explicit QuestsPersistentService(engine::Injector& injector)
      : QuestsPersistentService(injector.TryResolve<IQuestDataService>()) {}

  // Starts from an empty map. Otherwise quests no longer saved would linger, and SaveQuest, which
  // skips ids already present, would keep the old amounts.
  void StartSave() override { quests.clear(); }
  // Nothing is left to do, as each SaveQuest call has already stored its entry.
  void EndSave() override {}
  zentaro::quests::QuestDynamicModel* LoadQuest(const std::string& questId) override;
  void SaveQuest(const std::string& questId, const zentaro::quests::QuestDynamicModel& record) override;
  void SetPersistentData(std::map<std::string, QuestPersistentData> saved) override { quests = std::move(saved); }
  // A reference to the live map, which the next StartSave or SetPersistentData changes; whoever
  // needs the contents for longer must copy them, as GeneratePersistentData does.
  const std::map<std::string, QuestPersistentData>& GetPersistentData() const override { return quests; }

 private:
  IQuestDataService* questDataService;
  std::map<std::string, QuestPersistentData> quests;
};

class IQuestsPersistenceSystem {
 public:
  virtual ~IQuestsPersistenceSystem() = default;
  virtual QuestsSystemPersistentData GenerateDefaultPersistentData() = 0;
  virtual QuestsSystemPersistentData GeneratePersistentData() = 0;
  // Null is accepted and loads as a save without quests.
  virtual void LoadPersistentData(const QuestsSystemPersistentData* data) = 0;
};

class VexmoorQuestsPersistenceSystem final : public IQuestsPersistenceSystem {
 public:
  VexmoorQuestsPersistenceSystem(IVexmoorQuestsSystem* system, QuestsPersistentService* service)
      : questsSystem(system), persistentService(service) {}
  explicit VexmoorQuestsPersistenceSystem(engine::Injector& injector);

  QuestsSystemPersistentData GenerateDefaultPersistentData() override { return {}; }
  QuestsSystemPersistentData GeneratePersistentData() override;
  void LoadPersistentData(const QuestsSystemPersistentData* data) override;

 private:
  IVexmoorQuestsSystem* questsSystem;
  QuestsPersistentService* persistentService;
};

// Nobody in the game hears of quest or goal completions.
class QuestEventsListener final : public zentaro::quests::IQuestEventListener {
 public:
  void OnQuestComplete(QuestController&) override {}
  void OnQuestGoalCompleted(QuestController&, int) override {}
};

class GameQuestsService final : public game::IGameQuestsService {
 public:
  explicit GameQuestsService(IVexmoorQuestsSystem* system) : system(system) {}
  explicit GameQuestsService(engine::Injector& injector)
      : GameQuestsService(injector.TryResolve<IVexmoorQuestsSystem>()) {}
  // Every group of the player's records.
  void Initialize() override {
    if (system) system->Initialize(std::nullopt);
  }
  void Dispose() override {
    if (system) system->Dispose();
  }

 private:
  IVexmoorQuestsSystem* system;
};

class QuestsDomainInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
class QuestsServicesInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
// Binds nothing; QuestsModuleInstaller installs it after the domain and services installers.
class QuestsUseCasesInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer&) override {}
};
class QuestsModuleInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

// Registers "QuestsModuleInstaller" and the facade "GameQuestsService".
void RegisterQuestsInstallers();

}  // namespace zentaro::vexmoor::quests

// Read and written by one copy, in VexmoorQuestsJson.cpp.
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::quests::QuestPersistentData);
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::quests::QuestsSystemPersistentData);
