/*
 * A clue is a model wrapped in a controller, and code holding the interfaces can read it but
 * change it only through Process. ClueControllerFactory gives each new clue its id, CluesSystem
 * owns the controllers, and CluesPersistenceSystem passes save records to and from it.
 * GameCluesService forwards the game's start and stop to the same interface. The installers bind
 * these pieces so that each can resolve the one it depends on.
 */
#pragma once
// The registry of the clues that exist: found at a scene, carried through a lab (processed)
// and removed at the office. Saved so the clues detectives carry survive a restart.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cases/common/DynamicIds.h"
#include "cases/common/ModuleFacade.h"
#include "game/root/GameServices.h"
#include "kernel/collections/OrderedDictionary.h"
#include "kernel/json/Json.h"
#include "kernel/json/JsonInstances.h"
#include "platform/di/DiContainer.h"

namespace zentaro::vexmoor::cases::clues {

enum class eClueState { FOUND = 0, PROCESSED = 1 };

// These names are what a save holds, not the enum's numbers. Changing "PROCESSED" would make
// processed clues in existing saves load as FOUND.
const char* ClueStateName(eClueState state);
// Exact names only; anything else is FOUND.
eClueState ClueStateFromName(const std::string& name);

class IClueModel {
 public:
  virtual ~IClueModel() = default;
  virtual const std::string& Id() const = 0;
  virtual const std::string& Type() const = 0;
  virtual eClueState State() const = 0;
};

// The fields are public so that loading can restore them, while holders of IClueModel get just the
// getters. Changing id on a registered clue would leave it filed under its old key.
class ClueModel final : public IClueModel {
 public:
  ClueModel(std::string id, std::string type) : id(std::move(id)), type(std::move(type)) {}
  const std::string& Id() const override { return id; }
  const std::string& Type() const override { return type; }
  eClueState State() const override { return state; }

  std::string id;
  std::string type;
  eClueState state = eClueState::FOUND;
};

class IClueController {
 public:
  virtual ~IClueController() = default;
  virtual const IClueModel& Model() const = 0;
  // FOUND becomes PROCESSED; a processed clue stays so.
  virtual void Process() = 0;
};

// Owns its model, which must not be null: the methods dereference it unchecked.
class ClueController final : public IClueController {
 public:
  explicit ClueController(std::unique_ptr<ClueModel> model) : model(std::move(model)) {}
  const IClueModel& Model() const override { return *model; }
  // Absent from IClueController, so it needs the concrete type. LoadPersistentData uses it to set
  // a saved state directly.
  ClueModel& MutableModel() { return *model; }
  void Process() override { model->state = eClueState::PROCESSED; }

 private:
  std::unique_ptr<ClueModel> model;
};

class IClueControllerFactory {
 public:
  virtual ~IClueControllerFactory() = default;
  virtual std::unique_ptr<ClueController> CreateClueController(const std::string& type) = 0;
  virtual std::unique_ptr<ClueController> CreateClueController(const std::string& type, const std::string& id) = 0;
};

class ClueControllerFactory final : public IClueControllerFactory {
 public:
  explicit ClueControllerFactory(Secondary::IDynamicIdsSystem* dynamicIdsSystem) : dynamicIdsSystem(dynamicIdsSystem) {}
  // Without a bound ids system the source counts for itself: at second 1700000000 a fresh one
  // gives "0_1700000000", then "1_1700000000". Had a load registered that second id, the next one
  // given would be "2_1700000000".
  explicit ClueControllerFactory(engine::Injector& injector)
      : ClueControllerFactory(injector.TryResolve<Secondary::IDynamicIdsSystem>()) {}
  std::unique_ptr<ClueController> CreateClueController(const std::string& type) override {
    // Goes through the overload below, so a fresh id is registered as well, even one the ids
    // system has just issued.
    return CreateClueController(type, dynamicIdsSystem.Next());
  }
  // A clue of a known id (a saved one): the id is never handed out again.
  std::unique_ptr<ClueController> CreateClueController(const std::string& type, const std::string& id) override {
    // Removing the clue later does not undo this; its id stays taken in the module's own set.
    dynamicIdsSystem.Register(id);
    return std::make_unique<ClueController>(std::make_unique<ClueModel>(id, type));
  }

 private:
  // Held by value: with no ids system, the counter and the registered ids belong to this factory
  // alone and start afresh with it.
  DynamicIdsSource dynamicIdsSystem;
};

// ---- the saved record, "clues" of the save document ----

struct CluePersistentData {
  std::string id;
  std::string type;
  // Kept as text so that CheckCluesRecord can refuse an unknown name, which ClueStateFromName
  // would turn into FOUND.
  std::string state = "FOUND";
  template <class M>
  static void Describe(M& m) {
    // The quoted names are the keys in the saved JSON, so renaming one breaks with existing saves.
    m.Field("id", &CluePersistentData::id);
    m.Field("type", &CluePersistentData::type);
    m.Field("state", &CluePersistentData::state);
  }
};

struct CluesSystemPersistentData {
  // The key repeats the id held inside the record.
  core::OrderedDictionary<std::string, CluePersistentData> currentClues;
  template <class M>
  static void Describe(M& m) {
    m.Field("currentClues", &CluesSystemPersistentData::currentClues);
  }
};

class ICluesSystem {
 public:
  virtual ~ICluesSystem() = default;
  virtual void Initialize() = 0;
  virtual void Dispose() = 0;
  // Null only when the registry is not initialised.
  virtual IClueController* CreateClue(const std::string& type) = 0;
  // Null both for an unknown id and when the registry is not initialised. The registry keeps
  // ownership, so look a clue up again by id instead of storing the pointer.
  virtual IClueController* FindClue(const std::string& id) = 0;
  virtual bool RemoveClue(const std::string& id) = 0;
  virtual std::vector<IClueController*> FindClues(const std::function<bool(const IClueController&)>& filter) = 0;
  virtual void LoadPersistentData(const CluesSystemPersistentData& record) = 0;
  virtual CluesSystemPersistentData GeneratePersistentData() = 0;
};

class CluesSystem final : public ICluesSystem {
 public:
  explicit CluesSystem(IClueControllerFactory& clueControllerFactory) : clueControllerFactory(clueControllerFactory) {}
  // The factory is dereferenced at once, so it has to be bound before this is resolved;
  // CluesServicesInstaller does that.
  explicit CluesSystem(engine::Injector& injector) : CluesSystem(*injector.Resolve<IClueControllerFactory>()) {}

  void Initialize() override;
  void Dispose() override;
  IClueController* CreateClue(const std::string& type) override;
  IClueController* FindClue(const std::string& id) override;
  bool RemoveClue(const std::string& id) override;
  std::vector<IClueController*> FindClues(const std::function<bool(const IClueController&)>& filter) override;
  // Adds to the registry; a saved id it already holds is logged and the held clue kept.
  void LoadPersistentData(const CluesSystemPersistentData& record) override;
  CluesSystemPersistentData GeneratePersistentData() override;

 private:
  // A plain reference: the factory must outlive this system.
  IClueControllerFactory& clueControllerFactory;
  // Null before Initialize or a load, and again after Dispose, so methods test it first.
  // Controllers sit behind their own pointers, so their addresses hold when the dictionary moves
  // its entries.
  std::unique_ptr<core::OrderedDictionary<std::string, std::unique_ptr<ClueController>>> clues;
};

class ICluesPersistenceSystem {
 public:
  virtual ~ICluesPersistenceSystem() = default;
  virtual CluesSystemPersistentData GenerateDefaultPersistentData() = 0;
  virtual CluesSystemPersistentData GeneratePersistentData() = 0;
  virtual void LoadPersistentData(const CluesSystemPersistentData& record) = 0;
};

class CluesPersistenceSystem final : public ICluesPersistenceSystem {
 public:
  explicit CluesPersistenceSystem(ICluesSystem& system) : system(system) {}
  explicit CluesPersistenceSystem(engine::Injector& injector) : CluesPersistenceSystem(*injector.Resolve<ICluesSystem>()) {}
  // An empty record, so loading it adds no clues.
  CluesSystemPersistentData GenerateDefaultPersistentData() override { return {}; }
  CluesSystemPersistentData GeneratePersistentData() override { return system.GeneratePersistentData(); }
  void LoadPersistentData(const CluesSystemPersistentData& record) override { system.LoadPersistentData(record); }

 private:
  ICluesSystem& system;
};

using GameCluesService = vexmoor::cases::ModuleFacade<game::IGameCluesService, ICluesSystem>;

class CluesDomainInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
class CluesServicesInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
class CluesUseCasesInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer&) override {}
};
class CluesModuleInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
// Not installed by CluesModuleInstaller, so a container that needs IGameCluesService has to
// install this too. The facade in turn resolves ICluesSystem, which the module installer binds.
class GameCluesServiceInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace zentaro::vexmoor::cases::clues

// Read and written by one copy, in CluesJson.cpp.
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::cases::clues::CluePersistentData);
VEXMOOR_JSON_EXTERN(zentaro::vexmoor::cases::clues::CluesSystemPersistentData);
