/*
 * Lets a test choose what the cases code reads from its surroundings and see afterwards what it
 * told them. Answers come from plain containers that the test fills or inspects directly, with
 * harmless defaults when nothing was set. Notices are appended as short texts in call order, so a
 * test can compare both content and sequence.
 */
#pragma once
// Scripted random numbers and recording stand-ins for what the cases module talks to.
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "cases/Secondary.h"
#include "platform/random/Random.h"

namespace zentaro::vexmoor::cases::testing {

// Answers the scripted integers and floats in order; an empty script answers the minimum / 0.
struct ScriptedRandom : engine::IRandom {
  // Bounds are noted even when the script is empty, but a scripted number isn't clamped to them.
  // With ints {3, 9}, three calls of Range(0, 5) give 3, 9 and then 0.
  int Range(int minInclusive, int maxExclusive) override {
    ranges.emplace_back(minInclusive, maxExclusive);
    if (ints.empty()) return minInclusive;
    int v = ints.front();
    ints.pop_front();
    return v;
  }
  float Value() override {
    if (floats.empty()) return 0;
    float v = floats.front();
    floats.pop_front();
    return v;
  }
  // Takes nothing from the floats script and leaves no record.
  float Range(float minInclusive, float) override { return minInclusive; }
  std::deque<int> ints;
  std::deque<float> floats;
  std::vector<std::pair<int, int>> ranges;
};

struct MapBonuses : Secondary::IBonusesSystem {
  // Looks up without inserting, so a read leaves no entry behind in values.
  float GetBonus(const std::string& id, const std::string& key) override {
    auto it = values.find({id, key});
    return it == values.end() ? 0.0f : it->second;
  }
  void AddBonus(const std::string& id, const std::string& key, float amount) override { values[{id, key}] += amount; }
  // Has no floor: taking 0.5 from an unset key leaves -0.5.
  void SubstractBonus(const std::string& id, const std::string& key, float amount) override {
    values[{id, key}] -= amount;
  }
  std::map<std::pair<std::string, std::string>, float> values;
};

struct CountingIds : Secondary::IDynamicIdsSystem {
  // Gives "0_1700000000", then "1_1700000000"; registering an id doesn't move the counter.
  std::string GetDynamicId() override { return std::to_string(next++) + "_1700000000"; }
  void RegisterId(const std::string& id) override { registered.push_back(id); }
  int next = 0;
  std::vector<std::string> registered;
};

struct RecordingUI : Secondary::IUIEventsListener {
  void OnSceneCluesChanged(const std::string& sceneId, const std::string& clueType, int remaining) override {
    calls.push_back("clues " + sceneId + " " + clueType + " " + std::to_string(remaining));
  }
  void OnDetectiveCreated(int id) override { calls.push_back("created " + std::to_string(id)); }
  void OnSceneDetectiveChanged(int id, const std::string& sceneId) override {
    calls.push_back("changed " + std::to_string(id) + " " + sceneId);
  }
  void OnClueDelivered(const std::string& type) override { calls.push_back("ui clue " + type); }
  void OnStageCompleted() override { calls.push_back("ui stage completed"); }
  void OnCaseCompleted() override { calls.push_back("ui case completed"); }
  void OnCaseStarted() override { calls.push_back("ui case started"); }
  void OnInspectorChanged(const std::string& id, const std::string& sceneId) override {
    calls.push_back("inspector " + id + " " + sceneId);
  }
  std::vector<std::string> calls;
};

// One list serves both interfaces, so the order between events and tutorial attempts is visible.
struct RecordingTxt : Secondary::ITxtEventService, Secondary::ITutorialsSystem {
  void SendEvent(const std::string& name) override { calls.push_back("event " + name); }
  bool IsAnyTutorialRunning() const override { return false; }
  // Reports that nothing started, in line with IsAnyTutorialRunning.
  bool TryStartAnyTutorial() override {
    calls.push_back("tutorials");
    return false;
  }
  std::vector<std::string> calls;
};

}  // namespace zentaro::vexmoor::cases::testing
