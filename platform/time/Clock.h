#pragma once
// The source of real time. The frame loop reads it for the unscaled frame time when it
// runs in real time and for "real time since start"; tests and headless runs use a
// ManualClock so that no test depends on the wall clock or sleeps.
#include <chrono>

namespace engine {

class IClock {
 public:
  virtual ~IClock() = default;
  // Seconds on a monotonic scale; only differences matter.
  virtual double Now() const = 0;
  // Used only to pace a real-time loop to its target frame rate.
  virtual void Sleep(double seconds) = 0;
};

class SteadyClock final : public IClock {
 public:
  double Now() const override;
  void Sleep(double seconds) override;
};

// Time moves only when told to; Sleep advances it at once.
class ManualClock final : public IClock {
 public:
  explicit ManualClock(double start = 0.0) : now_(start) {}
  double Now() const override { return now_; }
  void Sleep(double seconds) override { Advance(seconds); }
  void Advance(double seconds) {
    if (seconds > 0.0) now_ += seconds;
  }

 private:
  double now_;
};

}  // namespace engine
