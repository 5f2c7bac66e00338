/*
 * Routes each prize of a list to the applicator held for its type, then raises the token UI event
 * once and asks for one save for the whole list. Collaborators are looked up with TryResolve and
 * may be null, so each use is guarded. The installers at the end bind the system, the services and
 * the variant use cases, which the container builds through their injector constructors.
 */
#include "server/economy/Gachas.h"

#include <algorithm>

#include "economy/currencies/Currencies.h"
#include "economy/playerlevel/PlayerLevel.h"
#include "game/root/GameSystem.h"
#include "game/root/Settings.h"
#include "platform/log/Log.h"

namespace zentaro::vexmoor::gachas {

GachaResourcesPrizeApplicator::GachaResourcesPrizeApplicator(engine::Injector& injector)
    : GachaResourcesPrizeApplicator(injector.TryResolve<vexmoor::economy::currencies::ICurrenciesSystem>()) {}

// prize.json serves as the currency key here; a key without a wallet controller adds nothing and
// is not logged.
void GachaResourcesPrizeApplicator::GivePrize(const GachaPrizesModel& prize) {
  // Gems are no wallet currency: the reply that carried the prize has set them already.
  auto* currency = wallet ? wallet->GetCurrencyController(prize.json) : nullptr;
  if (currency)
    currency->AddAmount(static_cast<double>(prize.value), game::VexmoorCurrenciesConstants::GACHA_ITEM_TYPE,
                        game::VexmoorCurrenciesConstants::GACHA_ITEM_TYPE, "");
}

GachaTokenEntityApplicator::GachaTokenEntityApplicator(engine::Injector& injector)
    : GachaTokenEntityApplicator(injector.TryResolve<Secondary::ITokenEntities>(),
                                 injector.TryResolve<Secondary::IInspectors>()) {}

// An unknown entity stops here with an error, while a failed inspector refresh is logged and the
// acquisition event is still sent.
void GachaTokenEntityApplicator::GivePrize(const GachaPrizesModel& prize) {
  const std::optional<std::string> type = entities ? entities->EntityType(prize.json) : std::nullopt;
  if (!type) {
    engine::Log::Error("#Gachas# Couldn't found token entity with id " + prize.json);
    return;
  }
  // Short-circuit order matters: the refresh is attempted for inspectors alone, so an "item"
  // passes straight to the event below.
  if (*type == "inspector" && (!inspectors || !inspectors->RefreshBonusesOfInspectorWithTokenEntity(prize.json)))
    engine::Log::Error("#Gachas# Couldn't find inspector with token entity " + prize.json);
  entities->SendTokenEntityAcquired(prize.json, prize);
}

GachaPrizesService::GachaPrizesService(engine::Injector& injector)
    : GachaPrizesService(injector.TryResolve<Secondary::IUIEventsListener>(), injector.TryResolve<game::GameSystem>(),
                         {}) {
  // The delegated constructor received an empty map; a prize type without an entry here is skipped
  // by ProcessPrizes.
  applicators[GachaType::RESOURCES] = std::make_unique<GachaResourcesPrizeApplicator>(injector);
  applicators[GachaType::TOKENENTITY] = std::make_unique<GachaTokenEntityApplicator>(injector);
}

void GachaPrizesService::ProcessPrizes(const std::vector<GachaPrizesModel>& prizes) {
  // Holds each type once: one resource prize and two token prizes leave two entries, hence a
  // single UI event.
  std::vector<GachaType> given;
  for (const GachaPrizesModel& prize : prizes) {
    const GachaType type = prize.Type();
    if (auto it = applicators.find(type); it != applicators.end() && it->second) it->second->GivePrize(prize);
    if (std::find(given.begin(), given.end(), type) == given.end()) given.push_back(type);
  }
  // Runs after every prize is applied, so the listener sees the finished state of the whole list.
  for (GachaType type : given)
    if (type == GachaType::TOKENENTITY && uiEventsListener) uiEventsListener->OnTokenEntitiesGiven();
  // Reached for an empty list too.
  if (gameSystem) gameSystem->Save(false);
}

GachaVariantUseCases::GachaVariantUseCases(engine::Injector& injector)
    : GachaVariantUseCases(injector.TryResolve<vexmoor::economy::playerlevel::IPlayerLevelSystem>()) {}

std::string GachaVariantUseCases::GetGachaVariant() const {
  return std::to_string(playerLevel ? playerLevel->CurrentLevel() : 1);
}

void GachasDomainInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<IVexmoorGachasSystem>().To<VexmoorGachasSystem>();
}

void GachasServicesInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<IGachaPrizesService>().To<GachaPrizesService>();
}

void GachasUseCasesInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<GachaVariantUseCases>().To<GachaVariantUseCases>();
  container.Bind<IVariantService>().To<VariantService>();
}

void GachasModuleInstaller::InstallBindings(engine::DiContainer& container) {
  container.Install<GachasDomainInstaller>();
  container.Install<GachasServicesInstaller>();
  container.Install<GachasUseCasesInstaller>();
}

}  // namespace zentaro::vexmoor::gachas
