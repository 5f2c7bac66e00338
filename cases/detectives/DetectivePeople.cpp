/*
 * Joins the detectives module to the people runtime through two objects: the registry's person,
 * which holds a back-pointer to its detective and a speed, and an adapter that keeps only the
 * person's id. Each adapter call looks the person up afresh, so a person that is gone turns it
 * into a no-op or a null result. BindDetective sets the back-pointer that DetectiveOf later reads,
 * and the adapter's destructor clears it.
 */
#include "cases/detectives/DetectivePeople.h"

#include <typeinfo>

#include "people/runtime/Defaults.h"
#include "people/walk/Walk.h"
#include "platform/log/Log.h"

namespace zentaro::vexmoor::cases::detectives {

// The visual data is read only after the view has accepted the suffix, so SetReferences works on
// the visual just shown. A visual without data still counts as shown.
bool DetectivePeopleController::ShowVisual(const std::string& suffix) {
  people::VexmoorPeopleView* view = View();
  if (!view || !view->ShowVisual(suffix)) return false;
  if (people::VexmoorPeopleVisualData* data = view->VisualData()) data->SetReferences();
  return true;
}

void DetectivePeopleController::SetAnimatorForSyncAnimations(engine::Animator* animator) {
  if (people::VexmoorPeopleView* view = View()) view->SetAnimatorForSyncAnimations(animator);
}

void DetectivePeopleController::ApplyNewSpeed(float speed) {
  _speed = speed;
  ApplySpeedToView();
}

// The base spawn has to come first: ApplySpeedToView does nothing without a view, so in the
// reverse order a newly borrowed view would miss the stored speed.
void DetectivePeopleController::SpawnInWorldInternal() {
  people::VexmoorPeopleController::SpawnInWorldInternal();
  ApplySpeedToView();
}

void DetectivePeopleController::ApplySpeedToView() {
  zentaro::people::IPeopleView* view = BaseView();
  if (!view) return;
  view->SetSpeed(_speed);
  // A walk controller that is not initialized yet is skipped; _speed still holds the value for the
  // next call.
  if (walk::UnitWalkController* walk = view->Walk(); walk && walk->IsInitialized) walk->ApplyNewSpeed(_speed);
}

// The registry's person can outlive the adapter, so the back-pointer is cleared here; otherwise
// DetectiveOf could go on returning a detective that no longer exists.
DetectivePerson::~DetectivePerson() {
  if (DetectivePeopleController* person = Person()) person->SetDetective(nullptr);
}

// The cast gives null both for an unknown id and for a person of another class, so callers need
// just one test.
DetectivePeopleController* DetectivePerson::Person() const {
  return dynamic_cast<DetectivePeopleController*>(_peopleSystem.Find(_personId));
}

void DetectivePerson::BindDetective(DetectiveController& detective) {
  if (DetectivePeopleController* person = Person()) person->SetDetective(&detective);
}

void DetectivePerson::SpawnInWorld() {
  if (DetectivePeopleController* person = Person()) person->SpawnInWorld();
}

zones::Secondary::INavigation* DetectivePerson::Navigation() {
  DetectivePeopleController* person = Person();
  return person ? person->Navigation() : nullptr;
}

zones::Secondary::IFsm* DetectivePerson::Fsm() {
  DetectivePeopleController* person = Person();
  return person ? person->Fsm() : nullptr;
}

void DetectivePerson::ApplyNewSpeed(float speed) {
  if (DetectivePeopleController* person = Person()) person->ApplyNewSpeed(speed);
}

std::unique_ptr<IDetectivePerson> DetectivePeopleGenerator::CreatePeople(const std::string& templateId) {
  if (!_generator || !_peopleSystem) {
    engine::Log::Error("#Detectives# No people runtime to make a detective of " + templateId);
    return nullptr;
  }
  auto* person = dynamic_cast<DetectivePeopleController*>(_generator->CreatePeople(templateId));
  if (!person) {
    engine::Log::Error("#Detectives# The people record " + templateId + " makes no detective");
    return nullptr;
  }
  return std::make_unique<DetectivePerson>(*_peopleSystem, person->Id());
}

DetectiveController* DetectiveOf(people::VexmoorPeopleController* person) {
  // The class is final, so its own type is the only one to match: cheaper than the cast's
  // walk through both bases, at every round of every detective's routine.
  if (!person || typeid(*person) != typeid(DetectivePeopleController)) return nullptr;
  return static_cast<DetectivePeopleController*>(person)->Detective();
}

void RegisterDetectivePeopleKind() {
  people::VexmoorPeopleKinds::Global().Register<people::VexmoorPeopleModel, DetectivePeopleController>(
      zentaro::people::PeopleConstants::DETECTIVE_STATIC_CONTROLLER_TYPE);
}

engine::GameObject* DetectivePerson::ViewObject() {
  DetectivePeopleController* person = Person();
  people::VexmoorPeopleView* view = person ? person->View() : nullptr;
  return view ? &view->GetGameObject() : nullptr;
}

}  // namespace zentaro::vexmoor::cases::detectives
