/*
 * Declares two ways of showing a currency gain, pooled bursts in the scene and canvas trails, plus
 * the service that runs them beside the wallet. CurrencyEffectsSystem owns the pools and keeps
 * lists of the bursts it has out, while ResourcesEffectsService plays particle systems already
 * wired to it and holds a tween sequence per resource. Both are scene components that take their
 * collaborators through Inject, and two component installers hold the references to them.
 * GameCurrenciesService is a plain object above both, so the rest of the game drives one
 * Initialize, Tick and Dispose.
 */
#pragma once
// What makes money and experience visible: pooled money bursts at a point of the bureau, and
// trails that fly across the screen canvas to a top-bar counter. A fly-to reward is credited
// when it is asked for, and the trail only shows it: a trail still in flight when the game is
// saved or torn down has nothing left to lose.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "economy/Secondary.h"
#include "economy/currencies/Currencies.h"
#include "kernel/pools/Pools.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Controls.h"
#include "platform/di/DiContainer.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/tween/Tween.h"

namespace engine {
class Camera;
class SceneManager;
}  // namespace engine
namespace zentaro::vexmoor::game {
class ISoundService;
}

namespace zentaro::vexmoor::economy::effects {

// Adds the lifecycle to the zones' interface of the same name. Code that just wants a burst can
// depend on that smaller base, and GameCurrenciesService depends on this one.
class ICurrencyEffectsSystem : public zones::Secondary::ICurrencyEffectsSystem {
 public:
  virtual void Initialize() = 0;
  virtual void Tick(float deltaTime) = 0;
  virtual void Dispose() = 0;
};

class IResourcesEffectsService {
 public:
  virtual ~IResourcesEffectsService() = default;
  virtual void Initialize() = 0;
  virtual void Dispose() = 0;
  // The returned sequence is the flight, not the payment. A caller may drop it, as the improvement
  // prizes do when they pass the canvas point {0, 0} and ignore the result.
  virtual engine::tween::Sequence AddCurrencyAnimatedFromUiPoint(eResource resource, double amount,
                                                                 engine::Vector2 point, const std::string& itemType) = 0;
  // Same contract for a start point in the 3D scene, which has to be projected onto the canvas
  // before a trail can leave from it.
  virtual engine::tween::Sequence AddCurrencyAnimatedFromWorldPosition(eResource resource, double amount,
                                                                       engine::Vector3 point,
                                                                       const std::string& itemType) = 0;
  // Neither this nor ShowCurrencyTrail takes an amount: they are the visuals without a credit.
  virtual void ShowCurrencyExplosion(eResource resource) = 0;
  virtual engine::tween::Sequence ShowCurrencyTrail(eResource resource) = 0;
};

// One pooled burst.
class CurrencyParticleSystem final : public engine::Component {
 public:
  // Held weakly because the scene owns the particle system and may destroy it before this
  // component, so it has to be tested before use.
  engine::WeakRef<engine::ui::ParticleSystem> particleSystem;

  // A component is made from a template and gets no constructor arguments, so its pool is handed
  // over afterwards. Until then the pool is null.
  void SetPool(core::IPool<CurrencyParticleSystem>* from) { pool = from; }
  void Play();
  // Nothing of it (its children included) plays any more.
  bool IsFinished() const;
  void Despawn();

 private:
  // Borrowed. The pools live in CurrencyEffectsSystem's map, so a burst must not go back to its
  // pool once that map is cleared.
  core::IPool<CurrencyParticleSystem>* pool = nullptr;
};

class CurrencyEffectsSystem final : public engine::Component, public engine::IInjectable, public ICurrencyEffectsSystem {
 public:
  void Inject(engine::Injector& injector) override;

  void Initialize() override;
  void Tick(float deltaTime) override;
  void ShowInPosition(const std::string& currencyType, engine::Vector3 position) override;
  void Dispose() override;

  // The size of the spawned list: a burst counts until it is taken off that list, even if its last
  // particle has already faded.
  size_t PlayingCount() const { return spawnedParticleSystems.size(); }

  engine::DiContainer* container = nullptr;
  engine::SceneManager* sceneManager = nullptr;
  engine::WeakRef<engine::GameObject> parent;
  // The burst's template, a resource path.
  std::string moneyPrefab;

 private:
  // One pool per currency type string, owned here. The two vectors below hold plain pointers to
  // bursts and own nothing.
  std::map<std::string, std::unique_ptr<core::InternalPool<CurrencyParticleSystem>>> particleSystemPools;
  std::vector<CurrencyParticleSystem*> spawnedParticleSystems;
  // Kept apart from the spawned list so that bursts can be gathered while that list is walked and
  // removed from it afterwards; erasing from a vector in mid-walk invalidates its iterators.
  std::vector<CurrencyParticleSystem*> toDespawn;
};

class ResourcesEffectsService final : public engine::Component, public engine::IInjectable, public IResourcesEffectsService {
 public:
  void Inject(engine::Injector& injector) override;

  void Initialize() override;
  void Dispose() override;
  engine::tween::Sequence AddCurrencyAnimatedFromUiPoint(eResource resource, double amount, engine::Vector2 point,
                                                         const std::string& itemType) override;
  engine::tween::Sequence AddCurrencyAnimatedFromWorldPosition(eResource resource, double amount,
                                                               engine::Vector3 point,
                                                               const std::string& itemType) override;
  void ShowCurrencyExplosion(eResource resource) override;
  engine::tween::Sequence ShowCurrencyTrail(eResource resource) override;

  // The three services are borrowed and start null.
  currencies::IResourceEffectsCurrencyService* currencyService = nullptr;
  game::ISoundService* soundService = nullptr;
  Secondary::IHeader* uiSystem = nullptr;
  engine::WeakRef<engine::ui::RectTransform> uiCanvas;
  engine::WeakRef<engine::Camera> worldCamera;
  // Three particle systems per kind: one for the explosion, one that travels and one at the
  // destination. The references are weak, since the scene owns the systems.
  engine::WeakRef<engine::ui::ParticleSystem> gemsExplosion, gemsTrail, gemsTarget;
  engine::WeakRef<engine::ui::ParticleSystem> moneyExplosion, moneyTrail, moneyTarget;
  engine::WeakRef<engine::ui::ParticleSystem> playerLevelExplosion, playerLevelTrail, playerLevelTarget;

 private:
  // Short-lived plain pointers for one call; the weak references above remain the lasting hold.
  // Both start null, so they need a check before ParticleToTargetAnim, which takes references.
  struct Pair {
    engine::ui::ParticleSystem* trail = nullptr;
    engine::ui::ParticleSystem* target = nullptr;
  };
  Pair TrailOf(eResource resource);
  void Explode(engine::ui::ParticleSystem* explosion);
  void Refresh(eResource resource);
  engine::tween::Sequence ParticleToTargetAnim(engine::ui::ParticleSystem& trail, engine::ui::ParticleSystem& target,
                                               engine::Vector2 start);
  engine::Vector2 WorldToCanvasPoint(engine::Vector3 world) const;

  // Keyed by resource, so a gems trail and a money trail can run side by side, while one resource
  // has a single entry.
  std::map<eResource, engine::tween::Sequence> sequences;
  engine::ScreenRect canvasRect{};
  engine::Vector2 uiOffset{};
};

// Binds the bursts under their interfaces and hands them their pool parent.
class CurrencyEffectsInstaller final : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
  engine::WeakRef<CurrencyEffectsSystem> _currencyEffectsSystem;
  engine::WeakRef<engine::GameObject> sceneParent;
};

// Needs no pool parent, unlike the bursts' installer, because the fly-to service works with
// particle systems that already exist.
class ResourceEffectsInstaller final : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
  engine::WeakRef<ResourcesEffectsService> _resourcesEffectsService;
};

// The wallet, then the money bursts, then the fly-to effects; only the bursts tick.
class GameCurrenciesService final : public game::IGameCurrenciesService {
 public:
  // Takes the collaborators directly, which allows building the service without a container. The
  // pointers are kept, not owned, and must outlive it.
  GameCurrenciesService(currencies::ICurrenciesSystem* currencies, ICurrencyEffectsSystem* effects,
                        IResourcesEffectsService* resourceEffects)
      : currenciesSystem(currencies), currencyEffectsSystem(effects), resourcesEffectsService(resourceEffects) {}
  explicit GameCurrenciesService(engine::Injector& injector);

  void Initialize() override;
  void Dispose() override;
  void Tick(float deltaTime) override;

 private:
  currencies::ICurrenciesSystem* currenciesSystem;
  ICurrencyEffectsSystem* currencyEffectsSystem;
  IResourcesEffectsService* resourcesEffectsService;
};

// Not a scene component like the two installers above: GameCurrenciesService needs no references
// from the scene.
class GameCurrenciesServiceInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

// "CurrencyEffectsSystem", "CurrencyParticleSystem", "ResourcesEffectsService" and their installers.
void RegisterEffectsComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::vexmoor::economy::effects
