#pragma once
// Polls the HTTP client once per frame: replies, and with them the callbacks of calls and
// downloads, arrive only from inside Poll().
#include "platform/di/Roles.h"
#include "platform/http/HttpClient.h"

namespace zentaro::core::networking {

class HttpClientPoller final : public engine::ITickable {
 public:
  explicit HttpClientPoller(engine::http::IHttpClient& http) : http_(http) {}
  void Tick(float) override { http_.Poll(); }

 private:
  engine::http::IHttpClient& http_;
};

}  // namespace zentaro::core::networking
