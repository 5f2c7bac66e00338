/*
 * Binds the JSON system and the game's static and dynamic models into the container. The static
 * model is built on demand by a factory that also fills it from the data file shipped beside the
 * scenes, when a scene manager is available to locate it. The dynamic model needs only the JSON
 * system.
 */
#include "game/root/ModelsInstaller.h"

#include <optional>

#include "game/models/VexmoorGameDynamicModel.h"
#include "game/models/VexmoorGameStaticModel.h"
#include "kernel/analytics/IAnalyticsProvider.h"
#include "kernel/json/JsonFileAhead.h"
#include "kernel/json/JsonSystem.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/SceneManager.h"

namespace zentaro::vexmoor::game {


namespace {

// Failure is not fatal: a missing file logs a warning, unreadable data logs an error, and the
// model is still handed out.
void FillFromShippedBundle(core::json::IJsonSystem& json, models::VexmoorGameStaticModel& model,
                           const std::filesystem::path& path, core::json::JsonFileAhead* ahead) {
  // Uses the tree parsed ahead of time if there is one for this path; otherwise the file is read
  // and parsed here.
  std::optional<core::json::JsonFileAhead::Parsed> parsed = ahead ? ahead->Take(path) : std::nullopt;
  std::string text;
  if (parsed) {
    text = std::move(parsed->text);
  } else if (!engine::ReadFile(path, text)) {
    engine::Log::Warning("#Models# No shipped game data at " + path.string());
    return;
  }
  // The document wraps a pointer to the model, so populating it writes straight into the model.
  core::data::GameDataDocument document{&model};
  if (core::json::JsonResult r = parsed ? json.PopulateFromTree(parsed->tree, core::json::Ref(document))
                                        : json.PopulateObject(text, core::json::Ref(document));
      !r) {
    engine::Log::Error("#Models# The shipped game data can't be read: " + r.error);
    return;
  }
  // Reached only after a successful read, so content that failed to parse is never noted as held.
  model.NoteHeldContent(text);
  engine::Log::Info("#Models# Game data from the shipped bundle: " + std::to_string(model.CitiesCount()) +
                    " bureaus, " + std::to_string(model.zones.Size()) + " zones");
}

}  // namespace

void VexmoorGameModelsInstaller::InstallBindings(engine::DiContainer& container) {
  // The static initializer runs the type registration once per process, however many containers
  // are installed.
  static const bool registered = [] {
    models::RegisterModelTypes();
    return true;
  }();
  (void)registered;
  container.Bind<core::json::IJsonSystem>().To<core::json::JsonSystem>();
  container.Bind<models::VexmoorGameStaticModel, models::IVexmoorGameStaticModel, core::data::IGameStaticModel>()
      .FromMethod([](engine::Injector& in) -> std::unique_ptr<models::VexmoorGameStaticModel> {
        auto* json = in.Resolve<core::json::IJsonSystem>();
        auto* prefs = in.Resolve<engine::IPreferences>();
        // JSON and preferences are required, and the factory yields null without them; analytics,
        // cache, scenes and the ahead parser are optional.
        if (!json || !prefs) return nullptr;
        auto model = std::make_unique<models::VexmoorGameStaticModel>(*json, *prefs,
                                                                      in.TryResolve<core::analytics::IAnalyticsProvider>());
        model->SetCache(in.TryResolve<core::data::IGameDataCache>());
        if (auto* scenes = in.TryResolve<engine::SceneManager>())
          FillFromShippedBundle(*json, *model, ShippedBundle(scenes->ScenesRoot()),
                                in.TryResolve<core::json::JsonFileAhead>());
        return model;
      });
  container.Bind<models::VexmoorGameDynamicModel, core::data::IGameDynamicModel>()
      .FromMethod([](engine::Injector& in) -> std::unique_ptr<models::VexmoorGameDynamicModel> {
        auto* json = in.Resolve<core::json::IJsonSystem>();
        return json ? std::make_unique<models::VexmoorGameDynamicModel>(*json) : nullptr;
      })
      .NonLazy();
}

// Replaces the last path component: for a root of data/scenes the bundle is looked up in data. A
// trailing slash would make parent_path strip only the slash.
std::filesystem::path VexmoorGameModelsInstaller::ShippedBundle(const std::filesystem::path& scenesRoot) {
  return scenesRoot.parent_path() / kShippedBundle;
}

// The registered name is what scene data uses to refer to this component, so it has to match
// there.
void RegisterModelsComponents(engine::ComponentRegistry& registry) {
  registry.Register<VexmoorGameModelsInstaller>("VexmoorGameModelsInstaller");
}

}  // namespace zentaro::vexmoor::game
