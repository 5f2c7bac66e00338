#pragma once
// Binds the server connection into the scene's container: the settings, the clock, the call
// engine with its scheduler, signer and analytics, the call factory and the creators of the
// calls it registers.
#include "platform/di/DiContainer.h"

namespace zentaro::core::networking {

class CoreServerSettings;

class DICoreServerInstaller : public engine::IInstaller {
 public:
  // The container must also hold the HTTP client, the global message bus, the analytics
  // provider and the assertion system; the calls send the version of its GameSettings.
  explicit DICoreServerInstaller(CoreServerSettings& settings) : settings_(settings) {}

  void InstallBindings(engine::DiContainer& container) override;

 private:
  CoreServerSettings& settings_;
};

}  // namespace zentaro::core::networking
