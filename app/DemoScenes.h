#pragma once
// The demonstration scenes `vexmoor --scene NAME` opens: each runs alone (no kernel, no save),
// listed by name in <scenes>/Demos.json: {"demos": ["FSMDemo", ...], "withGameServer": [...]}.
// Those of "withGameServer" (the template examples that play against the server) have the
// game server started for them; the others run without one.
#include <filesystem>
#include <string>
#include <vector>

namespace vexmoor::app {

// The listed names, both lists; empty with `error` set when the list can't be read.
std::vector<std::string> DemoScenes(const std::filesystem::path& scenesRoot, std::string& error);

// Whether `name` is listed; `error` says why not.
bool IsDemoScene(const std::filesystem::path& scenesRoot, const std::string& name, std::string& error);

// Whether the listed scene plays against the game server.
bool DemoNeedsGameServer(const std::filesystem::path& scenesRoot, const std::string& name);

}  // namespace vexmoor::app
