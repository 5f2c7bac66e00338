#pragma once
// The clues a detective carries, read through the clue registry, and putting saved
// detectives back in place after a load.
#include <memory>
#include <string>
#include <vector>

#include "cases/Secondary.h"
#include "cases/clues/Clues.h"
#include "kernel/txtcommands/TxtCommandBase.h"
#include "cases/detectives/Detectives.h"
#include "cases/scenes/Scenes.h"
#include "platform/di/DiContainer.h"
#include "platform/scene/GameObject.h"
#include "zones/engine/system/ZonesSystem.h"

namespace zentaro::vexmoor::cases::detectives {

// A carried clue by id: its state lives in the clue registry.
class DetectiveClue final : public IDetectiveClue {
 public:
  DetectiveClue(clues::ICluesSystem& registry, std::string id, std::string type)
      : registry(registry), id(std::move(id)), type(std::move(type)) {}
  std::string Type() const override { return type; }
  std::string Id() const override { return id; }
  bool IsReadyToDeliver() const override;
  void Process() override;

 private:
  clues::ICluesSystem& registry;
  std::string id;
  std::string type;
};

class DetectiveClueFactory final : public IDetectiveClueFactory {
 public:
  explicit DetectiveClueFactory(clues::ICluesSystem* cluesSystem) : cluesSystem(cluesSystem) {}
  explicit DetectiveClueFactory(engine::Injector& injector)
      : DetectiveClueFactory(injector.TryResolve<clues::ICluesSystem>()) {}
  // A new clue in the registry; null without one.
  std::unique_ptr<IDetectiveClue> CreateDetectiveClue(const std::string& clueType) override;
  // Unknown ids are logged and left out.
  std::vector<std::unique_ptr<IDetectiveClue>> CreateDetectiveClueFromPersistence(
      const std::vector<std::string>& clueIds) override;

 private:
  clues::ICluesSystem* cluesSystem;
};

// Puts a loaded detective back on its scene, or idle at its office. A scene that is gone is
// forgotten; an office that is gone is replaced by the bureau's first office.
class DetectivesPostLoadService final : public IDetectivesPostLoadService {
 public:
  DetectivesPostLoadService(scenes::IScenesSystem* scenesSystem, zentaro::zones::IZonesSystem* zonesSystem)
      : scenesSystem(scenesSystem), zonesSystem(zonesSystem) {}
  explicit DetectivesPostLoadService(engine::Injector& injector)
      : DetectivesPostLoadService(injector.TryResolve<scenes::IScenesSystem>(),
                                  injector.TryResolve<zentaro::zones::IZonesSystem>()) {}
  void PostLoad(IDetectiveController& detective) override;

 private:
  scenes::IScenesSystem* scenesSystem;
  zentaro::zones::IZonesSystem* zonesSystem;
};

// "CAMERA_ON_CLUE <clue type> <number>": the camera locks on the first detective (in creation
// order) carrying pending clues of that type. The number has no effect.
class TxtCommandCameraOnDetectiveWithClue final : public txtcommands::TxtCommandBase {
 public:
  TxtCommandCameraOnDetectiveWithClue(Secondary::ICameraService* camera, IDetectivesSystem* detectives)
      : _cameraService(camera), _detectiveSystem(detectives) {}
  explicit TxtCommandCameraOnDetectiveWithClue(engine::Injector& injector)
      : TxtCommandCameraOnDetectiveWithClue(injector.TryResolve<Secondary::ICameraService>(),
                                            injector.TryResolve<IDetectivesSystem>()) {}
  void Parse(const std::string& line) override;
  engine::Routine Process() override;
  engine::GameObject* Target() const { return _target.Get(); }

 private:
  engine::GameObject* FindTarget() const;
  std::string ClueType() const { return _fields.size() > 1 ? _fields[1] : std::string(); }

  Secondary::ICameraService* _cameraService;
  IDetectivesSystem* _detectiveSystem;
  std::vector<std::string> _fields;
  engine::WeakRef<engine::GameObject> _target;
  float _time = 0.0f;
};

class DetectivesModuleInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

class GameDetectivesServiceInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace zentaro::vexmoor::cases::detectives
