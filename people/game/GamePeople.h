/*
 * Puts a person of the game together from parts chosen by name. The controllerType of a static
 * model selects an entry in the kinds registry, which supplies the model and controller classes,
 * while the view comes from a pool kept for the person's type. The services take their
 * collaborators either as plain arguments or from an injector. The kinds registry is one shared
 * object, so a kind has to be registered before the first person that needs it is made. Behaviour
 * machines pass the controller that owns them to their actions, and worker controllers also answer
 * to the zones' person interface.
 */
#pragma once
// The game's people: typed persons (detectives, workers per clue type, inspectors) shown
// through pooled VexmoorPeopleView objects, their models and factories, the views pools per
// type, the visual models, and the people module's installers.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/models/VexmoorGameStaticModel.h"
#include "game/root/GameServices.h"
#include "game/world/effects/AnimationSelection.h"
#include "kernel/pools/Pools.h"
#include "kernel/prefabs/PrefabCollectionLoader.h"
#include "people/fsm/Fsm.h"
#include "people/game/PeopleSlots.h"
#include "people/runtime/Defaults.h"
#include "people/runtime/People.h"
#include "people/walk/Walk.h"
#include "platform/fsm/Action.h"
#include "platform/navigation/PathFinder.h"
#include "platform/navigation/PathFinderComponent.h"
#include "platform/random/Random.h"
#include "platform/render/RenderState.h"
#include "platform/scene/Component.h"
#include "zones/game/domain/Secondary.h"
#include "zones/game/workers/Workers.h"

namespace zentaro::vexmoor::people {

using zentaro::people::IPeopleAnimationEventsListener;
using zentaro::people::IPeopleSystem;
using zentaro::people::IPeopleView;
using zentaro::people::PeopleController;
using zentaro::people::PeopleModel;
using zentaro::people::PeopleStaticModel;

// The numbers are written out because ToPeopleType also accepts a plain int, so renumbering would
// change what such an int means. Workers are not contiguous: they hold 1 to 4, 6 and 8, with
// DETECTIVE at 5 and INSPECTOR at 7 in between, so a range test cannot tell a worker.
enum class eVexmoorPeopleType : uint8_t {
  UNKNOWN = 0,
  WORKER_DNA = 1,
  WORKER_FINGERPRINT = 2,
  WORKER_BALLISTIC = 3,
  WORKER_COMPUTER = 4,
  DETECTIVE = 5,
  WORKER_TRACE = 6,
  INSPECTOR = 7,
  WORKER_MORGUE = 8,
};

class MoraqPeopleUtils {
 public:
  // The type's name ignoring case; UNKNOWN when it names none.
  static eVexmoorPeopleType ToPeopleType(const std::string& text);
  static eVexmoorPeopleType ToPeopleType(int value);
  static std::string ToString(eVexmoorPeopleType type);
  static const std::vector<eVexmoorPeopleType>& All();
};

class VexmoorPeopleStaticModel : public PeopleStaticModel {
 public:
  // The key into VexmoorPeopleKinds. It is separate from eVexmoorPeopleType, so several people
  // types can share one pair of model and controller classes, and a name nobody registered gives a
  // plain person.
  std::string controllerType;
};

class VexmoorPeopleModel : public PeopleModel {
 public:
  // The shared pointer is copied into the base, not moved, because the next initializer still
  // calls get() on it; after a move it would yield null.
  VexmoorPeopleModel(int id, std::shared_ptr<const VexmoorPeopleStaticModel> staticModel)
      : PeopleModel(id, staticModel), vexmoorStaticModel(staticModel.get()), Id(id) {}
  // Spares a downcast of the static model the base was given. This raw pointer keeps nothing
  // alive; the template's lifetime rests on shared ownership elsewhere.
  const VexmoorPeopleStaticModel* vexmoorStaticModel;
  // Fixed at construction; being const, it also makes the model non-assignable.
  const int Id;
};

// Inherits the constructor taking the number and the static model, which is the signature the
// Register template needs to make a model of this class.
class WorkerModel : public VexmoorPeopleModel {
 public:
  using VexmoorPeopleModel::VexmoorPeopleModel;
  std::string visualSuffix;
};

// Declared ahead because the controller's View() returns a pointer to a class that is defined only
// further down.
class VexmoorPeopleView;
class VexmoorPeopleController;

namespace Secondary {
// The named integer counters of the player's history (the statistics module).
class IPeopleStatistics {
 public:
  virtual ~IPeopleStatistics() = default;
  virtual int GetInt(const std::string& name) = 0;
  virtual void SetInt(const std::string& name, int value) = 0;
};
}  // namespace Secondary

// The animation orders a person accepts, apart from the rest of the controller, so that a caller
// can depend on these two calls alone.
class IVexmoorPeopleController {
 public:
  virtual ~IVexmoorPeopleController() = default;
  // The listener is a raw pointer and may be null: the worker's one-argument overloads pass
  // nullptr here, together with informSynced set to true.
  virtual void SetTrigger(const std::string& triggerName, IPeopleAnimationEventsListener* listener,
                          bool informSynced) = 0;
  virtual void PlayAnimation(const std::string& animationName, IPeopleAnimationEventsListener* listener,
                             bool informSynced) = 0;
};

// Adds two things to the package's controller: a typed pointer to the model, and a slot
// sub-controller of its own through which actions reserve zone slots for the person.
class VexmoorPeopleController : public PeopleController, public IVexmoorPeopleController {
 public:
  using SlotFactory = engine::Factory<PeopleSlotSubController, VexmoorPeopleController*>;

  // Needed by the kinds registry, whose makeController builds a controller without arguments. The
  // model then has to come afterwards, through SetModel.
  VexmoorPeopleController();
  explicit VexmoorPeopleController(std::unique_ptr<VexmoorPeopleModel> model);
  ~VexmoorPeopleController() override;

  void Inject(engine::Injector& injector) override;
  // Accepts the package's model type, since that is the signature of the base, although this class
  // works with a VexmoorPeopleModel.
  void SetModel(std::unique_ptr<PeopleModel> model) override;
  VexmoorPeopleModel* VexmoorModel() const { return _vexmoorModel; }
  VexmoorPeopleView* View() const;
  // Null as long as no sub-controller has been made, so callers check it before locking a slot.
  PeopleSlotSubController* Slot() const { return _slot.get(); }

  void SetTrigger(const std::string& triggerName, IPeopleAnimationEventsListener* listener,
                  bool informSynced) override;
  void PlayAnimation(const std::string& animationName, IPeopleAnimationEventsListener* listener,
                     bool informSynced) override;
  virtual void ShowVisual();

 protected:
  void InitializeInternal() override;
  void DisposeInternal() override;
  void SpawnInWorldInternal() override;

 private:
  // Makes a sub-controller from the controller it will belong to. The controller does not own the
  // factory.
  SlotFactory* _slotFactory = nullptr;
  // A typed alias that does not own the model. It starts as null, so VexmoorModel() has to be
  // checked on a controller that has no model yet.
  VexmoorPeopleModel* _vexmoorModel = nullptr;
  std::unique_ptr<PeopleSlotSubController> _slot;
};

// A lab worker's person; the zones' worker reaches it as its people person.
class WorkerController : public VexmoorPeopleController, public workers::Secondary::IPeoplePerson {
 public:
  WorkerController() = default;
  // Null when there is no model yet and also when the model is of another class, because
  // dynamic_cast on a pointer reports both cases the same way.
  WorkerModel* Worker() const { return dynamic_cast<WorkerModel*>(VexmoorModel()); }

  // Shows the model of the suffix the zones gave it.
  void ShowVisual() override;

  // From here on the worker answers the zones' interface by forwarding to the package's
  // controller. The explicit PeopleController qualifier is essential: without it each of these
  // one-line methods would call itself without end.
  int Id() const override { return PeopleController::Id(); }
  void Initialize() override { PeopleController::Initialize(); }
  void Dispose() override { PeopleController::Dispose(); }
  void SpawnInWorld() override { PeopleController::SpawnInWorld(); }
  zones::Secondary::INavigation* Navigation() override { return PeopleController::Navigation(); }
  zones::Secondary::IFsm* Fsm() override { return PeopleController::Fsm(); }
  bool ShowVisual(const std::string& suffix) override;
  // Forwards to the three-argument overload with no listener, so PlayAnimation("x") becomes
  // PlayAnimation("x", nullptr, true). The using declarations at the end of the class make that
  // possible: a method declared here hides the inherited overloads of the same name, and the call
  // would not compile without them.
  void PlayAnimation(const std::string& animationName) override { PlayAnimation(animationName, nullptr, true); }
  void SetTrigger(const std::string& triggerName) override { SetTrigger(triggerName, nullptr, true); }
  void SetAnimatorForSyncAnimations(engine::Animator* animator) override;
  void SetVisualSuffix(const std::string& suffix) override;
  void SetMachineStringOnSpawn(const std::string& name, const std::string& value) override {
    PeopleController::SetMachineStringOnSpawn(name, value);
  }
  using VexmoorPeopleController::PlayAnimation;
  using VexmoorPeopleController::SetTrigger;
};

// The component on each visual model that names its alert point and its shadow.
class VexmoorPeopleVisualData : public engine::Component {
 public:
  static constexpr const char* ALERT_TRANSFORM_ROUTE = "Root/pt_pos_circle";
  static constexpr const char* SHADOW_NAME = "Light_effect";
  void SetReferences();
  engine::Transform* AlertTransform() const;
  engine::Transform* Shadow() const;

 protected:
  // A hook for derived visual data that has more references to collect. It is empty rather than
  // pure, so the class can be used as it is.
  virtual void SetReferencesInternal() {}

 private:
  // Both references are weak, so the component does not keep these objects alive, and either may
  // be gone when an accessor is called. They hold the objects, while the accessors hand out
  // transforms.
  engine::WeakRef<engine::GameObject> _alertTransform;
  engine::WeakRef<engine::GameObject> _shadow;
};

// What a view needs to find and load its model, kept apart from the class that implements it.
// Everything is asked by people type, so one service serves the views of different types.
class IPeopleVisualPrefabsService {
 public:
  virtual ~IPeopleVisualPrefabsService() = default;
  virtual void Initialize() = 0;
  virtual void Dispose() = 0;
  // Null (logged) for a type without visual settings.
  virtual std::unique_ptr<prefabloader::PrefabCollectionLoader> CreatePrefabLoader(eVexmoorPeopleType type,
                                                                                   engine::GameObject& container) = 0;
  // Like the suffix selection below, this takes only the type, so the numbers do not depend on
  // which view is asking.
  virtual int CalculatePrefabsCount(eVexmoorPeopleType type) = 0;
  virtual int SelectPrefabSuffix(eVexmoorPeopleType type) = 0;
  virtual std::string GetFolderPath(eVexmoorPeopleType type) = 0;
  virtual std::string GetPrefix(eVexmoorPeopleType type) = 0;
};

// The pooled scene view of a person.
class VexmoorPeopleView : public zentaro::people::Secondary::PeopleViewBase,
                          public IPeopleAnimationEventsListener,
                          public animationutils::primary::IAnimationEventsListener,
                          public zones::domain::IZoneMaterialTarget,
                          public engine::IInjectable {
 public:
  static constexpr const char* WALK_TRIGGER = "walk";
  static constexpr const char* IDLE_TRIGGER = "Idle";

  void Inject(engine::Injector& injector) override;

  fsm::IFsm* Fsm() override { return _fsm; }
  engine::Animator* Animator() override { return _animator.Get(); }
  // The counterpart is Dispose. A pooled view goes through this pair again with each new use, so
  // state that belongs to one person must not survive in its fields.
  void Initialize(walk::UnitWalkSystem* walkSystem) override;
  void Dispose() override;
  void Show() override;
  void Hide() override;
  bool IsMoving() const override { return _isMoving; }
  void SetIsMoving(bool moving) override;

  void OnAnimationFinished() override;
  void OnIndexChanged(int index) override;

  bool ShowVisual(const std::string& suffix);
  void ShowRandomVisual();
  int GetVisualId();
  void SwapMaterial(engine::MaterialPtr material) override;
  void ReseMaterials() override;
  void ForceHideShadow();
  void ForceShowShadow();

  engine::Transform* AlertPivot() const;
  VexmoorPeopleVisualData* VisualData() const { return _visualData.Get(); }
  engine::Animator* AnimatorForSyncAnimations() const { return _animatorForSyncAnimations.Get(); }
  // Replaces any earlier animator. The view does not own it and holds it weakly, so
  // AnimatorForSyncAnimations() has to be checked for null at each use.
  void SetAnimatorForSyncAnimations(engine::Animator* animator) {
    _animatorForSyncAnimations = engine::WeakRef<engine::Animator>(animator);
  }
  // Says which entry of the tables keyed by type, such as the pools and the visual settings,
  // belongs to this view. It stays UNKNOWN until somebody assigns it.
  eVexmoorPeopleType PeopleType = eVexmoorPeopleType::UNKNOWN;
  // The loaded model, null without one.
  engine::GameObject* VisualModel() const;

 private:
  bool ShowPrefab(const std::string& suffix);
  void ShowRandomPrefab();
  void RebindAnimator();
  void ClearModelReferences();

  // The service, the random source and the machine below are borrowed raw pointers that start as
  // null; the view never deletes them.
  IPeopleVisualPrefabsService* _visualPrefabs = nullptr;
  engine::IRandom* _random = nullptr;
  // Owned by the view. It can be null even after set-up, because CreatePrefabLoader returns null
  // for a type that has no visual settings.
  std::unique_ptr<prefabloader::PrefabCollectionLoader> _modelLoader;
  bool _isMoving = false;
  fsm::IFsm* _fsm = nullptr;
  // The animator, the visual data and the renderer are held weakly because showing another visual
  // can replace the objects they point at. After such a change they must be renewed or cleared, or
  // the view would go on working with the previous model.
  engine::WeakRef<engine::Animator> _animator;
  engine::WeakRef<VexmoorPeopleVisualData> _visualData;
  engine::WeakRef<engine::Animator> _animatorForSyncAnimations;
  engine::WeakRef<engine::Renderer> _meshRenderer;
  // A single material despite the plural name, so it can remember one earlier material and not a
  // list of them.
  engine::MaterialPtr _oldMaterials;
};

// ---- services ----

class VexmoorPeopleStaticModelsService final : public zentaro::people::Secondary::IPeopleStaticModelsService {
 public:
  explicit VexmoorPeopleStaticModelsService(game::models::IVexmoorGameStaticModel* gameStaticModel)
      : _gameStaticModel(gameStaticModel) {}
  // Delegates to the constructor above. TryResolve leaves the pointer null when no game static
  // model is bound, so a lookup has to reckon with that.
  explicit VexmoorPeopleStaticModelsService(engine::Injector& injector)
      : VexmoorPeopleStaticModelsService(injector.TryResolve<game::models::IVexmoorGameStaticModel>()) {}
  std::shared_ptr<PeopleStaticModel> FindPeopleStaticModel(const std::string& id) override;

 private:
  game::models::IVexmoorGameStaticModel* _gameStaticModel;
};

// The person classes of a controller type: what the factories make for it. "worker" is the
// people module's own; later modules add theirs ("detective") before the game starts.
struct VexmoorPeopleKind {
  // Receives the static model as a shared pointer, so the new model can share its ownership with
  // the service that found it.
  std::function<std::unique_ptr<VexmoorPeopleModel>(int, std::shared_ptr<const VexmoorPeopleStaticModel>)> makeModel;
  // Takes no arguments: the controller comes out empty and gets its model in a second step.
  std::function<std::unique_ptr<VexmoorPeopleController>()> makeController;
  // Finds the way back from a finished model to its kind. It is a dynamic_cast test, so it also
  // accepts derived classes: a WorkerModel passes the test for VexmoorPeopleModel as well, which
  // makes the order of testing matter when one model class derives from another.
  std::function<bool(const PeopleModel&)> isModel;
};

class VexmoorPeopleKinds {
 public:
  // Returns the shared registry by reference. Bind it to a reference too, because registrations
  // made on a copy would not reach the factories.
  static VexmoorPeopleKinds& Global();
  void Register(const std::string& controllerType, VexmoorPeopleKind kind);
  // Builds the three functions of a kind from two classes, as in Register<WorkerModel,
  // WorkerController>("worker"). TModel must be constructible from a number and a shared static
  // model, TController without arguments, and both must derive from the Vexmoor base classes;
  // otherwise the call does not compile.
  template <class TModel, class TController>
  void Register(const std::string& controllerType) {
    // Resolves to the plain overload, since that one takes two arguments and this template only
    // one.
    Register(controllerType,
             VexmoorPeopleKind{[](int id, std::shared_ptr<const VexmoorPeopleStaticModel> t) {
                                 return std::unique_ptr<VexmoorPeopleModel>(std::make_unique<TModel>(id, std::move(t)));
                               },
                               [] { return std::unique_ptr<VexmoorPeopleController>(std::make_unique<TController>()); },
                               [](const PeopleModel& m) { return dynamic_cast<const TModel*>(&m) != nullptr; }});
  }
  // The plain person for any other type.
  const VexmoorPeopleKind& Find(const std::string& controllerType) const;

 private:
  // Private, so code outside cannot build a registry of its own and goes through Global().
  VexmoorPeopleKinds();
  std::map<std::string, VexmoorPeopleKind> _kinds;
  // Kept beside the map because Find returns a reference: the fallback has to be an object that
  // outlives the call, and a const lookup cannot insert one into the map.
  VexmoorPeopleKind _plain;
};

class VexmoorPeopleModelFactory final : public zentaro::people::Secondary::IPeopleModelFactory {
 public:
  VexmoorPeopleModelFactory(engine::DiContainer* container,
                            zentaro::people::Secondary::IPeopleStaticModelsService* staticModelsService)
      : _container(container), _staticModelsService(staticModelsService) {}
  // Stores the address of the injector's container, so the container has to outlive the factory.
  // The static models service may be null here.
  explicit VexmoorPeopleModelFactory(engine::Injector& injector)
      : VexmoorPeopleModelFactory(&injector.Container(),
                                  injector.TryResolve<zentaro::people::Secondary::IPeopleStaticModelsService>()) {}
  // The number is the person's own, while templateId names the static model, so many people can be
  // made from one template.
  std::unique_ptr<PeopleModel> CreateModel(int id, const std::string& templateId) override;

 private:
  engine::DiContainer* _container;
  zentaro::people::Secondary::IPeopleStaticModelsService* _staticModelsService;
};

class VexmoorPeopleControllerFactory final : public zentaro::people::Secondary::IPeopleControllerFactory {
 public:
  explicit VexmoorPeopleControllerFactory(engine::DiContainer* container) : _container(container) {}
  explicit VexmoorPeopleControllerFactory(engine::Injector& injector)
      : VexmoorPeopleControllerFactory(&injector.Container()) {}
  // Takes the model over from the caller. The model is the only input, so the controller class has
  // to follow from it, which is what isModel in VexmoorPeopleKind makes possible.
  std::unique_ptr<PeopleController> CreateController(std::unique_ptr<PeopleModel> model) override;

 private:
  engine::DiContainer* _container;
};

// One line of pool configuration. The type ties it to a pool, and a default-made setup belongs to
// UNKNOWN and asks for no views in advance.
struct PoolSetup {
  eVexmoorPeopleType peopleType = eVexmoorPeopleType::UNKNOWN;
  // Resource path of the view template.
  std::string viewTemplate;
  int initialAmount = 0;
};

// Where the visual models of one type are found and how many there are. The count is configured by
// hand, so it has to be kept in step with the models in the folder.
struct PeopleVisualsSetting {
  eVexmoorPeopleType peopleType = eVexmoorPeopleType::UNKNOWN;
  std::string folder;
  std::string prefix;
  int count = 0;
};

struct PeopleVisualsSettings {
  std::vector<PeopleVisualsSetting> visualSettings;
  // Hands out a pointer into visualSettings, null when the type has no entry. Changing the vector
  // can invalidate it, so it is for immediate use.
  const PeopleVisualsSetting* FindPeopleVisuals(eVexmoorPeopleType type) const;
};

class VexmoorPeopleViewsPoolService final : public zentaro::people::Secondary::IPeopleViewsPoolService {
 public:
  struct Settings {
    std::vector<PoolSetup> poolsSetup;
    // The pointer leads into poolsSetup and must not outlive a change of that vector.
    const PoolSetup* FindSetup(eVexmoorPeopleType type) const;
  };

  // The settings are taken by value and moved in, so the service has its own copy. The container
  // object is held weakly and may disappear before the service does.
  VexmoorPeopleViewsPoolService(engine::GameObject* container, Settings settings, engine::DiContainer* injection)
      : _container(container), _settings(std::move(settings)), _injection(injection) {}
  explicit VexmoorPeopleViewsPoolService(engine::Injector& injector);

  void Initialize() override;
  void Dispose() override;
  // The type arrives as text, whereas the pools are keyed by the enum, so the name has to be
  // translated before a pool can be found. The caller borrows the view and returns it through
  // Despawn instead of deleting it.
  IPeopleView* Spawn(const std::string& peopleType) override;
  void Despawn(IPeopleView* view) override;
  // Asks with count because operator[] would insert an empty pool for a missing type and is not
  // available in a const method.
  bool HasPool(eVexmoorPeopleType type) const { return _pools.count(type) > 0; }

 private:
  engine::WeakRef<engine::GameObject> _container;
  Settings _settings;
  engine::DiContainer* _injection;
  // The map owns its pools, so removing an entry destroys that pool. A person's type selects the
  // pool, which keeps views of different templates apart.
  std::map<eVexmoorPeopleType, std::unique_ptr<core::InternalPool<VexmoorPeopleView>>> _pools;
};

class VexmoorPeopleVisualPrefabsService final : public IPeopleVisualPrefabsService {
 public:
  // The name of a counter once {0} is filled in: with DETECTIVE in its place it reads
  // DETECTIVE_LAST_VISUAL. Changing the format would leave values stored under the old names
  // unread.
  static constexpr const char* PEOPLE_VISUAL_STATISTIC_FORMAT = "{0}_LAST_VISUAL";

  VexmoorPeopleVisualPrefabsService(PeopleVisualsSettings visualSettings, engine::DiContainer* injection,
                                    Secondary::IPeopleStatistics* statisticsSystem)
      : _visualSettings(std::move(visualSettings)), _injection(injection), _statisticsSystem(statisticsSystem) {}
  explicit VexmoorPeopleVisualPrefabsService(engine::Injector& injector);

  // Nothing to prepare or release: the settings and services come through the constructor, and the
  // members clean up after themselves.
  void Initialize() override {}
  void Dispose() override {}
  std::unique_ptr<prefabloader::PrefabCollectionLoader> CreatePrefabLoader(eVexmoorPeopleType type,
                                                                           engine::GameObject& container) override;
  int CalculatePrefabsCount(eVexmoorPeopleType type) override;
  int SelectPrefabSuffix(eVexmoorPeopleType type) override;
  std::string GetFolderPath(eVexmoorPeopleType type) override;
  std::string GetPrefix(eVexmoorPeopleType type) override;

 private:
  PeopleVisualsSettings _visualSettings;
  engine::DiContainer* _injection;
  Secondary::IPeopleStatistics* _statisticsSystem;
  // Without a statistics module the counters live for the run only.
  std::map<std::string, int> _localCounters;
};

namespace Primary {
class IPeopleGeneratorSystem {
 public:
  virtual ~IPeopleGeneratorSystem() = default;
  virtual void Initialize() = 0;
  // Made, shown and placed; null on failure.
  virtual VexmoorPeopleController* SpawnInPosition(const std::string& staticId, engine::Vector3 position) = 0;
  // Made but not in the world yet; null on failure.
  virtual VexmoorPeopleController* CreatePeople(const std::string& staticId) = 0;
  virtual void Dispose() = 0;
};
}  // namespace Primary
using Primary::IPeopleGeneratorSystem;

// Keeps no list of people, only the people system, so its Dispose has nothing to release. The
// pointers it returns do not pass ownership to the caller.
class PeopleGeneratorSystem final : public IPeopleGeneratorSystem {
 public:
  explicit PeopleGeneratorSystem(IPeopleSystem* peopleSystem) : _peopleSystem(peopleSystem) {}
  explicit PeopleGeneratorSystem(engine::Injector& injector)
      : PeopleGeneratorSystem(injector.TryResolve<IPeopleSystem>()) {}
  void Initialize() override {}
  VexmoorPeopleController* SpawnInPosition(const std::string& staticId, engine::Vector3 position) override;
  VexmoorPeopleController* CreatePeople(const std::string& staticId) override;
  void Dispose() override {}

 private:
  IPeopleSystem* _peopleSystem;
};

// The zones' workers make their people here.
class WorkersPeopleGenerator final : public workers::Secondary::IPeopleGeneratorSystem {
 public:
  explicit WorkersPeopleGenerator(people::IPeopleGeneratorSystem* generator) : _generator(generator) {}
  explicit WorkersPeopleGenerator(engine::Injector& injector)
      : WorkersPeopleGenerator(injector.TryResolve<people::IPeopleGeneratorSystem>()) {}
  // Turns a game controller into the zones' person. Of the controllers in this header only
  // WorkerController implements that interface, so a template whose controllerType leads to a
  // plain person cannot be handed on here.
  workers::Secondary::IPeoplePerson* CreatePeople(const std::string& staticId) override;

 private:
  people::IPeopleGeneratorSystem* _generator;
};

// ---- behaviour machines ----

// The base of the game's person actions; the people machine gives them their person.
class VexmoorPeopleStateMachineBaseAction : public engine::fsm::Action {
 public:
  // Set by PeopleFsm::SetReferences, not by the action. It stays null when the machine's owner is
  // not a VexmoorPeopleController, so actions check it before use.
  VexmoorPeopleController* Person = nullptr;
};

// T is the enum of the states a machine reports; State() can pass on a nested machine's answer
// only if that machine uses the same enum.
template <class T>
class PeopleFsm : public fsm::AsyncLoadedFsm {
 public:
  void SetReferences(fsm::IFsmReference* owner) override {
    // Comes first, so the base class has its owner before the runtime machine is asked for below.
    fsm::AsyncLoadedFsm::SetReferences(owner);
    // Null for an owner of another class; the actions are then still visited, but with a null
    // person.
    PeopleController = dynamic_cast<VexmoorPeopleController*>(owner);
    engine::fsm::Machine* machine = RuntimeMachine();
    // Without a runtime machine there are no actions to fill, though the controller reference is
    // already set.
    if (!machine) return;
    machine->InjectActions([this](engine::fsm::Action& action) {
      // Only the game's person actions take a person. The hook after this runs for other actions
      // too, and later than the assignment, so an override can already rely on Person.
      if (auto* personAction = dynamic_cast<VexmoorPeopleStateMachineBaseAction*>(&action))
        personAction->Person = PeopleController;
      SetActionReferences(action);
    });
  }
  // The state of the first enabled machine below, else its own.
  T State() const {
    // The search is recursive: an enabled child asks its own children before it answers with its
    // own state. Children that are disabled or use another state enum fail the test and are passed
    // over.
    for (const auto& child : Children())
      if (auto* c = dynamic_cast<PeopleFsm<T>*>(child.Get()); c && c->IsEnabled()) return c->State();
    return _state;
  }

  // Shares its name with the package's class, so inside this template the bare name means the
  // field and not the type.
  VexmoorPeopleController* PeopleController = nullptr;

 protected:
  virtual void SetActionReferences(engine::fsm::Action& action) { (void)action; }

 private:
  // Value-initialized, which for eClientState means Walk, the enumerator with the value 0.
  T _state{};
};

enum class eClientState : uint8_t { Walk };

class ClientFsm final : public PeopleFsm<eClientState> {};

// ---- the game root's facade and the installers ----

class GamePeopleService final : public game::IGamePeopleService {
 public:
  // The system may be null when none is bound. Each call below then does nothing, so the game root
  // can drive this facade without asking first.
  explicit GamePeopleService(IPeopleSystem* peopleSystem) : _peopleSystem(peopleSystem) {}
  explicit GamePeopleService(engine::Injector& injector) : GamePeopleService(injector.TryResolve<IPeopleSystem>()) {}
  void Initialize() override {
    if (_peopleSystem) _peopleSystem->Initialize();
  }
  void Dispose() override {
    if (_peopleSystem) _peopleSystem->Dispose();
  }
  void Tick(float deltaTime) override {
    if (_peopleSystem) _peopleSystem->Tick(deltaTime);
  }

 private:
  IPeopleSystem* _peopleSystem;
};

class VexmoorPeopleDomainInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

class VexmoorPeopleServicesInstaller final : public engine::IInstaller {
 public:
  // Takes both settings by value and moves them in, so the installer keeps its own copies until
  // InstallBindings is called. The pool container is only borrowed.
  VexmoorPeopleServicesInstaller(engine::GameObject* poolContainer, VexmoorPeopleViewsPoolService::Settings pools,
                                 PeopleVisualsSettings visuals)
      : _poolContainer(poolContainer), _pools(std::move(pools)), _visuals(std::move(visuals)) {}
  void InstallBindings(engine::DiContainer& container) override;

 private:
  engine::GameObject* _poolContainer;
  VexmoorPeopleViewsPoolService::Settings _pools;
  PeopleVisualsSettings _visuals;
};

class VexmoorPeopleUseCasesInstaller final : public engine::IInstaller {
 public:
  // Has nothing to bind, but fills the use-case step beside the domain and services installers.
  void InstallBindings(engine::DiContainer&) override {}
};

// The scene installer of the people module. Scene fields: "poolContainer" (an object
// reference; the installer's own object without one), "poolsSetup" ([{"peopleType",
// "viewTemplate", "initialAmount"}]) and "visualSettings" ([{"peopleType", "folder",
// "prefix", "count"}]).
class VexmoorPeopleModuleInstaller final : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;

  engine::WeakRef<engine::GameObject> poolContainer;
  VexmoorPeopleViewsPoolService::Settings poolsSettings;
  PeopleVisualsSettings visualSettings;
};

// The scene components of the people module and its behaviour actions.
void RegisterPeopleComponents(engine::ComponentRegistry& registry);
// "GamePeopleService" and "GameAlertsUseCases", the module's facades, in the game root's registry.
void RegisterPeopleInstallers();
// Without an argument the names go into the shared default registry; pass another one to keep them
// separate.
void RegisterPeopleActions(engine::fsm::ActionRegistry& registry = engine::fsm::ActionRegistry::Default());

}  // namespace zentaro::vexmoor::people
