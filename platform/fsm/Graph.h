#pragma once
// A behaviour graph: the data a machine is made from. Graphs are JSON files under
// data/resources/ (read through Resources once RegisterGraphLoader has run:
// resources.Load<fsm::Graph>("Behaviours/Detective")) and are shared,
// unchanged, by every machine made from them.
//
// {
//   "name": "Detective",
//   "start": "Idle",
//   "variables": [
//     {"name": "PeopleId", "type": "int", "value": 0},
//     {"name": "ZoneId", "type": "string"},                      // value: the type's zero
//     {"name": "Target", "type": "vector3", "value": {"x": 0, "y": 0, "z": 1}},
//     {"name": "Facing", "type": "quaternion", "value": {"x": 0, "y": 0, "z": 0, "w": 1}},
//     {"name": "Seat", "type": "object"}                          // always starts empty
//   ],
//   "globalTransitions": [{"event": "GO_IDLE", "to": "Idle"}],
//   "states": [
//     {"name": "Idle",
//      "actions": [{"type": "DetectiveIdleAction", "params": {"zoneId": {"var": "ZoneId"}}}],
//      "transitions": [{"event": "ASSIGNED_SCENE", "to": "Scene"}]},
//     ...
//   ]
// }
//
// Types are "int", "float", "string", "bool", "vector3", "quaternion" and "object" (a scene
// object, set from code). An action's "params" fill the fields the action declares (see
// Action.h): a plain JSON value is a constant, {"var": "Name"} binds the field to the
// machine's variable of that name, and an event field takes the event's name as text.
// "start" defaults to the first state. Reading checks that state names are unique, that
// every transition leads to a state of the graph and that variables are well typed; a
// graph that fails is refused whole (logged with the source's name), never half-loaded.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/fsm/Variables.h"

namespace engine {
class Resources;
}

namespace engine::fsm {

struct TransitionDef {
  std::string event;
  std::string target;
};

struct ActionDef {
  std::string type;
  nlohmann::json params = nlohmann::json::object();
};

struct StateDef {
  std::string name;
  std::vector<ActionDef> actions;
  std::vector<TransitionDef> transitions;
};

struct VariableDef {
  std::string name;
  Value initial;
};

class Graph {
 public:
  std::string name;
  std::string start;
  std::vector<VariableDef> variables;
  std::vector<StateDef> states;
  std::vector<TransitionDef> globalTransitions;

  // Null (and an error naming `source`) when the document is malformed or inconsistent.
  static std::shared_ptr<const Graph> FromJson(const nlohmann::json& json, std::string_view source);
  static std::shared_ptr<const Graph> FromText(std::string_view text, std::string_view source);

  // -1 when there is no such state.
  int StateIndex(std::string_view state) const;
};

void RegisterGraphLoader(Resources& resources);

}  // namespace engine::fsm
