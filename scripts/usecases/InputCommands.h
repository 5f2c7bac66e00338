#pragma once
// "FILTER name" and "FILTER_FINDABLE tag" narrow input to one object without waiting, so a
// following event wait runs with it; both lock the camera against swipes. FILTER_FINDABLE
// looks its label up when the script is launched: the first active ComponentFindable with
// that tag gives the name, else the tag itself is the name. "RELEASE_BUTTON name" lets go of
// a button the player holds down.
#include <string>

#include "kernel/txtcommands/TxtCommandBase.h"
#include "platform/di/DiContainer.h"

namespace engine {
class SceneManager;
}
namespace zentaro::cameramanager {
class ICameraService;
}
namespace zentaro::vexmoor::game {
class ISelectService;
}

namespace zentaro::txtcommands {

class TxtCommandFilterInput : public TxtCommandBase {
 public:
  explicit TxtCommandFilterInput(engine::Injector& injector);
  TxtCommandFilterInput(cameramanager::ICameraService* camera, vexmoor::game::ISelectService* select)
      : _cameraService(camera), _selectService(select) {}
  void Parse(const std::string& line) override;
  engine::Routine Process() override;
  const std::string& TargetToFilter() const { return _targetToFilter; }

 protected:
  cameramanager::ICameraService* _cameraService;
  vexmoor::game::ISelectService* _selectService;
  std::string _targetToFilter;
};

class TxtCommandFilterInputByComponent final : public TxtCommandFilterInput {
 public:
  explicit TxtCommandFilterInputByComponent(engine::Injector& injector);
  TxtCommandFilterInputByComponent(cameramanager::ICameraService* camera, vexmoor::game::ISelectService* select,
                                   engine::SceneManager* scenes)
      : TxtCommandFilterInput(camera, select), _scenes(scenes) {}
  void Parse(const std::string& line) override;

 private:
  engine::SceneManager* _scenes;
};

class TxtCommandReleaseButton final : public TxtCommandBase {
 public:
  explicit TxtCommandReleaseButton(engine::Injector& injector);
  explicit TxtCommandReleaseButton(engine::SceneManager* scenes) : _scenes(scenes) {}
  void Parse(const std::string& line) override;
  engine::Routine Process() override;

 private:
  engine::SceneManager* _scenes;
  std::string _buttonToRelease;
};

}  // namespace zentaro::txtcommands
