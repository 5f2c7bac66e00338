/*
 * Turns command-line arguments into options, and options into a listening server.
 * ParseServerOptions only checks the text; StartServer then loads the settings, builds the server,
 * opens it and starts it, stopping at the first step that fails with its reason in the error text.
 */
#include "localserver/ServerOptions.h"

#include <charconv>

namespace zentaro::localserver {

const char* ServerUsage() { return "usage: vexmoor-server --port N --data-dir DIR [--settings DIR]"; }

std::optional<ServerOptions> ParseServerOptions(const std::vector<std::string>& args, std::string& error) {
  ServerOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      // The scan goes on, so a bad option after this one is still an error; help only lifts the
      // need for a data folder.
      options.help = true;
      continue;
    }
    if (arg != "--port" && arg != "--data-dir" && arg != "--settings") {
      error = "unknown option '" + arg + "'";
      return std::nullopt;
    }
    if (i + 1 >= args.size() || args[i + 1].empty()) {
      error = arg + " needs a value";
      return std::nullopt;
    }
    // Steps over the value so that it isn't read as an option. An option given twice keeps the
    // last value.
    const std::string& value = args[++i];
    if (arg == "--port") {
      // The number must use up the whole text, so "80x" is refused.
      const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), options.port);
      if (ec != std::errc() || ptr != value.data() + value.size() || options.port < 0 || options.port > 65535) {
        error = "--port wants a port number from 0 to 65535, not '" + value + "'";
        return std::nullopt;
      }
    } else if (arg == "--data-dir") {
      options.dataDir = value;
    } else {
      options.settingsDir = value;
    }
  }
  if (!options.help && options.dataDir.empty()) {
    error = "--data-dir is needed";
    return std::nullopt;
  }
  return options;
}

std::unique_ptr<GameServer> StartServer(const ServerOptions& options, std::string& error) {
  const auto settings = LocalServerSettings::Load(
      options.settingsDir.empty() ? DefaultSettingsDir() : options.settingsDir, options.dataDir, error);
  if (!settings) return nullptr;
  auto server = std::make_unique<GameServer>(*settings);
  // Opening comes first, so the server doesn't listen before its database is ready.
  if (!server->Open(error) || !server->Start(options.port, error)) return nullptr;
  return server;
}

}  // namespace zentaro::localserver
