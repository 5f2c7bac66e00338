#include "app/GameServerLink.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include "localserver/GameServer.h"
#include "platform/log/Log.h"
#include "platform/time/LocalClock.h"

namespace vexmoor::app {
namespace {

// The game is the embedded server's only client, and it sends one call at a time with at most
// a download beside it: a few workers serve it, where the standalone server's many would only
// add their threads' start and end to the game's.
constexpr int kEmbeddedWorkers = 4;

}  // namespace

GameServerLink::GameServerLink() = default;
GameServerLink::~GameServerLink() {
  if (prepared_.valid()) prepared_.wait();
  Stop();
}

void GameServerLink::Prepare(const std::string& url, const std::filesystem::path& dataFolder) {
  if (!url.empty() || prepared_.valid()) return;
  try {
    prepared_ = std::async(std::launch::async, [dataFolder] {
      Prepared read;
      read.settings = zentaro::localserver::LocalServerSettings::Load(zentaro::localserver::DefaultSettingsDir(),
                                                                      dataFolder / "server", read.error);
      return read;
    });
    preparedFor_ = dataFolder;
  } catch (const std::system_error&) {
    // No thread to spare: Start reads them.
  }
}

bool GameServerLink::Start(const std::string& url, const std::filesystem::path& dataFolder, std::string& error,
                           int64_t clockOffset, bool openBeside) {
  WaitOpen();
  if (stopping_.joinable()) stopping_.join();
  if (!url.empty()) {
    address_.baseUrl = url.back() == '/' ? url : url + "/";
    address_.storageUrl = address_.baseUrl + "storage/";
    address_.embedded = false;
    address_.keptAside = nullptr;
    engine::Log::Info("#App# Game server at " + address_.baseUrl);
    return true;
  }
  std::optional<zentaro::localserver::LocalServerSettings> settings;
  if (prepared_.valid()) {
    Prepared read = prepared_.get();
    if (preparedFor_ == dataFolder) {
      settings = std::move(read.settings);
      error = std::move(read.error);
    }
  }
  if (!settings && error.empty())
    settings = zentaro::localserver::LocalServerSettings::Load(zentaro::localserver::DefaultSettingsDir(),
                                                               dataFolder / "server", error);
  if (!settings) return false;
  settings->workerThreads = std::min(settings->workerThreads, kEmbeddedWorkers);
  auto server = std::make_unique<zentaro::localserver::GameServer>(std::move(*settings));
  if (clockOffset != 0) {
    server->SetClock([clockOffset] { return engine::DeviceUnixSeconds() + clockOffset; });
    engine::Log::Info("#App# The embedded game server's clock runs " + std::to_string(clockOffset) + " s ahead");
  }
  constexpr const char* kCantStart = "the embedded game server can't start: ";
  // Reading the game data and opening the database are most of the start; listening first
  // hands the address out at once, and the first call waits for the rest if it has to.
  // Its database holds this player alone, whom the game registers again when it is lost: a
  // damaged one is kept aside and a new one made, rather than the player shut out.
  server->KeepDamagedDatabaseAside();
  if (openBeside) server->HoldRequestsUntilOpen();
  if ((!openBeside && !server->Open(error)) || !server->Start(0, error)) {
    error = kCantStart + error;
    return false;
  }
  address_.baseUrl = server->BaseUrl();
  address_.storageUrl = server->StorageUrl();
  address_.embedded = true;
  // Asked once the server answered, so its open has ended and the wait is none.
  address_.keptAside = [this] {
    WaitOpen();
    return server_ ? server_->DatabaseKeptAside() : std::string();
  };
  server_ = std::move(server);
  engine::Log::Info("#App# Embedded game server at " + address_.baseUrl);
  if (openBeside) {
    openFailed_ = false;
    openError_.clear();
    opening_ = std::thread([this, server = server_.get(), kCantStart] {
      std::string why;
      if (server->Open(why)) return;
      openError_ = kCantStart + why;
      openFailed_.store(true, std::memory_order_release);
    });
  }
  return true;
}

std::string GameServerLink::WaitOpen() {
  if (opening_.joinable()) opening_.join();
  return openError_;
}

void GameServerLink::Stop() {
  WaitOpen();
  if (stopping_.joinable()) stopping_.join();
  if (server_) server_->Stop();
  server_.reset();
}

void GameServerLink::StopInBackground() {
  WaitOpen();
  if (!server_ || stopping_.joinable()) return;
  stopping_ = std::thread([server = std::move(server_)]() mutable {
    server->Stop();
    server.reset();
  });
}

}  // namespace vexmoor::app
