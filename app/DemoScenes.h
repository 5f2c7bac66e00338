#pragma once
// The demonstration scenes `vexmoor --scene NAME` opens: each runs alone (no kernel, no game
// server, no save), listed by name in <scenes>/Demos.json: {"demos": ["FSMDemo", ...]}.
#include <filesystem>
#include <string>
#include <vector>

namespace vexmoor::app {

// The listed names; empty with `error` set when the list can't be read.
std::vector<std::string> DemoScenes(const std::filesystem::path& scenesRoot, std::string& error);

// Whether `name` is listed; `error` says why not.
bool IsDemoScene(const std::filesystem::path& scenesRoot, const std::string& name, std::string& error);

}  // namespace vexmoor::app
