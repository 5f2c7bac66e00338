#pragma once
// The server connection as the kernel scene installs it: the settings file, the HTTP client,
// the call stack, the account and save calls, the user record, the geo lookup and the
// downloader, and the start-up login task.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/di/DiContainer.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "server/settings/CoreServerSettings.h"

namespace zentaro::core::networking {

class CoreServerInstaller final : public engine::Component, public engine::IInstaller {
 public:
  // Relative to the data root (the folder that holds the scenes).
  std::string settingsFile = "settings/server.json";
  // The outside geo-IP service; empty: none (the country is sent as "ND").
  std::string geoIpUrl;

  void InstallBindings(engine::DiContainer& container) override;

 private:
  std::optional<CoreServerSettings> settings_;
};

// The platform sign-in as the account side sees it (IAuthenticationSystem); needs the sign-in
// service and the preferences. The account side installs it.
class DIAuthenticationSystemInstaller final : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

// The account side (the user record's controller is the scene's): the account, link and token
// calls, the advertising ids, the geo lookup, the downloader and the platform sign-in.
class DIUserServicesInstaller final : public engine::IInstaller {
 public:
  // The sign-in stand-in proves its accounts with `signInServiceKey`.
  DIUserServicesInstaller(std::string geoIpUrl, std::string installSecretKey, std::string signInServiceKey = {})
      : geoIpUrl_(std::move(geoIpUrl)),
        installSecretKey_(std::move(installSecretKey)),
        signInServiceKey_(std::move(signInServiceKey)) {}
  void InstallBindings(engine::DiContainer& container) override;

 private:
  std::string geoIpUrl_;
  std::string installSecretKey_;
  std::string signInServiceKey_;
};

// "CoreServerInstaller", the user controller's components, the tracking-consent menu and its
// installer, and the start-up tasks of the login.
void RegisterServerComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::core::networking
