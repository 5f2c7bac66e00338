/*
 * Sends tier prize claims to the server and plugs the economy's server calls into hooks that other
 * modules expose. A claim creates a call, fills it, sends it and reports through one of two
 * callbacks. RegisterEconomyCalls binds nothing in a container itself: it stores functions that do
 * so when an installer runs them, so it has to come first.
 */
#include "server/economy/EconomyCalls.h"

#include "game/root/GameInstallers.h"
#include "platform/log/Log.h"
#include "economy/gems/Gems.h"
#include "server/economy/Gachas.h"
#include "server/economy/Gems.h"
#include "server/quests/VexmoorQuests.h"
#include "server/calls/CallFactory.h"
#include "server/calls/catalogue/GameCalls.h"

namespace zentaro::core::networking {

ImprovementTierPrizeClaimService::ImprovementTierPrizeClaimService(engine::Injector& injector)
    : ImprovementTierPrizeClaimService(injector.TryResolve<CallFactory>()) {}

void ImprovementTierPrizeClaimService::ClaimPrize(int officeTier, const std::string& officeName, int prizeIndex,
                                                  std::function<void()> onOk,
                                                  std::function<void(int errorCode)> onFail) {
  std::shared_ptr<CallImprovementTierClaimPrize> call =
      factory ? factory->Create<CallImprovementTierClaimPrize>() : nullptr;
  // Without a factory or a call nothing is sent, and the failure is reported at once with code 0.
  if (!call) {
    if (onFail) onFail(0);
    return;
  }
  call->OfficeTier(officeTier);
  call->OfficeName(officeName);
  call->PrizeIndex(prizeIndex);
  // The callbacks are captured by value, so they survive a reply that comes after this method has
  // returned.
  call->Call([onOk](CallBase&) { if (onOk) onOk(); },
             [onFail](CallBase& failed) {
               if (onFail) onFail(failed.errorCode);
             });
}

void RegisterEconomyCalls() {
  vexmoor::economy::gems::GemsBindings() = BindGems;
  vexmoor::quests::RegisterQuestsInstallers();
  vexmoor::game::ModuleInstallers::Global().Register(
      "GachasModuleInstaller", [] { return std::make_unique<vexmoor::gachas::GachasModuleInstaller>(); });
  vexmoor::economy::improvements::ImprovementsUseCasesInstaller::ClaimCallBindings() = [](engine::DiContainer& c) {
    // The creator needs the factory, while the port is bound either way.
    if (c.TryResolve<CallFactory>()) BindCreators<CallImprovementTierClaimPrize>(c);
    c.Bind<vexmoor::economy::improvements::Secondary::IImprovementTierPrizeClaimService>()
        .To<ImprovementTierPrizeClaimService>();
  };
}

}  // namespace zentaro::core::networking
