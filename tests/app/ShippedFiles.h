#pragma once
// The shipped data and code as the data tests read them: the data folder, the source tree,
// whole files, JSON documents walked object by object, and the modules' code files.
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "kernel/json/Json.h"
#include "platform/resources/Resources.h"

namespace vexmoor_testing::shipped {

namespace fs = std::filesystem;
using Json = zentaro::core::json::Json;

inline const fs::path kData = engine::Resources::DefaultRoot().parent_path();
inline const fs::path kSource = kData.parent_path();

inline std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline Json ReadJson(const fs::path& path) { return Json::parse(ReadText(path), nullptr, false); }

// Every object inside a document, the document first.
inline void EachObject(const Json& j, const std::function<void(const Json&)>& visit) {
  if (j.is_object()) {
    visit(j);
    for (const auto& [k, v] : j.items()) EachObject(v, visit);
  } else if (j.is_array()) {
    for (const auto& v : j) EachObject(v, visit);
  }
}

// The .cpp and .h files of the given modules.
inline std::vector<fs::path> CodeFiles(std::initializer_list<const char*> modules) {
  std::vector<fs::path> files;
  for (const char* module : modules) {
    if (!fs::exists(kSource / module)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(kSource / module))
      if (entry.path().extension() == ".cpp" || entry.path().extension() == ".h") files.push_back(entry.path());
  }
  return files;
}

// The .cpp and .h files of the game's modules.
inline std::vector<fs::path> CodeFiles() {
  return CodeFiles({"kernel", "game", "zones", "people", "cases", "economy", "server", "ui", "scripts", "services",
                    "devtools", "templates", "app"});
}

// The .json files under the data folder: scenes, templates, behaviour graphs, game data.
inline std::vector<fs::path> DataFiles() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(kData))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  return files;
}

}  // namespace vexmoor_testing::shipped
