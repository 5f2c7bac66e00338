/*
 * Defines the building calls as thin classes over one base, which puts the session into the
 * parameters at creation, marks the call as state-changing and binds the player and dynamic-data
 * records. All the calls but CallCollect are aliases of two templates that take the class name and
 * the path as arguments, so each alias is a type of its own with its own creator in the factory. A
 * caller sets the parameters first and then starts the call.
 */
#pragma once
// The building service's calls of the template.
#include <cstdint>
#include <string>
#include <string_view>

#include "server/calls/catalogue/CatalogueCall.h"

namespace zentaro::core::networking {

// The building calls: "Time" (a number as text) and "Id", the building's reply fields.
class CallBuildingsBase : public CatalogueCall {
 public:
  // Passing the int64_t itself would not compile, being ambiguous between the bool, int32_t and
  // float overloads. As text, 1700000000000 also keeps every digit.
  void Time(int64_t value) { AddParameter("Time", std::to_string(value)); }
  void Id(const std::string& value) { AddParameter("Id", value); }

  // Empty until a reply brings a value; a null member in the reply empties the field again.
  std::string message;
  std::string buildingId;

 protected:
  CallBuildingsBase(const CallServices& services, std::string path)
      : CatalogueCall(services, std::move(path), eSession::AtCreation, kPlayer | kDynamicData | kChangesState) {
    ReplyField("message", message);
    ReplyField("buildingId", buildingId);
  }
};

template <FixedString Name, FixedString Path>
class BuildingCall final : public CallBuildingsBase {
 public:
  // Used by the factory in its log texts; the lookup itself goes by typeid.
  static constexpr std::string_view ClassName = Name.View();
  using Factory = CallCreator<BuildingCall>;

  explicit BuildingCall(const CallServices& services) : CallBuildingsBase(services, std::string(Path.View())) {}
};

// A building made from a template.
template <FixedString Name, FixedString Path>
class BuildingCreateCall final : public CallBuildingsBase {
 public:
  static constexpr std::string_view ClassName = Name.View();
  using Factory = CallCreator<BuildingCreateCall>;

  explicit BuildingCreateCall(const CallServices& services) : CallBuildingsBase(services, std::string(Path.View())) {}
  void TemplateId(const std::string& value) { AddParameter("templateId", value); }
};

using CallCreate = BuildingCreateCall<"CallCreate", "BuildingService/Create">;
using CallCreateInstantly = BuildingCreateCall<"CallCreateInstantly", "/BuildingService/CreateInstantly">;
using CallCreateMainBuilding = BuildingCall<"CallCreateMainBuilding", "/BuildingService/CreateMainBuilding">;
using CallLevelUp = BuildingCall<"CallLevelUp", "/BuildingService/LevelUp">;
using CallLevelUpInstantly = BuildingCall<"CallLevelUpInstantly", "/BuildingService/LevelUpInstantly">;
using CallFinishLevelUp = BuildingCall<"CallFinishLevelUp", "/BuildingService/FinishLevelUp">;
using CallFinishLevelUpInstantly =
    BuildingCall<"CallFinishLevelUpInstantly", "/BuildingService/FinishLevelUpInstantly">;
using CallCancelLevelUp = BuildingCall<"CallCancelLevelUp", "/BuildingService/CancelLevelUp">;
using CallProduce = BuildingCall<"CallProduce", "/BuildingService/Produce">;
using CallBoost = BuildingCall<"CallBoost", "/BuildingService/Boost">;

class CallCollect final : public CallBuildingsBase {
 public:
  static constexpr std::string_view ClassName = "CallCollect";
  using Factory = CallCreator<CallCollect>;

  explicit CallCollect(const CallServices& services) : CallBuildingsBase(services, "/BuildingService/Collect") {
    // Joins the bindings the base constructor has already made, so one reply can fill this field
    // along with message and buildingId.
    ReplyField("productionValue", productionValue);
  }

  int32_t productionValue = 0;
};

}  // namespace zentaro::core::networking
