#pragma once
// Where the running game finds its server when the app chooses it (the embedded local server
// or `--server URL`) instead of the settings file's environments.
#include <functional>
#include <string>

namespace zentaro::core::networking {

class CoreServerSettings;

struct ServerAddress {
  std::string baseUrl;     // calls go to baseUrl + entry point + ".php/" + command; ends in "/"
  std::string storageUrl;  // downloads (the game data bundle, save copies); ends in "/"
  // The game's own server, started on this data folder: it serves this player alone, so the
  // game may register them anew when it no longer knows them.
  bool embedded = false;
  // What the embedded server had to keep aside to open (a damaged database), once it answered;
  // empty when nothing.
  std::function<std::string()> keptAside;

  // Makes the environment in use point at this server.
  void ApplyTo(CoreServerSettings& settings) const;
};

}  // namespace zentaro::core::networking
