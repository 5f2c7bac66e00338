/*
 * Shows currency gains in two ways: pooled particle bursts at a position in the scene, and trails
 * that fly across the UI to a target. Bursts are started by ShowInPosition and returned to their
 * pool by Tick, so they pile up if Tick is not called. A fly-to effect plays an explosion, credits
 * the amount, then builds a tween whose last step refreshes the header. Inject has to run before
 * Initialize, which builds the pool from what was injected. GameCurrenciesService drives the
 * wallet and both effect services, and copes with any of them being absent.
 */
#include "economy/effects/Effects.h"

#include <algorithm>

#include "game/root/Audio.h"
#include "platform/log/Log.h"
#include "platform/physics/Camera.h"
#include "platform/scene/SceneManager.h"

namespace zentaro::vexmoor::economy::effects {

namespace {

constexpr const char* kMoneyCurrency = "money";
constexpr int kInitialBursts = 5;
// The flight time of a trail. The target's effect and this service's own refresh are appended
// after it, so they come one second into the sequence.
constexpr float kTrailSeconds = 1.0f;
constexpr const char* kWinSound = "ui_win_resource";

// True while at least one particle system found under the object still plays. If three of them run
// for 0.5, 1 and 2 seconds, the burst counts as playing for the full 2.
bool AnyPlaying(const engine::GameObject& object) {
  return object.FindComponentInChildren<engine::ui::ParticleSystem>(
             [](const engine::ui::ParticleSystem& system) { return system.IsPlaying(); }, true) != nullptr;
}

// Accepts null because a reference that is not set in the scene yields none.
void SetActive(engine::ui::ParticleSystem* system, bool active) {
  if (system) system->GetGameObject().SetActive(active);
}

}  // namespace

// ---- bursts ----

void CurrencyParticleSystem::Play() {
  // Starts just the referenced system, whereas IsFinished and Despawn look at the particle systems
  // under the whole object.
  if (auto* system = particleSystem.Get()) system->Play();
}

// Also true when nothing was ever started, so a burst with no system to play goes back to the pool
// on the next Tick instead of staying in the list.
bool CurrencyParticleSystem::IsFinished() const { return !AnyPlaying(GetGameObject()); }

// Stops the particle systems before handing the object back, so a pooled burst is not still
// emitting when it is spawned again. Without a pool set by SetPool it is merely stopped.
void CurrencyParticleSystem::Despawn() {
  for (engine::ui::ParticleSystem* system : GetGameObject().GetComponentsInChildren<engine::ui::ParticleSystem>(true))
    system->Stop();
  if (pool) pool->Despawn(this);
}

void CurrencyEffectsSystem::Inject(engine::Injector& injector) {
  container = &injector.Container();
  sceneManager = injector.TryResolve<engine::SceneManager>();
}

void CurrencyEffectsSystem::Initialize() {
  particleSystemPools.clear();
  spawnedParticleSystems.clear();
  // The installer may have set a parent; otherwise the bursts are placed under this component's
  // own object.
  engine::GameObject* under = parent.Get() ? parent.Get() : &GetGameObject();
  // The scene manager and prefab name are copied so the template does not capture this. A change
  // to moneyPrefab after Initialize therefore has no effect on the pool.
  engine::SceneManager* scenes = sceneManager;
  std::string prefab = moneyPrefab;
  core::PoolObjectTemplate burst = [scenes, prefab](engine::GameObject& into) -> engine::GameObject* {
    if (!scenes || prefab.empty()) return nullptr;
    return scenes->Instantiate(prefab, &into, engine::eInjection::None);
  };
  // Money is the one currency given a pool, so ShowInPosition with "gems" logs an error and shows
  // nothing. A further currency needs its own entry here.
  particleSystemPools[kMoneyCurrency] = std::make_unique<core::InternalPool<CurrencyParticleSystem>>(
      std::move(burst), under->GetTransform(), kInitialBursts, container);
}

void CurrencyEffectsSystem::ShowInPosition(const std::string& currencyType, engine::Vector3 position) {
  auto it = particleSystemPools.find(currencyType);
  if (it == particleSystemPools.end()) {
    engine::Log::Error("#Currencies# " + currencyType + " is not defined");
    return;
  }
  CurrencyParticleSystem* burst = it->second->Spawn();
  if (!burst) return;
  // Set on every spawn so Despawn knows where to return the burst. The raw pointer stays good
  // because the map owns the pool through a unique_ptr, whose target does not move.
  burst->SetPool(it->second.get());
  // Placed before playing, or the first particles could appear where the burst was last used.
  burst->GetTransform().SetPosition(position);
  burst->Play();
  spawnedParticleSystems.push_back(burst);
}

void CurrencyEffectsSystem::Tick(float) {
  // Collected first, so the playing list does not change while it is walked.
  for (CurrencyParticleSystem* burst : spawnedParticleSystems)
    if (burst->IsFinished()) toDespawn.push_back(burst);
  for (CurrencyParticleSystem* burst : toDespawn) {
    // Each finished burst is returned and then removed from the playing list, with the order of
    // the rest kept: from A, B, C with B finished, A and C remain.
    burst->Despawn();
    spawnedParticleSystems.erase(std::remove(spawnedParticleSystems.begin(), spawnedParticleSystems.end(), burst),
                                 spawnedParticleSystems.end());
  }
  // Must be emptied, or the next Tick would despawn the same bursts again, by then perhaps in use
  // for another effect.
  toDespawn.clear();
}

// Disposes the pools before dropping them. The playing list holds borrowed pointers to their
// bursts, so it is cleared as well and not left dangling.
void CurrencyEffectsSystem::Dispose() {
  for (auto& [id, pool] : particleSystemPools) pool->Dispose();
  particleSystemPools.clear();
  spawnedParticleSystems.clear();
}

// ---- fly-to effects ----

void ResourcesEffectsService::Inject(engine::Injector& injector) {
  // These three are optional and checked at each use. Without the currency service the effects
  // still play but nothing is credited.
  currencyService = injector.TryResolve<currencies::IResourceEffectsCurrencyService>();
  soundService = injector.TryResolve<game::ISoundService>();
  uiSystem = injector.TryResolve<Secondary::IHeader>();
}

void ResourcesEffectsService::Initialize() {
  sequences.clear();
  // Gives each value from 0 up to and including PLAYER_LEVEL an empty sequence. This counts on the
  // enum having no gaps; a value left out still works, as the later lookup checks for a missing
  // entry.
  for (int i = 0; i <= static_cast<int>(eResource::PLAYER_LEVEL); ++i) sequences[static_cast<eResource>(i)] = {};
  if (auto* canvas = uiCanvas.Get()) {
    canvasRect = canvas->Rect();
    // Half the canvas size, used to move the origin from a corner to the centre: a 1920 by 1080
    // canvas gives (960, 540).
    uiOffset = canvasRect.Size() * 0.5f;
  }
  SetActive(moneyTrail.Get(), false);
  SetActive(gemsTrail.Get(), false);
}

void ResourcesEffectsService::Dispose() {
  // The trails only show what was already credited, so stopping them loses nothing.
  for (auto& [resource, sequence] : sequences) sequence.Kill(false);
  sequences.clear();
  canvasRect = {};
}

// Picks the trail and its target for a resource. Other resources, and references not set in the
// scene, give null pointers, which callers take to mean that no flight is possible.
ResourcesEffectsService::Pair ResourcesEffectsService::TrailOf(eResource resource) {
  switch (resource) {
    case eResource::PLAYER_LEVEL: return {playerLevelTrail.Get(), playerLevelTarget.Get()};
    case eResource::GEMS: return {gemsTrail.Get(), gemsTarget.Get()};
    case eResource::MONEY: return {moneyTrail.Get(), moneyTarget.Get()};
    default: return {};
  }
}

// The sound belongs to the explosion: with no explosion to show, none is played.
void ResourcesEffectsService::Explode(engine::ui::ParticleSystem* explosion) {
  if (!explosion) return;
  explosion->GetGameObject().SetActive(true);
  explosion->Play();
  if (soundService) soundService->PlaySound(kWinSound);
}

void ResourcesEffectsService::ShowCurrencyExplosion(eResource resource) {
  if (resource == eResource::MONEY) Explode(moneyExplosion.Get());
  if (resource == eResource::GEMS) Explode(gemsExplosion.Get());
}

void ResourcesEffectsService::Refresh(eResource resource) {
  if (uiSystem) uiSystem->Refresh(resource);
}

engine::tween::Sequence ResourcesEffectsService::ParticleToTargetAnim(engine::ui::ParticleSystem& trail,
                                                                      engine::ui::ParticleSystem& target,
                                                                      engine::Vector2 start) {
  // The callbacks run later, when the scene may already be gone, so they hold weak references and
  // look the objects up again each time.
  engine::WeakRef<engine::ui::ParticleSystem> trailRef(&trail), targetRef(&target);
  engine::tween::Sequence sequence = engine::tween::NewSequence();
  sequence.SetId("UI");
  sequence.AppendCallback([trailRef, start] {
    auto* t = trailRef.Get();
    if (!t) return;
    // Moved to the start before being switched on, so the trail does not flash up where its last
    // flight ended.
    if (auto* rect = t->GetGameObject().GetComponent<engine::ui::RectTransform>()) rect->anchoredPosition = start;
    t->GetGameObject().SetActive(true);
    t->Play();
  });
  // The trail and its target are nodes of one parent, so the target's anchored position is
  // where the trail goes.
  engine::Vector2 end = start;
  // Read once while the sequence is built, so a target that moves during the flight is not
  // followed. With no rect on the target, the end equals the start and the trail plays in place.
  if (auto* rect = target.GetGameObject().GetComponent<engine::ui::RectTransform>()) end = rect->anchoredPosition;
  sequence.Append(engine::tween::FromTo<engine::Vector2>(start, end, kTrailSeconds, [trailRef](engine::Vector2 p) {
    if (auto* t = trailRef.Get())
      if (auto* rect = t->GetGameObject().GetComponent<engine::ui::RectTransform>()) rect->anchoredPosition = p;
  }));
  sequence.AppendCallback([trailRef, targetRef] {
    // Target and trail are checked separately, so the trail is still hidden when the target has
    // gone.
    if (auto* g = targetRef.Get()) {
      g->GetGameObject().SetActive(true);
      g->Play();
    }
    if (auto* t = trailRef.Get()) t->GetGameObject().SetActive(false);
  });
  return sequence;
}

// Credits and shows a gain; itemType serves as both item type and item id of the reason. For 250
// MONEY the explosion starts, 250 is credited, and the header is refreshed when the trail lands.
// With no trail the refresh comes at once and the returned sequence is empty.
engine::tween::Sequence ResourcesEffectsService::AddCurrencyAnimatedFromUiPoint(eResource resource, double amount,
                                                                                engine::Vector2 point,
                                                                                const std::string& itemType) {
  ShowCurrencyExplosion(resource);
  // Credited now rather than on landing: a save or a teardown while the trail flies would
  // otherwise lose the amount.
  if (currencyService) currencyService->AddCurrencyAmount(resource, amount, itemType, itemType);
  Pair pair = TrailOf(resource);
  if (!pair.trail || !pair.target) {
    Refresh(resource);
    return {};
  }
  auto running = sequences.find(resource);
  // Ends an earlier flight of the same resource first, since both would move the same trail node.
  if (running != sequences.end()) running->second.Kill(true);
  engine::tween::Sequence sequence = ParticleToTargetAnim(*pair.trail, *pair.target, point);
  sequence.AppendCallback([this, resource] { Refresh(resource); });
  // The step above captures a raw this. The link ties the sequence to the life of this service, so
  // the refresh is not run on a destroyed object.
  sequence.SetLink([self = engine::WeakRef<ResourcesEffectsService>(this)] { return self.Alive(); });
  sequences[resource] = sequence;
  return sequence;
}

engine::Vector2 ResourcesEffectsService::WorldToCanvasPoint(engine::Vector3 world) const {
  const engine::Camera* camera = worldCamera.Get();
  // Without a camera the result is (0, 0), the centre of the canvas.
  if (!camera) return {};
  engine::Vector3 viewport = camera->WorldToViewportPoint(world);
  // Scales the viewport's 0 to 1 range to the canvas and shifts it to a centred origin. On a 1920
  // by 1080 canvas, (0.75, 0.5) becomes (1440, 540) and then (480, 0).
  return engine::Vector2{viewport.x * canvasRect.width, viewport.y * canvasRect.height} - uiOffset;
}

engine::tween::Sequence ResourcesEffectsService::AddCurrencyAnimatedFromWorldPosition(eResource resource,
                                                                                      double amount,
                                                                                      engine::Vector3 point,
                                                                                      const std::string& itemType) {
  // The point is converted once, now, so camera movement during the flight does not shift the
  // start.
  return AddCurrencyAnimatedFromUiPoint(resource, amount, WorldToCanvasPoint(point), itemType);
}

// Shows the effect without crediting anything. The trail starts at the canvas centre; if trail or
// target is missing, the sequence holds just the refresh. It is not stored in sequences, so the
// returned handle is the caller's way to control it.
engine::tween::Sequence ResourcesEffectsService::ShowCurrencyTrail(eResource resource) {
  ShowCurrencyExplosion(resource);
  engine::tween::Sequence sequence = engine::tween::NewSequence();
  Pair pair = TrailOf(resource);
  if (pair.trail && pair.target) sequence.Append(ParticleToTargetAnim(*pair.trail, *pair.target, {0.0f, 0.0f}));
  sequence.AppendCallback([this, resource] { Refresh(resource); });
  sequence.SetLink([self = engine::WeakRef<ResourcesEffectsService>(this)] { return self.Alive(); });
  return sequence;
}

// ---- installers and the facade ----

void CurrencyEffectsInstaller::InstallBindings(engine::DiContainer& container) {
  CurrencyEffectsSystem* system = _currencyEffectsSystem.Get();
  if (!system) {
    engine::Log::Error("#Currencies# CurrencyEffectsInstaller has no CurrencyEffectsSystem set");
    return;
  }
  // Handed over while bindings are installed because the system's Initialize reads it when it
  // builds the pool.
  system->parent = sceneParent;
  container.Bind<ICurrencyEffectsSystem, zones::Secondary::ICurrencyEffectsSystem>().FromInstance(system);
}

void ResourceEffectsInstaller::InstallBindings(engine::DiContainer& container) {
  ResourcesEffectsService* service = _resourcesEffectsService.Get();
  if (!service) {
    engine::Log::Error("#Currencies# ResourceEffectsInstaller has no ResourcesEffectsService set");
    return;
  }
  container.Bind<IResourcesEffectsService>().FromInstance(service);
}

// Each part may come back null, so the wallet still runs in a scene that has no effects installed,
// and the reverse.
GameCurrenciesService::GameCurrenciesService(engine::Injector& injector)
    : GameCurrenciesService(injector.TryResolve<currencies::ICurrenciesSystem>(),
                            injector.TryResolve<ICurrencyEffectsSystem>(),
                            injector.TryResolve<IResourcesEffectsService>()) {}

void GameCurrenciesService::Initialize() {
  if (currenciesSystem) currenciesSystem->Initialize();
  if (currencyEffectsSystem) currencyEffectsSystem->Initialize();
  if (resourcesEffectsService) resourcesEffectsService->Initialize();
}

void GameCurrenciesService::Dispose() {
  if (currenciesSystem) currenciesSystem->Dispose();
  if (currencyEffectsSystem) currencyEffectsSystem->Dispose();
  if (resourcesEffectsService) resourcesEffectsService->Dispose();
}

void GameCurrenciesService::Tick(float deltaTime) {
  // Just the bursts are polled each frame; the trails are moved by their tweens.
  if (currencyEffectsSystem) currencyEffectsSystem->Tick(deltaTime);
}

void GameCurrenciesServiceInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<game::IGameCurrenciesService>().To<GameCurrenciesService>();
}

// Connects component and field names in the scene data to these classes. The strings have to match
// that data exactly, while the C++ members can be renamed.
void RegisterEffectsComponents(engine::ComponentRegistry& registry) {
  registry.Register<CurrencyParticleSystem>("CurrencyParticleSystem",
                                            [](CurrencyParticleSystem& c, const engine::FieldReader& f) {
                                              c.particleSystem = f.Ref<engine::ui::ParticleSystem>("particleSystem");
                                            });
  registry.Register<CurrencyEffectsSystem>("CurrencyEffectsSystem", [](CurrencyEffectsSystem& s, const engine::FieldReader& f) {
    // Read as plain text, a prefab name to instantiate from later, unlike the references to
    // existing scene objects below.
    f.Read("moneyPrefab", s.moneyPrefab);
  });
  registry.Register<ResourcesEffectsService>(
      "ResourcesEffectsService", [](ResourcesEffectsService& s, const engine::FieldReader& f) {
        s.uiCanvas = f.Ref<engine::ui::RectTransform>("uiCanvas");
        s.worldCamera = f.Ref<engine::Camera>("worldCamera");
        s.gemsExplosion = f.Ref<engine::ui::ParticleSystem>("gemsExplosion");
        s.gemsTrail = f.Ref<engine::ui::ParticleSystem>("gemsTrail");
        s.gemsTarget = f.Ref<engine::ui::ParticleSystem>("gemsTarget");
        s.moneyExplosion = f.Ref<engine::ui::ParticleSystem>("moneyExplosion");
        s.moneyTrail = f.Ref<engine::ui::ParticleSystem>("moneyTrail");
        s.moneyTarget = f.Ref<engine::ui::ParticleSystem>("moneyTarget");
        s.playerLevelExplosion = f.Ref<engine::ui::ParticleSystem>("playerLevelExplosion");
        s.playerLevelTrail = f.Ref<engine::ui::ParticleSystem>("playerLevelTrail");
        s.playerLevelTarget = f.Ref<engine::ui::ParticleSystem>("playerLevelTarget");
      });
  registry.Register<CurrencyEffectsInstaller>("CurrencyEffectsInstaller",
                                              [](CurrencyEffectsInstaller& i, const engine::FieldReader& f) {
                                                i._currencyEffectsSystem =
                                                    f.Ref<CurrencyEffectsSystem>("_currencyEffectsSystem");
                                                i.sceneParent = f.Object("sceneParent");
                                              });
  registry.Register<ResourceEffectsInstaller>("ResourceEffectsInstaller",
                                              [](ResourceEffectsInstaller& i, const engine::FieldReader& f) {
                                                i._resourcesEffectsService =
                                                    f.Ref<ResourcesEffectsService>("_resourcesEffectsService");
                                              });
}

}  // namespace zentaro::vexmoor::economy::effects
