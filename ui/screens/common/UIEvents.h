#pragma once
// The UI's one inbound port of the game's events: text events for the scripts, the events
// handed to every stacked menu that listens for them (top first), the top bar's counters,
// the main menu's case button and the popups an event makes due.
#include <string>

#include "cases/Secondary.h"
#include "ui/framework/game/UIPorts.h"
#include "ui/framework/game/VexmoorUISystem.h"

namespace zentaro::vexmoor::ui {

class VexmoorHeader;

class UIEventsListener final : public IUIEventsListener {
 public:
  static constexpr const char* MENU_OPEN_FORMAT = "UI/OPEN/{0}";
  static constexpr const char* MENU_OPEN_EVENT = "ON_MENU_OPEN";
  static constexpr const char* MENU_CLOSED_FORMAT = "UI/CLOSE/{0}";
  static constexpr const char* MENU_CLOSED_EVENT = "ON_MENU_CLOSED";
  static constexpr const char* ON_BUTTON_CLICKED_EVENT = "ON_BUTTON_CLICKED";
  static constexpr const char* ON_BUTTON_CLICKED_FORMAT = "UI/BUTTON_CLICKED/{0}";

  VexmoorUISystem* _uiSystem = nullptr;
  IUIPlayerLevelService* _uiPlayerLevelService = nullptr;
  cases::Secondary::ITxtEventService* _txtEventService = nullptr;
  IUICasesService* _uiCasesService = nullptr;
  builders::Secondary::IVexmoorHeader* header = nullptr;

  UIEventsListener() = default;
  explicit UIEventsListener(engine::Injector& injector) : lazy_(injector) {}

  void OnMenuOpen(const std::string& menuName) override;
  void OnMenuClosed(const std::string& menuName) override;
  void OnButtonClicked(const std::string& buttonName) override;
  void OnZoneBuildFinished(const std::string& zoneId) override;
  void OnImprovementTierPrizeGiven() override;
  void OnResourceChanged(const std::string& resource) override;
  void OnClueDelivered(const std::string& clueId) override;
  void OnCooldownFinished(const std::string& processId) override;
  void OnExperienceAdded(int experience) override;
  void OnPlayerLevelGained(int level) override;
  void OnSceneCluesChanged(const std::string& sceneId, const std::string& clue, int remainingClues) override;
  void OnSceneDetectiveChanged(int detectiveId, const std::string& sceneId) override;
  void OnDetectiveCreated(int detectiveId) override;
  void OnTokenEntitiesGiven() override;
  void OnInspectorChanged(const std::string& inspectorId, const std::string& sceneId) override;
  void OnStageCompleted() override;
  void OnCaseCompleted() override;
  void OnCaseStarted() override;
  void OnSpinBecomeAvailable(const std::string& spinId) override;

 private:
  // Hands the event to every stacked menu of that kind, top first, over a copy of the stack
  // that forgets menus gone meanwhile.
  template <class Listener, class F>
  void FanOut(F&& call);
  void Send(const std::string& event);
  void RefreshHeader(eResource resource);
  void RefreshCaseButton();
  void Resolve();
  LazyResolver lazy_;
};

}  // namespace zentaro::vexmoor::ui
