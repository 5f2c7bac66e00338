#pragma once
// The clue alert over a detective: which clue type it carries and how many, the phase of its
// job, a progress fill and its size. The record by person id is kept here and every change is
// passed to the bureau's world alert of the detective when the world alerts are installed.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/di/DiContainer.h"
#include "platform/math/Vector.h"

namespace zentaro::vexmoor::people {
class VexmoorPeopleController;
}

namespace zentaro::vexmoor::alerts {
class ClueAlertsUseCases;
}

namespace zentaro::vexmoor::cases::detectives {

class IDetectiveController;

enum class eDetectiveAlertState : uint8_t { NONE, PROCESSING_SCENE, WALKING_TO_LAB, PROCESSING_CLUE, PROCESSED_CLUE };

class IDetectiveAlert {
 public:
  virtual ~IDetectiveAlert() = default;
  virtual engine::Vector3 Position() const = 0;
  virtual void Show() = 0;
  virtual void Hide(std::optional<engine::Vector3> towards) = 0;
  virtual void Move(engine::Vector3 point) = 0;
  virtual void UpdatePositionAndRotation() = 0;
  virtual void BecomeBig() = 0;
  virtual void BecomeSmall() = 0;
  virtual void ShowProgress(float progress) = 0;
  virtual void PlayParticles() = 0;
  // Only that type's icon; the quantity shows when above 1.
  virtual void SetClue(const std::string& type, int quantity) = 0;
  virtual void ShowProcessingSceneState() = 0;
  virtual void ShowWalkingToLabState() = 0;
  virtual void ShowProcessingClueState() = 0;
  virtual void ShowProcessedClueState() = 0;
  // From now on the alert rides on that person's alert point.
  virtual void MoveAlertAndFollow(people::VexmoorPeopleController* person) = 0;
};

class IAlertsService {
 public:
  virtual ~IAlertsService() = default;
  // The detective's alert, made when missing; null for a detective without a person.
  virtual IDetectiveAlert* CreateAlert(IDetectiveController& detective) = 0;
  virtual void RemoveAlert(IDetectiveController& detective) = 0;
  // Null when the detective has none.
  virtual IDetectiveAlert* FindAlert(int32_t personId) const = 0;
};

class DetectiveAlert final : public IDetectiveAlert {
 public:
  using PersonFinder = std::function<people::VexmoorPeopleController*(int32_t)>;
  DetectiveAlert(int32_t ownerId, PersonFinder findPerson, alerts::ClueAlertsUseCases* world = nullptr)
      : _ownerId(ownerId), _followedId(ownerId), _findPerson(std::move(findPerson)), _world(world) {}

  engine::Vector3 Position() const override;
  void Show() override;
  void Hide(std::optional<engine::Vector3> towards) override;
  void Move(engine::Vector3 point) override { _fixedPoint = point; }
  void UpdatePositionAndRotation() override;
  void BecomeBig() override;
  void BecomeSmall() override;
  void ShowProgress(float progress) override;
  void PlayParticles() override;
  void SetClue(const std::string& type, int quantity) override;
  void ShowProcessingSceneState() override { SetState(eDetectiveAlertState::PROCESSING_SCENE); }
  void ShowWalkingToLabState() override { SetState(eDetectiveAlertState::WALKING_TO_LAB); }
  void ShowProcessingClueState() override { SetState(eDetectiveAlertState::PROCESSING_CLUE); }
  void ShowProcessedClueState() override { SetState(eDetectiveAlertState::PROCESSED_CLUE); }
  void MoveAlertAndFollow(people::VexmoorPeopleController* person) override;

  bool Visible() const { return _visible; }
  bool Big() const { return _big; }
  float Progress() const { return _progress; }
  int ParticlesPlayed() const { return _particlesPlayed; }
  const std::string& ClueType() const { return _clueType; }
  int Quantity() const { return _quantity; }
  eDetectiveAlertState State() const { return _state; }
  int32_t FollowedPersonId() const { return _followedId; }

 private:
  void SetState(eDetectiveAlertState state);
  int32_t _ownerId;
  int32_t _followedId;
  PersonFinder _findPerson;
  alerts::ClueAlertsUseCases* _world;
  std::optional<engine::Vector3> _fixedPoint;
  bool _visible = false;
  bool _big = true;
  float _progress = 0.0f;
  int _particlesPlayed = 0;
  std::string _clueType;
  int _quantity = 0;
  eDetectiveAlertState _state = eDetectiveAlertState::NONE;
};

class AlertsService final : public IAlertsService {
 public:
  explicit AlertsService(DetectiveAlert::PersonFinder findPerson, alerts::ClueAlertsUseCases* world = nullptr)
      : _findPerson(std::move(findPerson)), _world(world) {}
  // Finds people in the people registry; the world alerts when they are installed.
  explicit AlertsService(engine::Injector& injector);
  IDetectiveAlert* CreateAlert(IDetectiveController& detective) override;
  void RemoveAlert(IDetectiveController& detective) override;
  IDetectiveAlert* FindAlert(int32_t personId) const override;
  size_t Count() const { return _alerts.size(); }

 private:
  DetectiveAlert::PersonFinder _findPerson;
  alerts::ClueAlertsUseCases* _world;
  std::map<int32_t, std::unique_ptr<DetectiveAlert>> _alerts;
};

}  // namespace zentaro::vexmoor::cases::detectives
