#pragma once
// The game's server: the local game server started inside the process on 127.0.0.1 (a free
// port), unless `--server URL` names another.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "localserver/LocalServerSettings.h"
#include "server/settings/ServerAddress.h"

namespace zentaro::localserver {
class GameServer;
}

namespace vexmoor::app {

class GameServerLink {
 public:
  GameServerLink();
  ~GameServerLink();
  GameServerLink(const GameServerLink&) = delete;
  GameServerLink& operator=(const GameServerLink&) = delete;

  // Reads the embedded server's settings on a thread of its own (deciphering their signing
  // hash starts the crypto library, milliseconds) for the Start that follows, so that the
  // caller's own start-up runs meanwhile; nothing when `url` names another server.
  void Prepare(const std::string& url, const std::filesystem::path& dataFolder);
  // `url` empty: start the embedded server with its database under `dataFolder`.
  // `clockOffset` moves the embedded server's clock ahead by that many seconds (tests).
  // `openBeside`: the embedded server listens when Start returns and reads its game data and
  // database on a thread of its own meanwhile, its requests waiting for them (OpenFailed and
  // WaitOpen tell how that went); otherwise Start returns once it is open.
  bool Start(const std::string& url, const std::filesystem::path& dataFolder, std::string& error,
             int64_t clockOffset = 0, bool openBeside = false);
  // Whether an open beside the caller has failed by now; does not wait.
  bool OpenFailed() const { return openFailed_.load(std::memory_order_acquire); }
  // Waits for an open beside the caller: why it failed, empty when it did not.
  std::string WaitOpen();
  void Stop();
  // Stops the embedded server on a thread of its own, so that its threads' end and its
  // database's last flush to disk overlap what the caller does next; Stop, Start and the
  // destructor wait for it. For when nothing will call the server again.
  void StopInBackground();
  bool Embedded() const { return server_ != nullptr; }
  zentaro::core::networking::ServerAddress& Address() { return address_; }

 private:
  struct Prepared {
    std::optional<zentaro::localserver::LocalServerSettings> settings;
    std::string error;
  };
  std::filesystem::path preparedFor_;
  std::future<Prepared> prepared_;
  std::unique_ptr<zentaro::localserver::GameServer> server_;
  zentaro::core::networking::ServerAddress address_;
  std::thread opening_;
  std::atomic<bool> openFailed_{false};
  std::string openError_;
  std::thread stopping_;
};

}  // namespace vexmoor::app
