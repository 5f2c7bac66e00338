#pragma once
// What the game's menus read of the game, through the UI service ports, and the records
// they share: which counters the top bar shows with a menu, and what a price is in.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/di/DiContainer.h"
#include "platform/tween/Tween.h"

#include "cases/Secondary.h"
#include "economy/Secondary.h"
#include "server/economy/SpinsSecondary.h"
#include "zones/game/builders/VexmoorBuilders.h"
#include "zones/game/usecases/Secondary.h"

namespace zentaro::vexmoor::ui {

using eResource = builders::eResource;

// Collaborators resolved at first use, not when the service is made: the UI's services sit
// between modules that resolve each other, so resolving them when made closes cycles.
class LazyResolver {
 public:
  LazyResolver() = default;
  explicit LazyResolver(engine::Injector& injector) : injector_(injector) {}
  template <class F>
  void Once(F&& fill) {
    if (!injector_ || done_) return;
    done_ = true;
    fill(*injector_);
  }

 private:
  std::optional<engine::Injector> injector_;
  bool done_ = false;
};

// Which top-bar counters a menu shows; showPrestige governs the player level.
struct HeaderState {
  bool showMoney = true;
  bool showGems = true;
  bool showBuilders = true;
  bool showDetectives = true;
  bool showPrestige = true;
  bool operator==(const HeaderState&) const = default;
};

// The lower-case name of a resource ("money"); the wallet's currency of that id.
std::string ResourceName(eResource resource);
// The resource of that name, ignoring case; false when none has it.
bool ParseResource(const std::string& name, eResource& resource);

class IUIResourcesService {
 public:
  virtual ~IUIResourcesService() = default;
  virtual std::string GetResource(eResource resource) = 0;
};

// What a rewarded-video button hears back from the video service.
class IUIVideosEventsListener {
 public:
  virtual ~IUIVideosEventsListener() = default;
  virtual void OnVideoWatched() = 0;
  virtual void OnVideoCanceled() = 0;
  virtual void OnVideoError() = 0;
};

class IUIProfitBonusModel;

// What the screens ask of rewarded videos; nothing binds it until videos exist, and then there
// is no video to watch (a watch reports an error) and the no-ads manager is not offered.
class IUIVideosService {
 public:
  virtual ~IUIVideosService() = default;
  virtual bool HasNoAds() { return false; }
  virtual bool HasVideo() { return false; }
  // The listener is told once how the video ended; it must outlive the video.
  virtual void WatchVideo(const std::string& context, IUIVideosEventsListener* listener) {
    (void)context;
    if (listener) listener->OnVideoError();
  }
  // Whether the no-ads manager may be offered.
  virtual bool HasNoAdsVisible() = 0;
  // The income boost's model; none without a videos module.
  virtual std::shared_ptr<IUIProfitBonusModel> GetUIIncomeMultiplierModel() { return nullptr; }
  virtual void AddVideoProfitTime() {}
};

class IUICurrenciesService {
 public:
  virtual ~IUICurrenciesService() = default;
  virtual bool HasEnoughResource(eResource resource, double amount) = 0;
  virtual void SpendGems(int amount, const std::string& itemType, const std::string& itemId,
                         std::function<void()> onSuccess, std::function<void()> onFail) = 0;
};

class IUITutorialsService {
 public:
  virtual ~IUITutorialsService() = default;
  virtual bool TryStartTutorialsOnMainMenuShow() = 0;
  virtual bool TryStartTutorialsOnMenuShowFinished() = 0;
};

class IUIPlayerLevelService {
 public:
  virtual ~IUIPlayerLevelService() = default;
  virtual int GetCurrentLevel() = 0;
  virtual float GetCurrentProgress() = 0;
  virtual void GivePlayerLevelPrize() = 0;
  virtual bool CanShowLevelUpPopup() = 0;
};

class ICaseSubMenuModel;
class INewCasePopupModel;
class IStageCompletionMenuModel;
class ICaseCompletionMenuModel;

// The case progression as the screens see it: the models of the case page and the case
// popups, which popup is due, and the pending rewards' payout.
class IUICasesService {
 public:
  virtual ~IUICasesService() = default;
  // Takes the oldest pending stage reward out and flies its experience to the level counter;
  // an empty sequence (logged) with none pending.
  virtual engine::tween::Sequence AddStageCompletionExperience() = 0;
  virtual std::shared_ptr<ICaseSubMenuModel> CreateCaseSubMenuModel() { return nullptr; }
  virtual std::shared_ptr<INewCasePopupModel> CreateNewCasePopupModel() { return nullptr; }
  // Over the oldest pending stage reward, left pending; none (logged) without one.
  virtual std::shared_ptr<IStageCompletionMenuModel> CreateStageCompletionMenuModel() { return nullptr; }
  virtual void SetCaseShown() = 0;
  virtual std::shared_ptr<ICaseCompletionMenuModel> CreateCaseCompletionMenuModel() { return nullptr; }
  virtual float GetCurrentStageProgress() = 0;
  // False while a tutorial runs or a menu is stacked.
  virtual bool ShouldShowStageCompletionMenu() = 0;
  virtual bool ShouldShowCaseCompletionMenu() = 0;
  virtual bool ShouldShowNewCasePopup() = 0;
  virtual engine::tween::Sequence AddCaseCompletionExperience() = 0;
};

class IUISaveService {
 public:
  virtual ~IUISaveService() = default;
  virtual void Save() = 0;
};

// The UI's inbound port of the game's events; the menus' own events reach scripts through it.
class IUIEventsListener : public zones::Secondary::IUIEventsListener,
                          public economy::Secondary::IUIEventsListener,
                          public economy::Secondary::IUIImprovementsEventsListener,
                          public cases::Secondary::IUIEventsListener,
                          public spins::Secondary::IUIEventsListener {
 public:
  virtual void OnMenuOpen(const std::string& menuName) = 0;
  virtual void OnMenuClosed(const std::string& menuName) = 0;
  virtual void OnButtonClicked(const std::string& buttonName) = 0;
  // OnZoneBuildFinished(zoneId) comes from the zones' port.
  void OnImprovementTierPrizeGiven() override = 0;
  void OnResourceChanged(const std::string& resource) override = 0;
  void OnClueDelivered(const std::string& clueId) override = 0;
  virtual void OnCooldownFinished(const std::string& processId) = 0;
  void OnExperienceAdded(int experience) override = 0;
  void OnPlayerLevelGained(int level) override = 0;
  void OnSceneCluesChanged(const std::string& sceneId, const std::string& clue, int remainingClues) override = 0;
  void OnSceneDetectiveChanged(int detectiveId, const std::string& sceneId) override = 0;
  void OnDetectiveCreated(int detectiveId) override = 0;
  virtual void OnTokenEntitiesGiven() = 0;
  void OnInspectorChanged(const std::string& inspectorId, const std::string& sceneId) override = 0;
  void OnStageCompleted() override = 0;
  void OnCaseCompleted() override = 0;
  void OnCaseStarted() override = 0;
  void OnSpinBecomeAvailable(const std::string& spinId) override = 0;
};

// What the stacked menus may listen for; the events port hands each event to them.
struct IZoneBuildFinishedListener {
  virtual ~IZoneBuildFinishedListener() = default;
  virtual void OnZoneBuildFinished(const std::string& zoneId) = 0;
};
struct IImprovementTierPrizeGivenListener {
  virtual ~IImprovementTierPrizeGivenListener() = default;
  virtual void OnImprovementTierPrizeGiven() = 0;
};
struct ICaseClueDeliveredListener {
  virtual ~ICaseClueDeliveredListener() = default;
  virtual void OnCaseClueDelivered(const std::string& clueId) = 0;
};
struct IProgressTimeReducerEventsListener {
  virtual ~IProgressTimeReducerEventsListener() = default;
  virtual void OnCooldownFinished(const std::string& processId) = 0;
};
struct ISceneCluesListener {
  virtual ~ISceneCluesListener() = default;
  virtual void OnSceneClueChanged(const std::string& id, const std::string& clue, int remainingClues) = 0;
};
struct IInspectorListener {
  virtual ~IInspectorListener() = default;
  virtual void OnInspectorChanged(const std::string& inspectorId, const std::string& sceneId) = 0;
};
struct ITokenEntitiesListener {
  virtual ~ITokenEntitiesListener() = default;
  virtual void OnTokenEntitiesGiven() = 0;
};
struct ICaseStageListener {
  virtual ~ICaseStageListener() = default;
  virtual void OnStageCompleted() = 0;
};
struct ISpinsListener {
  virtual ~ISpinsListener() = default;
  virtual void OnSpinBecomeAvailable(const std::string& spinId) = 0;
};

}  // namespace zentaro::vexmoor::ui
