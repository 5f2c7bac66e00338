#pragma once
// The template systems in a context of their own, over a game server: the base game's
// installers, the server connection, a template game's models (their static data read from
// "gamedata/templates.json" of the data folder) and every template installer. The developer
// menus and the template example scenes drive the template systems through it; the tests run
// it against the local game server.
//
//   TemplateExampleContext context({serverUrl, storageUrl, dataFolder, &preferences});
//   context.Start(error);
//   context.Register([](bool ok) { ... });       // a new player, through the account calls
//   ... context.Tick(dt) every frame ...
//   context.Get<core::game::base::QuestsSystem>()->Refresh();
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "kernel/analytics/IAnalyticsProvider.h"
#include "kernel/base/BaseGameUtilities.h"
#include "platform/di/DiContainer.h"
#include "platform/prefs/Preferences.h"
#include "server/settings/ServerAddress.h"

namespace zentaro::templates {

class TemplateExampleContext {
 public:
  struct Options {
    core::networking::ServerAddress server;
    // The folder that holds "settings/server.json" and "gamedata/templates.json".
    std::filesystem::path dataFolder;
    engine::IPreferences* preferences = nullptr;
    // Where the systems' analytics go; none: nowhere.
    core::analytics::IAnalyticsProvider* analytics = nullptr;
  };

  explicit TemplateExampleContext(Options options);
  ~TemplateExampleContext();
  TemplateExampleContext(const TemplateExampleContext&) = delete;
  TemplateExampleContext& operator=(const TemplateExampleContext&) = delete;

  // Installs and starts the context and reads the template data; false with `error` set when
  // the data can't be read.
  bool Start(std::string& error);
  // Registers a new player and reads the template's records; `done` hears whether both worked.
  // The warehouses are then filled from the player's records and the quests follow every reply.
  void Register(std::function<void(bool ok)> done);
  // One frame: the HTTP client, the call engine and the server clock.
  void Tick(float deltaTime);

  template <class T>
  T* Get() {
    return container_.Resolve<T>();
  }
  engine::DiContainer& Container() { return container_; }
  core::GameSettings& Settings() { return settings_; }

 private:
  // The records of the bureau's own systems that a login brings along have no template
  // definition here; they are dropped so the template systems don't trip over them.
  void DropForeignRecords();

  Options options_;
  core::GameSettings settings_;
  engine::DiContainer container_{nullptr, "TemplateExample"};
  std::vector<std::unique_ptr<engine::IInstaller>> installers_;
  bool started_ = false;
};

}  // namespace zentaro::templates
