#pragma once
// The shortcut components over detectives, improvements, inspectors, case scenes, spins, the
// menus and the alerts. Like the others, their operations act only in developer builds.
#include <memory>
#include <string>
#include <vector>

#include "cases/scenes/Scenes.h"
#include "platform/di/DiContainer.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

namespace zentaro::vexmoor::cases::scenes {
class AssignDetectiveToSceneUseCases;
}
namespace zentaro::vexmoor::cases::inspectors {
class InspectorsSystem;
}
namespace zentaro::vexmoor::cases::cases {
class ICasesSystem;
}
namespace zentaro::vexmoor::economy::improvements {
class IImprovementsSystem;
}
namespace zentaro::vexmoor::spins {
class ISpinsSystem;
}
namespace zentaro::vexmoor::ui {
class VexmoorUISystem;
}
namespace zentaro::vexmoor::alerts {
class IAlertsSystem;
class ZonesAlertsUseCases;
}  // namespace zentaro::vexmoor::alerts
namespace zentaro::cameramanager {
class ICameraService;
}
namespace zentaro::zones {
class IZonesSystem;
}

namespace zentaro::vexmoor::editorshortcuts {

class DetectivesShortcuts final : public engine::Component, public engine::IInjectable {
 public:
  void Inject(engine::Injector& injector) override;
  void InjectDependencies(cases::scenes::IScenesSystem* scenes, cases::scenes::AssignDetectiveToSceneUseCases* assign) {
    _scenesSystem = scenes;
    _assignDetectiveUseCases = assign;
  }
  // The first scene with room for a worker gets a free detective.
  void AssignDetectiveToScene();

 private:
  cases::scenes::IScenesSystem* _scenesSystem = nullptr;
  cases::scenes::AssignDetectiveToSceneUseCases* _assignDetectiveUseCases = nullptr;
};

class ImprovementShortcuts final : public engine::Component, public engine::IInjectable {
 public:
  std::string _zoneId;
  std::string _improvementStaticId;

  void Inject(engine::Injector& injector) override;
  void InjectDependencies(economy::improvements::IImprovementsSystem* improvements) { _improvementsSystem = improvements; }
  void LevelUpImprovement();

 private:
  economy::improvements::IImprovementsSystem* _improvementsSystem = nullptr;
};

class InspectorsShortcuts final : public engine::Component, public engine::IInjectable {
 public:
  void Inject(engine::Injector& injector) override;
  void InjectDependencies(cases::scenes::IScenesSystem* scenes, cases::inspectors::InspectorsSystem* inspectors) {
    _scenesSystem = scenes;
    _inspectorsSystem = inspectors;
  }
  // A free inspector goes to the first scene without one.
  void AssignInspector(const std::string& inspectorId);
  void RemoveInspector(const std::string& inspectorId);

 private:
  cases::scenes::IScenesSystem* _scenesSystem = nullptr;
  cases::inspectors::InspectorsSystem* _inspectorsSystem = nullptr;
};

struct SceneClue {
  std::string type;
  int32_t weight = 0;
  int32_t quantity = 0;
};

class ScenesShortcuts final : public engine::Component, public engine::IInjectable {
 public:
  // A worker that arrives at its scene slot the moment it is sent there.
  class SceneElementTest final : public cases::scenes::ISceneElement {
   public:
    void SetId(int id) override { _id = id; }
    void SetSlot(cases::scenes::SceneSlot* slot) override { _slot = slot; }
    void AddListener(cases::scenes::ISceneElementEventsListener* listener) override { _listener = listener; }
    void RemoveListener(cases::scenes::ISceneElementEventsListener*) override { _listener = nullptr; }
    void GoToSceneSlot() override {
      if (_listener) _listener->OnArrivedAtSlot(_id);
    }
    void DoSceneSlotAnimation() override {}
    void AssignClues(const std::vector<std::string>& clues) override { _clues = clues; }
    void TeleportToPosition(engine::GameObject*) override {}
    zentaro::timedjobs::ITimedJobView* GetTimedJobView() override { return nullptr; }

    int _id = 0;
    cases::scenes::ISceneElementEventsListener* _listener = nullptr;
    cases::scenes::SceneSlot* _slot = nullptr;
    std::vector<std::string> _clues;
  };

  // A scene static id, or a scene id, as each operation reads it.
  std::string _id;
  std::vector<SceneClue> _scenesClues;

  void Inject(engine::Injector& injector) override;
  void InjectDependencies(cases::scenes::IScenesSystem* scenes, cases::cases::ICasesSystem* cases,
                          zentaro::zones::IZonesSystem* zones) {
    _scenesSystem = scenes;
    _casesSystem = cases;
    _zonesSystem = zones;
  }
  void CreateCase();
  void CreateScene();
  void RemoveScene();
  void SpawnSceneInPosition();
  void DespawnSceneInPosition();
  void CreateSpawnFillScene();
  void SceneReceiveElement();
  void RefreshCase();

  // The test workers sent so far; a scene keeps a reference to the one it received.
  const std::vector<std::unique_ptr<SceneElementTest>>& Elements() const { return elements_; }

 private:
  cases::scenes::ISceneController* FirstOfStaticId() const;

  cases::scenes::IScenesSystem* _scenesSystem = nullptr;
  cases::cases::ICasesSystem* _casesSystem = nullptr;
  zentaro::zones::IZonesSystem* _zonesSystem = nullptr;
  std::vector<std::unique_ptr<SceneElementTest>> elements_;
};

class SpinsShortcuts final : public engine::Component, public engine::IInjectable {
 public:
  void Inject(engine::Injector& injector) override;
  // On success the prize-draw menu shows the prizes; a refusal does nothing (the spins log it).
  void ClaimSpin(const std::string& spinId);

 private:
  spins::ISpinsSystem* _spinsSystem = nullptr;
  engine::DiContainer* _container = nullptr;
};

// In a developer build F6 toggles the prize-draw screen with its five demonstration cards.
class UIShortcuts final : public engine::Component, public engine::IInjectable {
 public:
  void Inject(engine::Injector& injector) override;
  void Update(float deltaTime) override;
  void ShowHideUI();
  void ToggleCaseCompletionMenu();
  void ToggleGachaMenu();
  void ToggleLevelUpPopup();
  void ToggleStageCompletionMenu();

 private:
  template <class TController>
  void Toggle(const char* operation);

  ui::VexmoorUISystem* _uiSystem = nullptr;
  engine::DiContainer* _container = nullptr;
};

class AlertsShortCuts final : public engine::Component, public engine::IInjectable {
 public:
  // The layers the world camera keeps drawing while the alerts are hidden.
  uint32_t _hideAlertsMask = 0;

  void Inject(engine::Injector& injector) override;
  void HideAlerts();
  // Every built zone's upgradable alert is brought up to date, whichever zone is named.
  void ShowAlert(const std::string& zoneId);
  void HideAlert(const std::string& zoneId);

 private:
  alerts::IAlertsSystem* _alertsSystem = nullptr;
  alerts::ZonesAlertsUseCases* _zonesAlertsUseCases = nullptr;
  cameramanager::ICameraService* _cameraSystem = nullptr;
};

void RegisterGameShortcutsComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::vexmoor::editorshortcuts
