#pragma once
// The overlay's scene components and the kernel's overlay installer.
#include "devtools/editor/GameEditor.h"
#include "platform/di/DiContainer.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

namespace zentaro::core {

// Binds the overlay's layouts, read from the scene.
class DIGameEditorInstaller final : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
  gameeditor::GameEditorSettings settings;
};

}  // namespace zentaro::core

namespace zentaro::gameeditor {

void RegisterGameEditorComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::gameeditor
