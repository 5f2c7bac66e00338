#pragma once
#include <chrono>
#include <cstdint>
#include <functional>

#include "kernel/bus/MessageBus.h"
#include "platform/di/Roles.h"

namespace zentaro::core::networking {

// Posted once a second of frame time, with the server timestamp of that moment.
struct SecondElapsedEvent : IMessageBusEvent {
  explicit SecondElapsedEvent(int64_t time) : Time(time) {}
  int64_t Time;
};

// The server clock: a reference timestamp from the login reply plus the phone's UTC seconds
// elapsed since it was set. Ticked every frame, it posts a SecondElapsedEvent each second.
// Seconds are 64-bit here, so the clock runs past 2038; the 32-bit fields of replies, files
// and requests convert at their edges.
class ServerTimeController : public engine::ITickable {
 public:
  // The phone's UTC time in Unix seconds, and its local offset from UTC in seconds.
  using UtcNow = std::function<int64_t()>;
  using UtcOffsetSeconds = std::function<int32_t()>;

  explicit ServerTimeController(IMessageBusGlobalSubscriber* bus = nullptr);
  ServerTimeController(UtcNow utcNow, UtcOffsetSeconds utcOffsetSeconds, IMessageBusGlobalSubscriber* bus = nullptr);

  void ServerReferenceTime(int64_t serverTime);
  int64_t ServerReferenceTime() const { return serverReferenceTime_; }
  int64_t GetDelta() const;
  int64_t GetServerTimestamp() const;
  int64_t Time() const { return GetServerTimestamp(); }
  std::chrono::sys_seconds GetServerTime() const {
    return std::chrono::sys_seconds(std::chrono::seconds(GetServerTimestamp()));
  }
  // Whole hours between local time and UTC, cut toward zero (UTC-03:30 gives -3).
  int GetHoursDifferenceWithServer() const;

  // At most one message a frame: after a long frame the rest follow on the next frames.
  void Tick(float deltaTime) override;

 private:
  UtcNow utcNow_;
  UtcOffsetSeconds utcOffsetSeconds_;
  IMessageBusGlobalSubscriber* bus_;
  float accumulator_ = 0.0f;
  int64_t serverReferenceTime_ = 0;
  int64_t localTimeAtReference_ = 0;
};

}  // namespace zentaro::core::networking
