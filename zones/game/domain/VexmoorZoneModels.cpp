/*
 * Builds the zone template from a game data record and answers per-level questions about it. The
 * model holds the engine's shared template and, beside it, a raw pointer to the same object seen
 * as the game's type. The getters here that need the game's own fields read through that pointer
 * and fall back to an empty string or zero when it is null.
 */
#include "zones/game/domain/VexmoorZoneModels.h"

#include "game/models/VexmoorGameRecords.h"

namespace zentaro::vexmoor::zones::domain {

using zentaro::zones::GetValueFromLevelArray;

// A field added to the template keeps its default value until it is also copied here.
std::shared_ptr<VexmoorZoneStaticModel> MakeVexmoorZoneStaticModel(const game::models::VexmoorGameZoneStaticModel& r) {
  auto model = std::make_shared<VexmoorZoneStaticModel>();
  model->id = r.id;
  model->zoneType = r.zoneType;
  model->maxLevel = r.maxLevel;
  model->buildDuration = r.buildDuration;
  model->jobDuration = r.jobDuration;
  model->visualLevels.assign(r.visualLevels.begin(), r.visualLevels.end());
  model->manualLoad = r.manualLoad;
  model->controllerType = r.controllerType;
  model->buildCost = r.buildCost;
  model->improvementTiers = r.improvementTiers;
  model->icon = r.icon;
  model->localizationKey = r.localizationKey;
  model->generalLocalizationKey = r.generalLocalizationKey;
  model->jobReward = r.jobReward;
  model->stats = r.stats;
  model->playerLevelRequired.assign(r.playerLevelRequired.begin(), r.playerLevelRequired.end());
  model->buildImage = r.buildImage;
  return model;
}

// The cast reads the base's member through this->, since the parameter of the same name has
// already been moved from. The raw pointer owns nothing and relies on the base keeping the
// template.
VexmoorZoneModel::VexmoorZoneModel(std::string id, std::shared_ptr<const zentaro::zones::ZoneStaticModel> templateModel)
    : ZoneModel(std::move(id), std::move(templateModel)),
      _vexmoorZoneStaticModel(dynamic_cast<const VexmoorZoneStaticModel*>(this->templateModel.get())) {}

std::string VexmoorZoneModel::GetImprovementTier(int lvl) const {
  return _vexmoorZoneStaticModel ? GetValueFromLevelArray(_vexmoorZoneStaticModel->improvementTiers, lvl) : std::string();
}

double VexmoorZoneModel::GetBuildCost(int lvl) const {
  return _vexmoorZoneStaticModel ? GetValueFromLevelArray(_vexmoorZoneStaticModel->buildCost, lvl) : 0.0;
}

// Uses the model's own level, while GetBuildCost and GetImprovementTier leave the level to the
// caller.
double VexmoorZoneModel::GetCurrentJobReward() const {
  return _vexmoorZoneStaticModel ? GetValueFromLevelArray(_vexmoorZoneStaticModel->jobReward, level) : 0.0;
}

// Relies on the engine's GetJobDuration, so it needs no game template.
float VexmoorZoneModel::GetCurrentJobDuration() const { return GetJobDuration(level); }

int VexmoorZoneModel::GetPlayerLevelRequired(int lvl) const {
  return _vexmoorZoneStaticModel ? GetValueFromLevelArray(_vexmoorZoneStaticModel->playerLevelRequired, lvl) : 0;
}

}  // namespace zentaro::vexmoor::zones::domain
