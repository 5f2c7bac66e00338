/*
 * Turns the JSON text or document of a behaviour graph into an immutable shared Graph, or into
 * null with one logged reason. FromText parses and hands over to FromJson, which reads variables,
 * then states, then global transitions, and checks the transition targets last. Malformed values
 * throw from the small readers and are caught in FromJson, so both kinds of failure end in the
 * same refusal. The loader registered with Resources goes through the same path, with the asset's
 * path as the source name.
 */
#include "platform/fsm/Graph.h"

#include <set>
#include <stdexcept>

#include "platform/json/JsonLimits.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

namespace engine::fsm {

namespace {

using nlohmann::json;

Vector3 ReadVector3(const json& j) { return {j.at("x").get<float>(), j.at("y").get<float>(), j.at("z").get<float>()}; }

Quaternion ReadQuaternion(const json& j) {
  return {j.at("x").get<float>(), j.at("y").get<float>(), j.at("z").get<float>(), j.at("w").get<float>()};
}

// A null pointer means the data gave no value and yields the type's zero, or the identity for a
// quaternion. A value of the wrong JSON type throws, which refuses the graph.
Value ReadVariable(eVariableType type, const json* value) {
  switch (type) {
    case eVariableType::Int:
      return value ? json_limits::GetInteger<int32_t>(*value) : 0;
    case eVariableType::Float:
      return value ? value->get<float>() : 0.0f;
    case eVariableType::String:
      return value ? value->get<std::string>() : std::string();
    case eVariableType::Bool:
      return value ? value->get<bool>() : false;
    case eVariableType::Vector3:
      return value ? ReadVector3(*value) : Vector3{};
    case eVariableType::Quaternion:
      return value ? ReadQuaternion(*value) : Quaternion::Identity();
    case eVariableType::Object:
      // An explicit null is accepted and means the same as leaving the value out.
      if (value && !value->is_null()) throw std::runtime_error("an object variable cannot have a value in data");
      return ObjectRef{};
  }
  return 0;
}

std::vector<TransitionDef> ReadTransitions(const json& j) {
  std::vector<TransitionDef> out;
  for (const auto& t : j) out.push_back({t.at("event").get<std::string>(), t.at("to").get<std::string>()});
  return out;
}

}  // namespace

std::shared_ptr<const Graph> Graph::FromJson(const json& j, std::string_view source) {
  auto fail = [&](const std::string& why) -> std::shared_ptr<const Graph> {
    Log::Error("#FSM# Graph " + std::string(source) + " refused: " + why);
    return nullptr;
  };
  try {
    // Filled locally and handed out only at the end, so a refusal at any point drops the partial
    // graph.
    auto graph = std::make_shared<Graph>();
    // A document that is not a JSON object already throws here, inside the try.
    graph->name = j.value("name", std::string(source));
    std::set<std::string> names;
    for (const auto& v : j.value("variables", json::array())) {
      std::string name = v.at("name").get<std::string>();
      std::string typeName = v.at("type").get<std::string>();
      auto type = ParseVariableType(typeName);
      if (!type) return fail("variable " + name + " has the unknown type " + typeName);
      if (!names.insert(name).second) return fail("variable " + name + " is declared twice");
      graph->variables.push_back({name, ReadVariable(*type, v.contains("value") ? &v.at("value") : nullptr)});
    }
    std::set<std::string> stateNames;
    for (const auto& s : j.at("states")) {
      StateDef state;
      state.name = s.at("name").get<std::string>();
      if (!stateNames.insert(state.name).second) return fail("state " + state.name + " is declared twice");
      for (const auto& a : s.value("actions", json::array())) {
        ActionDef action{a.at("type").get<std::string>(), a.value("params", json::object())};
        if (!action.params.is_object()) return fail("the params of " + action.type + " are not an object");
        state.actions.push_back(std::move(action));
      }
      state.transitions = ReadTransitions(s.value("transitions", json::array()));
      graph->states.push_back(std::move(state));
    }
    // Has to come before the default for "start", which reads the first state and would be
    // undefined on an empty list.
    if (graph->states.empty()) return fail("it has no state");
    graph->globalTransitions = ReadTransitions(j.value("globalTransitions", json::array()));
    graph->start = j.value("start", graph->states.front().name);
    if (graph->StateIndex(graph->start) < 0) return fail("the start state " + graph->start + " does not exist");
    // Throws instead of calling fail, because a return here would leave only the lambda and the
    // graph would still be accepted.
    auto checkTargets = [&](const std::vector<TransitionDef>& ts, const std::string& where) {
      for (const auto& t : ts)
        if (graph->StateIndex(t.target) < 0)
          throw std::runtime_error(where + " goes on " + t.event + " to the missing state " + t.target);
    };
    // Targets are checked once every state is known, so a state may lead to one listed after it.
    checkTargets(graph->globalTransitions, "a global transition");
    for (const auto& s : graph->states) checkTargets(s.transitions, "state " + s.name);
    return graph;
  } catch (const std::exception& e) {
    return fail(e.what());
  }
}

std::shared_ptr<const Graph> Graph::FromText(std::string_view text, std::string_view source) {
  json j;
  std::string error;
  if (!json_limits::Parse(text, j, error)) {
    Log::Error("#FSM# Graph " + std::string(source) + " refused: it is not JSON (" + error + ")");
    return nullptr;
  }
  return FromJson(j, source);
}

// A linear search, and the index it gives also addresses the machine's per-state lists, which are
// built in the same order.
int Graph::StateIndex(std::string_view state) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == state) return static_cast<int>(i);
  return -1;
}

void RegisterGraphLoader(Resources& resources) {
  resources.RegisterLoader<Graph>([](const TextAsset& asset) {
    // Casting const away is well defined, as FromJson creates the object as a plain Graph; a
    // refused graph stays null.
    return std::const_pointer_cast<Graph>(Graph::FromText(asset.text, asset.path.string()));
  });
}

}  // namespace engine::fsm
