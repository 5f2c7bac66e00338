#pragma once
// The scene file format, shared by scenes (data/scenes/<name>.json) and object templates
// (under data/resources/):
//
//   {
//     "persistent": false,              // scenes only: survives replacing loads
//     "objects": [
//       { "id": "tasks",                // for references; unique within the file
//         "name": "StartupTasks", "tag": "", "layer": "Default", "active": true,
//         "position": {"x": 0, "y": 0, "z": 0},       // local, relative to the parent
//         "rotation": {"x": 0, "y": 90, "z": 0},      // Euler degrees, or with "w" a quaternion
//         "scale": {"x": 1, "y": 1, "z": 1},
//         "components": [ {"type": "TaskManager", "enabled": true, "fields": {...}} ],
//         "children": [ ... ] } ]
//   }
//
// Every key is optional. Parsing checks the whole structure first, so a malformed file
// changes nothing; it is reported with its path and the parser's message.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

namespace engine {

struct ComponentData {
  std::string type;
  bool enabled = true;
  nlohmann::json fields = nlohmann::json::object();
  // The fields as a registry entry that reads them once made them (ComponentRegistry::
  // RegisterReadOnce), kept with the description: every instance of a template shares it.
  // Loading thread only.
  mutable std::shared_ptr<const void> read;
  mutable uint64_t readBy = 0;
};

struct ObjectData {
  std::string id;
  std::string name;
  std::string tag;
  int layer = 0;
  // A layer given by name, numbered by NumberedScene: numbering a new name claims one of the
  // 32, which only the loading thread may do.
  std::string layerName;
  bool active = true;
  Vector3 position;
  Quaternion rotation;
  Vector3 scale = Vector3::One();
  std::vector<ComponentData> components;
  std::vector<ObjectData> children;
};

struct SceneData {
  std::string source;  // the file, for log lines
  bool persistent = false;
  std::vector<ObjectData> objects;
};

// Logs "#Scenes# Malformed scene file <source>: <message>" and answers nothing on failure.
std::optional<SceneData> ParseSceneData(std::string_view text, const std::string& source);

// A scene file's text parsed as JSON, its structure not yet checked; it may run on any thread.
struct SceneDocument {
  nlohmann::json root;
  std::string error;  // why the text is not a JSON document; empty when it is
};
SceneDocument ParseSceneDocument(std::string_view text);

// ParseSceneData's second half, in two steps; the components' fields are moved out of the
// document. The objects are read on any thread, touching nothing shared: the layers given by
// name are left to NumberedScene, on the loading thread, which logs a refused file as
// ParseSceneData does.
struct SceneObjects {
  SceneData data;
  std::string error;  // why the file is refused; empty when it is not
};
SceneObjects ReadSceneObjects(SceneDocument document, const std::string& source);
std::optional<SceneData> NumberedScene(SceneObjects objects);

// A parsed object tree to instantiate (SceneManager::Instantiate). Loaded through
// Resources::Load<ObjectTemplate>(path), which caches it.
class ObjectTemplate {
 public:
  explicit ObjectTemplate(SceneData data) : data_(std::move(data)) {}
  const SceneData& Data() const { return data_; }
  const std::string& Source() const { return data_.source; }

 private:
  SceneData data_;
};

}  // namespace engine
