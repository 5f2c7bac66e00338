#pragma once
// The command line of `vexmoor-server`, and starting a server from it.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "localserver/GameServer.h"

namespace zentaro::localserver {

struct ServerOptions {
  int port = 0;                        // --port N; 0 picks a free port
  std::filesystem::path dataDir;       // --data-dir DIR: the database lives here
  std::filesystem::path settingsDir;   // --settings DIR: server.json and localserver.json
  bool help = false;
};

std::optional<ServerOptions> ParseServerOptions(const std::vector<std::string>& args, std::string& error);
const char* ServerUsage();

// Reads the settings, opens the database and listens; nothing, with `error` set, on failure.
std::unique_ptr<GameServer> StartServer(const ServerOptions& options, std::string& error);

}  // namespace zentaro::localserver
