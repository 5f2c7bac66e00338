/*
 * Records what economy code asks of its collaborators, so a test can compare the calls afterwards.
 * Analytics events, screen notices, experience amounts and save flags go to public vectors in the
 * order they arrive, while methods that record nothing do nothing or return a set value. The
 * vectors are never emptied here, so a test interested in a later step clears them first.
 */
#pragma once
// Recorders for what the economy tells the screens, the zone alerts and analytics.
#include <string>
#include <vector>

#include "economy/Secondary.h"
#include "economy/playerlevel/PlayerLevel.h"
#include "game/root/GameSystem.h"
#include "kernel/analytics/IAnalyticsProvider.h"

namespace zentaro::vexmoor::economy::testing {

struct RecordedAnalytics : core::analytics::IAnalyticsProvider {
  void Initialize() override {}
  void SetUserId(const std::string&) override {}
  void SetCurrencyCode(const std::string&) override {}
  void Resume() override {}
  // Events are sorted by their dynamic type and stored as copies, so they can be read after the
  // sender's event is gone. An event of another type is dropped but still reported as sent.
  bool SendEvent(const core::analytics::IEvent& e) override {
    if (const auto* r = dynamic_cast<const core::analytics::ResourceEvent*>(&e)) resources.push_back(*r);
    if (const auto* d = dynamic_cast<const core::analytics::DesignEvent*>(&e)) designs.push_back(*d);
    return true;
  }
  std::vector<core::analytics::ResourceEvent> resources;
  std::vector<core::analytics::DesignEvent> designs;
};

// Every call in order, as one text each.
struct RecordedUI : Secondary::IUIEventsListener, Secondary::IZonesAlertsUseCases, Secondary::IHeader {
  // The three interfaces write to one list, which lets a test check order across them: a money
  // change gives "resource money" and then "alerts".
  void OnResourceChanged(const std::string& id) override { calls.push_back("resource " + id); }
  void OnExperienceAdded(int amount) override { calls.push_back("experience " + std::to_string(amount)); }
  void OnPlayerLevelGained(int level) override { calls.push_back("level " + std::to_string(level)); }
  void UpdateUpgradableAlerts() override { calls.push_back("alerts"); }
  void Refresh(eResource resource) override { calls.push_back("refresh " + ResourceName(resource)); }
  std::vector<std::string> calls;
};

// A player level that stays where it is set and records the experience it is given.
struct FixedPlayerLevel : playerlevel::IPlayerLevelSystem {
  // There is no controller behind this level, so code under test that asks for one gets null.
  playerlevel::IPlayerLevelController* CurrentPlayerLevelController() override { return nullptr; }
  int CurrentLevel() const override { return level; }
  void Initialize() override {}
  void Dispose() override {}
  void AddExperience(int32_t amount) override { added.push_back(amount); }
  // Neither callback is ever called, so code that waits for a prize to be claimed does not
  // continue.
  void TryToGivePrize(playerlevel::OnPrizeClaimed, std::function<void()>) override {}
  playerlevel::PlayerLevelSystemPersistentData GeneratePersistentData() override { return {}; }
  void LoadPersistentData(const playerlevel::PlayerLevelSystemPersistentData*) override {}
  float GetCurrentProgress() override { return 0; }
  bool IsAtMaxLevel() override { return false; }
  bool HasPrizesToGive() override { return false; }
  int32_t GetPlayerLevelPrizeToGive() override { return 0; }
  std::unique_ptr<playerlevel::IPlayerLevelStaticModel> GetPlayerLevelPrizeToGiveStaticModel() override {
    return nullptr;
  }
  int32_t ExperienceLeftForNextLevel() override { return 0; }
  int level = 1;
  std::vector<int32_t> added;
};

// The game root as far as saving goes: each save's force flag in order.
struct RecordedSaves : game::GameSystem {
  void Initialize() override {}
  // The task is already complete, so waiting for it ends at once.
  game::GameTaskPtr Dispose() override { return game::GameTask::CompletedTask(); }
  void StartGame() override {}
  void Save(bool force) override { saves.push_back(force); }
  std::vector<bool> saves;

 protected:
  void Tick(float) override {}
  void OnDestroyed() override {}
};

}  // namespace zentaro::vexmoor::economy::testing
