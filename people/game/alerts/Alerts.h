/*
 * Declares the pieces a marker passes through, from the kind and owner id that name it to the
 * component that shows it. Use cases talk to the alerts system, which keeps one registry per kind;
 * a registry maps owner ids to markers that its pool owns. What differs between people and zones
 * sits in the pool's spawn hook and in the position service it assigns, so the marker class itself
 * knows nothing of its owner. Creating and showing are separate steps, as are hiding and removing:
 * a hidden marker is still registered, and a removed one is back in its pool.
 */
#pragma once
// World alerts: small markers that float above a person (the clue a detective carries) or a
// zone (the upgrade marker of a built zone that can level up). A registry of alerts by kind
// and owner id, the pooled markers, the services that place them and the use cases that
// decide when a zone shows its upgrade marker.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/root/GameServices.h"
#include "kernel/pools/Pools.h"
#include "kernel/tasks/Task.h"
#include "people/runtime/People.h"
#include "platform/canvas/Controls.h"
#include "platform/canvas/Graphics.h"
#include "platform/di/DiContainer.h"
#include "platform/render/RenderState.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Tween.h"
#include "zones/engine/system/ZonesSystem.h"
#include "zones/game/usecases/Secondary.h"

namespace zentaro::vexmoor::zones::usecases {
// Forward declarations are enough here, since the header uses these types by pointer or reference.
class BuildZonesUseCases;
}
namespace zentaro::vexmoor::zones::domain {
class VexmoorZoneController;
}

namespace zentaro::vexmoor::alerts {

// The kind selects the registry in AlertsSystem and, through a text id, the pool in the container.
enum class eAlert { CLUE = 0, UPGRADABLE = 1 };

// An order list runs from lowest to highest precedence.
struct AlertConstants {
  static const std::vector<eAlert> PEOPLE_ALERT_ORDER;
  static const std::vector<eAlert> ALL_PEOPLE_ALERTS;
  // The "ALL" lists name the kinds to reposition for an owner, where the order does not matter.
  static const std::vector<eAlert> ALL_ZONE_ALERTS;
  // Read by UpdateAlertsShowing, which shows the last kind in the list that the owner has and
  // hides those before it.
  static const std::vector<eAlert> ZONE_ALERT_ORDER;
};

class IAlert;

// Tells a marker where it belongs and which path it takes when it leaves. The marker asks again at
// each update, so an implementation can follow a moving owner.
class IAlertPositionService {
 public:
  virtual ~IAlertPositionService() = default;
  virtual engine::Vector3 GetPosition() = 0;
  virtual engine::Quaternion GetRotation() = 0;
  // Returns a sequence that is not yet playing: Alert appends its own end callback and then starts
  // it. An empty sequence is valid and means there is no path to travel.
  virtual engine::tween::Sequence GetHidePositionSequence(engine::Transform& alert, engine::Vector3 hidePosition,
                                                          const engine::tween::AnimationCurve& animationCurve,
                                                          float startYOffet, float peakYOffset, float duration) = 0;
};

// What registries and use cases see of a marker. Pointers to it are not owning; the marker belongs
// to its pool.
class IAlert {
 public:
  virtual ~IAlert() = default;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Hide(engine::Vector3 hidePosition) = 0;
  virtual void Refresh() = 0;
  virtual bool IsShowing() const = 0;
  virtual void SetPositionService(std::shared_ptr<IAlertPositionService> positionService) = 0;
  virtual void UpdatePositionAndRotation() = 0;
};

// A marker is in one of three situations: riding on its position service, moving, or hiding. In
// the last two the tween steers it and position updates are ignored. Deactivation comes at the end
// of a hide.
class Alert : public engine::Component, public IAlert {
 public:
  void Show() override;
  void Hide() override;
  void Hide(engine::Vector3 hidePosition) override;
  void Refresh() override {}
  // Still true while the hide animation runs, because the object is deactivated only when it ends.
  // Ask IsHiding to tell the two apart.
  bool IsShowing() const override { return GetGameObject().ActiveSelf(); }
  void SetPositionService(std::shared_ptr<IAlertPositionService> positionService) override {
    _positionService = std::move(positionService);
  }
  void UpdatePositionAndRotation() override;
  // Glides to a point without hiding. The position service is left alone, so a caller that wants
  // the marker to stay at the new place must also change the service.
  void Move(engine::Vector3 position);

  // Stops a hide or a move still on its way, so a marker given back to its pool is left alone.
  void KillSequence();
  bool IsHiding() const { return _isHiding; }
  bool IsMoving() const { return _isMoving; }

  // Added to the owner's height to get the point where a hide begins.
  float _startYOffet = 0;
  // Height of the arc above that starting point, not above the owner: offsets of 0.5 and 1 put the
  // top 1.5 above the owner.
  float _peakYOffset = 0;
  // Takes the place of the peak during Move, which begins at the owner's height without an offset.
  float _peakYOffsetWhenMoving = 0;
  float _hideAnimationDuration = 0.5f;
  float _moveAnimationDuration = 0.5f;
  // Shapes the height alone; the sideways glide does not use it. Without keys the tween keeps its
  // default ease.
  engine::tween::AnimationCurve _hideAnimationCurve;
  engine::tween::AnimationCurve _moveAnimationCurve;

 protected:
  // Runs right after the object is activated.
  virtual void ShowInternal() {}
  // Appended after the path and before the deactivation, so an animation returned here plays while
  // the marker is still visible.
  virtual engine::tween::Sequence HideInternal() { return engine::tween::NewSequence(); }
  // Stops the callbacks that would otherwise go on for a destroyed marker.
  void OnDestroy() override { KillSequence(); }

  // Null until the pool assigns one. Without it position updates do nothing and the marker stays
  // where it is.
  std::shared_ptr<IAlertPositionService> _positionService;
  bool _isHiding = false;
  bool _isMoving = false;
  // One sequence serves both hide and move, so starting either one stops the other.
  engine::tween::Sequence _sequence;
};

// Links a clue id to the object that pictures it; SetClue activates the one that matches.
struct ClueAlertView {
  std::string clueId;
  engine::WeakRef<engine::GameObject> view;
};

// Adds the clue picture, count, progress fill and animator states. The references are weak and
// tested at use, so a template may leave some of them out.
class ClueAlert : public Alert {
 public:
  static constexpr const char* FILL = "_Fill";
  // A lasting flag, unlike the one-shot triggers below: big and small hold until the other is set.
  static constexpr const char* IS_SMALL = "IsSmall";

  void SetClue(const std::string& clueId, int clueQuantity);
  void SetBigState();
  void SetSmallState();
  void ShowProgress(float progress);
  void PlayParticles();
  // This and the next three fire an animator trigger by name. The texts must match the parameters
  // of the marker's animator.
  void ShowProcessingSceneState() { Trigger("ProcessingScene"); }
  void ShowWalkingToLabState() { Trigger("WalkingLab"); }
  void ShowProcessingClueState() { Trigger("ProcessingLab"); }
  void ShowProcessedClueState() { Trigger("ProcessedClues"); }

  engine::WeakRef<engine::Animator> _animator;
  std::vector<ClueAlertView> _clueViews;
  engine::WeakRef<engine::ui::Text> _cluesQuantityLabel;
  std::vector<engine::WeakRef<engine::Renderer>> _fillRenderers;
  engine::WeakRef<engine::ui::ParticleSystem> _particleSystem;

 private:
  void Trigger(const char* name);
};

// Shows and hides with the base class's behaviour alone; its zone position service supplies an
// empty path, so a hide has no glide.
class UpgradeAlert : public Alert {
 public:
  engine::WeakRef<engine::Animator> _animator;
};

// Has no pool and is never made.
class BuildAlert : public Alert {
 public:
  engine::WeakRef<engine::Animator> _animator;
};

// ---- position services ----

class DefaultVexmoorPeopleAlertPositionService final : public IAlertPositionService {
 public:
  // Keeps a plain pointer and reads it at every position request, so the person must outlive the
  // service or the marker must get another service first.
  explicit DefaultVexmoorPeopleAlertPositionService(zentaro::people::PeopleController& peopleController)
      : _peopleController(&peopleController) {}
  engine::Vector3 GetPosition() override;
  // Fixed, so the marker does not turn with the person.
  engine::Quaternion GetRotation() override { return engine::Quaternion::Identity(); }
  engine::tween::Sequence GetHidePositionSequence(engine::Transform& alert, engine::Vector3 hidePosition,
                                                  const engine::tween::AnimationCurve& animationCurve, float startYOffet,
                                                  float peakYOffset, float duration) override;

 private:
  zentaro::people::PeopleController* _peopleController;
};

class ZonesUpgradeAlertPositionService final : public IAlertPositionService {
 public:
  // Remembers the pivot's object weakly, so a destroyed pivot gives the fallback position and
  // rotation instead of a dangling access.
  explicit ZonesUpgradeAlertPositionService(engine::Transform& positionTransform)
      : _positionTransform(&positionTransform.GetGameObject()) {}
  engine::Vector3 GetPosition() override;
  engine::Quaternion GetRotation() override;
  // A zone marker hides at once.
  engine::tween::Sequence GetHidePositionSequence(engine::Transform&, engine::Vector3, const engine::tween::AnimationCurve&,
                                                  float, float, float) override {
    return engine::tween::NewSequence();
  }

 private:
  engine::WeakRef<engine::GameObject> _positionTransform;
};

// ---- pools ----

class IAlertControllerPool {
 public:
  virtual ~IAlertControllerPool() = default;
  virtual void Dispose() = 0;
  // May return null. The pool keeps ownership, and the caller gives the marker back through
  // Despawn.
  virtual IAlert* Spawn(const std::string& id) = 0;
  virtual void Despawn(IAlert* alert) = 0;
};

// Holds what the pools have in common. A subclass overrides SpawnInternal to tie a new marker to
// its owner.
template <class T>
class AlertControllerPool : public IAlertControllerPool {
 public:
  static constexpr int INITIAL_SIZE = 2;

  AlertControllerPool(core::PoolObjectTemplate alertTemplate, engine::Transform& container,
                      engine::DiContainer* injectionContainer)
      : _pool(std::move(alertTemplate), container, INITIAL_SIZE, injectionContainer) {}

  void Dispose() override { _pool.Dispose(); }
  IAlert* Spawn(const std::string& id) override {
    T* alert = _pool.Spawn();
    // The marker is returned even if the hook found no owner for the id.
    if (alert) SpawnInternal(*alert, id);
    return alert;
  }
  void Despawn(IAlert* alert) override {
    // The registry hands back the plain interface, so the type is recovered here. Null or a marker
    // of another type is ignored.
    T* typed = dynamic_cast<T*>(alert);
    if (!typed) return;
    _pool.Despawn(typed);
    // Besides stopping the sequence this clears the hide and move flags, without which the next
    // spawn could not place the marker.
    AfterDespawnInternal(*typed);
  }
  const core::InternalPool<T>& Pool() const { return _pool; }

 protected:
  virtual void SpawnInternal(T&, const std::string&) {}
  // The marker's hide or move must not act on it once it is back in the pool.
  virtual void AfterDespawnInternal(T& alert) { alert.KillSequence(); }

  core::InternalPool<T> _pool;
};

// Expects the id to be the person's number written as text, the form ClueAlertsUseCases makes with
// std::to_string.
template <class T>
class VexmoorPeopleAlertControllerPool : public AlertControllerPool<T> {
 public:
  VexmoorPeopleAlertControllerPool(core::PoolObjectTemplate alertTemplate, engine::Transform& container,
                                   engine::DiContainer* injectionContainer, zentaro::people::IPeopleSystem* peopleSystem)
      : AlertControllerPool<T>(std::move(alertTemplate), container, injectionContainer), _peopleSystem(peopleSystem) {}

 protected:
  void SpawnInternal(T& alert, const std::string& id) override;
  // May be null; markers are then spawned without a new position service.
  zentaro::people::IPeopleSystem* _peopleSystem;
};

// Takes the zone's own id and places the marker at the alert pivot of that zone's view.
template <class T>
class VexmoorZoneAlertControllerPool : public AlertControllerPool<T> {
 public:
  VexmoorZoneAlertControllerPool(core::PoolObjectTemplate alertTemplate, engine::Transform& container,
                                 engine::DiContainer* injectionContainer, zentaro::zones::IZonesSystem* zonesSystem)
      : AlertControllerPool<T>(std::move(alertTemplate), container, injectionContainer), _zonesSystem(zonesSystem) {}

 protected:
  void SpawnInternal(T& alert, const std::string& id) override;
  zentaro::zones::IZonesSystem* _zonesSystem;
};

using ClueAlertPool = VexmoorPeopleAlertControllerPool<ClueAlert>;
using UpgradeAlertPool = VexmoorZoneAlertControllerPool<UpgradeAlert>;

// ---- the registry ----

class AlertsController {
 public:
  // The pool may be null when its kind was not bound; the registry then stays empty.
  AlertsController(eAlert alert, IAlertControllerPool* pool) : _alert(alert), _alertControllerPool(pool) {}
  void CreateAlert(const std::string& id);
  void RemoveAlert(const std::string& id);
  IAlert* Find(const std::string& id) const;
  // Forgets the markers without giving them back, which fits its use in AlertsSystem::Dispose,
  // where the pools have just been disposed.
  void Clear() { _alertControllers.clear(); }

 private:
  eAlert _alert;
  IAlertControllerPool* _alertControllerPool;
  // At most one marker per owner id. The pointers do not own; the pool does.
  std::map<std::string, IAlert*> _alertControllers;
};

class IAlertsSystem {
 public:
  virtual ~IAlertsSystem() = default;
  virtual void Initialize() = 0;
  virtual void Dispose() = 0;
  virtual void CreateAlert(eAlert alert, const std::string& id) = 0;
  // Takes the marker out of the registry and returns it to the pool, whereas HideAlert keeps it
  // registered.
  virtual void RemoveAlert(eAlert alert, const std::string& id) = 0;
  virtual bool HasAlert(eAlert alert, const std::string& id) const = 0;
  virtual void ShowAlert(eAlert alert, const std::string& id) = 0;
  virtual void HideAlert(eAlert alert, const std::string& id) = 0;
  virtual void HideAlert(eAlert alert, const std::string& id, engine::Vector3 hidePosition) = 0;
  virtual bool IsAlertShowing(eAlert alert, const std::string& id) const = 0;
  virtual void UpdateAlertPositionAndRotation(eAlert alert, const std::string& id) = 0;
  // Logs an error when there is no such alert; HasAlert is the quiet way to ask.
  virtual IAlert* GetAlert(eAlert alert, const std::string& id) const = 0;
};

// Keeps the container instead of the pools themselves and resolves a pool by kind in Initialize
// and again in Dispose.
class AlertsSystem final : public IAlertsSystem {
 public:
  explicit AlertsSystem(engine::DiContainer& container) : _container(&container) {}
  explicit AlertsSystem(engine::Injector& injector) : AlertsSystem(injector.Container()) {}

  void Initialize() override;
  void Dispose() override;
  void CreateAlert(eAlert alert, const std::string& id) override;
  void RemoveAlert(eAlert alert, const std::string& id) override;
  bool HasAlert(eAlert alert, const std::string& id) const override { return Find(alert, id) != nullptr; }
  void ShowAlert(eAlert alert, const std::string& id) override;
  void HideAlert(eAlert alert, const std::string& id) override;
  void HideAlert(eAlert alert, const std::string& id, engine::Vector3 hidePosition) override;
  bool IsAlertShowing(eAlert alert, const std::string& id) const override;
  void UpdateAlertPositionAndRotation(eAlert alert, const std::string& id) override;
  IAlert* GetAlert(eAlert alert, const std::string& id) const override;

 private:
  IAlert* Find(eAlert alert, const std::string& id) const;
  IAlertControllerPool* PoolOf(eAlert alert) const;

  engine::DiContainer* _container;
  // Filled by Initialize and emptied by Dispose. Outside that span every request finds nothing and
  // does nothing.
  std::map<eAlert, std::unique_ptr<AlertsController>> _alertsControllers;
};

struct AlertUtils {
  // Works on any order list. With a list of one kind it simply shows that alert if the owner has
  // it.
  static void UpdateAlertsShowing(IAlertsSystem& alertsSystem, const std::vector<eAlert>& order, const std::string& id);
};

// ---- use cases ----

class ClueAlertsUseCases {
 public:
  ClueAlertsUseCases(IAlertsSystem* alertsSystem, zentaro::people::IPeopleSystem* peopleSystem)
      : _alertsSystem(alertsSystem), _peopleSystem(peopleSystem) {}
  explicit ClueAlertsUseCases(engine::Injector& injector);

  // Null when the system is missing or no marker could be made, so the result must be tested.
  ClueAlert* ShowClueAlert(int peopleId);
  ClueAlert* GetClueAlert(int peopleId);
  // Glides to the given point and keeps the marker for reuse; RemoveClueAlert gives it up.
  void HideClueAlert(int peopleId, engine::Vector3 hidePosition);
  void RemoveClueAlert(int peopleId);
  void UpdateAlertsPositionAndRotation(int peopleId);
  void MakeClueAlertBig(int peopleId);
  void MakeClueAlertSmall(int peopleId);
  // The alert of `peopleId` glides to `followedId`'s alert point and rides on it from then on;
  // false when either is missing.
  bool MoveClueAlertAndFollow(int peopleId, int followedId);

 private:
  IAlertsSystem* _alertsSystem;
  zentaro::people::IPeopleSystem* _peopleSystem;
};

class ZonesAlertsUseCases final : public zones::Secondary::IZonesAlertsUseCases {
 public:
  // All parts are handed in, so the object counts as resolved and does not look anything up later.
  ZonesAlertsUseCases(IAlertsSystem* alertsSystem, zentaro::zones::IZonesSystem* zonesSystem,
                      zones::usecases::BuildZonesUseCases* zonesUseCases)
      : _alertsSystem(alertsSystem), _zonesSystem(zonesSystem), _zonesUseCases(zonesUseCases), _resolved(true) {}
  // The zones reach these use cases while their registry is being made, so the registry and
  // the build use cases are looked up on first use.
  explicit ZonesAlertsUseCases(engine::Injector& injector);

  void UpdateUpgradableAlerts();
  // Decides anew whether the zone deserves a marker, then creates or removes it and refreshes what
  // is shown.
  void UpdateUpgradableAlert(zones::domain::VexmoorZoneController& zone) override;
  // Does not re-check the level-up condition; it only shows the highest alert the zone already
  // has.
  void UpdateZoneAlertsShowing(const std::string& zoneId);
  void UpdateAlertsPositionAndRotation(const std::string& zoneId);

 private:
  void Resolve();

  IAlertsSystem* _alertsSystem;
  zentaro::zones::IZonesSystem* _zonesSystem;
  zones::usecases::BuildZonesUseCases* _zonesUseCases;
  // Stays null with the constructor that receives its parts, and Resolve then has nothing to ask.
  engine::DiContainer* _container = nullptr;
  bool _resolved = false;
};

// Lets a task sequence refresh the upgrade markers of the built zones; the work is done within the
// start call.
class TaskUpdateZoneAlerts : public core::Task {
 public:
  void Inject(engine::Injector& injector) override;

 protected:
  void DoStart() override;

 private:
  ZonesAlertsUseCases* _zonesAlertsUseCases = nullptr;
};

// The game root's facade: starts and stops the registry.
class GameAlertsUseCases final : public game::IGameAlertsService {
 public:
  // With a null system both calls do nothing.
  explicit GameAlertsUseCases(IAlertsSystem* alertsSystem) : _alertsSystem(alertsSystem) {}
  void Initialize() override {
    if (_alertsSystem) _alertsSystem->Initialize();
  }
  void Dispose() override {
    if (_alertsSystem) _alertsSystem->Dispose();
  }

 private:
  IAlertsSystem* _alertsSystem;
};

// ---- installers ----

// The game root's alerts facade: "GameAlertsUseCases" of the game's services order.
void BindGameAlertsService(engine::DiContainer& container);

class AlertsDomainInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

class AlertsUseCasesInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

// The marker templates (resource paths) and their containers, handed over by the module
// installer.
class AlertsServicesInstaller final : public engine::IInstaller {
 public:
  // Static because the installer is installed by type and gets no arguments. The values must be
  // set before it runs.
  static std::string ClueAlert;
  static engine::WeakRef<engine::GameObject> ClueAlertTransform;
  static std::string UpgradeAlert;
  static engine::WeakRef<engine::GameObject> UpgradeAlertTransform;
  void InstallBindings(engine::DiContainer& container) override;
};

// The scene's entry point: its fields are read from the component data, and installing it brings
// in the domain, use case and services installers in that order.
class AlertsModuleInstaller final : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
  std::string _clueAlert;
  std::string _upgradeAlert;
  // The object under which the pool keeps its clue markers. If it is missing when the bindings are
  // made, the clue pool is not bound.
  engine::WeakRef<engine::GameObject> _clueAlertTransform;
  engine::WeakRef<engine::GameObject> _upgradeAlertTransform;
};

// "Alert", "ClueAlert", "UpgradeAlert", "BuildAlert", "AlertsModuleInstaller" and
// "TaskUpdateZoneAlerts".
void RegisterAlertsComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::vexmoor::alerts
