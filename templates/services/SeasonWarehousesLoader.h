#pragma once
// Fills the season and season-reward warehouses from a template game's static data: every
// reward, then every season, which takes the rewards its prizes prefix names.
#include "kernel/data/template/ServerModels.h"
#include "platform/di/DiContainer.h"
#include "templates/models/TemplateGameModels.h"

namespace zentaro::core::game::base {

class SeasonWarehousesLoader {
 public:
  explicit SeasonWarehousesLoader(engine::Injector& injector);
  // Clears both warehouses first; answers whether every season resolved.
  bool Load();

 private:
  const templates::models::TemplateGameStaticModel* staticModel_;
  IWarehouse<data::ISeason>* seasons_;
  IWarehouse<data::ISeasonReward>* rewards_;
  engine::Factory<data::ISeason>* seasonFactory_;
  engine::Factory<data::ISeasonReward>* rewardFactory_;
};

}  // namespace zentaro::core::game::base
