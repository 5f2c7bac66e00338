/*
 * Builds the game's characters from static records and keeps each one's model, controller, view,
 * slot and visuals in step. A record's controller type selects a matching model and controller
 * pair from one shared registry, while its people type selects the view pool and the set of visual
 * prefabs. A view takes its people type when it leaves the pool, must then be initialized to get a
 * prefab loader, and can only after that show a model; references into the model are collected
 * again at each load. Most lookups answer with null, zero or a fallback rather than failing, so
 * callers test what they get. The installers at the end bind these services and factories into the
 * container.
 */
#include "people/game/GamePeople.h"

#include <algorithm>
#include <cctype>

#include "game/root/GameInstallers.h"
#include "kernel/util/Extensions.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/navigation/PathFinderComponent.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "people/game/alerts/Alerts.h"

namespace zentaro::vexmoor::people {
namespace {

struct TypeName {
  eVexmoorPeopleType type;
  const char* name;
};

// The single source for conversions in both directions and for the list of all types. A type left
// out of this table prints as UNKNOWN, cannot be parsed, and gets no pool.
constexpr TypeName kTypeNames[] = {
    {eVexmoorPeopleType::UNKNOWN, "UNKNOWN"},
    {eVexmoorPeopleType::WORKER_DNA, "WORKER_DNA"},
    {eVexmoorPeopleType::WORKER_FINGERPRINT, "WORKER_FINGERPRINT"},
    {eVexmoorPeopleType::WORKER_BALLISTIC, "WORKER_BALLISTIC"},
    {eVexmoorPeopleType::WORKER_COMPUTER, "WORKER_COMPUTER"},
    {eVexmoorPeopleType::DETECTIVE, "DETECTIVE"},
    {eVexmoorPeopleType::WORKER_TRACE, "WORKER_TRACE"},
    {eVexmoorPeopleType::INSPECTOR, "INSPECTOR"},
    {eVexmoorPeopleType::WORKER_MORGUE, "WORKER_MORGUE"},
};

std::string Upper(std::string text) {
  // The lambda takes unsigned char because toupper is undefined for negative values, which a plain
  // char can hold for non-ASCII bytes.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

// Pads to the two-digit form used by model suffixes: 3 gives "03", 12 stays "12", 123 stays "123",
// and a negative number is treated as 0 and gives "00".
std::string TwoDigits(int n) {
  std::string digits = std::to_string(n < 0 ? 0 : n);
  return digits.size() < 2 ? "0" + digits : digits;
}

engine::IRandom& FallbackRandom() {
  // Created on first use and then shared by the views that had no random source injected, so their
  // draws come from one sequence.
  static engine::Random random;
  return random;
}

}  // namespace

// ---- types ----

eVexmoorPeopleType MoraqPeopleUtils::ToPeopleType(const std::string& text) {
  // Only the input is upper-cased, so "worker_dna" matches WORKER_DNA; table names must therefore
  // stay in capitals to be found.
  const std::string upper = Upper(text);
  for (const TypeName& entry : kTypeNames)
    if (upper == entry.name) return entry.type;
  return eVexmoorPeopleType::UNKNOWN;
}

// Looks the number up instead of casting it, so a value outside the table becomes UNKNOWN rather
// than an enum value that nothing handles.
eVexmoorPeopleType MoraqPeopleUtils::ToPeopleType(int value) {
  for (const TypeName& entry : kTypeNames)
    if (static_cast<int>(entry.type) == value) return entry.type;
  return eVexmoorPeopleType::UNKNOWN;
}

std::string MoraqPeopleUtils::ToString(eVexmoorPeopleType type) {
  for (const TypeName& entry : kTypeNames)
    if (entry.type == type) return entry.name;
  return "UNKNOWN";
}

const std::vector<eVexmoorPeopleType>& MoraqPeopleUtils::All() {
  // Built once from the table and in its order. UNKNOWN is included, so code that needs real types
  // has to skip it, as the pool service does.
  static const std::vector<eVexmoorPeopleType> all = [] {
    std::vector<eVexmoorPeopleType> out;
    for (const TypeName& entry : kTypeNames) out.push_back(entry.type);
    return out;
  }();
  return all;
}

// ---- persons ----

VexmoorPeopleController::VexmoorPeopleController() = default;

VexmoorPeopleController::VexmoorPeopleController(std::unique_ptr<VexmoorPeopleModel> model) {
  // During construction this call resolves to this class's SetModel, even when a derived
  // controller is being built.
  SetModel(std::move(model));
}

VexmoorPeopleController::~VexmoorPeopleController() = default;

void VexmoorPeopleController::Inject(engine::Injector& injector) {
  PeopleController::Inject(injector);
  // The factory is optional; InitializeInternal copes with a null one.
  _slotFactory = injector.TryResolve<SlotFactory>();
}

void VexmoorPeopleController::SetModel(std::unique_ptr<PeopleModel> model) {
  PeopleController::SetModel(std::move(model));
  // A typed pointer to the model just handed to the base class, refreshed here so that it does not
  // keep pointing at the previous one. It is null when the model is of another kind.
  _vexmoorModel = dynamic_cast<VexmoorPeopleModel*>(Model());
}

VexmoorPeopleView* VexmoorPeopleController::View() const { return dynamic_cast<VexmoorPeopleView*>(BaseView()); }

void VexmoorPeopleController::InitializeInternal() {
  _slot = _slotFactory ? _slotFactory->Create(this) : nullptr;
  // Covers both a missing factory and a factory that returned nothing, so the person has a slot
  // controller after initialization.
  if (!_slot) _slot = std::make_unique<PeopleSlotSubController>(this);
}

void VexmoorPeopleController::DisposeInternal() {
  // Releases the slot the person still holds, which would otherwise stay associated with their id
  // after they are gone.
  if (_slot) _slot->FreeCurrentSlot();
}

void VexmoorPeopleController::SpawnInWorldInternal() {
  // The state machine is given its owner before the visual is shown.
  if (fsm::IFsm* machine = PeopleController::Fsm()) machine->SetReferences(this);
  ShowVisual();
}

void VexmoorPeopleController::ShowVisual() {
  VexmoorPeopleView* view = View();
  if (!view) return;
  view->ShowRandomVisual();
  // Must follow the load: showing a visual replaces the view's visual data, and the new data has
  // not yet found its alert and shadow objects.
  if (VexmoorPeopleVisualData* data = view->VisualData()) data->SetReferences();
}

// The listener is passed to the person's own animation only. With informSynced the same trigger
// also goes to the second animator, which gets no listener, so completion is reported from one
// side.
void VexmoorPeopleController::SetTrigger(const std::string& triggerName, IPeopleAnimationEventsListener* listener,
                                         bool informSynced) {
  if (Animation()) Animation()->PlayOneShotAnimation(triggerName, listener);
  VexmoorPeopleView* view = View();
  if (informSynced && view && view->AnimatorForSyncAnimations())
    view->AnimatorForSyncAnimations()->SetTrigger(triggerName);
}

void VexmoorPeopleController::PlayAnimation(const std::string& animationName,
                                            IPeopleAnimationEventsListener* listener, bool informSynced) {
  if (Animation()) Animation()->PlayAnimation(animationName, listener);
  VexmoorPeopleView* view = View();
  if (informSynced && view && view->AnimatorForSyncAnimations())
    view->AnimatorForSyncAnimations()->Play(animationName);
}

// Uses the suffix stored in the model instead of a random pick, so SetVisualSuffix has to come
// first. Without a model or a suffix it logs an error and leaves the current visual as it is.
void WorkerController::ShowVisual() {
  WorkerModel* model = Worker();
  if (!model || model->visualSuffix.empty()) {
    engine::Log::Error("Tried to show WorkerController visual with empty suffix");
    return;
  }
  ShowVisual(model->visualSuffix);
}

// Shows the given suffix without storing it in the model, so a later call without arguments goes
// back to the stored one. Returns false when there is no view or the prefab did not load.
bool WorkerController::ShowVisual(const std::string& suffix) {
  VexmoorPeopleView* view = View();
  if (!view || !view->ShowVisual(suffix)) return false;
  if (VexmoorPeopleVisualData* data = view->VisualData()) data->SetReferences();
  return true;
}

void WorkerController::SetAnimatorForSyncAnimations(engine::Animator* animator) {
  if (VexmoorPeopleView* view = View()) view->SetAnimatorForSyncAnimations(animator);
}

void WorkerController::SetVisualSuffix(const std::string& suffix) {
  // Only records the choice; the model on screen changes at the next ShowVisual.
  if (WorkerModel* model = Worker()) model->visualSuffix = suffix;
}

// ---- slots ----

void PeopleSlotSubController::LockSlot(zentaro::zones::SlotController* slot) {
  if (!slot) return;
  CurrentLockedSlot = slot;
  // Marks the slot with this person's id, which TryFreeSlot later compares before releasing it.
  slot->Associate(_person->Id());
}

// Two separate checks: the local pointer is dropped whenever it matches, but the slot is freed
// only if it still carries this person's id. A slot since taken by person 7 is therefore not
// released by person 5.
void PeopleSlotSubController::TryFreeSlot(zentaro::zones::SlotController* slot) {
  if (!slot) return;
  if (CurrentLockedSlot == slot) CurrentLockedSlot = nullptr;
  if (slot->PersonId() == _person->Id()) slot->Free();
}

void PeopleSlotSubController::FreeCurrentSlot() {
  if (!CurrentLockedSlot) return;
  zentaro::zones::SlotController* slot = CurrentLockedSlot;
  // Cleared before Free, so a call that comes back here while the slot is being freed finds
  // nothing to release.
  CurrentLockedSlot = nullptr;
  slot->Free();
}

void PeopleQueueSubController::OnAssignQueuePosition(const engine::Vector3& position) {
  // Set even when the person has no navigation, in which case no movement starts.
  _working = true;
  if (_person && _person->Navigation()) _person->Navigation()->MoveTo(position);
}

// ---- visual data ----

void VexmoorPeopleVisualData::SetReferences() {
  engine::GameObject& model = GetGameObject();
  // Held weakly, as is the shadow, because the model can be unloaded while this data is still
  // referenced; the accessors then return null.
  _alertTransform = engine::WeakRef<engine::GameObject>(model.FindChild(ALERT_TRANSFORM_ROUTE));
  if (!_alertTransform.Get()) engine::Log::Warning("#PEOPLE# No alert transform found in " + model.Name());
  engine::GameObject* shadow = nullptr;
  // Looks at direct children only and takes the first with the matching name, so a shadow nested
  // deeper is not found.
  for (engine::GameObject* child : model.Children())
    if (child->Name() == SHADOW_NAME) {
      shadow = child;
      break;
    }
  _shadow = engine::WeakRef<engine::GameObject>(shadow);
  if (shadow) {
    // Switches the shadow on each time references are set, which also undoes an earlier
    // ForceHideShadow on the same model.
    shadow->SetActive(true);
  } else {
    engine::Log::Warning("#PEOPLE#No shadow found on people " + model.Name());
  }
  // Runs last so that a derived class can rely on the alert and shadow references already being
  // set.
  SetReferencesInternal();
}

engine::Transform* VexmoorPeopleVisualData::AlertTransform() const {
  engine::GameObject* object = _alertTransform.Get();
  return object ? &object->GetTransform() : nullptr;
}

engine::Transform* VexmoorPeopleVisualData::Shadow() const {
  engine::GameObject* object = _shadow.Get();
  return object ? &object->GetTransform() : nullptr;
}

// ---- view ----

void VexmoorPeopleView::Inject(engine::Injector& injector) {
  // Both services are optional: without prefabs no loader is created, and without a random source
  // the shared fallback is used.
  _visualPrefabs = injector.TryResolve<IPeopleVisualPrefabsService>();
  _random = injector.TryResolve<engine::IRandom>();
}

void VexmoorPeopleView::Initialize(walk::UnitWalkSystem* walkSystem) {
  // Depends on PeopleType, which the pool sets in Spawn, so Initialize must run after the view has
  // been spawned.
  _modelLoader = _visualPrefabs ? _visualPrefabs->CreatePrefabLoader(PeopleType, GetGameObject()) : nullptr;
  if (_modelLoader && _modelLoader->InstanceInScene() && !_animator.Get()) {
    // A reused view keeps its last model until a new one is shown.
    engine::GameObject* model = _modelLoader->InstanceInScene();
    _animator = engine::WeakRef<engine::Animator>(model->GetComponentInChildren<engine::Animator>(true));
    _visualData = engine::WeakRef<VexmoorPeopleVisualData>(model->GetComponentInChildren<VexmoorPeopleVisualData>(true));
  }
  InitializeWalk(walkSystem);
  // Reset first so that a reused view does not keep a machine found earlier. The first component
  // that implements IFsm wins, and it is initialized after the walk setup.
  _fsm = nullptr;
  for (engine::Component* component : GetGameObject().AllComponents())
    if (auto* machine = dynamic_cast<fsm::IFsm*>(component)) {
      _fsm = machine;
      break;
    }
  if (_fsm) _fsm->Initialize();
}

void VexmoorPeopleView::Dispose() {
  if (Walk()) Walk()->Dispose();
}

engine::GameObject* VexmoorPeopleView::VisualModel() const {
  return _modelLoader ? _modelLoader->InstanceInScene() : nullptr;
}

void VexmoorPeopleView::Show() {
  if (engine::GameObject* model = VisualModel()) model->SetActive(true);
}

void VexmoorPeopleView::Hide() {
  if (engine::GameObject* model = VisualModel()) model->SetActive(false);
}

// The opposite trigger is reset first because an animator trigger stays set until a transition
// consumes it. On a quick stop and start, a leftover idle trigger could otherwise pull the person
// out of walking. The flag is stored even with no animator.
void VexmoorPeopleView::SetIsMoving(bool moving) {
  _isMoving = moving;
  engine::Animator* animator = _animator.Get();
  if (!animator) return;
  animator->ResetTrigger(moving ? IDLE_TRIGGER : WALK_TRIGGER);
  animator->SetTrigger(moving ? WALK_TRIGGER : IDLE_TRIGGER);
}

void VexmoorPeopleView::OnAnimationFinished() {
  if (_animationListener) _animationListener->OnAnimationFinished();
}

void VexmoorPeopleView::OnIndexChanged(int index) {
  if (engine::Animator* sync = _animatorForSyncAnimations.Get()) sync->SetInteger("AnimIndex", index);
}

// Drops everything ShowPrefab takes from a model. A new member that refers into the model needs to
// be cleared here too.
void VexmoorPeopleView::ClearModelReferences() {
  _animator = {};
  _visualData = {};
  _meshRenderer = {};
  _oldMaterials = nullptr;
}

// Loads first and then clears, whatever the result, so a failed load leaves the view with no
// animator, visual data, renderer or saved material instead of stale ones.
bool VexmoorPeopleView::ShowPrefab(const std::string& suffix) {
  engine::GameObject* model = _modelLoader ? _modelLoader->Load(suffix) : nullptr;
  // Nothing may point into a model that is gone.
  ClearModelReferences();
  if (!model) return false;
  _animator = engine::WeakRef<engine::Animator>(model->GetComponentInChildren<engine::Animator>(true));
  _visualData = engine::WeakRef<VexmoorPeopleVisualData>(model->GetComponentInChildren<VexmoorPeopleVisualData>(true));
  engine::Renderer* renderer = nullptr;
  // Goes through the model's children in order and stops at the first that yields a renderer;
  // SwapMaterial then acts on that one renderer alone.
  for (engine::GameObject* child : model->Children())
    if ((renderer = child->GetComponentInChildren<engine::Renderer>(true))) break;
  _meshRenderer = engine::WeakRef<engine::Renderer>(renderer);
  // The restore point for ReseMaterials and the source of the colour that SwapMaterial keeps.
  if (renderer) _oldMaterials = renderer->SharedMaterial();
  return true;
}

void VexmoorPeopleView::ShowRandomPrefab() {
  int count = _visualPrefabs ? _visualPrefabs->CalculatePrefabsCount(PeopleType) : 0;
  engine::IRandom& random = _random ? *_random : FallbackRandom();
  // The drawn index becomes a two-digit suffix, so a draw of 3 loads "03".
  ShowPrefab(TwoDigits(random.Range(0, count)));
}

void VexmoorPeopleView::RebindAnimator() {
  if (engine::Animator* animator = _animator.Get()) animator->Rebind();
}

bool VexmoorPeopleView::ShowVisual(const std::string& suffix) {
  bool shown = ShowPrefab(suffix);
  // Restarts the animator of the newly loaded model. After a failed load the animator reference is
  // empty and this does nothing.
  RebindAnimator();
  return shown;
}

void VexmoorPeopleView::ShowRandomVisual() {
  ShowRandomPrefab();
  RebindAnimator();
}

// Not a plain getter: each call moves the type's counter on. With three visuals successive calls
// give 0, 1, 2 and then 0 again; without the service the result is 0.
int VexmoorPeopleView::GetVisualId() {
  // The visual counter runs 1..count; model suffixes run 00..count-1.
  int next = _visualPrefabs ? _visualPrefabs->SelectPrefabSuffix(PeopleType) : 1;
  return next - 1;
}

void VexmoorPeopleView::SwapMaterial(engine::MaterialPtr material) {
  engine::Renderer* renderer = _meshRenderer.Get();
  if (!renderer) return;
  // A room's interior material is its name alone here: the person keeps their own colour
  // under it, as they would under a shader that only relights them.
  if (material && _oldMaterials) {
    // Works on a copy because the material passed in may be shared with other renderers, which
    // would otherwise take on this person's colour.
    auto lit = std::make_shared<engine::Material>(*material);
    lit->color = _oldMaterials->color;
    material = std::move(lit);
  }
  // The saved material is not touched, so ReseMaterials brings back the first look even after
  // several swaps. A null material is passed on as it is.
  renderer->SetSharedMaterial(std::move(material));
}

void VexmoorPeopleView::ReseMaterials() {
  if (engine::Renderer* renderer = _meshRenderer.Get()) renderer->SetSharedMaterial(_oldMaterials);
}

void VexmoorPeopleView::ForceHideShadow() {
  // Reaches the shadow through the weak visual data, so it does nothing when no model is shown or
  // the model has no shadow.
  if (VexmoorPeopleVisualData* data = _visualData.Get())
    if (engine::Transform* shadow = data->Shadow()) shadow->GetGameObject().SetActive(false);
}

void VexmoorPeopleView::ForceShowShadow() {
  if (VexmoorPeopleVisualData* data = _visualData.Get())
    if (engine::Transform* shadow = data->Shadow()) shadow->GetGameObject().SetActive(true);
}

engine::Transform* VexmoorPeopleView::AlertPivot() const {
  VexmoorPeopleVisualData* data = _visualData.Get();
  return data ? data->AlertTransform() : nullptr;
}

// ---- services ----

std::shared_ptr<PeopleStaticModel> VexmoorPeopleStaticModelsService::FindPeopleStaticModel(const std::string& id) {
  // A missing data source and an unknown id both give null. A match is copied into a new object on
  // each call, so two lookups of one id do not share an instance.
  const game::models::VexmoorGamePeopleStaticModel* record = _gameStaticModel ? _gameStaticModel->GetPeople(id) : nullptr;
  if (!record) return nullptr;
  auto model = std::make_shared<VexmoorPeopleStaticModel>();
  model->id = record->id;
  model->type = record->type;
  model->controllerType = record->controllerType;
  return model;
}

VexmoorPeopleKinds::VexmoorPeopleKinds() {
  // The kind used for controller types nobody registered. Its check is a dynamic_cast, so it also
  // accepts models derived from VexmoorPeopleModel.
  _plain = VexmoorPeopleKind{
      [](int id, std::shared_ptr<const VexmoorPeopleStaticModel> t) { return std::make_unique<VexmoorPeopleModel>(id, std::move(t)); },
      [] { return std::make_unique<VexmoorPeopleController>(); },
      [](const PeopleModel& m) { return dynamic_cast<const VexmoorPeopleModel*>(&m) != nullptr; }};
  Register<WorkerModel, WorkerController>(zentaro::people::PeopleConstants::WORKER_STATIC_CONTROLLER_TYPE);
}

// Both factories read this one registry, so a record's model and controller come from the same
// kind. Register special kinds before the first person of that type is created.
VexmoorPeopleKinds& VexmoorPeopleKinds::Global() {
  static VexmoorPeopleKinds kinds;
  return kinds;
}

void VexmoorPeopleKinds::Register(const std::string& controllerType, VexmoorPeopleKind kind) {
  // Registering the same controller type again replaces the earlier kind.
  _kinds[controllerType] = std::move(kind);
}

const VexmoorPeopleKind& VexmoorPeopleKinds::Find(const std::string& controllerType) const {
  auto it = _kinds.find(controllerType);
  // Never reports a miss: an unregistered type gets the plain kind, so a misspelt controller type
  // produces an ordinary person rather than an error.
  return it == _kinds.end() ? _plain : it->second;
}

std::unique_ptr<PeopleModel> VexmoorPeopleModelFactory::CreateModel(int id, const std::string& templateId) {
  auto found = _staticModelsService ? _staticModelsService->FindPeopleStaticModel(templateId) : nullptr;
  auto staticModel = std::dynamic_pointer_cast<VexmoorPeopleStaticModel>(found);
  if (!staticModel) return nullptr;
  std::unique_ptr<VexmoorPeopleModel> model = VexmoorPeopleKinds::Global().Find(staticModel->controllerType).makeModel(id, staticModel);
  // Injection is only for models that ask for it through IInjectable; the others are returned as
  // built.
  if (auto* injectable = dynamic_cast<engine::IInjectable*>(model.get()); injectable && _container)
    _container->Inject(*injectable);
  return model;
}

std::unique_ptr<PeopleController> VexmoorPeopleControllerFactory::CreateController(std::unique_ptr<PeopleModel> model) {
  if (!model) return nullptr;
  const auto* staticModel = dynamic_cast<const VexmoorPeopleStaticModel*>(model->Template());
  const std::string controllerType = staticModel ? staticModel->controllerType : std::string();
  const VexmoorPeopleKind& kind = VexmoorPeopleKinds::Global().Find(controllerType);
  // Stops a controller from being paired with a model it cannot use. If the record says worker but
  // the model is a plain one, isModel fails, the error is logged, and the model is destroyed on
  // return because this function owns it.
  if (!dynamic_cast<VexmoorPeopleModel*>(model.get()) || !kind.isModel(*model)) {
    engine::Log::Error("Failed to create controller for people with controllerType = " + controllerType +
                       ". Model provided could not be casted correctly.");
    return nullptr;
  }
  std::unique_ptr<VexmoorPeopleController> controller = kind.makeController();
  // The model is set before injection, so Inject code in a controller can already read it.
  controller->SetModel(std::move(model));
  if (_container) _container->Inject(*controller);
  return controller;
}

const PoolSetup* VexmoorPeopleViewsPoolService::Settings::FindSetup(eVexmoorPeopleType type) const {
  for (const PoolSetup& setup : poolsSetup)
    if (setup.peopleType == type) return &setup;
  return nullptr;
}

const PeopleVisualsSetting* PeopleVisualsSettings::FindPeopleVisuals(eVexmoorPeopleType type) const {
  for (const PeopleVisualsSetting& setting : visualSettings)
    if (setting.peopleType == type) return &setting;
  return nullptr;
}

VexmoorPeopleViewsPoolService::VexmoorPeopleViewsPoolService(engine::Injector& injector)
    : VexmoorPeopleViewsPoolService(nullptr, {}, &injector.Container()) {}

void VexmoorPeopleViewsPoolService::Initialize() {
  engine::GameObject* container = _container.Get();
  for (eVexmoorPeopleType type : MoraqPeopleUtils::All()) {
    // Types that already have a pool are skipped, so a second Initialize does not build
    // duplicates.
    if (type == eVexmoorPeopleType::UNKNOWN || _pools.count(type)) continue;
    const PoolSetup* setup = _settings.FindSetup(type);
    if (!setup) {
      engine::Log::Error("No setup provided for pool of people type " + MoraqPeopleUtils::ToString(type));
      continue;
    }
    // Tested after the setup, so a missing setup is still logged when there is no container.
    if (!container) continue;
    engine::GameObject& poolObject = container->CreateChild(MoraqPeopleUtils::ToString(type) + "_Pool");
    // Copied so that the lambda holds its own string; the pool may call it long after this loop.
    const std::string viewTemplate = setup->viewTemplate;
    core::PoolObjectTemplate make = [viewTemplate](engine::GameObject& parent) {
      // Instantiated without injection here; the pool receives the injection container separately
      // below.
      return parent.GetSceneManager().Instantiate(viewTemplate, &parent, engine::eInjection::None);
    };
    _pools[type] = std::make_unique<core::InternalPool<VexmoorPeopleView>>(make, poolObject.GetTransform(),
                                                                           setup->initialAmount, _injection);
  }
}

void VexmoorPeopleViewsPoolService::Dispose() {
  for (auto& [type, pool] : _pools) pool->Dispose();
  _pools.clear();
}

IPeopleView* VexmoorPeopleViewsPoolService::Spawn(const std::string& peopleType) {
  // An unrecognised name becomes UNKNOWN, which never has a pool, so the result is null.
  eVexmoorPeopleType type = MoraqPeopleUtils::ToPeopleType(peopleType);
  auto it = _pools.find(type);
  if (it == _pools.end()) return nullptr;
  VexmoorPeopleView* view = it->second->Spawn();
  // Set on every spawn because Initialize picks the prefabs by it and Despawn uses it to find the
  // pool.
  if (view) view->PeopleType = type;
  return view;
}

void VexmoorPeopleViewsPoolService::Despawn(IPeopleView* view) {
  auto* vexmoorView = dynamic_cast<VexmoorPeopleView*>(view);
  if (!vexmoorView) return;
  // Finds the home pool through the view's PeopleType, so that field must not change between Spawn
  // and Despawn. Views of another class are ignored.
  auto it = _pools.find(vexmoorView->PeopleType);
  if (it != _pools.end()) it->second->Despawn(vexmoorView);
}

VexmoorPeopleVisualPrefabsService::VexmoorPeopleVisualPrefabsService(engine::Injector& injector)
    : VexmoorPeopleVisualPrefabsService({}, &injector.Container(), injector.TryResolve<Secondary::IPeopleStatistics>()) {}

std::unique_ptr<prefabloader::PrefabCollectionLoader> VexmoorPeopleVisualPrefabsService::CreatePrefabLoader(
    eVexmoorPeopleType type, engine::GameObject& container) {
  // A type without visual settings gives a logged error and a null loader, and the view then shows
  // no model.
  const PeopleVisualsSetting* setting = _visualSettings.FindPeopleVisuals(type);
  if (!setting) {
    engine::Log::Error("Unable to find visuals for people type " + MoraqPeopleUtils::ToString(type) +
                       ". Failed to create PrefabCollectionLoader.");
    return nullptr;
  }
  return std::make_unique<prefabloader::PrefabCollectionLoader>(setting->folder, setting->prefix, container, true);
}

int VexmoorPeopleVisualPrefabsService::CalculatePrefabsCount(eVexmoorPeopleType type) {
  const PeopleVisualsSetting* setting = _visualSettings.FindPeopleVisuals(type);
  return setting ? setting->count : 0;
}

std::string VexmoorPeopleVisualPrefabsService::GetFolderPath(eVexmoorPeopleType type) {
  const PeopleVisualsSetting* setting = _visualSettings.FindPeopleVisuals(type);
  return setting ? setting->folder : std::string();
}

std::string VexmoorPeopleVisualPrefabsService::GetPrefix(eVexmoorPeopleType type) {
  const PeopleVisualsSetting* setting = _visualSettings.FindPeopleVisuals(type);
  return setting ? setting->prefix : std::string();
}

// Hands out visual numbers in rotation for each type and remembers the last one. With a count of 3
// the results run 1, 2, 3, 1. A remembered 5 with a count of 3 restarts at 1, and a count of 0 or
// 1 gives 1 every time.
int VexmoorPeopleVisualPrefabsService::SelectPrefabSuffix(eVexmoorPeopleType type) {
  const int count = CalculatePrefabsCount(type);
  std::string name = PEOPLE_VISUAL_STATISTIC_FORMAT;
  // The format has to contain "{0}": if find missed, replace would throw out_of_range.
  name.replace(name.find("{0}"), 3, Upper(MoraqPeopleUtils::ToString(type)));
  // Without the statistics service the counter lives in this object, starts at 0 for a new name,
  // and is lost with it.
  const int last = _statisticsSystem ? _statisticsSystem->GetInt(name) : _localCounters[name];
  const int next = (last < count && count > 1) ? last + 1 : 1;
  if (_statisticsSystem) {
    _statisticsSystem->SetInt(name, next);
  } else {
    _localCounters[name] = next;
  }
  return next;
}

// ---- generation ----

VexmoorPeopleController* PeopleGeneratorSystem::CreatePeople(const std::string& staticId) {
  if (!_peopleSystem) return nullptr;
  // A fresh id for each call, so one static record can produce many people. The person is not yet
  // in the world; SpawnInPosition adds that step.
  int id = _peopleSystem->GenerateUniqueId();
  return dynamic_cast<VexmoorPeopleController*>(_peopleSystem->Spawn(id, staticId));
}

VexmoorPeopleController* PeopleGeneratorSystem::SpawnInPosition(const std::string& staticId, engine::Vector3 position) {
  VexmoorPeopleController* person = CreatePeople(staticId);
  if (!person) return nullptr;
  person->SpawnInWorld();
  // Applied after SpawnInWorld. A person without a view is still returned, but stays unplaced.
  if (VexmoorPeopleView* view = person->View()) view->SetPosition(position);
  return person;
}

workers::Secondary::IPeoplePerson* WorkersPeopleGenerator::CreatePeople(const std::string& staticId) {
  VexmoorPeopleController* person = _generator ? _generator->CreatePeople(staticId) : nullptr;
  auto* worker = dynamic_cast<WorkerController*>(person);
  // Logged only when a person was created with another controller; a failed creation returns null
  // quietly.
  if (person && !worker) engine::Log::Error("#People# The people record " + staticId + " is not a worker");
  return worker;
}

// ---- installers ----

void VexmoorPeopleDomainInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<IPeopleGeneratorSystem, PeopleGeneratorSystem>().To<PeopleGeneratorSystem>();
  container.Bind<workers::Secondary::IPeopleGeneratorSystem>().To<WorkersPeopleGenerator>();
  container.BindFactory<PeopleSlotSubController, VexmoorPeopleController*>().To<PeopleSlotSubController>();
  container.Bind<walk::UnitWalkSystem, game::Secondary::IUnitWalkSystem>().To<walk::UnitWalkSystem>();
  container.Install<zentaro::people::PeopleModuleInstaller>();
}

void RegisterPeopleInstallers() {
  auto& registry = game::ModuleInstallers::Global();
  // Registered under a name, so the binding code runs when the registry applies it and not at this
  // point.
  registry.RegisterBindings("GamePeopleService", [](engine::DiContainer& container) {
    container.Bind<game::IGamePeopleService>().To<GamePeopleService>();
  });
  registry.RegisterBindings("GameAlertsUseCases", alerts::BindGameAlertsService);
}

void VexmoorPeopleServicesInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<zentaro::people::Secondary::IPeopleModelFactory>().To<VexmoorPeopleModelFactory>();
  container.Bind<zentaro::people::Secondary::IPeopleControllerFactory>().To<VexmoorPeopleControllerFactory>();
  // Copied for capture by value, since the lambda can run after this installer is gone; the pool
  // settings below are copied for the same reason.
  PeopleVisualsSettings visuals = _visuals;
  container.Bind<IPeopleVisualPrefabsService>().FromMethod([visuals](engine::Injector& injector) {
    // The scene's visual settings, when it has them, hold over the module installer's own.
    const auto* bound = injector.TryResolve<PeopleVisualsSettings>();
    return std::make_unique<VexmoorPeopleVisualPrefabsService>(bound ? *bound : visuals, &injector.Container(),
                                                               injector.TryResolve<Secondary::IPeopleStatistics>());
  });
  engine::GameObject* poolContainer = _poolContainer;
  VexmoorPeopleViewsPoolService::Settings pools = _pools;
  container.Bind<zentaro::people::Secondary::IPeopleViewsPoolService>().FromMethod(
      [poolContainer, pools](engine::Injector& injector) {
        return std::make_unique<VexmoorPeopleViewsPoolService>(poolContainer, pools, &injector.Container());
      });
  container.Bind<zentaro::people::Secondary::IPeopleStaticModelsService>().To<VexmoorPeopleStaticModelsService>();
  container.BindFactory<fsm::SubFSMLoader, std::string, std::string, engine::GameObject*>().To<fsm::SubFSMLoader>();
}

void VexmoorPeopleModuleInstaller::InstallBindings(engine::DiContainer& container) {
  container.Install<VexmoorPeopleDomainInstaller>();
  // Pools go under the configured object if it still exists, otherwise under this installer's own.
  engine::GameObject* pools = poolContainer.Get() ? poolContainer.Get() : &GetGameObject();
  VexmoorPeopleServicesInstaller services(pools, poolsSettings, visualSettings);
  // Installed as an instance because it carries the scene's settings, while the other two are
  // installed by type alone.
  container.Install(services);
  container.Install<VexmoorPeopleUseCasesInstaller>();
}

}  // namespace zentaro::vexmoor::people
