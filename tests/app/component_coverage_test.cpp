// Every component type and behaviour action the game registers is placed by some shipped
// layout (scene, template or behaviour graph), or the program's notes (docs/app.md) say why not. A type
// that is registered and never placed is either dead or waiting for its screen; the list keeps
// that visible, and a listed type that a layout now places must leave the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>

#include "app/Game.h"
#include "game/root/GameInstallers.h"
#include "platform/engine/Engine.h"
#include "platform/fsm/Action.h"
#include "tests/app/ShippedFiles.h"

namespace vexmoor_testing {
namespace {

using namespace shipped;

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The name in `Register<T>("Name"` or `RegisterTask<T>(registry, "Name"` at `at` (just past
// "Register"), or empty. Scanned by hand: a regex over whole files recurses too deep.
std::string RegisteredNameAt(const std::string& text, size_t at) {
  if (text.compare(at, 4, "Task") == 0) at += 4;
  if (at >= text.size() || text[at] != '<') return {};
  const size_t open = text.find('(', at);
  if (open == std::string::npos || text.find(';', at) < open) return {};
  size_t i = open + 1;
  auto skipSpace = [&] {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  };
  skipSpace();
  if (i < text.size() && text[i] != '"') {  // a registry argument first
    while (i < text.size() && IsWordChar(text[i])) ++i;
    if (i >= text.size() || text[i] != ',') return {};
    ++i;
    skipSpace();
  }
  if (i >= text.size() || text[i] != '"') return {};
  const size_t nameStart = ++i;
  while (i < text.size() && IsWordChar(text[i])) ++i;
  if (i >= text.size() || text[i] != '"' || i == nameStart) return {};
  return text.substr(nameStart, i - nameStart);
}

// The names handed to a registry's Register<T>(...) in the code, where each was registered.
std::map<std::string, std::string> NamesInRegistrations() {
  std::map<std::string, std::string> names;
  auto modules = {"platform", "kernel", "game", "zones", "people", "cases", "economy", "server",
                  "ui", "scripts", "services", "devtools", "templates", "app"};
  for (const fs::path& file : CodeFiles(modules)) {
    const std::string text = ReadText(file);
    for (size_t at = text.find("Register"); at != std::string::npos; at = text.find("Register", at + 1)) {
      const std::string name = RegisteredNameAt(text, at + 8);
      if (!name.empty()) names.emplace(name, fs::relative(file, kSource).string());
    }
  }
  return names;
}

std::set<std::string> PlacedTypes() {
  std::set<std::string> placed;
  for (const fs::path& file : DataFiles())
    EachObject(ReadJson(file), [&](const Json& j) {
      auto it = j.find("type");
      if (it != j.end() && it->is_string()) placed.insert(it->get<std::string>());
    });
  return placed;
}

// The names in backticks of the program's notes' list of types no layout places; a name
// in parentheses explains and is not listed.
std::set<std::string> ListedAsUnplaced() {
  const std::string notes = ReadText(kSource / "docs/app.md");
  const std::string heading = "### Registered types no shipped layout places";
  const size_t start = notes.find(heading);
  if (start == std::string::npos) return {};
  const size_t end = std::min(notes.find("\n## ", start + heading.size()), notes.find("\n### ", start + heading.size()));
  const std::string section =
      notes.substr(start + heading.size(), end == std::string::npos ? std::string::npos : end - start - heading.size());
  std::set<std::string> listed;
  int depth = 0;
  for (size_t i = 0; i < section.size(); ++i) {
    const char c = section[i];
    if (c == '(') ++depth;
    if (c == ')' && depth > 0) --depth;
    if (c != '`') continue;
    const size_t close = section.find('`', i + 1);
    if (close == std::string::npos) break;
    const std::string name = section.substr(i + 1, close - i - 1);
    if (depth == 0 && !name.empty() && std::all_of(name.begin(), name.end(), IsWordChar)) listed.insert(name);
    i = close;
  }
  return listed;
}

TEST(ComponentCoverage, EveryRegisteredTypeIsPlacedOrListedWithItsReason) {
  engine::Engine engine;
  vexmoor::app::RegisterGameTypes(engine);
  const auto& actions = engine::fsm::ActionRegistry::Default();
  const std::map<std::string, std::string> scanned = NamesInRegistrations();
  std::map<std::string, std::string> registered;
  for (const auto& [name, where] : scanned)
    if (engine.Components().Contains(name) || actions.Has(name)) registered.emplace(name, where);
  // The scan must see the registrations the layouts rely on, or it proves nothing.
  for (const char* known : {"VexmoorZoneView", "TaskManager", "SetDayCycleTime", "WorkerIdleAction"})
    ASSERT_TRUE(registered.count(known)) << known << " not found among the registrations";

  const std::set<std::string> placed = PlacedTypes();
  const std::set<std::string> listed = ListedAsUnplaced();
  ASSERT_FALSE(listed.empty()) << "docs/app.md has no list of registered types no layout places";
  for (const auto& [name, where] : registered) {
    if (placed.count(name) || listed.count(name)) continue;
    ADD_FAILURE() << name << " (registered in " << where
                  << ") is placed by no scene, template or behaviour graph: place it, or add it with the reason to "
                     "\"Registered types no shipped layout places\" in docs/app.md";
  }
  for (const std::string& name : listed) {
    if (placed.count(name)) ADD_FAILURE() << name << " is placed by a layout now: take it off the list";
    // Against the code, not this build's registry: some types are registered in developer builds only.
    if (!scanned.count(name)) ADD_FAILURE() << name << " is listed but registered nowhere";
  }
}

// The root installer skips a name nobody registered, so a module left out would go unnoticed
// until something asked for its bindings.
TEST(ComponentCoverage, EveryModuleInstallerOfTheRootInstallersOrderIsRegistered) {
  engine::Engine engine;
  vexmoor::app::RegisterGameTypes(engine);
  const auto& order = zentaro::vexmoor::game::VexmoorModuleInstallerOrder();
  EXPECT_EQ(order.size(), 41u);
  for (const std::string& name : order)
    EXPECT_TRUE(zentaro::vexmoor::game::ModuleInstallers::Global().Has(name)) << name << " is registered by no module";
}

}  // namespace
}  // namespace vexmoor_testing
