#pragma once
// The game's tunable values that don't come with the game data: settings objects placed in the
// scene data (these are their defaults; the scene's object may override any of them), the
// shared constants and the inspector texts several screens show.
#include <memory>
#include <string>
#include <vector>

#include "kernel/assets/AssetProvider.h"

namespace zentaro::vexmoor::game {

struct AwaySettings {
  float minSecondsToSimulateOffline = 180;
  float videoMultiplier = 2;
  float simulationMultiplier = 1;
  int baseTimeAwayLimit = 86400;
};

struct ClueWeights {
  std::string clue;
  int weight = 0;
};

struct CluesSettings {
  std::vector<ClueWeights> _clueWeights;
  // The first entry of that clue type; 0 when it is not listed.
  int GetWeight(const std::string& clue) const;
};

struct OfficeSettings {
  int _baseNumberOfDetectives = 0;
  int BaseNumberOfDetectives() const { return _baseNumberOfDetectives; }
};

struct ScenesSettings {
  int _maxDetectivesAssignedToScene = 0;
  int MaxDetectivesAssignedToScene() const { return _maxDetectivesAssignedToScene; }
};

// While the tutorial with this id is active, every zone and office job lasts the forced duration.
struct TutorialsSettings {
  std::string _forceJobsTutorialId = "TUTORIAL-1";
  float _forceJobsDuration = 3;
};

struct VipsSettings {
  float _moneyVipSecondsOfSimulation = 5;
  double _moneyVipMultiplier = 1.0;
};

// The rewarded-video placements, passed as the video context.
struct VideosConstants {
  static constexpr const char* PROFITS_CONTEXT = "X2";
  static constexpr const char* VIP_CONTEXT = "VIP";
  static constexpr const char* WELCOME_BACK_CONTEXT = "WELCOME_BACK";
  static constexpr const char* GACHAS_CONTEXT = "GACHAS";
};

// The item types currency changes carry as their reason.
struct VexmoorCurrenciesConstants {
  static constexpr const char* VIP_ITEM_TYPE = "Vip";
  static constexpr const char* IMPROVEMENT_ITEM_TYPE = "Improvement";
  static constexpr const char* LEVEL_UP_ZONE_ITEM_TYPE = "Build";
  static constexpr const char* RESOURCE_JOB_ITEM_TYPE = "Job";
  static constexpr const char* CASE_ITEM_TYPE = "Job";
  static constexpr const char* GACHA_ITEM_TYPE = "Gacha";
  static constexpr const char* AWAY_ITEM_TYPE = "Away";
};

namespace Secondary {
// What the inspector texts read of an inspector (the cases module's inspectors).
class IInspector {
 public:
  virtual ~IInspector() = default;
  virtual std::string LocalizationKey() const = 0;
  virtual float CurrentBonus() const = 0;
  virtual int Level() const = 0;
  virtual bool IsMaxLevel() const = 0;
};
}  // namespace Secondary

class InspectorsSharedUtils {
 public:
  static constexpr const char* NAME_FORMAT = "{0}_NAME";
  static constexpr const char* DESCRIPTION_FORMAT = "{0}_DESC";
  static constexpr const char* PORTRAIT_FORMAT = "Vexmoor/UI/Portraits/portrait_{0}";
  static constexpr const char* SHEET = "INSPECTORS";

  static std::string GetInspectorName(const Secondary::IInspector& inspector);
  // The description with {0} as the current bonus in percent ("12.5%").
  static std::string GetInspectorDescription(const Secondary::IInspector& inspector);
  static std::shared_ptr<const engine::Sprite> GetInspectorPortraitSprite(const Secondary::IInspector& inspector,
                                                                          core::assets::IAssetProvider& assetProvider);
  static std::string GetInspectorLevel(const Secondary::IInspector& inspector);
};

// "{0}" in the format replaced by the value, everywhere it stands.
std::string FormatWith(std::string format, const std::string& value);

}  // namespace zentaro::vexmoor::game
