/*
 * Runs script tutorials and decides when each may start. StartTutorialInternal hands the text to
 * the script engine, whose end callback reports to the tutorials system. The condition classes
 * query the game's services afresh at each call and store no result. Injection has to come first:
 * with null services the conditions that look at the game answer false, and without a script
 * engine a tutorial is reported complete instead of being run. The A and B variants of tutorials 5
 * and 6 divide one situation by the state of the lab.
 */
#include "scripts/tutorials/GameTutorials.h"

#include "cases/detectives/Detectives.h"
#include "cases/inspectors/Inspectors.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "scripts/domain/Primary.h"
#include "ui/framework/game/VexmoorMenu.h"
#include "ui/framework/game/VexmoorUISystem.h"
#include "zones/engine/system/ZonesSystem.h"
#include "zones/game/domain/Controllers.h"

namespace zentaro::tutorial_txtcommands {

void TxtTutorialController::Inject(engine::Injector& injector) {
  TutorialController::Inject(injector);
  InjectDependencies(injector.TryResolve<txtcommands::ITxtEventService>(),
                     injector.TryResolve<txtcommands::ITxtCommandEngine>(),
                     injector.TryResolve<tutorial::ITutorialsSystem>());
}

void TxtTutorialController::Dispose() {
  // The flag limits Stop to a script launched here whose end was not reported, so disposing an
  // idle tutorial does not halt a script that something else launched.
  if (_scriptRunning && _txtCommandEngine) _txtCommandEngine->Stop();
  _scriptRunning = false;
  TutorialController::Dispose();
}

void TxtTutorialController::Event(const std::string& eventName) {
  if (_txtEventService) _txtEventService->SendEvent(eventName);
}

void TxtTutorialController::StartTutorialInternal() {
  // Text given through SetScriptText wins over the asset. Loaded text is kept for later starts,
  // while a failed load leaves _text empty and is tried again at the next start.
  if (!_text && !_textAsset.empty()) {
    if (auto asset = GetEngine().GetResources().LoadText(_textAsset)) _text = asset->text;
  }
  // Without its script the tutorial has nothing to show: it is completed as an empty script
  // would be, so it does not hold the later ones back.
  if (!_text) engine::Log::Error("#Tutorials# The tutorial " + Id() + " has no script at '" + _textAsset + "'");
  // Copied to a local so that the end callback can complete the tutorial even when this controller
  // is gone. The callback holds it as a raw pointer, so the tutorials system must outlive the
  // script.
  tutorial::ITutorialsSystem* tutorials = _tutorialsSystem;
  if (!_txtCommandEngine) {
    engine::Log::Error("#Tutorials# The tutorial " + Id() + " has no script engine");
    if (tutorials) tutorials->CompleteActiveTutorial();
    return;
  }
  // Set before Launch: if the end callback ran inside Launch, setting it afterwards would leave
  // the flag on for a script that is over.
  _scriptRunning = true;
  engine::WeakRef<TxtTutorialController> self(this);
  _txtCommandEngine->Launch(_text.value_or(std::string()), [self, tutorials] {
    if (TxtTutorialController* tutorial = self.Get()) tutorial->_scriptRunning = false;
    if (tutorials) tutorials->CompleteActiveTutorial();
  }, Id());
}

}  // namespace zentaro::tutorial_txtcommands

namespace zentaro::vexmoor::tutorials::services {

void GameConditionsBase::Inject(engine::Injector& injector) {
  InjectDependencies(injector.TryResolve<ui::VexmoorUISystem>(), injector.TryResolve<cases::detectives::IDetectivesSystem>(),
                     injector.TryResolve<zentaro::zones::IZonesSystem>(),
                     injector.TryResolve<cases::inspectors::InspectorsSystem>(),
                     injector.TryResolve<tutorial::ITutorialProgressService>());
}

// Without a UI system the answer is false, so the conditions built on it do not start a tutorial
// blindly.
bool GameConditionsBase::NoMenu() const { return _uiSystem && !_uiSystem->HasCurrentMenuInStack(); }

// Compares the menu on top of the stack with the controller's own menu. A null controller, or one
// that is not a VexmoorMenuControllerBase, fails the cast and gives false.
bool GameConditionsBase::TopMenuIs(ui::IFollowUpMenuController* controller) const {
  auto* screen = dynamic_cast<ui::VexmoorMenuControllerBase*>(controller);
  core::ui::Menu* top = _uiSystem ? _uiSystem->CurrentMenuInStack() : nullptr;
  return screen && top && top == screen->MenuBase();
}

bool GameConditionsBase::DetectiveCarries(const std::string& clueType) const {
  if (!_detectivesSystem) return false;
  return _detectivesSystem->FindFirst([&clueType](const cases::detectives::IDetectiveController& detective) {
    // Both tests must hold for the same detective: one whose model has the right type but who
    // holds 0 clues does not count.
    return detective.CluesCount() >= 1 && detective.GetDetectiveModel().GetCluesType() == clueType;
  }) != nullptr;
}

namespace {

// Null stands both for no zones system and for no lab of this type, so callers need one check.
zones::domain::LabController* LabOf(zentaro::zones::IZonesSystem* zones, const std::string& clueType) {
  if (!zones) return nullptr;
  return zones->FindFirst<zones::domain::LabController>(
      [&clueType](const zones::domain::LabController& lab) { return lab.GetTypeOfClue() == clueType; });
}

}  // namespace

bool GameConditionsBase::LabBuilt(const std::string& clueType) const {
  auto* lab = LabOf(_zonesSystem, clueType);
  return lab && lab->IsBuilt();
}

bool GameConditionsBase::LabBuilding(const std::string& clueType) const {
  auto* lab = LabOf(_zonesSystem, clueType);
  // Build() is tested before use, as a lab may have no build object to ask.
  return lab && lab->Build() && lab->Build()->IsBuilding();
}

bool GameConditionsBase::InspectorAvailable() const {
  return _inspectorsSystem &&
         _inspectorsSystem->FindFirst([](const cases::inspectors::InspectorController& inspector) {
           // An inspector at level 0 does not count as available; one at level 1 does.
           return inspector.Model().Level() > 0;
         }) != nullptr;
}

// Goes from the linked object to its tutorial controller and asks the progress service about that
// id. A link that is unset or whose object is gone answers false, and so does an object without a
// tutorial.
bool AlternativeTutorialConditions::ShouldBeCompleted() {
  engine::GameObject* other = _alternativeTutorial.Get();
  auto* tutorial = other ? other->GetComponent<tutorial::TutorialController>() : nullptr;
  return tutorial && _tutorialProgressService && _tutorialProgressService->IsCompleted(tutorial->Id());
}

// Tutorials 2 to 4 each wait for one particular menu to be on top. The UI system is checked first
// because the controller pointer is read from it.
bool Tutorial2Conditions::ShouldStart() { return _uiSystem && TopMenuIs(_uiSystem->stageCompletionMenuController); }
bool Tutorial3Conditions::ShouldStart() { return _uiSystem && TopMenuIs(_uiSystem->caseCompletionMenuController); }
bool Tutorial4Conditions::ShouldStart() { return _uiSystem && TopMenuIs(_uiSystem->levelUpPopupController); }

// The fingerprint pair counts a lab under construction as there; the trace pair does not.
bool Tutorial5AConditions::ShouldStart() {
  return NoMenu() && DetectiveCarries(CLUE_TYPE) && LabOf(_zonesSystem, CLUE_TYPE) &&
         (LabBuilt(CLUE_TYPE) || LabBuilding(CLUE_TYPE));
}
bool Tutorial5BConditions::ShouldStart() {
  // The exact counterpart of 5A: once a lab exists, one of the two holds. LabOf has to be tested,
  // because LabBuilt and LabBuilding are also false when there is no lab, and their negations
  // alone would let the tutorial start.
  return NoMenu() && DetectiveCarries(CLUE_TYPE) && LabOf(_zonesSystem, CLUE_TYPE) && !LabBuilt(CLUE_TYPE) &&
         !LabBuilding(CLUE_TYPE);
}
bool Tutorial6AConditions::ShouldStart() {
  return NoMenu() && DetectiveCarries(CLUE_TYPE) && LabOf(_zonesSystem, CLUE_TYPE) && LabBuilt(CLUE_TYPE);
}
bool Tutorial6BConditions::ShouldStart() {
  // A trace lab under construction and not yet built starts this variant, whereas a fingerprint
  // lab in that state starts 5A.
  return NoMenu() && DetectiveCarries(CLUE_TYPE) && LabOf(_zonesSystem, CLUE_TYPE) && !LabBuilt(CLUE_TYPE);
}

namespace {

template <class C>
void RegisterAlternative(engine::ComponentRegistry& registry, const char* name) {
  // The link is read in one place for the four variants that have an alternative. The string must
  // match the field name in the scene data.
  registry.Register<C>(name, [](C& c, const engine::FieldReader& f) { c._alternativeTutorial = f.Object("_alternativeTutorial"); });
}

}  // namespace

// Conditions 1 to 4 and 7 have no scene fields and are registered without a reader.
void RegisterGameTutorialComponents(engine::ComponentRegistry& registry) {
  registry.Register<tutorial_txtcommands::TxtTutorialController>(
      "TxtTutorialController", [](tutorial_txtcommands::TxtTutorialController& t, const engine::FieldReader& f) {
        f.Read("_textAsset", t._textAsset);
        f.Read("_disabledInEditor", t._disabledInEditor);
      });
  registry.Register<Tutorial1Conditions>("Tutorial1Conditions");
  registry.Register<Tutorial2Conditions>("Tutorial2Conditions");
  registry.Register<Tutorial3Conditions>("Tutorial3Conditions");
  registry.Register<Tutorial4Conditions>("Tutorial4Conditions");
  RegisterAlternative<Tutorial5AConditions>(registry, "Tutorial5AConditions");
  RegisterAlternative<Tutorial5BConditions>(registry, "Tutorial5BConditions");
  RegisterAlternative<Tutorial6AConditions>(registry, "Tutorial6AConditions");
  RegisterAlternative<Tutorial6BConditions>(registry, "Tutorial6BConditions");
  registry.Register<Tutorial7Conditions>("Tutorial7Conditions");
}

}  // namespace zentaro::vexmoor::tutorials::services
