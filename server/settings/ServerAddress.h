#pragma once
// Where the running game finds its server when the app chooses it (the embedded local server
// or `--server URL`) instead of the settings file's environments.
#include <string>

namespace zentaro::core::networking {

class CoreServerSettings;

struct ServerAddress {
  std::string baseUrl;     // calls go to baseUrl + entry point + ".php/" + command; ends in "/"
  std::string storageUrl;  // downloads (the game data bundle, save copies); ends in "/"

  // Makes the environment in use point at this server.
  void ApplyTo(CoreServerSettings& settings) const;
};

}  // namespace zentaro::core::networking
