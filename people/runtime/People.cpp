#include "people/runtime/People.h"

#include <algorithm>

#include "people/walk/Walk.h"
#include "platform/fsm/Machine.h"
#include "platform/log/Log.h"

namespace zentaro::people {

// ---- person ----

PeopleController::~PeopleController() = default;

void PeopleController::Inject(engine::Injector& injector) {
  _viewsPool = injector.TryResolve<IPeopleViewsPoolService>();
  _walkSystem = injector.TryResolve<walk::UnitWalkSystem>();
  _navigationFactory = injector.TryResolve<NavigationFactory>();
  _animationFactory = injector.TryResolve<AnimationFactory>();
  _timedJobFactory = injector.TryResolve<TimedJobFactory>();
}

void PeopleController::SetModel(std::unique_ptr<PeopleModel> model) {
  if (_model) {
    engine::Log::Error("ERROR: Trying to set model twice in PeopleController. Model id:" + std::to_string(_model->id));
    return;
  }
  _model = std::move(model);
}

void PeopleController::Retire() {
  // Kept until the person is freed: a sub-controller may be on the stack (an arrival that
  // makes the machine remove its own person).
  if (_navigation) _retired.push_back(std::move(_navigation));
  if (_animation) _retired.push_back(std::move(_animation));
  if (_timedJob) _retired.push_back(std::move(_timedJob));
}

void PeopleController::Initialize() {
  Retire();
  // Made by hand when no factory is bound, so a person always has its three parts.
  _navigation = _navigationFactory ? _navigationFactory->Create(this) : nullptr;
  if (!_navigation) _navigation = std::make_unique<PeopleNavigationSubController>(this);
  _animation = _animationFactory ? _animationFactory->Create(this) : nullptr;
  if (!_animation) _animation = std::make_unique<PeopleAnimationSubController>(this);
  _timedJob = _timedJobFactory ? _timedJobFactory->Create(this) : nullptr;
  if (!_timedJob) _timedJob = std::make_unique<PeopleTimedJobSubController>(this);
  // A view bound before this run hears the new sub-controllers, not the dropped ones.
  if (_baseView) {
    _baseView->ListenToNavigationEvents(_navigation.get());
    _animation->BindView(_baseView);
  }
  InitializeInternal();
}

void PeopleController::SpawnInWorld() {
  if (_baseView) return;
  const std::string type = _model && _model->Template() ? _model->Template()->type : std::string();
  _baseView = _viewsPool ? _viewsPool->Spawn(type) : nullptr;
  if (!_baseView) {
    engine::Log::Error("Failed to spawn people " + std::to_string(Id()) + " of type " + type + " using the pool");
    return;
  }
  IPeopleView* view = _baseView;
  InitializeViewInternal(view);
  view->Initialize(_walkSystem);
  if (fsm::IFsm* machine = view->Fsm()) {
    machine->SetInt(PeopleConstants::PEOPLE_ID_VARIABLE, Id());
    for (const auto& [name, value] : _spawnStrings) machine->SetGlobalString(name, value);
  }
  view->ListenToNavigationEvents(_navigation.get());
  if (_animation) _animation->BindView(view);
  SpawnInWorldInternal();
  // SpawnInWorldInternal may have let the view go again.
  if (_baseView == view)
    if (fsm::IFsm* machine = view->Fsm()) machine->Enable();
}

void PeopleController::DespawnFromWorld() {
  DisposeViewInternal(_baseView);
  DespawnFromWorldInternal();
  IPeopleView* view = _baseView;
  if (!view) return;
  if (fsm::IFsm* machine = view->Fsm()) machine->Disable();
  view->StopListeningToNavigationEvents();
  if (_animation) _animation->UnbindView();
  view->Dispose();
  // The person holds its view until the pool has it back: whatever the pool runs while taking
  // it still finds the person's view.
  if (_viewsPool) _viewsPool->Despawn(view);
  _baseView = nullptr;
}

void PeopleController::Dispose() {
  DisposeInternal();
  if (_navigation) _navigation->Dispose();
  if (_timedJob) _timedJob->Dispose();
  DespawnFromWorld();
  Retire();
}

void PeopleController::Tick(float deltaTime) {
  // A machine's tick only runs its Update; while no machine anywhere has one to run, the
  // walk down to this person's machine is left out.
  if (engine::fsm::Machine::NeedingUpdate() > 0 && _baseView)
    if (fsm::IFsm* machine = _baseView->Fsm()) machine->Tick(deltaTime);
  TickInternal(deltaTime);
}

void PeopleController::SendEvent(const std::string& eventName) {
  if (!_baseView) return;
  if (fsm::IFsm* machine = _baseView->Fsm()) machine->SendEvent(eventName);
}

void PeopleController::SetMachineStringOnSpawn(const std::string& name, const std::string& value) {
  for (auto& entry : _spawnStrings)
    if (entry.first == name) {
      entry.second = value;
      return;
    }
  _spawnStrings.emplace_back(name, value);
}

// ---- registry ----

PeopleSystem::Entry* PeopleSystem::FindEntry(int id) {
  for (Entry& entry : _peopleInScene)
    if (entry.controller && entry.id == id) return &entry;
  return nullptr;
}

void PeopleSystem::Initialize() {
  if (_viewsPoolService) _viewsPoolService->Initialize();
}

void PeopleSystem::Dispose() {
  if (_viewsPoolService) _viewsPoolService->Dispose();
  std::vector<int> ids;
  for (const Entry& entry : _peopleInScene)
    if (entry.controller) ids.push_back(entry.id);
  for (int id : ids) Despawn(id);
}

void PeopleSystem::Tick(float deltaTime) {
  // People removed since the last tick are freed here, when no call of theirs can still be
  // running (an arrival or an event that made a machine remove its own person).
  if (_ticking == 0) _removed.clear();
  // A snapshot: a person removed during the tick is skipped, one added is ticked next frame.
  // Entries never move from their slot while they live (a removal leaves a hole, freed only
  // at the next tick), so a slot still holding the same controller is the same person.
  // The outermost tick reuses one buffer; a tick from inside a tick takes its own.
  std::vector<Ticked> own;
  std::vector<Ticked>& snapshot = _ticking == 0 ? _snapshot : own;
  snapshot.clear();
  for (size_t i = 0; i < _peopleInScene.size(); ++i)
    if (_peopleInScene[i].controller) snapshot.push_back({i, _peopleInScene[i].controller.get()});
  ++_ticking;
  // Each person lives apart on the heap and is reached once a frame: asked for a few ahead,
  // their reads overlap instead of waiting one after another.
  constexpr size_t kAhead = 8;
  for (size_t i = 0; i < snapshot.size(); ++i) {
    if (i + kAhead < snapshot.size()) __builtin_prefetch(snapshot[i + kAhead].controller);
    const Ticked& t = snapshot[i];
    if (t.slot >= _peopleInScene.size() || _peopleInScene[t.slot].controller.get() != t.controller) continue;
    t.controller->Tick(deltaTime);
  }
  --_ticking;
}

PeopleController* PeopleSystem::Spawn(int id, const std::string& templateId) {
  if (Entry* entry = FindEntry(id)) {
    entry->controller->Initialize();
    return entry->controller.get();
  }
  std::unique_ptr<PeopleModel> model = _modelFactory ? _modelFactory->CreateModel(id, templateId) : nullptr;
  if (!model) return nullptr;
  std::unique_ptr<PeopleController> controller =
      _controllerFactory ? _controllerFactory->CreateController(std::move(model)) : nullptr;
  if (!controller) {
    engine::Log::Error("Failed to create controller for people of type " + templateId);
    return nullptr;
  }
  PeopleController* created = controller.get();
  if (!_holes.empty()) {
    Entry& hole = _peopleInScene[_holes.back()];
    _holes.pop_back();
    hole.id = id;
    hole.controller = std::move(controller);
  } else {
    _peopleInScene.push_back(Entry{id, std::move(controller)});
  }
  LastGeneratedId = id;
  created->Initialize();
  return created;
}

void PeopleSystem::Despawn(int id) {
  Entry* entry = FindEntry(id);
  if (!entry) return;
  PeopleController* controller = entry->controller.get();
  controller->Dispose();
  // Dispose may have removed others; look the entry up again.
  entry = FindEntry(id);
  if (!entry || entry->controller.get() != controller) return;
  _removed.push_back(std::move(entry->controller));
  _holes.push_back(static_cast<size_t>(entry - _peopleInScene.data()));
}

PeopleController* PeopleSystem::Find(int id) {
  Entry* entry = FindEntry(id);
  return entry ? entry->controller.get() : nullptr;
}

std::vector<PeopleController*> PeopleSystem::Find(const std::function<bool(PeopleController&)>& filter) {
  std::vector<PeopleController*> found;
  for (const Entry& entry : _peopleInScene)
    if (entry.controller && filter(*entry.controller)) found.push_back(entry.controller.get());
  return found;
}

PeopleController* PeopleSystem::FindFirst(const std::function<bool(PeopleController&)>& filter) {
  for (const Entry& entry : _peopleInScene)
    if (entry.controller && filter(*entry.controller)) return entry.controller.get();
  return nullptr;
}

size_t PeopleSystem::Count() const {
  return static_cast<size_t>(std::count_if(_peopleInScene.begin(), _peopleInScene.end(),
                                           [](const Entry& entry) { return entry.controller != nullptr; }));
}

void PeopleModuleInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<IPeopleSystem, PeopleSystem>().To<PeopleSystem>();
  container.BindFactory<PeopleNavigationSubController, PeopleController*>().To<PeopleNavigationSubController>();
  container.BindFactory<PeopleAnimationSubController, PeopleController*>().To<PeopleAnimationSubController>();
  container.BindFactory<PeopleTimedJobSubController, PeopleController*>().To<PeopleTimedJobSubController>();
}

}  // namespace zentaro::people
