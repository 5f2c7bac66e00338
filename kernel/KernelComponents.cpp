/*
 * Maps scene-file JSON onto the kernel's tasks, managers, installers and controllers.
 * RegisterKernelComponents ties each scene name to a reader, and task types go through
 * RegisterTask, which runs ReadTaskFields before any reader of their own. Settings keep their
 * existing values for keys the file omits, while an unknown enumeration value throws. References
 * to other components are stored as the field reader returns them, without being used during
 * reading.
 */
#include "kernel/KernelComponents.h"

#include <array>
#include <stdexcept>

#include "kernel/bus/MessageBus.h"
#include "kernel/scenes/DebugSettings.h"
#include "kernel/scenes/Kernel.h"
#include "platform/json/JsonLimits.h"

namespace zentaro::core {
namespace {

// Accepts an enumerator's name or its number, using the position in names as the value. With
// kLoadTypes, "ASYNC" and 2 both give value 2, while 4, "async" and 2.0 all throw. The names must
// therefore stand in the order of the enumeration's values, starting at 0 and without gaps.
template <class E, size_t N>
E ReadEnum(const nlohmann::json& value, const std::array<const char*, N>& names, const char* what) {
  if (value.is_number_integer()) {
    int n = -1;
    // ReadInteger's result is tested first, so a number too large for int is refused rather than
    // wrapped into a valid index. A refused number falls through to the throw below.
    if (engine::json_limits::ReadInteger(value, n) == engine::json_limits::eIntegerRead::Ok && n >= 0 &&
        static_cast<size_t>(n) < N)
      return static_cast<E>(n);
  } else if (value.is_string()) {
    const std::string text = value.get<std::string>();
    for (size_t i = 0; i < N; ++i)
      if (text == names[i]) return static_cast<E>(i);
  }
  throw std::runtime_error(std::string("unknown ") + what + " " + engine::json_limits::Excerpt(value));
}

// object.value(key, fallback) for an int, with the number range-checked.
int IntegerOr(const nlohmann::json& object, const char* key, int fallback) {
  // Only a key that is not found takes the fallback; a value that is present must pass GetInteger.
  const auto it = object.find(key);
  return it == object.end() ? fallback : engine::json_limits::GetInteger<int>(*it);
}

// Both tables are indexed by enumeration value, so a new LOAD_TYPE or LANGUAGE_CODE entry needs
// its name at the matching position.
constexpr std::array<const char*, 4> kLoadTypes{"SYNC", "ADDITIVE_SYNC", "ASYNC", "ADDITIVE_ASYNC"};
constexpr std::array<const char*, 11> kLanguages{"DISABLED", "ES", "EN", "DE", "PT", "RU",
                                                 "IT",       "FR", "ZH", "ZH_TW", "JA"};

void ReadKernelSettings(const nlohmann::json& json, KernelSettings& settings) {
  if (json.contains("scenes")) {
    // A "scenes" key replaces the whole list, so an empty array leaves no scenes, while leaving
    // the key out keeps those already set.
    settings.scenes.clear();
    for (const nlohmann::json& item : json.at("scenes")) {
      // A fresh model per item supplies the defaults, so nothing carries over from the previous
      // scene.
      SceneModel scene;
      scene.sceneName = item.value("sceneName", scene.sceneName);
      scene.id = IntegerOr(item, "id", scene.id);
      scene.sceneControllerName = item.value("sceneControllerName", scene.sceneControllerName);
      // ReadEnum has no fallback, hence the check for the key; without it at() would throw for a
      // scene that leaves loadType out.
      if (item.contains("loadType")) scene.loadType = ReadEnum<LOAD_TYPE>(item.at("loadType"), kLoadTypes, "loadType");
      settings.scenes.push_back(std::move(scene));
    }
  }
  settings.initialSceneId = IntegerOr(json, "initialSceneId", settings.initialSceneId);
  // value() falls back only for a missing key; a value of an incompatible type throws.
  settings.maxMinimizedDuration = json.value("maxMinimizedDuration", settings.maxMinimizedDuration);
  settings.maxInactivityDuration = json.value("maxInactivityDuration", settings.maxInactivityDuration);
  settings.blockCallOnInvalidSession = json.value("blockCallOnInvalidSession", settings.blockCallOnInvalidSession);
  if (json.contains("forcedLanguage"))
    settings.forcedLanguage = ReadEnum<LANGUAGE_CODE>(json.at("forcedLanguage"), kLanguages, "forcedLanguage");
}

}  // namespace

void ReadTaskFields(Task& task, const engine::FieldReader& fields) {
  // Replaces the dependencies as a whole, and only when the scene lists them.
  if (fields.Has("dependencies")) task.dependencies = fields.Refs<Task>("dependencies");
  fields.Read("isBoot", task.isBoot);
  fields.Read("dontRunAgain", task.dontRunAgain);
  if (fields.Has("NodePosition")) {
    const auto position = fields.Get<engine::Vector2>("NodePosition");
    task.NodePosition[0] = position.x;
    task.NodePosition[1] = position.y;
  }
  fields.Read("Depth", task.Depth);
}

void RegisterKernelComponents(engine::ComponentRegistry& registry) {
  // These three pass no reader of their own, so only the common task fields are read.
  RegisterTask<Task>(registry, "Task");
  RegisterTask<TaskEnterInitialScene>(registry, "TaskEnterInitialScene");
  RegisterTask<TaskSetSceneContext>(registry, "TaskSetSceneContext");
  registry.Register<TaskManager>("TaskManager", [](TaskManager& manager, const engine::FieldReader& fields) {
    manager.taskContainer = fields.Object("taskContainer");
    if (fields.Has("tasks")) manager.tasks = fields.Refs<Task>("tasks");
  });
  registry.Register<DITaskManagerInstaller>(
      "DITaskManagerInstaller", [](DITaskManagerInstaller& installer, const engine::FieldReader& fields) {
        // Without a settings object the installer keeps its defaults; at() below would throw on
        // the missing key.
        if (!fields.Has("settings")) return;
        const nlohmann::json& json = fields.Fields().at("settings");
        auto& settings = installer.settings;
        settings.checkCompletedTaskInterval = json.value("checkCompletedTaskInterval", settings.checkCompletedTaskInterval);
        settings.enableTaskLogs = json.value("enableTaskLogs", settings.enableTaskLogs);
      });
  registry.Register<DIMessageBusInstaller>("DIMessageBusInstaller");
  RegisterDebugSettings(registry);
  registry.Register<DIKernelInstaller>("DIKernelInstaller", [](DIKernelInstaller& installer, const engine::FieldReader& fields) {
    installer.kernel = fields.Ref<Kernel>("kernel");
    if (fields.Has("settings")) ReadKernelSettings(fields.Fields().at("settings"), installer.settings);
  });
  registry.Register<Kernel>("Kernel", [](Kernel& kernel, const engine::FieldReader& fields) {
    kernel.tasks = fields.Ref<TaskManager>("tasks");
  });
  registry.Register<SceneController>("SceneController", [](SceneController& controller, const engine::FieldReader& fields) {
    controller.enterTasks = fields.Ref<TaskManager>("enterTasks");
    controller.exitTasks = fields.Ref<TaskManager>("exitTasks");
  });
}

}  // namespace zentaro::core
