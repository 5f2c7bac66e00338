#include "app/GameServerLink.h"

#include <chrono>

#include "localserver/GameServer.h"
#include "platform/log/Log.h"

namespace vexmoor::app {

GameServerLink::GameServerLink() = default;
GameServerLink::~GameServerLink() { Stop(); }

bool GameServerLink::Start(const std::string& url, const std::filesystem::path& dataFolder, std::string& error,
                           int64_t clockOffset) {
  if (stopping_.joinable()) stopping_.join();
  if (!url.empty()) {
    address_.baseUrl = url.back() == '/' ? url : url + "/";
    address_.storageUrl = address_.baseUrl + "storage/";
    engine::Log::Info("#App# Game server at " + address_.baseUrl);
    return true;
  }
  auto settings =
      zentaro::localserver::LocalServerSettings::Load(zentaro::localserver::DefaultSettingsDir(), dataFolder / "server", error);
  if (!settings) return false;
  auto server = std::make_unique<zentaro::localserver::GameServer>(std::move(*settings));
  if (clockOffset != 0) {
    server->SetClock([clockOffset] {
      return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count() +
             clockOffset;
    });
    engine::Log::Info("#App# The embedded game server's clock runs " + std::to_string(clockOffset) + " s ahead");
  }
  if (!server->Open(error) || !server->Start(0, error)) {
    error = "the embedded game server can't start: " + error;
    return false;
  }
  address_.baseUrl = server->BaseUrl();
  address_.storageUrl = server->StorageUrl();
  server_ = std::move(server);
  engine::Log::Info("#App# Embedded game server at " + address_.baseUrl);
  return true;
}

void GameServerLink::Stop() {
  if (stopping_.joinable()) stopping_.join();
  if (server_) server_->Stop();
  server_.reset();
}

void GameServerLink::StopInBackground() {
  if (!server_ || stopping_.joinable()) return;
  stopping_ = std::thread([server = std::move(server_)]() mutable {
    server->Stop();
    server.reset();
  });
}

}  // namespace vexmoor::app
