#pragma once
// The commands that hold a script: "WAIT seconds" with all input locked, "WAIT_EVENT event
// [lock [CHECK_HISTORY]]" for one script event, "WAIT_MULTI_EVENT event..." for the first of
// several. The event waits keep the filter the previous command set (lock type None), so a
// script narrows input to one object and then waits for what pressing it sends. A wait that
// could never end (no event name, no event service) logs and ends at once; a waiting command
// leaves the event service when its script ends or is replaced.
#include <string>
#include <vector>

#include "kernel/txtcommands/TxtCommandBase.h"
#include "platform/di/DiContainer.h"
#include "scripts/domain/Primary.h"
#include "scripts/domain/TxtEvents.h"

namespace zentaro::vexmoor::game {
class ISelectService;
}

namespace zentaro::txtcommands {

class TxtCommandWait final : public TxtCommandBase {
 public:
  TxtCommandWait() = default;
  explicit TxtCommandWait(engine::Injector&) {}
  void Parse(const std::string& line) override;
  engine::Routine Process() override;
  float Time() const { return _time; }

 private:
  float _time = 0.0f;
};

class TxtCommandWaitEvent final : public TxtCommandBase, public ITxtEventReceiver {
 public:
  static constexpr const char* CHECK_HISTORY = "CHECK_HISTORY";

  TxtCommandWaitEvent(ITxtEventService* events, vexmoor::game::ISelectService* select)
      : _eventReceiver(events), _selectService(select) {}
  explicit TxtCommandWaitEvent(engine::Injector& injector);

  eLockType BlockType() const override { return eLockType::None; }
  void Parse(const std::string& line) override;
  engine::Routine Process() override;
  void OnEvent(const std::string& eventName) override;
  void OnFinish() override { _registration.Remove(); }

  const std::string& Event() const { return _event; }
  bool LockInput() const { return _lockInput; }
  bool CheckHistory() const { return _checkHistory; }

 private:
  ITxtEventService* _eventReceiver;
  vexmoor::game::ISelectService* _selectService;
  std::string _event;
  bool _lockInput = false;
  bool _eventReached = false;
  bool _checkHistory = false;
  TxtEventRegistration _registration;
};

class TxtCommandWaitMultipleEvents final : public TxtCommandBase, public ITxtEventReceiver {
 public:
  explicit TxtCommandWaitMultipleEvents(ITxtEventService* events) : _eventReceiver(events) {}
  explicit TxtCommandWaitMultipleEvents(engine::Injector& injector);

  eLockType BlockType() const override { return eLockType::None; }
  void Parse(const std::string& line) override;
  engine::Routine Process() override;
  void OnEvent(const std::string& eventName) override;
  void OnFinish() override { _registration.Remove(); }
  const std::vector<std::string>& Events() const { return _events; }

 private:
  ITxtEventService* _eventReceiver;
  std::vector<std::string> _events;
  bool _eventReached = false;
  TxtEventRegistration _registration;
};

}  // namespace zentaro::txtcommands
