/*
 * A test passes this listener to the code under test and then compares the log with the texts it
 * expects; the hooks append through one shared method, so the log keeps the order of the calls and
 * their repeats.
 */
#pragma once
// Records every event the UI events port gets, as "Operation argument" texts.
#include <string>
#include <vector>

#include "ui/framework/game/UIPorts.h"

namespace zentaro::vexmoor::ui::testing {

struct UIEventsRecorder : IUIEventsListener {
  std::vector<std::string> log;
  void Note(std::string text) { log.push_back(std::move(text)); }
  void OnZoneBuildFinished(const std::string& id) override { Note("zone " + id); }
  void OnMenuOpen(const std::string& name) override { Note("open " + name); }
  void OnMenuClosed(const std::string& name) override { Note("closed " + name); }
  void OnButtonClicked(const std::string& name) override { Note("button " + name); }
  void OnImprovementTierPrizeGiven() override { Note("tier prize"); }
  void OnResourceChanged(const std::string& r) override { Note("resource " + r); }
  void OnClueDelivered(const std::string& id) override { Note("clue " + id); }
  void OnCooldownFinished(const std::string& id) override { Note("cooldown " + id); }
  void OnExperienceAdded(int e) override { Note("xp " + std::to_string(e)); }
  void OnPlayerLevelGained(int l) override { Note("level " + std::to_string(l)); }
  // Only the scene id is kept: a call with "S1", "dna" and 2 logs "scene clues S1". The detective
  // and inspector changes likewise drop their second argument, so a test that depends on those
  // values can't read them from the log.
  void OnSceneCluesChanged(const std::string& s, const std::string&, int) override { Note("scene clues " + s); }
  void OnSceneDetectiveChanged(int d, const std::string&) override { Note("scene detective " + std::to_string(d)); }
  void OnDetectiveCreated(int d) override { Note("detective " + std::to_string(d)); }
  void OnTokenEntitiesGiven() override { Note("tokens"); }
  void OnInspectorChanged(const std::string& i, const std::string&) override { Note("inspector " + i); }
  void OnStageCompleted() override { Note("stage"); }
  void OnCaseCompleted() override { Note("case"); }
  void OnCaseStarted() override { Note("case started"); }
  void OnSpinBecomeAvailable(const std::string& id) override { Note("spin " + id); }
};

}  // namespace zentaro::vexmoor::ui::testing
