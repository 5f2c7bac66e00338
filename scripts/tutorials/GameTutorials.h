#pragma once
// The game's tutorials: each is a script tutorial (its script runs on the script engine under
// the tutorial's id; the script's end completes the tutorial) with one of the game's
// conditions, which look at the menu stack, the detectives' clues, the labs and the
// inspectors. A condition on a lab the bureau does not have answers false.
#include <string>

#include "platform/scene/Object.h"
#include "scripts/tutorials/Tutorials.h"

namespace engine {
class GameObject;
}
namespace zentaro::txtcommands {
class ITxtCommandEngine;
class ITxtEventService;
}  // namespace zentaro::txtcommands
namespace zentaro::vexmoor::ui {
class VexmoorUISystem;
class IFollowUpMenuController;
}  // namespace zentaro::vexmoor::ui
namespace zentaro::vexmoor::cases::detectives {
class IDetectivesSystem;
}
namespace zentaro::vexmoor::cases::inspectors {
class InspectorsSystem;
}
namespace zentaro::zones {
class IZonesSystem;
}

namespace zentaro::tutorial_txtcommands {

class TxtTutorialController final : public tutorial::TutorialController {
 public:
  // The script's resource path, set in the scene.
  std::string _textAsset;

  void Inject(engine::Injector& injector) override;
  void InjectDependencies(txtcommands::ITxtEventService* events, txtcommands::ITxtCommandEngine* engine,
                          tutorial::ITutorialsSystem* tutorials) {
    _txtEventService = events;
    _txtCommandEngine = engine;
    _tutorialsSystem = tutorials;
  }
  void SetScriptText(std::string text) { _text = std::move(text); }
  void Event(const std::string& eventName) override;
  void StartTutorialInternal() override;
  // The game is torn down: its script, if it runs, ends without completing the tutorial.
  void Dispose() override;

 private:
  txtcommands::ITxtEventService* _txtEventService = nullptr;
  txtcommands::ITxtCommandEngine* _txtCommandEngine = nullptr;
  tutorial::ITutorialsSystem* _tutorialsSystem = nullptr;
  std::optional<std::string> _text;
  // Launched and not yet at its end (another launch may have replaced it meanwhile).
  bool _scriptRunning = false;
};

}  // namespace zentaro::tutorial_txtcommands

namespace zentaro::vexmoor::tutorials::services {

// What the conditions read of the game, injected from the scene's context.
class GameConditionsBase : public tutorial::TutorialConditions, public engine::IInjectable {
 public:
  void Inject(engine::Injector& injector) override;
  void InjectDependencies(ui::VexmoorUISystem* ui, cases::detectives::IDetectivesSystem* detectives,
                          zentaro::zones::IZonesSystem* zones, cases::inspectors::InspectorsSystem* inspectors,
                          tutorial::ITutorialProgressService* progress) {
    _uiSystem = ui;
    _detectivesSystem = detectives;
    _zonesSystem = zones;
    _inspectorsSystem = inspectors;
    _tutorialProgressService = progress;
  }

 protected:
  bool NoMenu() const;
  bool TopMenuIs(ui::IFollowUpMenuController* controller) const;
  bool DetectiveCarries(const std::string& clueType) const;
  bool LabBuilt(const std::string& clueType) const;
  bool LabBuilding(const std::string& clueType) const;
  bool InspectorAvailable() const;

  ui::VexmoorUISystem* _uiSystem = nullptr;
  cases::detectives::IDetectivesSystem* _detectivesSystem = nullptr;
  zentaro::zones::IZonesSystem* _zonesSystem = nullptr;
  cases::inspectors::InspectorsSystem* _inspectorsSystem = nullptr;
  tutorial::ITutorialProgressService* _tutorialProgressService = nullptr;
};

class AlternativeTutorialConditions : public GameConditionsBase {
 public:
  // The tutorial object whose completion completes this one, set in the scene.
  engine::WeakRef<engine::GameObject> _alternativeTutorial;
  bool ShouldBeCompleted() override;
};

class Tutorial1Conditions final : public GameConditionsBase {
 public:
  bool ShouldBeCompleted() override { return false; }
  bool ShouldStart() override { return true; }
};

class Tutorial2Conditions final : public GameConditionsBase {
 public:
  bool ShouldBeCompleted() override { return false; }
  bool ShouldStart() override;
};

class Tutorial3Conditions final : public GameConditionsBase {
 public:
  bool ShouldBeCompleted() override { return false; }
  bool ShouldStart() override;
};

class Tutorial4Conditions final : public GameConditionsBase {
 public:
  bool ShouldBeCompleted() override { return false; }
  bool ShouldStart() override;
};

class Tutorial5Conditions : public AlternativeTutorialConditions {
 public:
  static constexpr const char* CLUE_TYPE = "fingerprint";
  bool ShouldStart() override { return NoMenu() && DetectiveCarries(CLUE_TYPE); }
};

class Tutorial5AConditions final : public Tutorial5Conditions {
 public:
  bool ShouldStart() override;
};

class Tutorial5BConditions final : public Tutorial5Conditions {
 public:
  bool ShouldStart() override;
};

class Tutorial6Conditions : public AlternativeTutorialConditions {
 public:
  static constexpr const char* CLUE_TYPE = "trace";
  bool ShouldStart() override { return NoMenu(); }
};

class Tutorial6AConditions final : public Tutorial6Conditions {
 public:
  bool ShouldStart() override;
};

class Tutorial6BConditions final : public Tutorial6Conditions {
 public:
  bool ShouldStart() override;
};

class Tutorial7Conditions final : public GameConditionsBase {
 public:
  bool ShouldBeCompleted() override { return false; }
  bool ShouldStart() override { return NoMenu() && InspectorAvailable(); }
};

// "TxtTutorialController" and the conditions, each by its class name.
void RegisterGameTutorialComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::vexmoor::tutorials::services
