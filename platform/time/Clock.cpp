/*
 * Reads the monotonic steady clock as fractional seconds and blocks the calling thread to sleep;
 * zero or negative sleeps return at once.
 */
#include "platform/time/Clock.h"

#include <thread>

namespace engine {

double SteadyClock::Now() const {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SteadyClock::Sleep(double seconds) {
  if (seconds > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace engine
