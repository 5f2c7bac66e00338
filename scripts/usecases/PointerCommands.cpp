/*
 * Shows a hand over a target, and for a click also narrows input to that target until the expected
 * event arrives. Parse stores the fields; Process hands the pointer service a callback that sets a
 * flag, then suspends until the flag is set. Those callbacks capture the command, so they go
 * through its lifetime guard, which OnFinish ends. A click also holds an event registration and
 * perhaps a disabled scroll view, and both are given back at the end of Process and again in
 * OnFinish.
 */
#include "scripts/usecases/PointerCommands.h"

#include <algorithm>

#include "game/root/Select.h"
#include "game/world/camera/CameraService.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Controls.h"
#include "platform/log/Log.h"
#include "platform/log/LogText.h"
#include "platform/scene/SceneManager.h"
#include "scripts/domain/TxtCommandEngine.h"
#include "scripts/services/PointerServiceAdapter.h"

namespace zentaro::txtcommands {

namespace {

// The word must be a whole field, but may stand at any position, so FOLLOW works with the optional
// fields before it left out.
bool HasField(const std::vector<std::string>& fields, const char* word) {
  return std::find(fields.begin(), fields.end(), word) != fields.end();
}

// A type field that is not an integer (FOLLOW written straight after the offset) reads 0.
int ReadType(const std::vector<std::string>& fields, size_t index, const char* command) {
  // A line too short to have the field gives 0 without a warning.
  int type = 0;
  if (fields.size() > index && !TxtCommandBase::TryParseInt(fields[index], type))
    engine::Log::Warning(std::string("#TxtCommands# ") + command + ": the type field '" + engine::LogText(fields[index]) +
                         "' is not an integer; 0 is used");
  return type;
}

}  // namespace

// ---- POINT ----------------------------------------------------------------------------

TxtCommandPoint::TxtCommandPoint(engine::Injector& injector)
    : TxtCommandPoint(injector.TryResolve<ITargetableService>(), injector.TryResolve<engine::SceneManager>(),
                      injector.TryResolve<IPointerServiceAdapter>()) {}

void TxtCommandPoint::Parse(const std::string& line) {
  TxtCommandTargetable::Parse(line);
  _fields = GetParsedLine(line);
  const std::string field1 = _fields.size() > 1 ? _fields[1] : std::string();
  // HIDE takes the place of a target, so the remaining fields are not read.
  if (field1 == HIDE) {
    _isHideCommand = true;
    return;
  }
  _targetTag = field1;
  _offset = _fields.size() >= 3 ? ParseToVector3(_fields[2]) : engine::Vector3{};
  _type = ReadType(_fields, 3, "POINT");
  _isFollow = HasField(_fields, FOLLOW);
}

engine::Routine TxtCommandPoint::Process() {
  if (!_pointerService) {
    engine::Log::Error("#TxtCommands# POINT has no pointer service; it ends at once");
    co_return;
  }
  // The flag is cleared before the service gets the callback, because the service may call it
  // before returning. Cleared later, that call would be lost and the wait would not end.
  _placed = false;
  Callback placed = _lifetime.Guard([this] { _placed = true; });
  if (_isHideCommand) {
    // The first of the two hides' callbacks (the screen hand's, after 0.25 s) ends it.
    _pointerService->HidePointers(placed);
  } else {
    // The target's kind decides the call: an interface element uses only x and y of the offset and
    // ignores FOLLOW, while following a world object ignores the type.
    ParseTarget(_targetTag);
    engine::GameObject* target = Target();
    if (!target) co_return;
    if (auto* element = target->GetComponent<engine::ui::RectTransform>())
      _pointerService->PointToInterface(element, {_offset.x, _offset.y}, _type, placed);
    else if (_isFollow)
      _pointerService->FollowWorldObject(target, _offset, placed);
    else
      _pointerService->PointToWorld(target, _offset, _type, placed);
  }
  if (!_placed) co_await engine::WaitUntil{[this] { return _placed; }};
}

// ---- CLICK ----------------------------------------------------------------------------

TxtCommandClick::TxtCommandClick(engine::Injector& injector)
    : TxtCommandClick(injector.TryResolve<ITargetableService>(), injector.TryResolve<engine::SceneManager>(),
                      injector.TryResolve<cameramanager::ICameraService>(),
                      injector.TryResolve<vexmoor::game::ISelectService>(), injector.TryResolve<ITxtEventService>(),
                      injector.TryResolve<IPointerServiceAdapter>()) {}

void TxtCommandClick::Parse(const std::string& line) {
  TxtCommandTargetable::Parse(line);
  _fields = GetParsedLine(line);
  _targetTag = _fields.size() > 1 ? _fields[1] : std::string();
  // Without this field the event stays "_", which OnEvent reads as the target field's own text.
  if (_fields.size() > 2) _event = _fields[2];
  // Only the exact word NO_POINTER turns the hand off; any other text in this field leaves it on.
  if (_fields.size() > 3) _pointerEnabled = _fields[3] != NO_POINTER;
  _offset = _fields.size() >= 5 ? ParseToVector3(_fields[4]) : engine::Vector3{};
  _type = ReadType(_fields, 5, "CLICK");
  _isFollow = HasField(_fields, "FOLLOW");
}

engine::ui::ScrollRect* TxtCommandClick::ParentScroll() const {
  engine::GameObject* target = Target();
  return target ? target->GetComponentInParent<engine::ui::ScrollRect>() : nullptr;
}

// Asks for the target again instead of relying on a pointer taken before the hand's wait. For a
// quoted name that was not found, the first and last characters are cut: six characters with
// quotes leave the inner four.
std::string TxtCommandClick::FilterName() const {
  if (engine::GameObject* target = Target()) return target->Name();
  return _quotedName ? _quotedName->substr(1, _quotedName->size() - 2) : _targetTag;
}

void TxtCommandClick::OnEvent(const std::string& eventName) {
  // "CLICK door" awaits an event named door, "CLICK door opened" one named opened. Other events
  // change nothing.
  const bool awaited = _event == NULL_EVENT ? eventName == _targetTag : eventName == _event;
  if (!awaited) return;
  // Input is locked here, inside the event call, not when Process resumes, so no further press
  // gets through in between.
  if (_selectService) _selectService->Lock(TxtCommandEngine::LockAllFilter());
  _eventReached = true;
}

engine::Routine TxtCommandClick::Process() {
  // No name can be pressed and no event would end the wait: the command narrows nothing.
  if (TargetKey(_targetTag).empty()) {
    engine::Log::Error("#TxtCommands# CLICK at line " + std::to_string(LineNumber) + " names no target; it ends at once");
    co_return;
  }
  ParseTarget(_targetTag);
  engine::GameObject* target = Target();
  _eventReached = false;
  // Registered before the hand sets off, so that a press made while it is still moving is not
  // missed. The flag is cleared first for the same reason.
  _registration.Add(_eventReceiver, this);
  if (!_eventReceiver) engine::Log::Error("#TxtCommands# CLICK has no event service; it waits for nothing");
  if (_cameraService) _cameraService->Lock();

  if (_pointerEnabled && target && _pointerService) {
    _placed = false;
    Callback placed = _lifetime.Guard([this] { _placed = true; });
    if (auto* element = target->GetComponent<engine::ui::RectTransform>()) {
      // The element is not to be scrolled away while the hand points at it.
      if (engine::ui::ScrollRect* scroll = ParentScroll()) {
        // The earlier state is remembered, so a view that was already disabled is not switched on
        // by the restore.
        _parentScrollEnabled = scroll->Enabled();
        _disabledScroll = scroll;
        scroll->SetEnabled(false);
      }
      _pointerService->PointToInterface(element, {_offset.x, _offset.y}, _type, placed);
    } else if (_isFollow) {
      _pointerService->FollowWorldObject(target, _offset, placed);
    } else {
      _pointerService->PointToWorld(target, _offset, _type, placed);
    }
    if (!_placed) co_await engine::WaitUntil{[this] { return _placed; }};
  }
  // An event that came while the hand was on its way has already locked everything.
  if (_selectService) _selectService->Lock(_eventReached ? TxtCommandEngine::LockAllFilter() : FilterName());
  // Skipped when the event has already come, and also without an event service, since nothing
  // could then end the wait.
  if (_eventReceiver && !_eventReached) co_await engine::WaitUntil{[this] { return _eventReached; }};
  // Removed before the hand is hidden, so a repeated event cannot lock input again during that
  // wait.
  _registration.Remove();

  if (_pointerService) {
    _hidden = false;
    // Hiding has its own flag, since the one for placing may already be true and would end this
    // wait at once.
    _pointerService->HidePointers(_lifetime.Guard([this] { _hidden = true; }));
    if (!_hidden) co_await engine::WaitUntil{[this] { return _hidden; }};
  }
  RestoreScroll();
}

// May be called twice: the reference is cleared after the first call, so the second does nothing.
// A view freed meanwhile is skipped.
void TxtCommandClick::RestoreScroll() {
  if (engine::ui::ScrollRect* scroll = _disabledScroll.Get()) scroll->SetEnabled(_parentScrollEnabled);
  _disabledScroll.Reset();
}

// Covers a command that ends while still suspended in one of its waits, before Process reaches its
// own cleanup; after a full run the first two steps find nothing left to do.
void TxtCommandClick::OnFinish() {
  _registration.Remove();
  RestoreScroll();
  _lifetime.End();
}

}  // namespace zentaro::txtcommands
