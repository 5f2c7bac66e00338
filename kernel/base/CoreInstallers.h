#pragma once
// The maker's core installer of the project-wide context, bound from the field its builder
// sets; unset, it binds nothing.
#include "platform/di/Context.h"
#include "platform/di/DiContainer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace zentaro::core {

class DIContainerInstaller final : public engine::Component, public engine::IInstaller {
 public:
  // The app makes the project context; a scene file can't name it, so whoever builds the
  // scene in code sets it.
  engine::Context* mainProjectContext = nullptr;

  void InstallBindings(engine::DiContainer& container) override {
    if (mainProjectContext) container.Bind<engine::Context>().FromInstance(mainProjectContext);
  }
};

}  // namespace zentaro::core
