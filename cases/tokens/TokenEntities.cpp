/*
 * Works out levels and token costs for token entities and sends their level-ups to the server. A
 * definition from the static game model and the live state from the dynamic one meet in
 * TokenEntityModel, which a controller wraps and TokenEntitySystem holds by id. Level and token
 * count are read afresh on each query, and nothing here writes them. A level-up is checked
 * locally, passed to the remote service, and reported through callbacks, with the system raising
 * its event before the caller's success callback. Initialize has to run before the system can find
 * an entity.
 */
#include "cases/tokens/TokenEntities.h"

#include <limits>

#include "game/models/VexmoorGameDynamicModel.h"
#include "game/models/VexmoorGameStaticModel.h"
#include "platform/log/Log.h"

namespace zentaro::vexmoor::cases::tokens {

namespace {
// These two double as answers in the cost functions: kLowest means the level is already reached,
// kHighest that it lies beyond the maximum. Comparing a token count with them works without a
// special case.
constexpr int32_t kLowest = std::numeric_limits<int32_t>::min();
constexpr int32_t kHighest = std::numeric_limits<int32_t>::max();
}  // namespace

VexmoorTokenEntityStaticModelsRepository::VexmoorTokenEntityStaticModelsRepository(engine::Injector& injector)
    : VexmoorTokenEntityStaticModelsRepository(injector.TryResolve<game::models::VexmoorGameStaticModel>()) {}

// Missing statics and an unknown id both give null, which the model factory and the controller
// factory pass on in turn.
std::shared_ptr<ITokenEntityStaticModel> VexmoorTokenEntityStaticModelsRepository::Get(const std::string& id) {
  const game::models::GameTokenEntityStaticModel* record = statics ? statics->GetTokenEntity(id) : nullptr;
  if (!record) return nullptr;
  return std::make_shared<VexmoorTokenEntityStaticModel>(*record);
}

std::vector<std::string> VexmoorTokenEntityStaticModelsRepository::AllIds() {
  return statics ? statics->tokenEntities.Keys() : std::vector<std::string>{};
}

DynamicModelTokenEntityState::DynamicModelTokenEntityState(engine::Injector& injector)
    : DynamicModelTokenEntityState(injector.TryResolve<game::models::VexmoorGameDynamicModel>()) {}

// An id that is absent and an entry holding an empty pointer are treated alike. The result is
// borrowed from the dynamic model, so use it at once and do not store it.
const game::models::TokenEntityDynamicModel* DynamicModelTokenEntityState::Find(const std::string& id) const {
  if (!model) return nullptr;
  const auto* held = model->TokenEntities().Find(id);
  return held && *held ? held->get() : nullptr;
}

// An entity without saved state counts as level 0, and Tokens likewise gives 0, so a new entity
// needs no record.
int32_t TokenEntityModel::Level() const {
  const auto* state = gameDynamicModel ? gameDynamicModel->Find(staticModel->Id()) : nullptr;
  return state ? state->level : 0;
}

int32_t TokenEntityModel::Tokens() const {
  const auto* state = gameDynamicModel ? gameDynamicModel->Find(staticModel->Id()) : nullptr;
  return state ? state->tokens : 0;
}

// costs[l] is the price of going from level l to l + 1, and the tokens already held are not
// deducted. With costs {10, 20, 30} at level 1, reaching level 3 takes 20 + 30 = 50.
int32_t TokenEntityModel::TokensRequiredForLevel(int32_t level) const {
  const int32_t current = Level();
  if (current >= level) return kLowest;
  if (level > staticModel->MaxLevel()) return kHighest;
  const std::vector<int32_t>& costs = staticModel->LevelUpTokens();
  int64_t sum = 0;
  // A negative saved level counts from 0; the maximum level never exceeds the list.
  for (int32_t l = std::max(current, 0); l < level && l < static_cast<int32_t>(costs.size()); ++l) sum += costs[l];
  // The sum is built in 64 bits and capped here, so large costs cannot wrap into a negative
  // requirement.
  return static_cast<int32_t>(std::min<int64_t>(sum, kHighest));
}

int32_t TokenEntityModel::TokensNeededToReach(int32_t level) const {
  const int32_t required = TokensRequiredForLevel(level);
  // The two marker values must leave before the subtraction: kLowest minus a positive count would
  // overflow.
  if (required == kLowest || required == kHighest) return required;
  const int32_t held = Tokens();
  return required < held ? 0 : required - held;
}

float TokenEntityModel::GetCurrentProgress() const {
  // Has to come first: one level past the maximum, needed and required are both kHighest, and the
  // formula would give 0 for a finished entity.
  if (IsAtMaxLevel()) return 1.0f;
  const int32_t next = Level() + 1;
  // If the next level costs 20 and 15 tokens are held, 5 are missing and progress is 1 - 5/20 =
  // 0.75. The cast to double keeps the division from being done in integers.
  return 1.0f - static_cast<float>(static_cast<double>(TokensNeededToReach(next)) / TokensRequiredForLevel(next));
}

bool TokenEntityController::CanLevelUp() const {
  // Holding exactly the cost is enough. At the maximum level the requirement is kHighest, which an
  // ordinary token count does not reach.
  return model->Tokens() >= model->TokensRequiredForLevel(model->Level() + 1);
}

// Undoes a gain by refunding level costs until the amount is no longer negative. With costs {10,
// 20, 30}, level 2, 5 tokens left and 30 received: 5 - 30 = -25, plus 20 is -5, plus 10 is 5, so
// it was level 0 with 5 tokens.
void TokenEntityController::CalculatePreviousData(int32_t tokensReceived, int32_t& previousLevel,
                                                  int32_t& previousAmount) const {
  // Set up front for the early return below, which leaves when the levels run out.
  previousLevel = 0;
  previousAmount = model->Tokens() - tokensReceived;
  int32_t level = model->Level();
  const std::vector<int32_t>& costs = model->StaticModel().LevelUpTokens();
  while (previousAmount < 0) {
    --level;
    if (level < 0) return;
    if (level < static_cast<int32_t>(costs.size())) previousAmount += costs[level];
  }
  previousLevel = level;
}

std::unique_ptr<TokenEntityModel> TokenEntityModelFactory::Create(const std::string& id) {
  std::shared_ptr<ITokenEntityStaticModel> definition = repository ? repository->Get(id) : nullptr;
  if (!definition) return nullptr;
  return std::make_unique<TokenEntityModel>(state, std::move(definition));
}

std::unique_ptr<TokenEntityController> TokenEntityFactory::Create(const std::string& staticId) {
  std::unique_ptr<TokenEntityModel> model = models ? models->Create(staticId) : nullptr;
  if (!model) return nullptr;
  return std::make_unique<TokenEntityController>(std::move(model));
}

// Ids for which no controller can be built are skipped, so the list can be shorter than AllIds.
std::vector<std::unique_ptr<TokenEntityController>> TokenEntityFactory::CreateAll() {
  std::vector<std::unique_ptr<TokenEntityController>> all;
  if (!repository) return all;
  for (const std::string& id : repository->AllIds())
    if (auto controller = Create(id)) all.push_back(std::move(controller));
  return all;
}

TokenEntityRemoteService::TokenEntityRemoteService(engine::Injector& injector)
    : TokenEntityRemoteService(injector.TryResolve<Secondary::ITokenEntityCalls>(), nullptr) {
  // Kept because the constructor passes null for the system, which PremiumLevelUp resolves later.
  this->injector = injector;
}

void TokenEntityRemoteService::LevelUp(const std::string& id, IdCallback onSuccess, IdCallback onError) {
  if (!calls) {
    engine::Log::Error("#Token Entity# No server calls to level up token entity " + id);
    if (onError) onError(id);
    return;
  }
  // The id and the callbacks are captured by value, so they remain valid if the answer comes after
  // this call has returned.
  calls->LevelUp(
      id, [id, onSuccess] { if (onSuccess) onSuccess(id); }, [id, onError] { if (onError) onError(id); });
}

void TokenEntityRemoteService::PremiumLevelUp(const std::string& id, IdCallback onSuccess, IdCallback onError) {
  // The system is made after this service, so it is looked up at first use.
  if (!system && injector) system = injector->TryResolve<ITokenEntitySystem>();
  if (!calls || !system || !system->Get(id)) {
    if (onError) onError(id);
    return;
  }
  calls->BuyLevelUp(
      id, [id, onSuccess] { if (onSuccess) onSuccess(id); }, [id, onError] { if (onError) onError(id); });
}

TokenEntitySystem::TokenEntitySystem(engine::Injector& injector)
    : TokenEntitySystem(injector.TryResolve<ITokenEntitySystemEventsEmitter>(),
                        injector.TryResolve<ITokenEntityRemoteService>(), injector.TryResolve<ITokenEntityFactory>()) {}

void TokenEntitySystem::Initialize() {
  // Destroys the controllers held so far, so pointers obtained earlier from Get or Find must not
  // be used after this call.
  entities.clear();
  if (!factory) return;
  for (auto& controller : factory->CreateAll()) {
    const std::string id = controller->Model().StaticModel().Id();
    entities.emplace(id, std::move(controller));
  }
}

ITokenEntityControllers* TokenEntitySystem::Get(const std::string& id) const {
  auto it = entities.find(id);
  return it == entities.end() ? nullptr : it->second.get();
}

// An empty query matches every entity. The pointers stay owned by the system.
std::vector<ITokenEntityControllers*> TokenEntitySystem::Find(const Query& query) const {
  std::vector<ITokenEntityControllers*> found;
  for (const auto& [id, controller] : entities)
    if (!query || query(*controller)) found.push_back(controller.get());
  return found;
}

void TokenEntitySystem::LevelUp(const std::string& id, IdCallback onSuccess, IdCallback onError) {
  ITokenEntityControllers* entity = Get(id);
  // A refusal reaches onError before this call returns, and nothing is sent to the server.
  if (!entity || !entity->CanLevelUp() || !remote) {
    if (onError) onError(id);
    return;
  }
  // Copied to a local so that the callback captures the emitter pointer and not the system.
  ITokenEntitySystemEventsEmitter* events = emitter;
  remote->LevelUp(
      id,
      [entity, events, onSuccess](const std::string& done) {
        if (events) events->OnEntityLevelUp(*entity);
        if (onSuccess) onSuccess(done);
      },
      onError);
}

void ShortcutsTokenEntitiesUseCases::LevelUp() {
  if (!system) return;
  // Rebuilds the controllers first, so the lookup works even if the system was not yet
  // initialized.
  system->Initialize();
  system->LevelUp(
      _tokenEntityId, [](const std::string& id) { engine::Log::Info("#Token Entity# Level up token entity " + id); },
      [](const std::string& id) { engine::Log::Error("#Token Entity# Error leveling up token entity " + id); });
}

// Returns a reference to a static local, so other code can assign the binding function before
// installation. While it is empty, InstallBindings skips it.
std::function<void(engine::DiContainer&)>& TokenEntitiesModuleInstaller::CallBindings() {
  static std::function<void(engine::DiContainer&)> bindings;
  return bindings;
}

void TokenEntitiesModuleInstaller::InstallBindings(engine::DiContainer& container) {
  // ITokenEntityCalls is not among the bindings below. If it cannot be resolved, the remote
  // service answers requests through onError.
  if (CallBindings()) CallBindings()(container);
  container.Bind<ITokenEntitySystem>().To<TokenEntitySystem>();
  container.Bind<ITokenEntityFactory>().To<TokenEntityFactory>().WhenInjectedInto<TokenEntitySystem>();
  container.Bind<ITokenEntityModelFactory>().To<TokenEntityModelFactory>();
  container.Bind<ITokenEntityRemoteService>().To<TokenEntityRemoteService>();
  container.Bind<ITokenEntityStaticModelsRepository>().To<VexmoorTokenEntityStaticModelsRepository>();
  container.Bind<ITokenEntityState>().To<DynamicModelTokenEntityState>();
  container.Bind<ITokenEntitySystemEventsEmitter>().To<TokenEntitySystemEventsEmitter>().WhenInjectedInto<TokenEntitySystem>();
}

// With NDEBUG defined nothing is registered, and the cast to void just keeps the unused parameter
// from raising a warning.
void RegisterTokenEntitiesComponents(engine::ComponentRegistry& registry) {
#ifndef NDEBUG
  // A developer build's shortcut only.
  registry.Register<ShortcutsTokenEntitiesUseCases>(
      "ShortcutsTokenEntitiesUseCases",
      [](ShortcutsTokenEntitiesUseCases& s, const engine::FieldReader& f) { f.Read("tokenEntityId", s._tokenEntityId); });
#else
  (void)registry;
#endif
}

}  // namespace zentaro::vexmoor::cases::tokens
