#pragma once
#include <cstdint>
#include <functional>

namespace zentaro::core::networking {

// The server clock: a reference timestamp from the login reply plus the phone's UTC seconds
// elapsed since it was set.
class ServerTimeController {
 public:
  // The phone's UTC time in Unix seconds, and its local offset from UTC in seconds.
  using UtcNow = std::function<int32_t()>;
  using UtcOffsetSeconds = std::function<int32_t()>;

  ServerTimeController();
  ServerTimeController(UtcNow utcNow, UtcOffsetSeconds utcOffsetSeconds);

  void ServerReferenceTime(int32_t serverTime);
  int32_t ServerReferenceTime() const { return serverReferenceTime_; }
  int32_t GetDelta() const;
  int32_t GetServerTimestamp() const;
  // Whole hours between local time and UTC, cut toward zero (UTC-03:30 gives -3).
  int GetHoursDifferenceWithServer() const;

 private:
  UtcNow utcNow_;
  UtcOffsetSeconds utcOffsetSeconds_;
  int32_t serverReferenceTime_ = 0;
  int32_t localTimeAtReference_ = 0;
};

}  // namespace zentaro::core::networking
