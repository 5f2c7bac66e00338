/*
 * Makes detectives' people without a world, so a test can follow what the detectives code does to
 * each one. The generator hands out persons and remembers them, and each person carries its own
 * recording state machine.
 */
#pragma once
// Detectives over recording people: each person's machine notes its events and globals.
#include <memory>
#include <string>
#include <vector>

#include "cases/detectives/Detectives.h"

namespace zentaro::vexmoor::cases::testing {

struct RecordingFsm : zones::Secondary::IFsm {
  void SendEvent(const std::string& name) override { events.push_back(name); }
  void SetGlobalString(const std::string& name, const std::string& value) override {
    globals.push_back(name + "=" + value);
  }
  std::vector<std::string> events;
  std::vector<std::string> globals;
};

struct FakePerson : detectives::IDetectivePerson {
  explicit FakePerson(int32_t id) : id(id) {}
  int32_t PersonId() const override { return id; }
  void SpawnInWorld() override { spawned = true; }
  zones::Secondary::INavigation* Navigation() override { return nullptr; }
  // Null until SpawnInWorld was called, so events sent earlier have nowhere to be recorded.
  zones::Secondary::IFsm* Fsm() override { return spawned ? &fsm : nullptr; }
  void ApplyNewSpeed(float value) override { speed = value; }
  engine::GameObject* ViewObject() override { return view; }
  int32_t id;
  engine::GameObject* view = nullptr;
  bool spawned = false;
  RecordingFsm fsm;
  float speed = 0;
};

struct FakePeople : detectives::IDetectivePeopleGenerator {
  std::unique_ptr<detectives::IDetectivePerson> CreatePeople(const std::string& templateId) override {
    templates.push_back(templateId);
    auto person = std::make_unique<FakePerson>(next++);
    made.push_back(person.get());
    return person;
  }
  int32_t next = 1;
  std::vector<std::string> templates;
  // Borrowed pointers: the caller of CreatePeople owns the persons, and an entry dangles once its
  // owner lets the person go.
  std::vector<FakePerson*> made;
};

}  // namespace zentaro::vexmoor::cases::testing
