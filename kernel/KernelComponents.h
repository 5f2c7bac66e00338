#pragma once
// The kernel's scene component types, by the names scene files use, with their fields:
//   every task:             "dependencies" [refs], "isBoot", "dontRunAgain", "NodePosition" {x,y}, "Depth"
//   "TaskManager":          "taskContainer" ref, "tasks" [refs]
//   "DITaskManagerInstaller": "settings" {"checkCompletedTaskInterval", "enableTaskLogs"}
//   "DIMessageBusInstaller"
//   "DIKernelInstaller":    "kernel" ref, "settings" {"scenes": [{"sceneName", "id",
//                           "sceneControllerName", "loadType"}], "initialSceneId",
//                           "maxMinimizedDuration", "maxInactivityDuration",
//                           "blockCallOnInvalidSession", "forcedLanguage"}
//   "Kernel":               "tasks" ref
//   "SceneController":      "enterTasks" ref, "exitTasks" ref
//   "Task", "TaskEnterInitialScene", "TaskSetSceneContext": the task fields only
// Enumerations are written by name ("ADDITIVE_ASYNC", "EN") or by number.
#include <functional>
#include <string>
#include <utility>

#include "kernel/tasks/Task.h"
#include "platform/scene/ComponentRegistry.h"

namespace zentaro::core {

void ReadTaskFields(Task& task, const engine::FieldReader& fields);

// Registers a task type: the fields every task has, then the type's own.
template <class T>
void RegisterTask(engine::ComponentRegistry& registry, std::string typeName,
                  std::function<void(T&, const engine::FieldReader&)> reader = nullptr) {
  registry.Register<T>(std::move(typeName), [reader = std::move(reader)](T& task, const engine::FieldReader& fields) {
    ReadTaskFields(task, fields);
    if (reader) reader(task, fields);
  });
}

void RegisterKernelComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::core
