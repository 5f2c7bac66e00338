/*
 * Registers the people's scene components by name, each with a reader that fills its fields from
 * the scene's JSON. Lists go through one helper that passes on the object entries one by one, and
 * both installers share the reader for visuals. Bad list data is logged with its source and key,
 * and reading goes on, so one bad entry does not cost the rest of the list.
 */
#include "people/game/GamePeople.h"
#include "people/game/PeopleAlerts.h"
#include "people/game/VisualSettings.h"
#include "platform/log/Log.h"

namespace zentaro::vexmoor::people {
namespace {

// An unknown name is logged but the entry is not dropped: callers store it with the type UNKNOWN.
eVexmoorPeopleType TypeField(const nlohmann::json& entry, const std::string& source) {
  const std::string name = entry.value("peopleType", std::string());
  eVexmoorPeopleType type = MoraqPeopleUtils::ToPeopleType(name);
  if (type == eVexmoorPeopleType::UNKNOWN) engine::Log::Error("#People# " + source + ": unknown people type '" + name + "'");
  return type;
}

// A list of objects under `key`; entries that are not objects are logged and skipped.
template <class Fn>
void ForEachEntry(const engine::FieldReader& f, const char* key, Fn&& fn) {
  const nlohmann::json& fields = f.Fields();
  // A missing list is allowed and leaves the settings as they were, without a log.
  if (!fields.contains(key)) return;
  const nlohmann::json& list = fields.at(key);
  if (!list.is_array()) {
    engine::Log::Error("#People# " + f.Source() + ": " + key + " is not a list");
    return;
  }
  for (const nlohmann::json& entry : list) {
    if (!entry.is_object()) {
      engine::Log::Error("#People# " + f.Source() + ": an entry of " + key + " is not an object");
      continue;
    }
    fn(entry);
  }
}

void ReadVisuals(const engine::FieldReader& f, const char* key, PeopleVisualsSettings& visuals) {
  ForEachEntry(f, key, [&](const nlohmann::json& entry) {
    PeopleVisualsSetting setting;
    setting.peopleType = TypeField(entry, f.Source());
    // The defaults given to value() stand in for missing keys only; a present value of an
    // unfitting JSON type, such as a text for "count", throws.
    setting.folder = entry.value("folder", std::string());
    setting.prefix = entry.value("prefix", std::string());
    setting.count = entry.value("count", 0);
    // Entries are appended in list order, and two with the same people type are both kept.
    visuals.visualSettings.push_back(setting);
  });
}

}  // namespace

void RegisterPeopleComponents(engine::ComponentRegistry& registry) {
  fsm::RegisterFsmComponents(registry);
  fsm::RegisterAsyncLoadedFsm<ClientFsm>(registry, "ClientFsm");
  registry.Register<VexmoorPeopleView>("VexmoorPeopleView", [](VexmoorPeopleView& v, const engine::FieldReader& f) {
    f.Read("movementSpeed", v.movementSpeed);
    f.Read("rotationSpeed", v.rotationSpeed);
  });
  registry.Register<VexmoorPeopleVisualData>("VexmoorPeopleVisualData");
  registry.Register<Alerts::PeopleAlertView>("PeopleAlertView");
  registry.Register<Alerts::PeopleAlertInstaller>(
      "PeopleAlertInstaller", [](Alerts::PeopleAlertInstaller& i, const engine::FieldReader& f) {
        i.setup.sceneParent = f.Object("sceneParent");
        // Without the field the prefab keeps the value it had.
        if (f.Has("prefab")) i.setup.prefab = f.Get<std::string>("prefab");
      });
  registry.Register<VexmoorPeopleModuleInstaller>(
      "VexmoorPeopleModuleInstaller", [](VexmoorPeopleModuleInstaller& i, const engine::FieldReader& f) {
        i.poolContainer = f.Object("poolContainer");
        ForEachEntry(f, "poolsSetup", [&](const nlohmann::json& entry) {
          PoolSetup setup;
          setup.peopleType = TypeField(entry, f.Source());
          setup.viewTemplate = entry.value("viewTemplate", std::string());
          setup.initialAmount = entry.value("initialAmount", 0);
          i.poolsSettings.poolsSetup.push_back(setup);
        });
        ReadVisuals(f, "visualSettings", i.visualSettings);
      });
  registry.Register<VexmoorVisualSettingsInstaller>(
      "VexmoorVisualSettingsInstaller", [](VexmoorVisualSettingsInstaller& i, const engine::FieldReader& f) {
        ReadVisuals(f, "peopleVisuals", i.peopleVisuals);
        ForEachEntry(f, "builderVisuals", [&](const nlohmann::json& entry) {
          // The builder type is a plain number here. An entry without a template is still stored;
          // InstallBindings logs and skips it later.
          i.builderVisuals.push_back({entry.value("type", 0), entry.value("viewTemplate", std::string())});
        });
      });
}

}  // namespace zentaro::vexmoor::people
