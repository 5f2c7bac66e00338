/*
 * Each command's Parse turns a script line into members, and its Process is a coroutine the script
 * waits on until time passes or an event arrives. For the event waits, OnEvent does no more than
 * set a flag, and the suspended Process polls it. That works only while the command is registered
 * with the event service, so Process registers before it suspends and unregisters once it resumes.
 */
#include "scripts/usecases/WaitCommands.h"

#include <algorithm>

#include "game/root/Select.h"
#include "platform/log/Log.h"
#include "scripts/domain/TxtCommandEngine.h"

namespace zentaro::txtcommands {

void TxtCommandWait::Parse(const std::string& line) {
  const auto fields = GetParsedLine(line);
  // The first field is the command's own name, so "WAIT 2.5" takes 2.5 from the second. With no
  // second field the time stays 0 and Process ends without suspending.
  if (fields.size() > 1) TryParseFloat(fields[1], _time);
}

engine::Routine TxtCommandWait::Process() {
  if (_time > 0.0f) co_await engine::WaitSeconds{_time};
}

TxtCommandWaitEvent::TxtCommandWaitEvent(engine::Injector& injector)
    : TxtCommandWaitEvent(injector.TryResolve<ITxtEventService>(), injector.TryResolve<vexmoor::game::ISelectService>()) {}

void TxtCommandWaitEvent::Parse(const std::string& line) {
  const auto fields = GetParsedLine(line);
  _event = fields.size() > 1 ? fields[1] : std::string();
  // Anything but true or false (the option word written straight after the name) reads false.
  if (fields.size() > 2) TryParseBool(fields[2], _lockInput);
  // The search covers the whole line, so the word counts at whatever position it stands.
  _checkHistory = std::find(fields.begin(), fields.end(), CHECK_HISTORY) != fields.end();
}

void TxtCommandWaitEvent::OnEvent(const std::string& eventName) {
  if (eventName == _event) _eventReached = true;
}

engine::Routine TxtCommandWaitEvent::Process() {
  if (_event.empty() || !_eventReceiver) {
    engine::Log::Error("#TxtCommands# WAIT_EVENT at line " + std::to_string(LineNumber) +
                       (_event.empty() ? " names no event" : " has no event service") + "; it ends at once");
    co_return;
  }
  // An event already fired ends the wait here, before input is locked or anything is registered.
  if (_checkHistory && _eventReceiver->HasBeenFired(_event)) co_return;
  // Cleared before registering, so a flag left from an earlier run can't end this wait, and an
  // event that arrives from registration on isn't wiped.
  _eventReached = false;
  _registration.Add(_eventReceiver, this);
  if (_lockInput && _selectService) _selectService->Lock(TxtCommandEngine::LockAllFilter());
  co_await engine::WaitUntil{[this] { return _eventReached; }};
  _registration.Remove();
}

TxtCommandWaitMultipleEvents::TxtCommandWaitMultipleEvents(engine::Injector& injector)
    : TxtCommandWaitMultipleEvents(injector.TryResolve<ITxtEventService>()) {}

void TxtCommandWaitMultipleEvents::Parse(const std::string& line) {
  auto fields = GetParsedLine(line);
  _events.assign(fields.begin() + 1, fields.end());
}

void TxtCommandWaitMultipleEvents::OnEvent(const std::string& eventName) {
  // One match is enough; the wait doesn't record which of the listed events it was.
  if (std::find(_events.begin(), _events.end(), eventName) != _events.end()) _eventReached = true;
}

engine::Routine TxtCommandWaitMultipleEvents::Process() {
  if (_events.empty() || !_eventReceiver) {
    engine::Log::Error("#TxtCommands# WAIT_MULTI_EVENT at line " + std::to_string(LineNumber) +
                       (_events.empty() ? " names no event" : " has no event service") + "; it ends at once");
    co_return;
  }
  _eventReached = false;
  _registration.Add(_eventReceiver, this);
  co_await engine::WaitUntil{[this] { return _eventReached; }};
  _registration.Remove();
}

}  // namespace zentaro::txtcommands
