#pragma once
// The base game's binding of a scene's colour library. The bureau binds its library through
// its UI module installer instead.
#include "platform/di/DiContainer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "ui/framework/game/ColorLibrary.h"

namespace zentaro::vexmoor::ui {

class DIColorLibraryInstaller final : public engine::Component, public engine::IInstaller {
 public:
  engine::WeakRef<ColorLibrary> colorLibrary;

  void InstallBindings(engine::DiContainer& container) override {
    if (ColorLibrary* library = colorLibrary.Get())
      container.Bind<zones::Secondary::IColorLibrary>().FromInstance(library);
  }
};

}  // namespace zentaro::vexmoor::ui
