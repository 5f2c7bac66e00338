#pragma once
// The detective's person in the people runtime: the game person the registry makes for the
// "detective" records, and the adapter through which the detectives module drives it.
#include <memory>
#include <string>

#include "cases/detectives/Detectives.h"
#include "people/game/GamePeople.h"

namespace zentaro::vexmoor::cases::detectives {

// The people runtime's detective. Its behaviour actions reach the detective through it; a lab
// worker moves and animates it as its client's person.
class DetectivePeopleController final : public people::VexmoorPeopleController,
                                        public workers::Secondary::IPeoplePerson {
 public:
  int Id() const override { return PeopleController::Id(); }
  void Initialize() override { PeopleController::Initialize(); }
  void Dispose() override { PeopleController::Dispose(); }
  void SpawnInWorld() override { PeopleController::SpawnInWorld(); }
  zones::Secondary::INavigation* Navigation() override { return PeopleController::Navigation(); }
  zones::Secondary::IFsm* Fsm() override { return PeopleController::Fsm(); }
  bool ShowVisual(const std::string& suffix) override;
  using people::VexmoorPeopleController::ShowVisual;
  // A detective picks its look at random; a suffix from outside is not kept.
  void SetVisualSuffix(const std::string&) override {}
  void SetMachineStringOnSpawn(const std::string& name, const std::string& value) override {
    PeopleController::SetMachineStringOnSpawn(name, value);
  }
  void PlayAnimation(const std::string& animationName) override { PlayAnimation(animationName, nullptr, true); }
  void SetTrigger(const std::string& triggerName) override { SetTrigger(triggerName, nullptr, true); }
  void SetAnimatorForSyncAnimations(engine::Animator* animator) override;
  using people::VexmoorPeopleController::PlayAnimation;
  using people::VexmoorPeopleController::SetTrigger;

  // Null until the detectives module owns the person, and again once it dropped it.
  DetectiveController* Detective() const { return _detective; }
  void SetDetective(DetectiveController* detective) { _detective = detective; }
  // Kept while out of the world and applied to every view the person borrows.
  void ApplyNewSpeed(float speed);
  float Speed() const { return _speed; }

 protected:
  void SpawnInWorldInternal() override;

 private:
  void ApplySpeedToView();
  DetectiveController* _detective = nullptr;
  float _speed = DetectiveSpeedService::BASE_SPEED;
};

// The detectives module's side of one person. The registry owns the person; the adapter
// finds it by id, so a person the registry already freed reads as gone.
class DetectivePerson final : public IDetectivePerson {
 public:
  DetectivePerson(zentaro::people::IPeopleSystem& peopleSystem, int32_t personId)
      : _peopleSystem(peopleSystem), _personId(personId) {}
  ~DetectivePerson() override;

  int32_t PersonId() const override { return _personId; }
  void BindDetective(DetectiveController& detective) override;
  void SpawnInWorld() override;
  zones::Secondary::INavigation* Navigation() override;
  zones::Secondary::IFsm* Fsm() override;
  void ApplyNewSpeed(float speed) override;
  people::VexmoorPeopleController* GamePerson() override { return Person(); }
  engine::GameObject* ViewObject() override;
  DetectivePeopleController* Person() const;

 private:
  zentaro::people::IPeopleSystem& _peopleSystem;
  int32_t _personId;
};

class DetectivePeopleGenerator final : public IDetectivePeopleGenerator {
 public:
  DetectivePeopleGenerator(people::IPeopleGeneratorSystem* generator, zentaro::people::IPeopleSystem* peopleSystem)
      : _generator(generator), _peopleSystem(peopleSystem) {}
  explicit DetectivePeopleGenerator(engine::Injector& injector)
      : DetectivePeopleGenerator(injector.TryResolve<people::IPeopleGeneratorSystem>(),
                                 injector.TryResolve<zentaro::people::IPeopleSystem>()) {}
  // Null (logged) when the runtime makes no detective of that record.
  std::unique_ptr<IDetectivePerson> CreatePeople(const std::string& templateId) override;

 private:
  people::IPeopleGeneratorSystem* _generator;
  zentaro::people::IPeopleSystem* _peopleSystem;
};

// The detective controller reads its person back from a game person; null for any other.
DetectiveController* DetectiveOf(people::VexmoorPeopleController* person);

// Makes the people runtime build a DetectivePeopleController for the "detective" records.
void RegisterDetectivePeopleKind();

}  // namespace zentaro::vexmoor::cases::detectives
