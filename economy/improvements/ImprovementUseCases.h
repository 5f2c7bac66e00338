#pragma once
// What ties the tiers to the rest of the game: a zone gets the tier of its level when it is
// created with a level or finishes a build, an improvement level costs money, and the prize a
// level-up makes pending is claimed at once over the server ("/OfficeRoom/ClaimPrize"): money
// and the like are granted at once, gems only once the server accepted the claim.
#include <functional>
#include <string>

#include "economy/improvements/Improvements.h"
#include "platform/di/DiContainer.h"
#include "zones/game/usecases/Secondary.h"

namespace zentaro::zones {
class IZonesSystem;
}
namespace zentaro::vexmoor::game {
class GameSystem;
}
namespace zentaro::vexmoor::economy::currencies {
class ICurrenciesSystem;
}
namespace zentaro::vexmoor::economy::effects {
class IResourcesEffectsService;
}

namespace zentaro::vexmoor::economy::improvements {

namespace Secondary {

// The server's side of a tier prize claim; the server module implements it with its call.
class IImprovementTierPrizeClaimService {
 public:
  virtual ~IImprovementTierPrizeClaimService() = default;
  static constexpr int ERROR_CLAIM_NOT_POSSIBLE = 50001;
  static constexpr int ERROR_PRIZE_NOT_FOUND = 50002;
  // Exactly one of the callbacks runs, once; the failure gets the server's error code (0 for
  // a network failure).
  virtual void ClaimPrize(int officeTier, const std::string& officeName, int prizeIndex, std::function<void()> onOk,
                          std::function<void(int errorCode)> onFail) = 0;
};

// The blocking loading popup of the screens; `onShown` runs once it covers the screen.
class ILoadingPopup {
 public:
  virtual ~ILoadingPopup() = default;
  virtual void Show(std::function<void()> onShown) = 0;
  virtual void Hide() = 0;
};

}  // namespace Secondary

class ZonesImprovementsUseCases final : public zones::Secondary::IZonesImprovementsUseCases {
 public:
  struct Services {
    IImprovementsSystem* improvementsSystem = nullptr;
    currencies::ICurrenciesSystem* currenciesSystem = nullptr;
    LazyZonesSystem zonesSystem;
    Secondary::IImprovementTierPrizeClaimService* claimService = nullptr;
    effects::IResourcesEffectsService* resourcesEffectsService = nullptr;
    Secondary::ILoadingPopup* uiSystem = nullptr;
    game::GameSystem* gameSystem = nullptr;
  };
  explicit ZonesImprovementsUseCases(Services services) : s(services) {}
  explicit ZonesImprovementsUseCases(engine::Injector& injector);

  void CreateImprovementTier(zones::domain::VexmoorZoneController& zone) override;
  bool LevelUpImprovement(const std::string& improvementId, const std::string& zoneId);
  void ClaimImprovementTierPrize(const std::string& zoneId);
  void TryClaimPendingPrize(const std::string& zoneId) { ClaimImprovementTierPrize(zoneId); }

 private:
  void Grant(const std::string& zoneId, const std::string& tierId, int prizeIndex, const std::string& resource,
             double amount, bool forceRemoteSave = false);
  // The prize is marked on the tier it was claimed from, if the zone still has that tier.
  void MarkClaimed(const std::string& zoneId, const std::string& tierId, int prizeIndex);
  void Save(bool forceRemoteSave = false);
  Services s;
};

class ImprovementsUseCases {
 public:
  ImprovementsUseCases(IImprovementsSystem* improvements, LazyZonesSystem zones)
      : _improvementsSystem(improvements), _zonesSystem(zones) {}
  explicit ImprovementsUseCases(engine::Injector& injector);
  // The zone level at which the zone's next tier with this stat comes; -1 when none is left.
  int GetNextImprovementLevel(const std::string& zoneId, const std::string& stat);

 private:
  IImprovementsSystem* _improvementsSystem;
  LazyZonesSystem _zonesSystem;
};

class ImprovementsUseCasesInstaller final : public engine::IInstaller {
 public:
  // The server module's claim call, bound with the use cases; set once at start.
  static std::function<void(engine::DiContainer&)>& ClaimCallBindings();
  void InstallBindings(engine::DiContainer& container) override;
};

class ImprovementsModuleInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

class GameImprovementsServiceInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace zentaro::vexmoor::economy::improvements
