#pragma once
// The game's zone template and zone model: the engine's, plus costs, rewards, the player
// level each level needs and what the screens show.
#include <memory>
#include <string>
#include <vector>

#include "zones/engine/zone/Zone.h"

namespace zentaro::vexmoor::game::models {
struct VexmoorGameZoneStaticModel;
}

namespace zentaro::vexmoor::zones::domain {

struct VexmoorZoneStaticModel : zentaro::zones::ZoneStaticModel {
  std::string controllerType;
  std::vector<double> buildCost;
  std::vector<std::string> improvementTiers;
  std::string icon;
  std::string localizationKey;
  std::string generalLocalizationKey;
  std::vector<double> jobReward;
  std::vector<std::string> stats;
  std::vector<int> playerLevelRequired;
  std::string buildImage;
};

// A one-to-one copy of the game data's zone record.
std::shared_ptr<VexmoorZoneStaticModel> MakeVexmoorZoneStaticModel(const game::models::VexmoorGameZoneStaticModel& record);

class VexmoorZoneModel : public zentaro::zones::ZoneModel {
 public:
  VexmoorZoneModel(std::string id, std::shared_ptr<const zentaro::zones::ZoneStaticModel> templateModel);

  // Null when the template is not the game's.
  const VexmoorZoneStaticModel* VexmoorStaticModel() const { return _vexmoorZoneStaticModel; }

  std::string GetImprovementTier(int lvl) const;
  double GetBuildCost(int lvl) const;
  double GetCurrentJobReward() const;
  float GetCurrentJobDuration() const;
  int GetPlayerLevelRequired(int lvl) const;

 private:
  const VexmoorZoneStaticModel* _vexmoorZoneStaticModel;
};

}  // namespace zentaro::vexmoor::zones::domain
