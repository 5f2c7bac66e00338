#pragma once
// The zone types and controller types that the game's static data names.

namespace zentaro::vexmoor::zones::domain {

struct ZonesConstants {
  static constexpr const char* LAB_TYPE = "lab";
  static constexpr const char* LAB_CONTROLLER_TYPE = "lab";
  static constexpr const char* WORKSTATION_TYPE = "workstation";
  static constexpr const char* WORKSTATION_CONTROLLER_TYPE = "workstation";
  static constexpr const char* OFFICE_TYPE = "office";
  static constexpr const char* OFFICE_CONTROLLER_TYPE = "office";
};

}  // namespace zentaro::vexmoor::zones::domain
