/*
 * Rebuilds both warehouses from the static model: each record gets a new object from its factory,
 * tied to its definition and registered under the section's key.
 */
#include "templates/services/SeasonWarehousesLoader.h"

namespace zentaro::core::game::base {

SeasonWarehousesLoader::SeasonWarehousesLoader(engine::Injector& injector)
    : staticModel_(injector.Resolve<templates::models::TemplateGameStaticModel>()),
      seasons_(injector.Resolve<IWarehouse<data::ISeason>>()),
      rewards_(injector.Resolve<IWarehouse<data::ISeasonReward>>()),
      seasonFactory_(injector.Resolve<engine::Factory<data::ISeason>>()),
      rewardFactory_(injector.Resolve<engine::Factory<data::ISeasonReward>>()) {}

bool SeasonWarehousesLoader::Load() {
  // Checked before the clearing, so a load that can't run leaves both warehouses as they were.
  if (!staticModel_ || !seasons_ || !rewards_ || !seasonFactory_ || !rewardFactory_) return false;
  seasons_->Clear();
  rewards_->Clear();
  for (const auto& [id, definition] : staticModel_->seasonRewards) {
    std::unique_ptr<data::ISeasonReward> reward = rewardFactory_->Create();
    // A null record is skipped without failing the load.
    if (!reward || !definition) continue;
    reward->AssociateWith(definition.get());
    rewards_->Register(id, std::move(reward));
  }
  rewards_->ResolveAllReferences();
  for (const auto& [id, definition] : staticModel_->seasons) {
    std::unique_ptr<data::ISeason> season = seasonFactory_->Create();
    if (!season || !definition) continue;
    season->AssociateWith(definition.get());
    seasons_->Register(id, std::move(season));
  }
  // Seasons search the rewards warehouse here, so the rewards must already be registered; their
  // own result doesn't count.
  return seasons_->ResolveAllReferences();
}

}  // namespace zentaro::core::game::base
