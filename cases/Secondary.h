#pragma once
// What the cases module needs of the modules after it (economy, screens, scripts) and of the
// game root's services that are not built yet. Those modules implement these; installers
// bind them. Each is optional where it is used: a missing one reads as no bonus, no event,
// no tutorial.
#include <string>

#include "platform/math/Vector.h"
#include "zones/game/usecases/Secondary.h"

namespace engine {
class GameObject;
}

namespace zentaro::vexmoor::cases::Secondary {

// ---- economy ----

// Float bonuses by owner and key; amounts not above 0 are ignored, a value never goes below 0.
class IBonusesSystem : public zones::Secondary::IBonusesSystem {
 public:
  virtual void SubstractBonus(const std::string& id, const std::string& bonusId, float amount) = 0;
};

// ---- game root ----

// A fresh runtime id "{counter}_{server seconds}" for each clue and case scene.
class IDynamicIdsSystem {
 public:
  virtual ~IDynamicIdsSystem() = default;
  virtual std::string GetDynamicId() = 0;
  // An id that exists already (loaded from the save): never handed out again.
  virtual void RegisterId(const std::string& id) = 0;
};

class ICameraService {
 public:
  virtual ~ICameraService() = default;
  virtual void CenterOn(engine::Vector3 point, float duration) = 0;
  // The player's gestures stop and the camera keeps centring on the element each frame.
  virtual void LockOnElement(engine::GameObject* element) = 0;
};

class ISelectService {
 public:
  virtual ~ISelectService() = default;
  virtual void Lock(const std::string& objectName) = 0;
  virtual void Unlock() = 0;
};

// ---- screens ----

class IUIEventsListener {
 public:
  virtual ~IUIEventsListener() = default;
  virtual void OnSceneCluesChanged(const std::string& sceneId, const std::string& clueType, int remainingClues) = 0;
  virtual void OnDetectiveCreated(int detectiveId) = 0;
  virtual void OnSceneDetectiveChanged(int detectiveId, const std::string& sceneId) = 0;
  virtual void OnClueDelivered(const std::string& clueType) = 0;
  virtual void OnStageCompleted() = 0;
  virtual void OnCaseCompleted() = 0;
  virtual void OnCaseStarted() = 0;
  virtual void OnInspectorChanged(const std::string& inspectorId, const std::string& sceneId) = 0;
};

class IUIScenesFormatService {
 public:
  virtual ~IUIScenesFormatService() = default;
  // The scene's localised title; empty for an id no scene has.
  virtual std::string GetSceneTitle(const std::string& sceneId) = 0;
};

// The scene-information menu.
class IInfoSceneMenuController {
 public:
  virtual ~IInfoSceneMenuController() = default;
  virtual void Show(const std::string& sceneId) = 0;
};

// ---- scripts ----

class ITxtEventService {
 public:
  virtual ~ITxtEventService() = default;
  virtual void SendEvent(const std::string& eventName) = 0;
};

class ITutorialsSystem {
 public:
  virtual ~ITutorialsSystem() = default;
  virtual bool IsAnyTutorialRunning() const = 0;
  // Whether one started.
  virtual bool TryStartAnyTutorial() = 0;
};

class IWorldPointerService {
 public:
  virtual ~IWorldPointerService() = default;
  virtual void ShowWorldPointer(engine::Vector3 point) = 0;
};

}  // namespace zentaro::vexmoor::cases::Secondary
