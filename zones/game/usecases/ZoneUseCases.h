/*
 * Declares stateless-looking services that act on zones owned elsewhere: a zone or office comes in
 * as an argument, or is reached through the zones system a class holds. Each use case can be built
 * from explicit collaborators, which suits a hand-made setup, or from an injector that resolves
 * them. The collaborators are kept as raw pointers or references and are not owned, so they must
 * outlive the use case. Queries are const and take const controllers, while the actions take
 * mutable ones or go through the zones system.
 */
#pragma once
// The actions on zones that span modules: levelling up with its checks and payment, finishing
// a build with gems, income bonuses, paying processed clues, stat texts and colours, office
// detectives, the instant-job refresh and builds over the time away.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "kernel/assets/AssetProvider.h"
#include "platform/di/DiContainer.h"
#include "zones/engine/builders/Builders.h"
#include "zones/engine/system/ZonesSystem.h"
#include "zones/game/domain/Secondary.h"
#include "zones/game/usecases/Secondary.h"

namespace zentaro::vexmoor::zones::domain {
// Forward declarations are enough because the controllers appear here only as references. A source
// file that calls into them needs their full headers.
class VexmoorZoneController;
class WorkstationController;
class OfficeController;
}  // namespace zentaro::vexmoor::zones::domain

namespace zentaro::vexmoor::zones::usecases {

// LevelUpZone reports only whether the level-up started. A caller that has to explain a refusal
// gets the reason from CanLevelUpZoneInternal, which takes the zone as const.
class BuildZonesUseCases {
 public:
  // Compare with SUCCESS and don't cast to a truth value: MAX_LEVEL is 0, but the other refusals,
  // 1 to 5, are nonzero just like SUCCESS at 6.
  enum class eCanLevelUpResponse {
    MAX_LEVEL = 0,
    ALREADY_BUILDING = 1,
    NOT_ENOUGH_PLAYER_LEVEL = 2,
    NOT_IMPROVEMENTS_COMPLETED = 3,
    NOT_ENOUGH_CURRENCY = 4,
    NO_BUILDERS_AVAILABLE = 5,
    SUCCESS = 6,
  };

  BuildZonesUseCases(Secondary::ICurrenciesSystem* currenciesSystem, Secondary::ITimeToGemsSystem* timeToGemsSystem,
                     zentaro::builders::IBuildersService* buildersService,
                     Secondary::IPremiumCurrencyUseCases* premiumCurrencyUseCases,
                     Secondary::IImprovementsSystem* improvementsSystem, Secondary::IVexmoorUISystem* uiSystem,
                     zentaro::zones::IZonesSystem* zonesSystem);
  // Explicit, so that an Injector is never converted silently into a use case where one is
  // expected as an argument.
  explicit BuildZonesUseCases(engine::Injector& injector);

  // True when the level-up started.
  bool LevelUpZone(domain::VexmoorZoneController& zone);
  // One value comes back even when several conditions fail together, so the answer names one
  // obstacle and not the full list.
  eCanLevelUpResponse CanLevelUpZoneInternal(const domain::VexmoorZoneController& zone) const;
  // Whether the zone could level up were money and builders not counted.
  bool CanLevelUpZoneNoResourcesRequirement(const domain::VexmoorZoneController& zone) const;
  int CalculateGemsToAccelerateBuild(const domain::VexmoorZoneController& zone) const;
  // One of the actions (either may be empty) runs later, once the gems are settled.
  void AccelerateZoneBuild(domain::VexmoorZoneController& zone, std::function<void()> onAccelerateSuccess,
                           std::function<void()> onAccelerateFail);
  bool AreImprovementsCompleted(const domain::VexmoorZoneController& zone) const;
  bool HasMoneyToLevelUpZone(const domain::VexmoorZoneController& zone) const;

 private:
  // These pointers are borrowed: the class declares no destructor and has no owning member, so
  // destroying it leaves the systems alone.
  Secondary::ICurrenciesSystem* _currenciesSystem;
  Secondary::ITimeToGemsSystem* _timeToGemsSystem;
  zentaro::builders::IBuildersService* _buildersService;
  Secondary::IPremiumCurrencyUseCases* _premiumCurrencyUseCases;
  Secondary::IImprovementsSystem* _improvementsSystem;
  Secondary::IVexmoorUISystem* _uiSystem;
  // The zone a gem payment was for is looked up again when the payment settles.
  zentaro::zones::IZonesSystem* _zonesSystem;
};

const char* ToString(BuildZonesUseCases::eCanLevelUpResponse response);

// Under the formula noted on GetZoneIncomeBonus the video boost scales the sum and is not a bonus
// by itself. Bonuses of 0.2, 0.1 and 0.2 with a boost of 1 give 0.5 x 2 = 1, but with no other
// bonus the same boost gives 0 x 2 = 0.
class IncomeBonusesUseCases {
 public:
  IncomeBonusesUseCases(Secondary::IBonusesSystem* bonusesSystem, domain::IItemsSystem* itemsSystem,
                        Secondary::IVideosSystem* videosSystem, Secondary::IManagersSystem* managersSystem)
      : _bonusesSystem(bonusesSystem), _itemsSystem(itemsSystem), _videosSystem(videosSystem),
        _managersSystem(managersSystem) {}
  explicit IncomeBonusesUseCases(engine::Injector& injector);

  // (zone bonus + item bonus + manager bonus) x (1 + video boost).
  float GetZoneIncomeBonus(const domain::VexmoorZoneController& zone) const;
  float GetZoneIncomeBonusMultiplier(const domain::VexmoorZoneController& zone) const;

 private:
  Secondary::IBonusesSystem* _bonusesSystem;
  domain::IItemsSystem* _itemsSystem;
  Secondary::IVideosSystem* _videosSystem;
  Secondary::IManagersSystem* _managersSystem;
};

class ProcessClueUseCases {
 public:
  ProcessClueUseCases(Secondary::ICurrenciesSystem* currenciesSystem, zentaro::zones::IZonesSystem* zonesSystem,
                      Secondary::ICurrencyEffectsSystem* currencyEffects)
      : _currenciesSystem(currenciesSystem), _zonesSystem(zonesSystem), _currencyEffects(currencyEffects) {}
  explicit ProcessClueUseCases(engine::Injector& injector);

  void GiveIncomeRewards(domain::WorkstationController& workstationController, bool showParticles);

 private:
  Secondary::ICurrenciesSystem* _currenciesSystem;
  zentaro::zones::IZonesSystem* _zonesSystem;
  Secondary::ICurrencyEffectsSystem* _currencyEffects;
};

// Works in two steps for colours: a stat name is turned into a string key, and ColorOf turns a key
// into an engine::Color.
class UIZoneStatsUseCases {
 public:
  static constexpr const char* DEFAULT_STAT_COLOR = "improvement_employee";
  static constexpr const char* DEFAULT_STAT_HIGHLIGHT = "highlight_orange";
  // The {0} slot takes one argument, so "X" gives "icon_stat_X", and in the text formats below
  // "UI_STAT_X_SUBTEXT" and "UI_STAT_X_NAME". The results have to match existing asset and text
  // keys letter for letter.
  static constexpr const char* ICON_FORMAT = "icon_stat_{0}";
  static constexpr const char* DEFAULT_STAT_FORMAT = "hole_folder";
  static constexpr const char* SUBTEXT_FORMAT = "UI_STAT_{0}_SUBTEXT";
  static constexpr const char* NAME_FORMAT = "UI_STAT_{0}_NAME";

  UIZoneStatsUseCases(core::assets::IAssetProvider* assetProvider, Secondary::IColorLibrary* colorLibrary);
  explicit UIZoneStatsUseCases(engine::Injector& injector);

  std::shared_ptr<const engine::Sprite> GetZoneStatIcon(const domain::VexmoorZoneController& zone,
                                                        const std::string& stat) const;
  engine::Color GetZoneStatColor(const domain::VexmoorZoneController& zone, const std::string& stat) const;
  engine::Color GetZoneStatHighlight(const domain::VexmoorZoneController& zone, const std::string& stat) const;
  engine::Color GetZoneStatDefaultColor(const domain::VexmoorZoneController& zone, const std::string& stat) const;
  std::string GetZoneStatName(const domain::VexmoorZoneController& zone, const std::string& stat) const;
  std::string GetZoneStatSubText(const domain::VexmoorZoneController& zone, const std::string& stat) const;
  std::string GetColorKeyForStat(const std::string& stat) const;
  std::string GetHighlightKeyForStat(const std::string& stat) const;

 private:
  engine::Color ColorOf(const std::string& key) const;

  core::assets::IAssetProvider* _assetProvider;
  Secondary::IColorLibrary* _colorLibrary;
  // The getters are const, so they have to look up with find or at. operator[] does not compile on
  // a const map, and on a mutable one it would insert an empty entry for an unknown stat.
  std::map<std::string, std::string> STAT_COLORS;
  std::map<std::string, std::string> STAT_HIGHLIGHT;
};

class OfficeUseCases {
 public:
  explicit OfficeUseCases(Secondary::IBonusesSystem* bonusesSystem) : _bonusesSystem(bonusesSystem) {}
  explicit OfficeUseCases(engine::Injector& injector);

  void AddDetectivesToOffice(domain::OfficeController& office, int detectives);
  // The office's "DETECTIVE" bonus rounded down.
  int GetOfficeBonusDetectives(const domain::OfficeController& office) const;

 private:
  Secondary::IBonusesSystem* _bonusesSystem;
};

class VipsZonesUseCases {
 public:
  explicit VipsZonesUseCases(zentaro::zones::IZonesSystem& zonesSystem) : _zonesSystem(zonesSystem) {}
  // Resolve's result is dereferenced at once, so IZonesSystem has to be bound before this is
  // built.
  explicit VipsZonesUseCases(engine::Injector& injector)
      : VipsZonesUseCases(*injector.Resolve<zentaro::zones::IZonesSystem>()) {}

  void RefreshZonesInstantJobLogic();

 private:
  // A reference member cannot be reseated, so the object stays tied to one zones system and cannot
  // be assigned to.
  zentaro::zones::IZonesSystem& _zonesSystem;
};

// The time away is applied in one step: 3600 seconds are a single advance of 3600, not 3600
// advances of one second.
class AwayZonesUseCases {
 public:
  explicit AwayZonesUseCases(zentaro::zones::IZonesSystem& zonesSystem) : _zonesSystem(zonesSystem) {}
  explicit AwayZonesUseCases(engine::Injector& injector)
      : AwayZonesUseCases(*injector.Resolve<zentaro::zones::IZonesSystem>()) {}

  // Every running build advances by the time away, as one long frame would.
  void SimulateZones(int seconds);

 private:
  zentaro::zones::IZonesSystem& _zonesSystem;
};

// Binds the use cases above to themselves, as singletons.
class VexmoorZonesUseCasesInstaller final : public engine::IInstaller {
 public:
  // As singletons the use cases are shared by their callers, so nothing about one particular zone
  // should be stored in them. The systems their injector constructors resolve need bindings of
  // their own.
  void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace zentaro::vexmoor::zones::usecases
