/*
 * Looks scene names up in Demos.json, which is read again on each call, so nothing is cached
 * between them. ReadDemoList keeps the file's two lists apart for DemoNeedsGameServer, and
 * DemoScenes joins them for IsDemoScene.
 */
#include "app/DemoScenes.h"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/files/Files.h"
#include "platform/json/JsonLimits.h"

namespace vexmoor::app {

namespace {

struct DemoList {
  std::vector<std::string> alone;
  std::vector<std::string> withGameServer;
};

std::optional<DemoList> ReadDemoList(const std::filesystem::path& scenesRoot, std::string& error) {
  const std::filesystem::path file = scenesRoot / "Demos.json";
  std::string text;
  if (!engine::ReadFile(file, text)) {
    error = "the demonstration list " + file.string() + " can't be read";
    return std::nullopt;
  }
  nlohmann::json document;
  std::string parseError;
  // The order matters: the type and the key are checked before document["demos"] is indexed, as
  // indexing a non-object throws.
  if (!engine::json_limits::Parse(text, document, parseError) || !document.is_object() ||
      !document.contains("demos") || !document["demos"].is_array()) {
    error = "the demonstration list " + file.string() + " is not {\"demos\": [names]}" +
            (parseError.empty() ? "" : ": " + parseError);
    return std::nullopt;
  }
  // A missing key or one that is not an array gives an empty list, so "withGameServer" may be left
  // out. Entries that are not strings are skipped: ["A", 3] gives just "A".
  auto names = [&](const char* key) {
    std::vector<std::string> out;
    if (document.contains(key) && document[key].is_array())
      for (const nlohmann::json& name : document[key])
        if (name.is_string()) out.push_back(name.get<std::string>());
    return out;
  };
  return DemoList{names("demos"), names("withGameServer")};
}

}  // namespace

std::vector<std::string> DemoScenes(const std::filesystem::path& scenesRoot, std::string& error) {
  std::optional<DemoList> list = ReadDemoList(scenesRoot, error);
  if (!list) return {};
  std::vector<std::string> names = list->alone;
  names.insert(names.end(), list->withGameServer.begin(), list->withGameServer.end());
  return names;
}

bool DemoNeedsGameServer(const std::filesystem::path& scenesRoot, const std::string& name) {
  // The reason is dropped here: an unreadable list simply answers false, and IsDemoScene is the
  // call that reports it.
  std::string error;
  std::optional<DemoList> list = ReadDemoList(scenesRoot, error);
  return list && std::find(list->withGameServer.begin(), list->withGameServer.end(), name) != list->withGameServer.end();
}

bool IsDemoScene(const std::filesystem::path& scenesRoot, const std::string& name, std::string& error) {
  std::vector<std::string> names = DemoScenes(scenesRoot, error);
  if (names.empty()) {
    // No names can mean an unreadable list or an empty one, told apart by `error`, which must
    // therefore come in empty.
    if (error.empty()) error = "no demonstration scene is listed";
    return false;
  }
  if (std::find(names.begin(), names.end(), name) != names.end()) return true;
  std::string listed;
  for (const std::string& n : names) listed += (listed.empty() ? "" : ", ") + n;
  error = "'" + name + "' is no demonstration scene (" + listed + ")";
  return false;
}

}  // namespace vexmoor::app
