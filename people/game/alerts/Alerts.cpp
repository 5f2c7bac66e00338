/*
 * Spawns, places, animates and removes the markers, and wires up their container bindings and
 * scene components. A use case turns a person or zone into an id and calls the alerts system,
 * which picks the registry of that kind; the registry takes a marker from its pool, and the pool
 * gives it a position service for its owner. From then on the marker asks that service where to
 * be, except while a hide or move sequence steers it. The system must be initialised before alerts
 * can be created, and the module installer must fill the static settings before the pools are
 * bound.
 */
#include "people/game/alerts/Alerts.h"

#include <charconv>

#include "kernel/KernelComponents.h"
#include "people/game/GamePeople.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/TransformTweens.h"
#include "zones/game/domain/Controllers.h"
#include "zones/game/usecases/ZoneUseCases.h"

namespace zentaro::vexmoor::alerts {

const std::vector<eAlert> AlertConstants::PEOPLE_ALERT_ORDER = {eAlert::CLUE};
const std::vector<eAlert> AlertConstants::ALL_PEOPLE_ALERTS = {eAlert::CLUE};
const std::vector<eAlert> AlertConstants::ALL_ZONE_ALERTS = {eAlert::UPGRADABLE};
const std::vector<eAlert> AlertConstants::ZONE_ALERT_ORDER = {eAlert::UPGRADABLE};

// ---- Alert ----

void Alert::Show() {
  // The object is activated before the hook runs, so an override of ShowInternal works on an
  // active marker.
  GetGameObject().SetActive(true);
  ShowInternal();
}

void Alert::KillSequence() {
  // The flags are otherwise cleared in the end callbacks of Hide and Move, which a stopped
  // sequence does not reach. Left set, they would make UpdatePositionAndRotation skip this marker
  // from then on.
  _sequence.Kill();
  _sequence = {};
  _isHiding = false;
  _isMoving = false;
}

void Alert::Hide(engine::Vector3 hidePosition) {
  // Set first, so that position updates no longer pull the marker back to its owner while the
  // sequence moves it.
  _isHiding = true;
  _sequence.Kill();
  // The order is the path to the hide position, then HideInternal, then deactivation. Without a
  // position service the path is empty and the marker goes on to the last two steps directly.
  engine::tween::Sequence sequence =
      _positionService ? _positionService->GetHidePositionSequence(GetTransform(), hidePosition, _hideAnimationCurve,
                                                                   _startYOffet, _peakYOffset, _hideAnimationDuration)
                       : engine::tween::NewSequence();
  sequence.Append(HideInternal());
  // The callback captures a raw this, so the weak reference is tested before any member is
  // touched; the marker may have been destroyed meanwhile.
  engine::WeakRef<engine::GameObject> self(&GetGameObject());
  sequence.AppendCallback([this, self] {
    if (!self.Get()) return;
    GetGameObject().SetActive(false);
    _isHiding = false;
  });
  _sequence = sequence;
  _sequence.Play();
}

// Hides on the spot: the target is the place the service already reports, so a person's marker
// rises and falls without gliding sideways.
void Alert::Hide() { Hide(_positionService ? _positionService->GetPosition() : GetTransform().Position()); }

// Uses the same path builder as Hide, but with a start offset of 0 and the moving curve, peak and
// duration. The marker stays active at the end.
void Alert::Move(engine::Vector3 position) {
  _isMoving = true;
  _sequence.Kill();
  engine::tween::Sequence sequence =
      _positionService ? _positionService->GetHidePositionSequence(GetTransform(), position, _moveAnimationCurve, 0.0f,
                                                                   _peakYOffsetWhenMoving, _moveAnimationDuration)
                       : engine::tween::NewSequence();
  engine::WeakRef<engine::GameObject> self(&GetGameObject());
  sequence.AppendCallback([this, self] {
    // Once the flag is cleared, the next position update puts the marker exactly where its current
    // service says.
    if (self.Get()) _isMoving = false;
  });
  _sequence = sequence;
  _sequence.Play();
}

void Alert::UpdatePositionAndRotation() {
  // A running hide or move owns the transform; writing the owner's position here would fight with
  // the tween.
  if (!_positionService || _isMoving || _isHiding) return;
  GetTransform().SetPositionAndRotation(_positionService->GetPosition(), _positionService->GetRotation());
}

// ---- ClueAlert ----

void ClueAlert::SetClue(const std::string& clueId, int clueQuantity) {
  // Activates the view whose id matches and turns the others off. An id without an entry leaves no
  // view active.
  for (const ClueAlertView& entry : _clueViews)
    if (engine::GameObject* view = entry.view.Get()) view->SetActive(entry.clueId == clueId);
  if (engine::ui::Text* label = _cluesQuantityLabel.Get())
    label->text = clueQuantity > 1 ? std::to_string(clueQuantity) : std::string();
}

void ClueAlert::SetBigState() {
  if (engine::Animator* animator = _animator.Get()) animator->SetBool(IS_SMALL, false);
}

void ClueAlert::SetSmallState() {
  if (engine::Animator* animator = _animator.Get()) animator->SetBool(IS_SMALL, true);
}

void ClueAlert::ShowProgress(float progress) {
  // The progress is handed on as given, without clamping. Renderers that are gone or have no
  // material are skipped.
  for (const auto& ref : _fillRenderers)
    if (engine::Renderer* renderer = ref.Get(); renderer && renderer->SharedMaterial())
      renderer->SharedMaterial()->SetFloat(FILL, progress);
}

void ClueAlert::PlayParticles() {
  engine::ui::ParticleSystem* particles = _particleSystem.Get();
  // Unlike the animator calls, which pass over a missing reference in silence, this one logs it.
  if (!particles) {
    engine::Log::Error("Missing particles on Clue Alert");
    return;
  }
  particles->Play();
}

void ClueAlert::Trigger(const char* name) {
  if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(name);
}

// ---- position services ----

namespace {
// Null for a null person, a person of another type, one without a view, or a view without a pivot,
// so callers have a single result to test.
engine::Transform* AlertPivotOf(zentaro::people::PeopleController* person) {
  auto* game = dynamic_cast<people::VexmoorPeopleController*>(person);
  people::VexmoorPeopleView* view = game ? game->View() : nullptr;
  return view ? view->AlertPivot() : nullptr;
}
}  // namespace

engine::Vector3 DefaultVexmoorPeopleAlertPositionService::GetPosition() {
  // The pivot is looked up at each call, which is what lets a marker follow a walking person.
  // Without a pivot the answer is the world origin.
  engine::Transform* pivot = AlertPivotOf(_peopleController);
  return pivot ? pivot->Position() : engine::Vector3::Zero();
}

engine::tween::Sequence DefaultVexmoorPeopleAlertPositionService::GetHidePositionSequence(
    engine::Transform& alert, engine::Vector3 hidePosition, const engine::tween::AnimationCurve& animationCurve,
    float startYOffet, float peakYOffset, float duration) {
  // Example: owner at (1, 2, 3), start offset 0.5, peak 1 and target (5, 0, 7). The marker starts
  // at (1, 2.5, 3), its height runs between 2.5 and 3.5 under the curve, X goes from 1 to 5 and Z
  // from 3 to 7. The target's own Y plays no part.
  engine::Vector3 start = GetPosition() + engine::Vector3{0, startYOffet, 0};
  engine::tween::Sequence sequence = engine::tween::NewSequence();
  // The lambdas hold a raw Transform pointer, valid as long as its object lives; each one
  // therefore asks the weak marker first.
  engine::WeakRef<engine::GameObject> marker(&alert.GetGameObject());
  auto alive = [marker] { return marker.Get() != nullptr; };
  engine::Transform* t = &alert;
  // The start is computed now but applied when the sequence gets to run, so building a sequence
  // does not move the marker.
  sequence.AppendCallback([t, alive, start] {
    if (alive()) t->SetPosition(start);
  });
  // The curve shapes the rise and fall of the height; X and Z glide to the target.
  const float top = start.y + peakYOffset;
  // This tween and the next one share the same position. Each reads the current value and replaces
  // its own axes, so neither overwrites the other's progress.
  engine::tween::Tween height = engine::tween::TweenManager::Default().FromTo<float>(start.y, top, duration, [t, alive](float y) {
    if (!alive()) return;
    engine::Vector3 p = t->Position();
    t->SetPosition({p.x, y, p.z});
  });
  // An empty curve leaves the tween's own ease in place.
  if (!animationCurve.Keys().empty()) height.SetEase(engine::tween::Ease(animationCurve));
  height.SetLink(alive);
  // The Vector2 carries world X in x and world Z in y.
  engine::tween::Tween plane = engine::tween::TweenManager::Default().FromTo<engine::Vector2>(
      {start.x, start.z}, {hidePosition.x, hidePosition.z}, duration, [t, alive](engine::Vector2 xz) {
        if (!alive()) return;
        engine::Vector3 p = t->Position();
        t->SetPosition({xz.x, p.y, xz.y});
      });
  plane.SetLink(alive);
  // Join starts the plane tween together with the height tween, so the path takes one duration,
  // not two.
  sequence.Append(height).Join(plane);
  return sequence;
}

engine::Vector3 ZonesUpgradeAlertPositionService::GetPosition() {
  // Held weakly: once the pivot is destroyed the origin is returned instead.
  engine::GameObject* pivot = _positionTransform.Get();
  return pivot ? pivot->GetTransform().Position() : engine::Vector3::Zero();
}

engine::Quaternion ZonesUpgradeAlertPositionService::GetRotation() {
  engine::GameObject* pivot = _positionTransform.Get();
  return pivot ? pivot->GetTransform().Rotation() : engine::Quaternion::Identity();
}

// ---- pools ----

template <class T>
void VexmoorPeopleAlertControllerPool<T>::SpawnInternal(T& alert, const std::string& id) {
  // The whole id must be a number: "12" is accepted, while "12a" stops at the letter and an empty
  // id yields an error code. In those cases, as with an unknown person, no new position service is
  // set, though the pool still returns the marker.
  int peopleId = 0;
  auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), peopleId);
  if (ec != std::errc() || end != id.data() + id.size() || !_peopleSystem) return;
  auto* person = dynamic_cast<people::VexmoorPeopleController*>(_peopleSystem->Find(peopleId));
  if (!person) return;
  // A pooled marker may come from another owner, so it gets a new service and is placed at once.
  // That placing works because the pool cleared the hide and move flags at despawn.
  alert.SetPositionService(std::make_shared<DefaultVexmoorPeopleAlertPositionService>(*person));
  alert.UpdatePositionAndRotation();
}

template <class T>
void VexmoorZoneAlertControllerPool<T>::SpawnInternal(T& alert, const std::string& id) {
  // The zone id is used as it is. Each step of the chain from registry to zone, view and pivot may
  // give null, and a missing pivot ends the setup.
  auto* zone = _zonesSystem ? dynamic_cast<zones::domain::VexmoorZoneController*>(_zonesSystem->Find(id)) : nullptr;
  zones::domain::IVexmoorZoneView* view = zone ? zone->VexmoorZoneView() : nullptr;
  engine::Transform* pivot = view ? view->AlertPivot() : nullptr;
  if (!pivot) return;
  alert.SetPositionService(std::make_shared<ZonesUpgradeAlertPositionService>(*pivot));
  alert.UpdatePositionAndRotation();
}

// The SpawnInternal bodies are in this source file, not in the header, so other sources can link
// only the pool types instantiated here. A pool for a further marker type needs its own line.
template class VexmoorPeopleAlertControllerPool<ClueAlert>;
template class VexmoorZoneAlertControllerPool<UpgradeAlert>;

// ---- registry ----

void AlertsController::CreateAlert(const std::string& id) {
  // A second call for the same id changes nothing, which UpdateUpgradableAlert relies on when it
  // calls this repeatedly. A null from the pool is not stored, so a later call tries again.
  if (_alertControllers.count(id) || !_alertControllerPool) return;
  if (IAlert* alert = _alertControllerPool->Spawn(id)) _alertControllers[id] = alert;
}

void AlertsController::RemoveAlert(const std::string& id) {
  auto it = _alertControllers.find(id);
  if (it == _alertControllers.end()) return;
  IAlert* alert = it->second;
  // Taken out of the map before the marker goes back, so Find cannot hand out a marker that is
  // already in the pool.
  _alertControllers.erase(it);
  if (_alertControllerPool) _alertControllerPool->Despawn(alert);
}

IAlert* AlertsController::Find(const std::string& id) const {
  auto it = _alertControllers.find(id);
  return it == _alertControllers.end() ? nullptr : it->second;
}

namespace {
// These texts must equal the ids passed to BindPool. Any kind other than CLUE maps to
// "UPGRADABLE", so a new kind needs its own text here, an entry in the lists of Initialize and
// Dispose, and a pool binding.
std::string KindId(eAlert alert) { return alert == eAlert::CLUE ? "CLUE" : "UPGRADABLE"; }
}  // namespace

IAlertControllerPool* AlertsSystem::PoolOf(eAlert alert) const {
  return _container ? _container->TryResolve<IAlertControllerPool>(KindId(alert)) : nullptr;
}

void AlertsSystem::Initialize() {
  _alertsControllers.clear();
  // A kind gets its registry even when no pool is bound for it; CreateAlert on such a registry
  // does nothing. Before this call there are no registries and lookups find no alert.
  for (eAlert alert : {eAlert::CLUE, eAlert::UPGRADABLE})
    _alertsControllers[alert] = std::make_unique<AlertsController>(alert, PoolOf(alert));
}

void AlertsSystem::Dispose() {
  // The registries hold raw pointers to markers of the pools, so they are emptied in the same call
  // and no pointer to a disposed marker stays reachable.
  for (eAlert alert : {eAlert::CLUE, eAlert::UPGRADABLE})
    if (IAlertControllerPool* pool = PoolOf(alert)) pool->Dispose();
  for (auto& [alert, controller] : _alertsControllers) controller->Clear();
  _alertsControllers.clear();
}

IAlert* AlertsSystem::Find(eAlert alert, const std::string& id) const {
  // Null both for a kind without a registry and for an id without a marker. Show, hide and update
  // build on this and do nothing in either case.
  auto it = _alertsControllers.find(alert);
  return it == _alertsControllers.end() ? nullptr : it->second->Find(id);
}

void AlertsSystem::CreateAlert(eAlert alert, const std::string& id) {
  auto it = _alertsControllers.find(alert);
  if (it != _alertsControllers.end()) it->second->CreateAlert(id);
}

void AlertsSystem::RemoveAlert(eAlert alert, const std::string& id) {
  auto it = _alertsControllers.find(alert);
  if (it != _alertsControllers.end()) it->second->RemoveAlert(id);
}

void AlertsSystem::ShowAlert(eAlert alert, const std::string& id) {
  if (IAlert* a = Find(alert, id)) a->Show();
}

void AlertsSystem::HideAlert(eAlert alert, const std::string& id) {
  if (IAlert* a = Find(alert, id)) a->Hide();
}

void AlertsSystem::HideAlert(eAlert alert, const std::string& id, engine::Vector3 hidePosition) {
  if (IAlert* a = Find(alert, id)) a->Hide(hidePosition);
}

bool AlertsSystem::IsAlertShowing(eAlert alert, const std::string& id) const {
  IAlert* a = Find(alert, id);
  return a && a->IsShowing();
}

void AlertsSystem::UpdateAlertPositionAndRotation(eAlert alert, const std::string& id) {
  if (IAlert* a = Find(alert, id)) a->UpdatePositionAndRotation();
}

IAlert* AlertsSystem::GetAlert(eAlert alert, const std::string& id) const {
  IAlert* a = Find(alert, id);
  // For callers that expect the alert to exist. Those who are not sure ask HasAlert first, as
  // GetClueAlert does, and so avoid the log entry.
  if (!a) engine::Log::Error("Trying to access non existing alert with id" + id);
  return a;
}

void AlertUtils::UpdateAlertsShowing(IAlertsSystem& alertsSystem, const std::vector<eAlert>& order,
                                     const std::string& id) {
  int found = -1;
  // Searches from the end, where the highest precedence stands. With an order of A, B, C and an
  // owner that has A and B, found becomes 1: A is hidden and B shown. Entries the owner lacks are
  // harmless, since hiding a missing alert does nothing. An owner without alerts is left as it is.
  for (int i = static_cast<int>(order.size()) - 1; i >= 0; --i)
    if (alertsSystem.HasAlert(order[i], id)) {
      found = i;
      break;
    }
  if (found < 0) return;
  for (int i = 0; i < found; ++i) alertsSystem.HideAlert(order[i], id);
  alertsSystem.ShowAlert(order[found], id);
}

// ---- use cases ----

ClueAlertsUseCases::ClueAlertsUseCases(engine::Injector& injector)
    : ClueAlertsUseCases(injector.TryResolve<IAlertsSystem>(), injector.TryResolve<zentaro::people::IPeopleSystem>()) {}

ClueAlert* ClueAlertsUseCases::ShowClueAlert(int peopleId) {
  if (!_alertsSystem) return nullptr;
  const std::string id = std::to_string(peopleId);
  // The marker is made on the first call and reused later. Showing and fetching still cope with a
  // failed creation, in which case the result is null.
  if (!_alertsSystem->HasAlert(eAlert::CLUE, id)) _alertsSystem->CreateAlert(eAlert::CLUE, id);
  _alertsSystem->ShowAlert(eAlert::CLUE, id);
  return GetClueAlert(peopleId);
}

ClueAlert* ClueAlertsUseCases::GetClueAlert(int peopleId) {
  const std::string id = std::to_string(peopleId);
  if (!_alertsSystem || !_alertsSystem->HasAlert(eAlert::CLUE, id)) return nullptr;
  return dynamic_cast<ClueAlert*>(_alertsSystem->GetAlert(eAlert::CLUE, id));
}

void ClueAlertsUseCases::HideClueAlert(int peopleId, engine::Vector3 hidePosition) {
  const std::string id = std::to_string(peopleId);
  // The marker stays registered after hiding, so a later ShowClueAlert brings the same one back.
  if (_alertsSystem && _alertsSystem->HasAlert(eAlert::CLUE, id)) _alertsSystem->HideAlert(eAlert::CLUE, id, hidePosition);
}

void ClueAlertsUseCases::RemoveClueAlert(int peopleId) {
  const std::string id = std::to_string(peopleId);
  if (!_alertsSystem || !_alertsSystem->HasAlert(eAlert::CLUE, id)) return;
  // The removal follows at once, and giving the marker back to the pool stops the sequence started
  // here.
  _alertsSystem->HideAlert(eAlert::CLUE, id);
  _alertsSystem->RemoveAlert(eAlert::CLUE, id);
}

void ClueAlertsUseCases::UpdateAlertsPositionAndRotation(int peopleId) {
  if (!_alertsSystem || !_peopleSystem) return;
  // When the person is no longer found, the markers stay where they are.
  if (!dynamic_cast<people::VexmoorPeopleController*>(_peopleSystem->Find(peopleId))) return;
  for (eAlert alert : AlertConstants::ALL_PEOPLE_ALERTS)
    _alertsSystem->UpdateAlertPositionAndRotation(alert, std::to_string(peopleId));
}

void ClueAlertsUseCases::MakeClueAlertBig(int peopleId) {
  if (ClueAlert* alert = GetClueAlert(peopleId)) alert->SetBigState();
}

void ClueAlertsUseCases::MakeClueAlertSmall(int peopleId) {
  if (ClueAlert* alert = GetClueAlert(peopleId)) alert->SetSmallState();
}

bool ClueAlertsUseCases::MoveClueAlertAndFollow(int peopleId, int followedId) {
  ClueAlert* alert = GetClueAlert(peopleId);
  auto* followed = _peopleSystem ? dynamic_cast<people::VexmoorPeopleController*>(_peopleSystem->Find(followedId)) : nullptr;
  // A pivot also proves that followed is not null, which the dereference below depends on. Both
  // tests come before any change, so a false result leaves the alert as it was.
  engine::Transform* pivot = AlertPivotOf(followed);
  if (!alert || !pivot) return false;
  // The glide starts from the current rider, so the new one is set after it began.
  alert->Move(pivot->Position());
  // Position updates are blocked while the glide runs, so the new service takes effect when it
  // ends. The sequence keeps no reference to the old service, which may go away meanwhile.
  alert->SetPositionService(std::make_shared<DefaultVexmoorPeopleAlertPositionService>(*followed));
  return true;
}

ZonesAlertsUseCases::ZonesAlertsUseCases(engine::Injector& injector)
    : _alertsSystem(injector.TryResolve<IAlertsSystem>()),
      _zonesSystem(nullptr),
      _zonesUseCases(nullptr),
      _container(&injector.Container()) {}

void ZonesAlertsUseCases::Resolve() {
  if (_resolved || !_container) return;
  // Set before the lookups, so a call that comes back in while they run returns instead of
  // starting them again. A lookup that gave null is not repeated.
  _resolved = true;
  _zonesSystem = _container->TryResolve<zentaro::zones::IZonesSystem>();
  _zonesUseCases = _container->TryResolve<zones::usecases::BuildZonesUseCases>();
}

void ZonesAlertsUseCases::UpdateUpgradableAlerts() {
  Resolve();
  if (!_zonesSystem) return;
  // Zones that are not built are passed over, so their alerts are neither created nor removed
  // here.
  for (auto* zone : _zonesSystem->Find<zones::domain::VexmoorZoneController>(
           [](const zones::domain::VexmoorZoneController& z) { return z.IsBuilt(); }))
    UpdateUpgradableAlert(*zone);
}

void ZonesAlertsUseCases::UpdateUpgradableAlert(zones::domain::VexmoorZoneController& zone) {
  Resolve();
  if (!_alertsSystem) return;
  // Without the build use cases the answer counts as "cannot level up" and the marker is removed.
  // Creating an existing marker and removing a missing one both do nothing, so this can run after
  // any change to the zone.
  if (_zonesUseCases && _zonesUseCases->CanLevelUpZoneNoResourcesRequirement(zone))
    _alertsSystem->CreateAlert(eAlert::UPGRADABLE, zone.Id());
  else
    _alertsSystem->RemoveAlert(eAlert::UPGRADABLE, zone.Id());
  AlertUtils::UpdateAlertsShowing(*_alertsSystem, AlertConstants::ZONE_ALERT_ORDER, zone.Id());
}

void ZonesAlertsUseCases::UpdateZoneAlertsShowing(const std::string& zoneId) {
  // Needs just the alerts system, which the constructor has already looked up, so Resolve is not
  // called.
  if (_alertsSystem) AlertUtils::UpdateAlertsShowing(*_alertsSystem, AlertConstants::ZONE_ALERT_ORDER, zoneId);
}

void ZonesAlertsUseCases::UpdateAlertsPositionAndRotation(const std::string& zoneId) {
  Resolve();
  if (!_alertsSystem || !_zonesSystem) return;
  if (!dynamic_cast<zones::domain::VexmoorZoneController*>(_zonesSystem->Find(zoneId))) return;
  for (eAlert alert : AlertConstants::ALL_ZONE_ALERTS) _alertsSystem->UpdateAlertPositionAndRotation(alert, zoneId);
}

void TaskUpdateZoneAlerts::Inject(engine::Injector& injector) {
  Task::Inject(injector);
  _zonesAlertsUseCases = injector.TryResolve<ZonesAlertsUseCases>();
}

void TaskUpdateZoneAlerts::DoStart() {
  if (_zonesAlertsUseCases) _zonesAlertsUseCases->UpdateUpgradableAlerts();
  // Completes even without the use cases, so whatever waits for this task is not held up.
  Complete();
}

// ---- installers ----

std::string AlertsServicesInstaller::ClueAlert;
engine::WeakRef<engine::GameObject> AlertsServicesInstaller::ClueAlertTransform;
std::string AlertsServicesInstaller::UpgradeAlert;
engine::WeakRef<engine::GameObject> AlertsServicesInstaller::UpgradeAlertTransform;

void AlertsDomainInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<IAlertsSystem>().To<AlertsSystem>();
}

void BindGameAlertsService(engine::DiContainer& container) {
  container.Bind<game::IGameAlertsService>().FromMethod(
      [](engine::Injector& in) { return std::make_unique<GameAlertsUseCases>(in.TryResolve<IAlertsSystem>()); });
}

void AlertsUseCasesInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<ClueAlertsUseCases>().To<ClueAlertsUseCases>();
  // Bound under the interface as well, so that zone code can ask for it without knowing the
  // alerts' types.
  container.Bind<ZonesAlertsUseCases, zones::Secondary::IZonesAlertsUseCases>().To<ZonesAlertsUseCases>();
}

namespace {
template <class Pool, class Owners>
void BindPool(engine::DiContainer& container, const std::string& id, const std::string& source,
              engine::WeakRef<engine::GameObject> parentRef) {
  // A kind without a template or parent is left unbound. PoolOf then finds no pool and no markers
  // of that kind appear.
  if (source.empty() || !parentRef.Get()) return;
  container.Bind<IAlertControllerPool>()
      .FromMethod([source, parentRef](engine::Injector& in) -> std::unique_ptr<IAlertControllerPool> {
        // This runs later than the binding, so the source is captured by value and the weakly held
        // parent is tested again.
        auto* scenes = in.TryResolve<engine::SceneManager>();
        engine::GameObject* parent = parentRef.Get();
        if (!scenes || !parent) return nullptr;
        // Instances are made without injection; the pool receives the container separately.
        core::PoolObjectTemplate make = [scenes, source](engine::GameObject& under) {
          return scenes->Instantiate(source, &under, engine::eInjection::None);
        };
        return std::make_unique<Pool>(std::move(make), parent->GetTransform(), &in.Container(),
                                      in.TryResolve<Owners>());
      })
      .WithId(id)
      .NonLazy();
}
}  // namespace

void AlertsServicesInstaller::InstallBindings(engine::DiContainer& container) {
  BindPool<ClueAlertPool, zentaro::people::IPeopleSystem>(container, "CLUE", ClueAlert, ClueAlertTransform);
  BindPool<UpgradeAlertPool, zentaro::zones::IZonesSystem>(container, "UPGRADABLE", UpgradeAlert,
                                                            UpgradeAlertTransform);
}

void AlertsModuleInstaller::InstallBindings(engine::DiContainer& container) {
  container.Install<AlertsDomainInstaller>();
  container.Install<AlertsUseCasesInstaller>();
  // The services installer is installed by type and takes no arguments, so its settings travel
  // through statics. They must be set before the last Install, because BindPool reads them there
  // and would skip a kind whose template is still empty.
  AlertsServicesInstaller::ClueAlert = _clueAlert;
  AlertsServicesInstaller::ClueAlertTransform = _clueAlertTransform;
  AlertsServicesInstaller::UpgradeAlert = _upgradeAlert;
  AlertsServicesInstaller::UpgradeAlertTransform = _upgradeAlertTransform;
  container.Install<AlertsServicesInstaller>();
}

namespace {
// Shared by the marker types, whose own readers call it first. A curve that is absent stays empty,
// and the path then keeps the tween's default ease.
void ReadAlertFields(Alert& a, const engine::FieldReader& f) {
  f.Read("_startYOffet", a._startYOffet);
  f.Read("_peakYOffset", a._peakYOffset);
  f.Read("_peakYOffsetWhenMoving", a._peakYOffsetWhenMoving);
  f.Read("_hideAnimationDuration", a._hideAnimationDuration);
  f.Read("_moveAnimationDuration", a._moveAnimationDuration);
  if (f.Has("_hideAnimationCurve")) a._hideAnimationCurve = engine::tween::AnimationCurve::FromJson(f.Fields().at("_hideAnimationCurve"));
  if (f.Has("_moveAnimationCurve")) a._moveAnimationCurve = engine::tween::AnimationCurve::FromJson(f.Fields().at("_moveAnimationCurve"));
}
}  // namespace

void RegisterAlertsComponents(engine::ComponentRegistry& registry) {
  registry.Register<Alert>("Alert", ReadAlertFields);
  registry.Register<ClueAlert>("ClueAlert", [](ClueAlert& a, const engine::FieldReader& f) {
    ReadAlertFields(a, f);
    a._animator = f.Ref<engine::Animator>("_animator");
    a._cluesQuantityLabel = f.Ref<engine::ui::Text>("_cluesQuantityLabel");
    a._fillRenderers = f.Refs<engine::Renderer>("_fillRenderers");
    a._particleSystem = f.Ref<engine::ui::ParticleSystem>("_particleSystem");
    // Ends the reader early, so any further field has to be read above this line.
    if (!f.Has("_clueViews")) return;
    for (const auto& item : f.Fields().at("_clueViews")) {
      ClueAlertView entry;
      entry.clueId = item.value("clueId", std::string());
      // An entry without a view keeps an empty reference, which SetClue skips.
      if (item.contains("view")) entry.view = engine::WeakRef<engine::GameObject>(f.ResolveRef(item.at("view")));
      a._clueViews.push_back(entry);
    }
  });
  registry.Register<UpgradeAlert>("UpgradeAlert", [](UpgradeAlert& a, const engine::FieldReader& f) {
    ReadAlertFields(a, f);
    a._animator = f.Ref<engine::Animator>("_animator");
  });
  registry.Register<BuildAlert>("BuildAlert", [](BuildAlert& a, const engine::FieldReader& f) {
    ReadAlertFields(a, f);
    a._animator = f.Ref<engine::Animator>("_animator");
  });
  registry.Register<AlertsModuleInstaller>("AlertsModuleInstaller", [](AlertsModuleInstaller& i, const engine::FieldReader& f) {
    f.Read("_clueAlert", i._clueAlert);
    f.Read("_upgradeAlert", i._upgradeAlert);
    i._clueAlertTransform = f.Object("_clueAlertTransform");
    i._upgradeAlertTransform = f.Object("_upgradeAlertTransform");
  });
  core::RegisterTask<TaskUpdateZoneAlerts>(registry, "TaskUpdateZoneAlerts");
}

}  // namespace zentaro::vexmoor::alerts
