#include "server/time/ServerTimeController.h"

#include <chrono>
#include <ctime>

namespace zentaro::core::networking {
namespace {

int32_t SystemUtcNow() {
  using namespace std::chrono;
  return static_cast<int32_t>(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
}

int32_t SystemUtcOffsetSeconds() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return static_cast<int32_t>(local.tm_gmtoff);
}

}  // namespace

ServerTimeController::ServerTimeController() : ServerTimeController(SystemUtcNow, SystemUtcOffsetSeconds) {}

ServerTimeController::ServerTimeController(UtcNow utcNow, UtcOffsetSeconds utcOffsetSeconds)
    : utcNow_(std::move(utcNow)), utcOffsetSeconds_(std::move(utcOffsetSeconds)) {}

void ServerTimeController::ServerReferenceTime(int32_t serverTime) {
  serverReferenceTime_ = serverTime;
  localTimeAtReference_ = utcNow_();
}

int32_t ServerTimeController::GetDelta() const { return utcNow_() - localTimeAtReference_; }

int32_t ServerTimeController::GetServerTimestamp() const { return serverReferenceTime_ + GetDelta(); }

int ServerTimeController::GetHoursDifferenceWithServer() const { return utcOffsetSeconds_() / 3600; }

}  // namespace zentaro::core::networking
