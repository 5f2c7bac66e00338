#pragma once
// "POINT target [offset [type]] [FOLLOW]" shows a hand over a target and ends when it is in
// place; "POINT HIDE" hides both hands. "CLICK target [event [pointer [offset [type]]]]
// [FOLLOW]" points at one object, lets only it be pressed, waits for the event pressing it
// sends ("_": the event named like the target field), then locks everything again and hides
// the hand. A target that is not found is logged; POINT then ends, CLICK shows no hand but
// still narrows input to the name and waits.
#include <string>
#include <vector>

#include "platform/scene/Object.h"
#include "scripts/domain/TxtCommandTargetable.h"
#include "scripts/domain/TxtEvents.h"
#include "scripts/usecases/CommandLifetime.h"

namespace engine::ui {
class ScrollRect;
}
namespace zentaro::cameramanager {
class ICameraService;
}
namespace zentaro::vexmoor::game {
class ISelectService;
}

namespace zentaro::txtcommands {

class IPointerServiceAdapter;

class TxtCommandPoint final : public TxtCommandTargetable {
 public:
  static constexpr const char* HIDE = "HIDE";
  static constexpr const char* FOLLOW = "FOLLOW";

  explicit TxtCommandPoint(engine::Injector& injector);
  TxtCommandPoint(ITargetableService* targets, engine::SceneManager* scenes, IPointerServiceAdapter* pointers)
      : TxtCommandTargetable(targets, scenes), _pointerService(pointers) {}

  void Parse(const std::string& line) override;
  engine::Routine Process() override;
  void OnFinish() override { _lifetime.End(); }

  bool IsHideCommand() const { return _isHideCommand; }
  const std::string& TargetTag() const { return _targetTag; }
  const engine::Vector3& Offset() const { return _offset; }
  int Type() const { return _type; }
  bool IsFollow() const { return _isFollow; }

 private:
  IPointerServiceAdapter* _pointerService;
  std::string _targetTag;
  engine::Vector3 _offset;
  std::vector<std::string> _fields;
  int _type = 0;
  bool _isHideCommand = false;
  bool _isFollow = false;
  bool _placed = false;
  CommandLifetime _lifetime;
};

class TxtCommandClick final : public TxtCommandTargetable, public ITxtEventReceiver {
 public:
  static constexpr const char* NULL_EVENT = "_";
  static constexpr const char* NO_POINTER = "NO_POINTER";

  explicit TxtCommandClick(engine::Injector& injector);
  TxtCommandClick(ITargetableService* targets, engine::SceneManager* scenes, cameramanager::ICameraService* camera,
                  vexmoor::game::ISelectService* select, ITxtEventService* events, IPointerServiceAdapter* pointers)
      : TxtCommandTargetable(targets, scenes),
        _cameraService(camera),
        _selectService(select),
        _eventReceiver(events),
        _pointerService(pointers) {}

  void Parse(const std::string& line) override;
  engine::Routine Process() override;
  void OnEvent(const std::string& eventName) override;
  void OnFinish() override;

  const std::string& Event() const { return _event; }
  bool PointerEnabled() const { return _pointerEnabled; }
  const engine::Vector3& Offset() const { return _offset; }
  int Type() const { return _type; }
  bool IsFollow() const { return _isFollow; }
  // The scroll view on the target or nearest above it.
  engine::ui::ScrollRect* ParentScroll() const;

 private:
  void RestoreScroll();
  // The name input is narrowed to: the target's, or as written when it was not found.
  std::string FilterName() const;

  cameramanager::ICameraService* _cameraService;
  vexmoor::game::ISelectService* _selectService;
  ITxtEventService* _eventReceiver;
  IPointerServiceAdapter* _pointerService;
  std::string _targetTag;
  std::string _event = NULL_EVENT;
  engine::Vector3 _offset;
  int _type = 0;
  bool _pointerEnabled = true;
  std::vector<std::string> _fields;
  bool _eventReached = false;
  bool _parentScrollEnabled = false;
  bool _isFollow = false;
  engine::WeakRef<engine::ui::ScrollRect> _disabledScroll;
  bool _placed = false;
  bool _hidden = false;
  TxtEventRegistration _registration;
  CommandLifetime _lifetime;
};

}  // namespace zentaro::txtcommands
