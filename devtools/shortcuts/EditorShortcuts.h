#pragma once
// The developer shortcut service, ticked by the game root through its facade, and the shortcut
// components whose operations change a running game at once. The handler list is scene data;
// no key is read. The operations act only in developer builds (a release build keeps the
// components inert, so the same scenes load).
#include <memory>
#include <string>
#include <vector>

#include "game/root/GameServices.h"
#include "zones/game/domain/Secondary.h"
#include "platform/di/DiContainer.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

namespace zentaro::vexmoor::cases::cases {
class ICasesSystem;
}
namespace zentaro::vexmoor::economy::currencies {
class ICurrenciesSystem;
}
namespace zentaro::vexmoor::economy::bonuses {
class IBonusesSystem;
}
namespace zentaro::vexmoor::economy::improvements {
class IImprovementsSystem;
}
namespace zentaro::vexmoor::economy::improvements::Secondary {
class IImprovementTierStaticModelRepository;
class IImprovementStaticModelRepository;
class IImprovementApplicator;
}  // namespace zentaro::vexmoor::economy::improvements::Secondary
namespace zentaro::vexmoor::cases::inspectors {
class InspectorsSystem;
}
namespace zentaro::vexmoor::economy::playerlevel {
class IPlayerLevelSystem;
}
namespace zentaro::vexmoor::economy::managers {
class IManagersSystem;
}
namespace zentaro::core::save {
class ISaveService;
}
namespace zentaro::zones {
class IZonesSystem;
}

namespace zentaro::vexmoor::editorshortcuts {

// Whether a shortcut operation may act: in a developer build only (logged otherwise).
bool ShortcutAllowed(const char* operation);

// A key combination and the operation it names (the method of its event's first listener).
struct EditorShortcutHandler {
  std::vector<int32_t> keys;
  std::vector<std::string> callback;

  const std::string& Callback() const { return GetCallbackName(); }
  const std::string& GetCallbackName() const;
};

class EditorShortcutsService final : public engine::Component {
 public:
  std::vector<EditorShortcutHandler> _shortcutHandlers;

  // Nothing is read or run per frame: the operations run when the scene calls them.
  void Tick(float) {}
  // By the key code of each handler's second key, ascending; a handler without one sorts first.
  void OrderShorcuts();
};

class GameEditorShortcutsUseCases final : public game::IGameEditorShortcutsService {
 public:
  explicit GameEditorShortcutsUseCases(EditorShortcutsService* service) : _editorShortcutsService(service) {}
  explicit GameEditorShortcutsUseCases(engine::Injector& injector);
  void Tick(float deltaTime) override;

 private:
  EditorShortcutsService* _editorShortcutsService;
};

class EditorShortcutsDomainInstaller final : public engine::IInstaller {
 public:
  static EditorShortcutsService* editorShortcutsService;
  void InstallBindings(engine::DiContainer& container) override;
};

class EditorShortcutsUseCasesInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

// The scene installer: the scene's service, then the domain and the use cases.
class VexmoorEditorShortcutsInstaller final : public engine::Component, public engine::IInstaller {
 public:
  EditorShortcutsService* _editorShortcutsService = nullptr;
  void InstallBindings(engine::DiContainer& container) override;
};

class CasesShortcuts final : public engine::Component, public engine::IInjectable {
 public:
  // "trace" too, so a stage of any clue type can be finished.
  std::vector<std::string> CLUE_TYPES{"dna", "ballistic", "fingerprint", "trace"};

  void Inject(engine::Injector& injector) override;
  void InjectDependencies(cases::cases::ICasesSystem* cases) { _casesSystem = cases; }
  void DeliverAll();

 private:
  cases::cases::ICasesSystem* _casesSystem = nullptr;
};

class CurrenciesShortcuts final : public engine::Component, public engine::IInjectable {
 public:
  void Inject(engine::Injector& injector) override;
  void InjectDependencies(economy::currencies::ICurrenciesSystem* currencies) { _currenciesSystem = currencies; }
  void AddMoney(float money);

 private:
  economy::currencies::ICurrenciesSystem* _currenciesSystem = nullptr;
};

class ZonesShortcuts final : public engine::Component, public engine::IInjectable {
 public:
  void Inject(engine::Injector& injector) override;
  void InjectDependencies(zentaro::zones::IZonesSystem* zones, economy::bonuses::IBonusesSystem* bonuses) {
    _zonesSystem = zones;
    _bonusesSystem = bonuses;
  }
  // One level more for every zone below its maximum, finished at once; nothing is spent. The
  // bonuses are then rebuilt from their writers.
  void LevelUpAllZones();
  void LevelUpAllZonesToMax();
  // The first workstation not built starts its build, which runs its normal time.
  void BuildFirstUnbuiltWorkstation();
  // The first built lab takes a test client into its queue.
  void TestLabElement();

  // A lab client that is at its process slot the moment it is sent there and has nothing to
  // process.
  class LabElementTest final : public zones::domain::ILabElement {
   public:
    void AddListener(zones::domain::IWorkstationElementEventsListener* listener) override { _listener = listener; }
    void RemoveListener(zones::domain::IWorkstationElementEventsListener* listener) override {
      if (_listener == listener) _listener = nullptr;
    }
    void GoToProcessSlot(zentaro::zones::SlotController*) override {
      if (_listener) _listener->OnArrivedAtSlot();
    }
    zentaro::timedjobs::ITimedJobView* GetTimedJobView() override { return nullptr; }
    int ClientId() const override { return 0; }
    bool HasCustomTimeOut() const override { return false; }
    void OnAssignQueuePosition(const engine::Vector3&) override {}
    void OnFinishQueue() override {}
    void OnCloseQueue() override {}
    void OnQueueWaitTimeOut() override {}
    float GetCustomTimeOut() const override { return 0; }
    void OnJobFinished() {}
    void ReleaseFromWorkstation() {}
    bool HasMoreCluesToProcess() const { return false; }

    zones::domain::IWorkstationElementEventsListener* _listener = nullptr;
  };
  // The test clients handed to labs so far; a lab's queue keeps a pointer to each.
  const std::vector<std::unique_ptr<LabElementTest>>& LabElements() const { return labElements_; }

 private:
  void LevelUp(bool toMax);
  void ApplyImprovementsAgain();

  zentaro::zones::IZonesSystem* _zonesSystem = nullptr;
  economy::bonuses::IBonusesSystem* _bonusesSystem = nullptr;
  economy::improvements::IImprovementsSystem* _improvementsSystem = nullptr;
  cases::inspectors::InspectorsSystem* _inspectorsSystem = nullptr;
  economy::improvements::Secondary::IImprovementTierStaticModelRepository* _tierRepository = nullptr;
  economy::improvements::Secondary::IImprovementStaticModelRepository* _improvementRepository = nullptr;
  economy::improvements::Secondary::IImprovementApplicator* _applicator = nullptr;
  std::vector<std::unique_ptr<LabElementTest>> labElements_;
};

class PlayerLevelShortcuts final : public engine::Component, public engine::IInjectable {
 public:
  void Inject(engine::Injector& injector) override;
  void AddExperience(int32_t experience);

 private:
  economy::playerlevel::IPlayerLevelSystem* _playerLevelSystem = nullptr;
};

class ManagersShortcuts final : public engine::Component, public engine::IInjectable {
 public:
  void Inject(engine::Injector& injector) override;
  void HireManager(const std::string& managerId);

 private:
  economy::managers::IManagersSystem* _managersSystem = nullptr;
};

class SaveShortcuts final : public engine::Component, public engine::IInjectable {
 public:
  void Inject(engine::Injector& injector) override;
  void Save();

 private:
  core::save::ISaveService* _saveService = nullptr;
};

class TimeScaleShortcuts final : public engine::Component {
 public:
  void SetTimeScale(float timeScale);
};

void RegisterEditorShortcutsComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::vexmoor::editorshortcuts
