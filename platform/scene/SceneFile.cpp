#include "platform/scene/SceneFile.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "platform/json/JsonLimits.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Layers.h"

namespace engine {
namespace {

using nlohmann::json;

// Structural problems throw; ParseSceneData turns them into one report.
struct FormatError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

json* Optional(json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() || it->is_null() ? nullptr : &*it;
}

json::array_t& ArrayAt(json& object, const char* key, const std::string& where) {
  static json::array_t empty;
  json* v = Optional(object, key);
  if (!v) return empty;
  if (!v->is_array()) throw FormatError(where + ": \"" + key + "\" must be an array");
  return v->get_ref<json::array_t&>();
}

std::string Where(int depth) { return depth == 0 ? "object" : "object at depth " + std::to_string(depth); }

// An object is named by its own name and depth, never its ancestors': a label that grew
// with every level would make a deep file cost the square of its size. The components'
// fields are moved out of the document, not copied.
ObjectData ParseObject(json& j, int depth) {
  const std::string where = Where(depth);
  if (!j.is_object()) throw FormatError(where + " must be an object");
  ObjectData desc;
  if (json* v = Optional(j, "id")) desc.id = v->get<std::string>();
  if (json* v = Optional(j, "name")) desc.name = v->get<std::string>();
  const std::string here = where + " '" + desc.name + "'";
  if (json* v = Optional(j, "tag")) desc.tag = v->get<std::string>();
  if (json* v = Optional(j, "layer")) {
    if (v->is_string()) {
      desc.layerName = v->get<std::string>();
      // An empty name can never be numbered; the numbering says so.
      desc.layer = -1;
    } else {
      desc.layer = json_limits::GetInteger<int>(*v);
      if (desc.layer < 0 || desc.layer >= Layers::kCount) throw FormatError(here + ": layer out of range");
    }
  }
  if (json* v = Optional(j, "active")) desc.active = v->get<bool>();
  if (json* v = Optional(j, "position")) desc.position = FieldReader::Convert<Vector3>(*v);
  if (json* v = Optional(j, "rotation")) desc.rotation = FieldReader::Convert<Quaternion>(*v);
  if (json* v = Optional(j, "scale")) desc.scale = FieldReader::Convert<Vector3>(*v);
  for (json& c : ArrayAt(j, "components", here)) {
    if (!c.is_object()) throw FormatError(here + ": a component must be an object");
    ComponentData component;
    component.type = c.at("type").get<std::string>();
    if (json* v = Optional(c, "enabled")) component.enabled = v->get<bool>();
    if (json* v = Optional(c, "fields")) {
      if (!v->is_object()) throw FormatError(here + ": \"fields\" of " + component.type + " must be an object");
      component.fields = std::move(*v);
    }
    desc.components.push_back(std::move(component));
  }
  for (json& child : ArrayAt(j, "children", here)) desc.children.push_back(ParseObject(child, depth + 1));
  return desc;
}

// Layer names a file uses that have no number yet: numbered as they would be made, in the
// file's order, and made only once the whole file is accepted, so a refused file claims none
// of the 32.
struct NewLayers {
  std::vector<std::string> names;

  int Resolve(const std::string& name) {
    if (const int known = Layers::FindLayer(name); known >= 0) return known;
    if (name.empty()) return -1;
    auto it = std::find(names.begin(), names.end(), name);
    const int n = static_cast<int>(it - names.begin());
    const int layer = Layers::FreeLayer(n);
    if (layer >= 0 && it == names.end()) names.push_back(name);
    return layer;
  }
  // Numbers the object's layer and its children's; false with `error` set when there is no
  // number left for a name.
  bool Number(ObjectData& desc, int depth, std::string& error) {
    if (!desc.layerName.empty() || desc.layer < 0) {
      desc.layer = Resolve(desc.layerName);
      if (desc.layer < 0) {
        error = Where(depth) + " '" + desc.name + "': no free layer for \"" + desc.layerName + "\"";
        return false;
      }
    }
    for (ObjectData& child : desc.children)
      if (!Number(child, depth + 1, error)) return false;
    return true;
  }
  void Claim() const {
    for (const std::string& name : names) Layers::NameToLayer(name);
  }
};

}  // namespace

SceneDocument ParseSceneDocument(std::string_view text) {
  SceneDocument document;
  if (!json_limits::Parse(text, document.root, document.error) && document.error.empty())
    document.error = "not JSON";
  return document;
}

std::optional<SceneData> ParseSceneData(std::string_view text, const std::string& source) {
  return NumberedScene(ReadSceneObjects(ParseSceneDocument(text), source));
}

SceneObjects ReadSceneObjects(SceneDocument document, const std::string& source) {
  SceneObjects read;
  read.data.source = source;
  try {
    if (!document.error.empty()) throw FormatError(document.error);
    json& root = document.root;
    if (!root.is_object()) throw FormatError("the top level must be an object");
    if (json* v = Optional(root, "persistent")) read.data.persistent = v->get<bool>();
    for (json& o : ArrayAt(root, "objects", "the file")) read.data.objects.push_back(ParseObject(o, 0));
  } catch (const std::exception& e) {
    read.data.objects.clear();
    read.error = e.what();
  }
  return read;
}

std::optional<SceneData> NumberedScene(SceneObjects objects) {
  NewLayers layers;
  if (objects.error.empty())
    for (ObjectData& o : objects.data.objects)
      if (!layers.Number(o, 0, objects.error)) break;
  if (!objects.error.empty()) {
    Log::Error("#Scenes# Malformed scene file " + objects.data.source + ": " + objects.error);
    return std::nullopt;
  }
  layers.Claim();
  return std::move(objects.data);
}

}  // namespace engine
