#pragma once
// The kernel's own steps for the scene graphs: the language, entering and unloading scenes,
// waiting, stopping and starting the kernel, restarting and the inactivity watch.
#include <string>

#include "kernel/scenes/Kernel.h"
#include "kernel/scenes/RestartManager.h"
#include "kernel/tasks/Task.h"
#include "platform/routines/Routine.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/text/Localization.h"

namespace zentaro::core {

// Once per application run: later starts complete it at once.
class TaskInitLocale : public Task {
 public:
  void Inject(engine::Injector& injector) override;
  void SetServices(const KernelSettings* settings, engine::text::ILocalization* localization) {
    settings_ = settings;
    localization_ = localization;
  }

 protected:
  void DoStart() override;

 private:
  const KernelSettings* settings_ = nullptr;
  engine::text::ILocalization* localization_ = nullptr;
};

// A step that works on the kernel.
class KernelStepTask : public Task {
 public:
  void Inject(engine::Injector& injector) override;

 protected:
  engine::WeakRef<Kernel> kernel_;
};

// By name when one is set, else by id; completes without waiting for the change.
class TaskEnterScene : public KernelStepTask {
 public:
  int sceneId = 0;
  std::string sceneName;

 protected:
  void DoStart() override;
};

class TaskUnloadScene : public Task {
 public:
  std::string sceneName;

 protected:
  void DoStart() override;

 private:
  engine::Routine Unload();
  engine::Routine CleanMemory();
};

class TaskWait : public Task {
 public:
  float secondsToWait = 0.0f;

 protected:
  void DoStart() override;

 private:
  engine::Routine Wait();
};

class TaskStartKernel : public KernelStepTask {
 protected:
  void DoStart() override;
};

class TaskStopKernel : public KernelStepTask {
 protected:
  void DoStart() override;
};

// A step that works on the restart manager.
class RestartStepTask : public Task {
 public:
  void Inject(engine::Injector& injector) override;

 protected:
  engine::WeakRef<RestartManager> restartManager_;
};

class TaskRestart : public RestartStepTask {
 protected:
  void DoStart() override;
};

class TaskEnableInactivityCheck : public RestartStepTask {
 protected:
  void DoStart() override;
};

// Nothing to set on this platform: no crash reporter.
class TaskSetCrashReportUserId : public Task {};

namespace kernel {
// Nothing to initialise: the user controller initialises itself at its first use.
class TaskInitControllers : public Task {};
}  // namespace kernel

// The restart manager of the kernel scene.
class DIRestartManagerInstaller : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
  engine::WeakRef<RestartManager> restartManager;
};

// The language table of the game's texts ("<data>/texts"), which every text helper reads.
class DILocalizationInstaller : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

// "RestartManager", the two installers and the tasks above.
void RegisterKernelTaskComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::core
