/*
 * Puts the right model on a zone for its level or its construction, and keeps what depends on that
 * model in step with it: slots, time-scheduled elements, state machine, material changer and
 * pivots. ShowLevel is the centre: it detaches from the old model, loads the new one and attaches
 * again, and the placeholder methods are built on it. Pivot getters prefer the model's own
 * VexmoorZoneViewData, then the zone's fields, then the zone's transform. The readers at the end
 * fill these components from scene fields.
 */
#include "zones/game/views/VexmoorZoneViews.h"

#include <fmt/format.h>

#include "platform/log/Log.h"
#include "zones/game/views/OfficeViews.h"

namespace zentaro::vexmoor::zones::domain {

// Static because SwapMaterials hands its address to the material changer as the list of
// exclusions, shared by placeholder and highlight swaps.
const std::vector<std::string> VexmoorZoneView::MATERIAL_EXCLUDE_WORDS = {"shadow"};

void VexmoorZoneView::Inject(engine::Injector& injector) {
  ZoneView::Inject(injector);
  // An injector without a time service leaves the pointer as it was. The scheduling methods check
  // it before use.
  if (auto* service = injector.TryResolve<game::ITimeService>()) timeService = service;
}

void VexmoorZoneView::Initialize() {
  ZoneView::Initialize();
  _collider = engine::WeakRef<engine::physics::BoxCollider>(GetGameObject().GetComponent<engine::physics::BoxCollider>());
}

void VexmoorZoneView::Dispose() { ZoneView::Dispose(); }

// Pads to two digits: 3 gives "03" and 12 gives "12". The building variant of 3 is "03_building".
// The prefab loader picks the model by this suffix, so the format must match the prefab names.
std::string VexmoorZoneView::GetVisualSuffix(int visualLevel) const { return fmt::format("{:02}", visualLevel); }

std::string VexmoorZoneView::GetBuildingSuffix(int visualLevel) const {
  return fmt::format("{:02}_building", visualLevel);
}

// Elements leave the service before they are disposed, so it does not keep a disposed one
// registered. Disposal happens even without a service.
void VexmoorZoneView::UnregisterTimeScheduled() {
  engine::GameObject* model = CurrentModel();
  if (!model) return;
  for (game::ITimeScheduled* element : model->GetComponentsInChildren<game::ITimeScheduled>()) {
    if (timeService) timeService->Unregister(element);
    element->Dispose();
  }
}

void VexmoorZoneView::RegisterTimeScheduled() {
  engine::GameObject* model = CurrentModel();
  if (!model) return;
  for (game::ITimeScheduled* element : model->GetComponentsInChildren<game::ITimeScheduled>()) {
    // Initialized before registration, so the service never receives an element that is not set
    // up.
    element->Initialize();
    if (timeService) timeService->Register(element);
  }
}

void VexmoorZoneView::RefreshZoneViewData() {
  engine::GameObject* model = CurrentModel();
  if (!model) return;
  // A weak reference to data on the model itself, so it has to be renewed after each load. Until
  // then the pivots would still be looked up on the previous model.
  _zoneViewData = engine::WeakRef<VexmoorZoneViewData>(model->GetComponentInChildren<VexmoorZoneViewData>());
}

void VexmoorZoneView::ShowLevel(int level) {
  // Lets a level be shown before anyone has initialized the view. Initialize has to provide the
  // loader, as it is used below without a further check.
  if (!prefabLoader_) Initialize();
  level_ = level;
  // Both calls walk the current model, so they must come before Load replaces it. Afterwards the
  // old slots and scheduled elements could not be found through CurrentModel.
  UnregisterModelSlots();
  UnregisterTimeScheduled();
  prefabLoader_->Load(GetVisualSuffix(GetVisualLevel(level)));
  if (engine::GameObject* model = CurrentModel()) {
    // Built anew for each model, since it works on the renderers collected from that one.
    _materialChanger = std::make_unique<zentaro::materials::MaterialChanger>(
        model->GetComponentsInChildren<engine::Renderer>(true));
    fsm_ = engine::WeakRef<engine::fsm::MachineComponent>(model->GetComponent<engine::fsm::MachineComponent>());
    if (engine::fsm::MachineComponent* fsm = fsm_.Get()) {
      // Actions receive their dependencies before the machine is enabled, so none has to run
      // without them.
      if (container_ && fsm->GetMachine()) fsm->GetMachine()->InjectActions(*container_);
      fsm->Enable();
    }
    // Also turns the collider back on, so showing a level makes a hidden zone visible and
    // touchable again.
    Show();
  }
  RegisterModelSlots();
  RegisterTimeScheduled();
  RefreshZoneViewData();
}

// Uses the level stored by the last ShowLevel and leaves it unchanged, so the construction model
// follows the level the zone had before.
void VexmoorZoneView::ShowBuilding() {
  if (!prefabLoader_) Initialize();
  UnregisterModelSlots();
  prefabLoader_->Load(GetBuildingSuffix(GetVisualLevel(level_)));
  RegisterModelSlots();
  RefreshZoneViewData();
}

void VexmoorZoneView::Show() {
  if (engine::GameObject* model = CurrentModel()) model->SetActive(true);
  if (engine::physics::BoxCollider* collider = _collider.Get()) collider->SetEnabled(true);
}

// The collider is disabled along with the model, so an invisible zone cannot be hit.
void VexmoorZoneView::Hide() {
  if (engine::GameObject* model = CurrentModel()) model->SetActive(false);
  if (engine::physics::BoxCollider* collider = _collider.Get()) collider->SetEnabled(false);
  HideInternal();
}

void VexmoorZoneView::RefreshSlots() { ZoneView::RefreshSlots(); }

// Never null. Unlike the build and job pivots, falling back to the zone's own transform is logged
// as an error here.
engine::Transform* VexmoorZoneView::AlertPivot() const {
  VexmoorZoneViewData* data = _zoneViewData.Get();
  if (data && data->AlertPivot()) return data->AlertPivot();
  if (engine::GameObject* pivot = alertPivot.Get()) return &pivot->GetTransform();
  engine::Log::Error("Zone has no assigned alert pivot " + id);
  return &GetTransform();
}

engine::Transform* VexmoorZoneView::BuildIndicatorPivot() const {
  VexmoorZoneViewData* data = _zoneViewData.Get();
  if (data && data->BuildPivot()) return data->BuildPivot();
  if (engine::GameObject* pivot = buildIndicatorPivot.Get()) return &pivot->GetTransform();
  return &GetTransform();
}

engine::Transform* VexmoorZoneView::JobIndicatorPivot() const {
  VexmoorZoneViewData* data = _zoneViewData.Get();
  if (data && data->JobPivot()) return data->JobPivot();
  if (engine::GameObject* pivot = jobIndicatorPivot.Get()) return &pivot->GetTransform();
  return &GetTransform();
}

void VexmoorZoneView::ShowBuildIndicator() {
  VexmoorZoneViewData* data = _zoneViewData.Get();
  if (data && data->BuildIndicator()) data->BuildIndicator()->GetGameObject().SetActive(true);
}

void VexmoorZoneView::HideBuildIndicator() {
  VexmoorZoneViewData* data = _zoneViewData.Get();
  if (data && data->BuildIndicator()) data->BuildIndicator()->GetGameObject().SetActive(false);
}

engine::Vector3 VexmoorZoneView::CurrencyPivot() const {
  engine::GameObject* pivot = currencyPivot.Get();
  return pivot ? pivot->GetTransform().Position() : GetTransform().Position();
}

engine::GameObject& VexmoorZoneView::FinishBuildSequencePivot() const {
  engine::GameObject* pivot = finishBuildSequencePivot.Get();
  return pivot ? *pivot : GetGameObject();
}

void VexmoorZoneView::SwapMaterials(const engine::MaterialPtr& material) {
  if (_materialChanger) _materialChanger->ChangeMaterial(material, &MATERIAL_EXCLUDE_WORDS);
}

void VexmoorZoneView::ShowPlaceholder() {
  // Must come first, because ShowLevel creates the material changer for the model being swapped.
  // It also sets the stored level to 1 until HidePlaceholder sets it to 0.
  ShowLevel(1);
  SwapMaterials(placeholderMaterial);
}

void VexmoorZoneView::HidePlaceholder() {
  if (_materialChanger) _materialChanger->ResetMaterial();
  // ShowLevel(0) makes a new changer only if a model loads. Dropping the old one here keeps later
  // swaps from reaching the placeholder's renderers when level 0 has none.
  _materialChanger.reset();
  ShowLevel(0);
}

void VexmoorZoneView::ShowSelectionHighlight() { SwapMaterials(highlightMaterial); }

void VexmoorZoneView::HideSelectionHighlight() {
  if (_materialChanger) _materialChanger->ResetMaterial();
}

namespace {

// The person view on the object or one of its children.
IZoneMaterialTarget* PersonOf(engine::physics::BoxCollider& other) {
  return other.GetGameObject().GetComponentInChildren<IZoneMaterialTarget>();
}

engine::MaterialPtr NamedMaterial(const engine::FieldReader& f, std::string_view key) {
  // A missing key gives null. A present one gives a new Material for each component, so views
  // naming the same material do not share an object.
  if (!f.Has(key)) return nullptr;
  return std::make_shared<engine::Material>(f.Get<std::string>(key));
}

}  // namespace

void MaterialSwapper::OnTriggerEnter(engine::physics::BoxCollider& other) {
  // Objects without a person view, on themselves or on a child, pass through the trigger
  // unaffected.
  if (IZoneMaterialTarget* person = PersonOf(other)) person->SwapMaterial(_zoneMaterial);
}

void MaterialSwapper::OnTriggerExit(engine::physics::BoxCollider& other) {
  if (IZoneMaterialTarget* person = PersonOf(other)) person->ReseMaterials();
}

// Shared by each zone view type registered in these sources, including OfficeView, so a field read
// here reaches them all. The base engine fields are read first.
void ReadVexmoorZoneViewFields(VexmoorZoneView& v, const engine::FieldReader& f) {
  zentaro::zones::ReadZoneViewFields(v, f);
  v.buildIndicatorPivot = f.Object("buildIndicatorPivot");
  v.placeholderMaterial = NamedMaterial(f, "placeholderMaterial");
  v.finishBuildSequencePivot = f.Object("finishBuildSequencePivot");
  v.finishBuildExplosionParticles = f.Object("finishBuildExplosionParticles");
  v.highlightMaterial = NamedMaterial(f, "highlightMaterial");
  v.jobIndicatorPivot = f.Object("jobIndicatorPivot");
  v.currencyPivot = f.Object("currencyPivot");
  v.alertPivot = f.Object("alertPivot");
  f.Read("test_suffix", v.test_suffix);
}

void RegisterVexmoorZoneViewComponents(engine::ComponentRegistry& registry) {
  registry.Register<VexmoorZoneView>("VexmoorZoneView", ReadVexmoorZoneViewFields);
  registry.Register<VexmoorZoneWithQueueView>(
      "VexmoorZoneWithQueueView", [](VexmoorZoneWithQueueView& v, const engine::FieldReader& f) {
        ReadVexmoorZoneViewFields(v, f);
        f.Read("_queueShouldStartOpen", v._queueShouldStartOpen);
        v._queueView = f.Ref<zentaro::queue::QueueView>("_queueView");
      });
  registry.Register<VexmoorZoneViewData>("VexmoorZoneViewData", [](VexmoorZoneViewData& d, const engine::FieldReader& f) {
    d._zoneBuildIndicator = f.Ref<ZoneBuildIndicator>("_zoneBuildIndicator");
    d._jobPivot = f.Object("_jobPivot");
    d._buildPivot = f.Object("_buildPivot");
    d._alertPivot = f.Object("_alertPivot");
  });
  registry.Register<ZoneBuildIndicator>("ZoneBuildIndicator");
  registry.Register<MaterialSwapper>("MaterialSwapper", [](MaterialSwapper& s, const engine::FieldReader& f) {
    s._zoneMaterial = NamedMaterial(f, "_zoneMaterial");
  });
  RegisterOfficeViewComponents(registry);
}

}  // namespace zentaro::vexmoor::zones::domain
