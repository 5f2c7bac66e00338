#include "scripts/usecases/InputCommands.h"

#include "game/root/Select.h"
#include "game/world/camera/CameraService.h"
#include "platform/canvas/Events.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "scripts/domain/Targetables.h"

namespace zentaro::txtcommands {

TxtCommandFilterInput::TxtCommandFilterInput(engine::Injector& injector)
    : TxtCommandFilterInput(injector.TryResolve<cameramanager::ICameraService>(),
                            injector.TryResolve<vexmoor::game::ISelectService>()) {}

void TxtCommandFilterInput::Parse(const std::string& line) {
  const auto fields = GetParsedLine(line);
  _targetToFilter = fields.size() > 1 ? fields[1] : std::string();
}

engine::Routine TxtCommandFilterInput::Process() {
  // An empty name would be a filter no object passes, or none at all to a reader that takes it
  // for none: the lock the engine set stays instead.
  if (_targetToFilter.empty()) {
    engine::Log::Error("#TxtCommands# The filter at line " + std::to_string(LineNumber) + " names no object; it ends at once");
    co_return;
  }
  if (_cameraService) _cameraService->Lock();
  if (_selectService) _selectService->Lock(_targetToFilter);
  co_return;
}

TxtCommandFilterInputByComponent::TxtCommandFilterInputByComponent(engine::Injector& injector)
    : TxtCommandFilterInputByComponent(injector.TryResolve<cameramanager::ICameraService>(),
                                       injector.TryResolve<vexmoor::game::ISelectService>(),
                                       injector.TryResolve<engine::SceneManager>()) {}

void TxtCommandFilterInputByComponent::Parse(const std::string& line) {
  TxtCommandFilterInput::Parse(line);
  // An object whose label is left empty is not what an empty field names.
  if (!_scenes || _targetToFilter.empty()) return;
  for (ComponentFindable* findable : _scenes->FindObjectsOfType<ComponentFindable>())
    if (findable->tag == _targetToFilter) {
      _targetToFilter = findable->GetGameObject().Name();
      return;
    }
}

TxtCommandReleaseButton::TxtCommandReleaseButton(engine::Injector& injector)
    : TxtCommandReleaseButton(injector.TryResolve<engine::SceneManager>()) {}

void TxtCommandReleaseButton::Parse(const std::string& line) {
  const auto fields = GetParsedLine(line);
  _buttonToRelease = fields.size() > 1 ? fields[1] : std::string();
}

engine::Routine TxtCommandReleaseButton::Process() {
  engine::GameObject* button = _scenes ? _scenes->FindObject(_buttonToRelease) : nullptr;
  if (auto* handler = button ? button->GetComponent<engine::ui::IPointerUpHandler>() : nullptr) {
    // No pointer took part: the release comes from the script.
    engine::ui::PointerEventData none;
    handler->OnPointerUp(none);
  }
  co_return;
}

}  // namespace zentaro::txtcommands
