/*
 * Keeps server time by adding the device seconds elapsed since the last reference to the timestamp
 * given then, and announces it from Tick. Until a reference is set both stored values are 0, so
 * the result is plain device time.
 */
#include "server/time/ServerTimeController.h"

#include <chrono>
#include <ctime>

#include "platform/time/LocalClock.h"

namespace zentaro::core::networking {
namespace {

int64_t SystemUtcNow() { return engine::DeviceUnixSeconds(); }

int32_t SystemUtcOffsetSeconds() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The offset is positive east of UTC and includes daylight saving, so it can change while the
  // game runs.
  return static_cast<int32_t>(local.tm_gmtoff);
}

}  // namespace

ServerTimeController::ServerTimeController(IMessageBusGlobalSubscriber* bus)
    : ServerTimeController(SystemUtcNow, SystemUtcOffsetSeconds, bus) {}

ServerTimeController::ServerTimeController(UtcNow utcNow, UtcOffsetSeconds utcOffsetSeconds,
                                           IMessageBusGlobalSubscriber* bus)
    : utcNow_(std::move(utcNow)), utcOffsetSeconds_(std::move(utcOffsetSeconds)), bus_(bus) {}

void ServerTimeController::Tick(float deltaTime) {
  if (accumulator_ < 1.0f) {
    accumulator_ += deltaTime;
    return;
  }
  // Subtracting instead of clearing keeps the backlog of a long frame: from 2.5 this leaves 1.5,
  // so the next frame posts again and leaves 0.5.
  accumulator_ -= 1.0f;
  if (bus_) bus_->Notify(SecondElapsedEvent(GetServerTimestamp()));
}

// Both values must be taken together, since the delta counts from this moment.
void ServerTimeController::ServerReferenceTime(int64_t serverTime) {
  serverReferenceTime_ = serverTime;
  localTimeAtReference_ = utcNow_();
}

int64_t ServerTimeController::GetDelta() const { return utcNow_() - localTimeAtReference_; }

int64_t ServerTimeController::GetServerTimestamp() const { return serverReferenceTime_ + GetDelta(); }

int ServerTimeController::GetHoursDifferenceWithServer() const { return utcOffsetSeconds_() / 3600; }

}  // namespace zentaro::core::networking
