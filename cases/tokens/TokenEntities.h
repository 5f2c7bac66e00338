/*
 * Declares the chain that turns static definitions and server-held progress into token entities
 * the game can query and level up. A repository wraps a definition, a state adapter finds the
 * matching dynamic record, and a model combines the two; a controller owns that model, and the
 * system owns the controllers and hands out raw pointers to them. For level-ups the system holds a
 * remote service, which in turn holds the calls in Secondary, and answers come back through
 * callbacks. Factories and adapters keep plain pointers to their collaborators, so whoever
 * supplies those must keep them alive.
 */
#pragma once
// Token entities: what the player levels up by collecting tokens (inspectors, items). Their
// definitions are static data; their level and tokens are the server's, read from the
// dynamic data on every call, so a reply that rewrites it counts at once.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cases/common/ModuleFacade.h"
#include "game/models/VexmoorGameRecords.h"
#include "game/root/GameServices.h"
#include "platform/di/DiContainer.h"
#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

namespace zentaro::vexmoor::game::models {
class VexmoorGameStaticModel;
class VexmoorGameDynamicModel;
}  // namespace zentaro::vexmoor::game::models

namespace zentaro::vexmoor::cases::tokens {

using IdCallback = std::function<void(const std::string& id)>;

namespace Secondary {
// The level-up calls ("/TokenEntity/LevelUp", "/TokenEntity/BuyLevelUp"), made by the server
// module; the new state arrives in the reply's dynamic data.
class ITokenEntityCalls {
 public:
  virtual ~ITokenEntityCalls() = default;
  // Neither callback carries the entity's id, so a caller that needs it in the answer has to
  // capture it when the request is made.
  virtual void LevelUp(const std::string& staticId, std::function<void()> onSuccess, std::function<void()> onError) = 0;
  virtual void BuyLevelUp(const std::string& staticId, std::function<void()> onSuccess,
                          std::function<void()> onError) = 0;
};
}  // namespace Secondary

// Read-only view of one definition. The string and vector getters return references, which in the
// implementation below stay valid only as long as the model object itself; keep the shared_ptr
// while using them.
class ITokenEntityStaticModel {
 public:
  virtual ~ITokenEntityStaticModel() = default;
  virtual const std::string& Id() const = 0;
  virtual bool AutoLevelUp() const = 0;
  virtual const std::vector<int32_t>& LevelUpTokens() const = 0;
  // Both levels can be absent: the whole list, or one entry within it. Test the outer optional,
  // then the entry, before reading the resource names.
  virtual const std::optional<std::vector<std::optional<std::vector<std::string>>>>& LevelUpResources() const = 0;
  virtual const std::vector<std::vector<int32_t>>& LevelUpResourcesAmounts() const = 0;
  virtual const std::string& LeftoverTokensResource() const = 0;
  virtual int32_t LeftoverTokensResourceAmount() const = 0;
  virtual int32_t MaxLevel() const = 0;
  virtual int32_t TokenToGems() const = 0;
};

// Kept apart from ITokenEntityStaticModel, with no inheritance between them, so code holding only
// the general interface needs a dynamic_cast to reach the type.
class IVexmoorTokenEntityStaticModel {
 public:
  virtual ~IVexmoorTokenEntityStaticModel() = default;
  virtual const std::string& EntityType() const = 0;
};

// Over a copy of the record, so a refresh of the game data leaves no dangling definition.
class VexmoorTokenEntityStaticModel final : public ITokenEntityStaticModel, public IVexmoorTokenEntityStaticModel {
 public:
  // The parameter hides the member of the same name, so std::move acts on the by-value argument; a
  // caller that passes an lvalue keeps its own record intact.
  explicit VexmoorTokenEntityStaticModel(game::models::GameTokenEntityStaticModel record) : record(std::move(record)) {}
  const std::string& Id() const override { return record.id; }
  bool AutoLevelUp() const override { return record.autoLevelUp; }
  const std::vector<int32_t>& LevelUpTokens() const override { return record.levelUpTokens; }
  const std::optional<std::vector<std::optional<std::vector<std::string>>>>& LevelUpResources() const override {
    return record.levelUpResources;
  }
  const std::vector<std::vector<int32_t>>& LevelUpResourcesAmounts() const override { return record.levelUpMoneyAmounts; }
  const std::string& LeftoverTokensResource() const override { return record.leftoverTokensResource; }
  int32_t LeftoverTokensResourceAmount() const override { return record.leftoverTokensResourceAmount; }
  int32_t MaxLevel() const override { return record.MaxLevel(); }
  int32_t TokenToGems() const override { return record.tokenToGems; }
  const std::string& EntityType() const override { return record.type; }

 private:
  game::models::GameTokenEntityStaticModel record;
};

class ITokenEntityStaticModelsRepository {
 public:
  virtual ~ITokenEntityStaticModelsRepository() = default;
  // Null (logged by the static model) for an id it lacks.
  virtual std::shared_ptr<ITokenEntityStaticModel> Get(const std::string& id) = 0;
  virtual std::vector<std::string> AllIds() = 0;
};

class VexmoorTokenEntityStaticModelsRepository final : public ITokenEntityStaticModelsRepository {
 public:
  explicit VexmoorTokenEntityStaticModelsRepository(const game::models::VexmoorGameStaticModel* statics)
      : statics(statics) {}
  explicit VexmoorTokenEntityStaticModelsRepository(engine::Injector& injector);
  std::shared_ptr<ITokenEntityStaticModel> Get(const std::string& id) override;
  std::vector<std::string> AllIds() override;

 private:
  // Borrowed and read-only: the destructor leaves it alone, and whoever supplies it must keep it
  // alive while the repository is in use.
  const game::models::VexmoorGameStaticModel* statics;
};

// Where an entity's level and tokens are read: the dynamic data's record, none meaning 0 and 0.
class ITokenEntityState {
 public:
  virtual ~ITokenEntityState() = default;
  // The result is a borrowed pointer that may be null. Look it up again for a new read instead of
  // storing it, because a server reply can rewrite the records.
  virtual const game::models::TokenEntityDynamicModel* Find(const std::string& id) const = 0;
};

class DynamicModelTokenEntityState final : public ITokenEntityState {
 public:
  explicit DynamicModelTokenEntityState(game::models::VexmoorGameDynamicModel* model) : model(model) {}
  explicit DynamicModelTokenEntityState(engine::Injector& injector);
  const game::models::TokenEntityDynamicModel* Find(const std::string& id) const override;

 private:
  game::models::VexmoorGameDynamicModel* model;
};

class ITokenEntityModel {
 public:
  virtual ~ITokenEntityModel() = default;
  virtual const ITokenEntityStaticModel& StaticModel() const = 0;
  virtual int32_t Level() const = 0;
  virtual int32_t Tokens() const = 0;
  virtual int32_t TokensNeededToReach(int32_t level) const = 0;
  virtual int32_t TokensRequiredForLevel(int32_t level) const = 0;
  virtual bool IsAtMaxLevel() const = 0;
  virtual float GetCurrentProgress() const = 0;
};

class TokenEntityModel final : public ITokenEntityModel {
 public:
  // The state is borrowed while the definition is shared, so the definition lives at least as long
  // as this model. A null definition must not get in: StaticModel() and IsAtMaxLevel() dereference
  // it without a test.
  TokenEntityModel(const ITokenEntityState* gameDynamicModel, std::shared_ptr<ITokenEntityStaticModel> staticModel)
      : gameDynamicModel(gameDynamicModel), staticModel(std::move(staticModel)) {}
  const ITokenEntityStaticModel& StaticModel() const override { return *staticModel; }
  int32_t Level() const override;
  int32_t Tokens() const override;
  // 0 when the held tokens already cover it; the smallest int at or below the current level,
  // the largest past the maximum.
  int32_t TokensNeededToReach(int32_t level) const override;
  int32_t TokensRequiredForLevel(int32_t level) const override;
  // Level() is called afresh here, so the answer can change between two calls when a reply
  // arrives. With a MaxLevel() of 5, level 4 gives false and level 5 gives true.
  bool IsAtMaxLevel() const override { return Level() == staticModel->MaxLevel(); }
  float GetCurrentProgress() const override;

 private:
  const ITokenEntityState* gameDynamicModel;
  std::shared_ptr<ITokenEntityStaticModel> staticModel;
};

class ITokenEntityControllers {
 public:
  virtual ~ITokenEntityControllers() = default;
  virtual const ITokenEntityModel& Model() const = 0;
  virtual bool CanLevelUp() const = 0;
  // The level and tokens before `tokensReceived` arrived.
  virtual void CalculatePreviousData(int32_t tokensReceived, int32_t& previousLevel, int32_t& previousAmount) const = 0;
};

class TokenEntityController final : public ITokenEntityControllers {
 public:
  // Takes sole ownership of the model, which must not be null because Model() dereferences it. The
  // model factory returns null for an unknown id, so its result has to be tested before it is
  // passed here.
  explicit TokenEntityController(std::unique_ptr<TokenEntityModel> model) : model(std::move(model)) {}
  const ITokenEntityModel& Model() const override { return *model; }
  bool CanLevelUp() const override;
  void CalculatePreviousData(int32_t tokensReceived, int32_t& previousLevel, int32_t& previousAmount) const override;

 private:
  std::unique_ptr<TokenEntityModel> model;
};

class ITokenEntityModelFactory {
 public:
  virtual ~ITokenEntityModelFactory() = default;
  virtual std::unique_ptr<TokenEntityModel> Create(const std::string& id) = 0;
};

class TokenEntityModelFactory final : public ITokenEntityModelFactory {
 public:
  TokenEntityModelFactory(ITokenEntityStaticModelsRepository* repository, ITokenEntityState* state)
      : repository(repository), state(state) {}
  explicit TokenEntityModelFactory(engine::Injector& injector)
      : TokenEntityModelFactory(injector.TryResolve<ITokenEntityStaticModelsRepository>(),
                                injector.TryResolve<ITokenEntityState>()) {}
  // Null for an id without a definition.
  std::unique_ptr<TokenEntityModel> Create(const std::string& id) override;

 private:
  ITokenEntityStaticModelsRepository* repository;
  ITokenEntityState* state;
};

class ITokenEntityFactory {
 public:
  virtual ~ITokenEntityFactory() = default;
  virtual std::unique_ptr<TokenEntityController> Create(const std::string& staticId) = 0;
  virtual std::vector<std::unique_ptr<TokenEntityController>> CreateAll() = 0;
};

class TokenEntityFactory final : public ITokenEntityFactory {
 public:
  TokenEntityFactory(ITokenEntityModelFactory* models, ITokenEntityStaticModelsRepository* repository)
      : models(models), repository(repository) {}
  explicit TokenEntityFactory(engine::Injector& injector)
      : TokenEntityFactory(injector.TryResolve<ITokenEntityModelFactory>(),
                           injector.TryResolve<ITokenEntityStaticModelsRepository>()) {}
  std::unique_ptr<TokenEntityController> Create(const std::string& staticId) override;
  std::vector<std::unique_ptr<TokenEntityController>> CreateAll() override;

 private:
  ITokenEntityModelFactory* models;
  ITokenEntityStaticModelsRepository* repository;
};

class ITokenEntitySystemEventsEmitter {
 public:
  virtual ~ITokenEntitySystemEventsEmitter() = default;
  virtual void OnEntityLevelUp(const ITokenEntityControllers& entity) = 0;
};

// A do-nothing emitter: it fills the dependency the system takes, so a level-up announced through
// it has no effect.
class TokenEntitySystemEventsEmitter final : public ITokenEntitySystemEventsEmitter {
 public:
  void OnEntityLevelUp(const ITokenEntityControllers&) override {}
};

class ITokenEntityRemoteService {
 public:
  virtual ~ITokenEntityRemoteService() = default;
  virtual void LevelUp(const std::string& id, IdCallback onSuccess, IdCallback onError) = 0;
  virtual void PremiumLevelUp(const std::string& id, IdCallback onSuccess, IdCallback onError) = 0;
};

class ITokenEntitySystem {
 public:
  using Query = std::function<bool(const ITokenEntityControllers&)>;
  virtual ~ITokenEntitySystem() = default;
  virtual void Initialize() = 0;
  // The pointer is borrowed from the system and null has to be expected, as
  // ForEachRecordWithTokenEntity does; it must not be kept past Dispose().
  virtual ITokenEntityControllers* Get(const std::string& id) const = 0;
  // Every controller when the query is empty.
  virtual std::vector<ITokenEntityControllers*> Find(const Query& query) const = 0;
  virtual void LevelUp(const std::string& id, IdCallback onSuccess, IdCallback onError) = 0;
  virtual void Dispose() = 0;
};

// Hands `each` every record of a static section (items, inspectors) with its token entity, in
// section order; a record whose entity is missing is logged under `tag` and left out.
template <class TSection, class F>
void ForEachRecordWithTokenEntity(const TSection& section, ITokenEntitySystem* system, const std::string& tag, F&& each) {
  // The section's own key plays no part: the lookup uses the record's tokenEntityId, so several
  // records may lead to the same entity. Take a section holding a null record, one whose entity is
  // missing and one that resolves: the first is passed over silently, the second logs an error,
  // and the third alone reaches `each`.
  for (const auto& [id, record] : section) {
    if (!record) continue;
    // A null system is treated like a failed lookup, so each non-null record logs the error and
    // nothing is handed on.
    ITokenEntityControllers* entity = system ? system->Get(record->tokenEntityId) : nullptr;
    if (!entity) {
      engine::Log::Error(tag + "Couldn't find token entity with id " + record->tokenEntityId);
      continue;
    }
    each(*record, *entity);
  }
}

class TokenEntityRemoteService final : public ITokenEntityRemoteService {
 public:
  // The service takes the system and the system takes the service, so when both are built with
  // their pointer constructors, one of them has to be given null or a pointer to an object that
  // isn't constructed yet.
  TokenEntityRemoteService(Secondary::ITokenEntityCalls* calls, ITokenEntitySystem* system)
      : calls(calls), system(system) {}
  explicit TokenEntityRemoteService(engine::Injector& injector);
  void LevelUp(const std::string& id, IdCallback onSuccess, IdCallback onError) override;
  void PremiumLevelUp(const std::string& id, IdCallback onSuccess, IdCallback onError) override;

 private:
  Secondary::ITokenEntityCalls* calls;
  ITokenEntitySystem* system;
  // Stays empty when the object is built from plain pointers, so code using it must check before
  // dereferencing.
  std::optional<engine::Injector> injector;
};

class TokenEntitySystem final : public ITokenEntitySystem {
 public:
  TokenEntitySystem(ITokenEntitySystemEventsEmitter* emitter, ITokenEntityRemoteService* remote,
                    ITokenEntityFactory* factory)
      : emitter(emitter), remote(remote), factory(factory) {}
  explicit TokenEntitySystem(engine::Injector& injector);
  void Initialize() override;
  ITokenEntityControllers* Get(const std::string& id) const override;
  std::vector<ITokenEntityControllers*> Find(const Query& query) const override;
  void LevelUp(const std::string& id, IdCallback onSuccess, IdCallback onError) override;
  // Destroys the controllers along with their models, so pointers obtained from Get() or Find()
  // dangle afterwards. The collaborators are left alone, as the system doesn't own them.
  void Dispose() override { entities.clear(); }

 private:
  ITokenEntitySystemEventsEmitter* emitter;
  ITokenEntityRemoteService* remote;
  ITokenEntityFactory* factory;
  // Keyed by id and so iterated in id order. The unique_ptr keeps a controller's address fixed
  // wherever its owner is moved, which matters to pointers handed out earlier.
  std::map<std::string, std::unique_ptr<TokenEntityController>> entities;
  std::optional<engine::Injector> injector;
};

// A developer build's shortcut: levels the scene's entity up over the server.
class ShortcutsTokenEntitiesUseCases final : public engine::Component, public engine::IInjectable {
 public:
  std::string _tokenEntityId;
  // Overwrites the pointer on each injection, with null when the container has no system, so
  // LevelUp() can't assume one.
  void Inject(engine::Injector& injector) override { system = injector.TryResolve<ITokenEntitySystem>(); }
  void LevelUp();

 private:
  ITokenEntitySystem* system = nullptr;
};

class TokenEntitiesModuleInstaller final : public engine::IInstaller {
 public:
  // The server module's level-up calls behind Secondary::ITokenEntityCalls; set once at start.
  static std::function<void(engine::DiContainer&)>& CallBindings();
  void InstallBindings(engine::DiContainer& container) override;
};

using GameTokenEntitiesService = ModuleFacade<game::IGameTokenEntitiesService, ITokenEntitySystem>;

void RegisterTokenEntitiesComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::vexmoor::cases::tokens
