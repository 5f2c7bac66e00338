#pragma once
// The cases module's installers by the names the game installs them under, and its scene
// components.
#include "game/root/Settings.h"
#include "platform/di/DiContainer.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

namespace zentaro::vexmoor::cases {

namespace scenes {
class ScenesUseCasesInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
class ScenesModuleInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
}  // namespace scenes

namespace cases {
class CasesModuleInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
class GameCasesServiceInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};
}  // namespace cases

// The settings objects of the bureau's people and scenes, set in the game scene. Scene fields:
// "baseNumberOfDetectives", "maxDetectivesAssignedToScene" and "clueWeights" ([{"clue", "weight"}]).
class CasesSettingsInstaller final : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
  game::OfficeSettings office;
  game::ScenesSettings scenes;
  game::CluesSettings clues;
};

// "CasesModuleInstaller", "CluesModuleInstaller", "DetectivesModuleInstaller",
// "ScenesModuleInstaller" and the facades of the four modules.
void RegisterCasesInstallers();
void RegisterCasesComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::vexmoor::cases
