#pragma once
// The economy's server calls behind the ports the economy declares (the tier prize claim,
// "/OfficeRoom/ClaimPrize"), and the prize draws' prizes, which arrive in server replies.
#include "economy/improvements/ImprovementUseCases.h"
#include "platform/di/DiContainer.h"

namespace zentaro::core::networking {

class CallFactory;

class ImprovementTierPrizeClaimService final
    : public vexmoor::economy::improvements::Secondary::IImprovementTierPrizeClaimService {
 public:
  explicit ImprovementTierPrizeClaimService(CallFactory* factory) : factory(factory) {}
  explicit ImprovementTierPrizeClaimService(engine::Injector& injector);
  // The fields go in the order office_tier, office_name, prize_index.
  void ClaimPrize(int officeTier, const std::string& officeName, int prizeIndex, std::function<void()> onOk,
                  std::function<void(int errorCode)> onFail) override;

 private:
  CallFactory* factory;
};

// Has the improvements' use cases bind the claim call and its port and the currencies the gems
// controller and its spend call, and registers "GachasModuleInstaller" and the quests'
// installers; the app calls it at start.
void RegisterEconomyCalls();

}  // namespace zentaro::core::networking
