#pragma once
// The template installers' part in the call catalogue: each registers the creators of its
// service's calls.
#include "platform/di/DiContainer.h"

namespace zentaro::core::networking {

class DIBuildingServiceInstaller : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

class DIFriendSystemInstaller : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

class DiClanSystemInstaller : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

class DiCombatLogInstaller : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

class DICharacterServiceInstaller : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace zentaro::core::networking
