/*
 * The scene side of zones and their slots: loads the model for a zone's level, collects the slots
 * people can use, and forwards ticks and usage events to the model's state machine. Slots come
 * from two sources, the view's own children and the loaded model, and the model's are replaced on
 * each load. Initialize has to precede the rest, since it sets up the loader, the parent link and
 * the level overrides. The functions at the end fill these components from scene data.
 */
#include "zones/engine/views/ZoneViews.h"

#include <algorithm>

#include "platform/scene/SceneManager.h"
#include "platform/text/Culture.h"
#include "platform/text/NumberFormat.h"
#include "zones/engine/timedjobs/TimedJobDefaultView.h"

namespace zentaro::zones {

const std::vector<std::string> ZoneView::MATERIAL_EXCLUDE_WORDS = {"shadow"};

engine::Vector3 BaseSlotView::Position() const { return GetTransform().Position(); }
engine::Quaternion BaseSlotView::Rotation() const { return GetTransform().Rotation(); }
// Null when no dependency is set or the slot it referred to is gone.
ISlotView* BaseSlotView::SlotDependency() const { return slotDependency.Get(); }

engine::Vector3 ZoneZoomPoint::Position() const { return GetTransform().Position(); }

void ZoneView::Initialize() {
  if (prefabLoaderFactory_) prefabLoader_ = prefabLoaderFactory_->Create(prefabFolder, prefabPrefix, GetGameObject());
  // The default loader steps in when there is no factory and also when the factory returns null.
  if (!prefabLoader_)
    prefabLoader_ = std::make_unique<prefabloader::PrefabCollectionLoader>(prefabFolder, prefabPrefix, GetGameObject());
  parentZoneView_ = nullptr;
  // Starts at the parent, so a view never finds itself, and stops at the nearest zone above: for a
  // desk in a room in a house, the room.
  for (engine::GameObject* o = GetGameObject().Parent(); o; o = o->Parent()) {
    if (auto* view = o->GetComponent<ZoneView>()) {
      parentZoneView_ = view;
      break;
    }
  }
  // Discards earlier overrides, so SetVisualOverrides has to be called after Initialize.
  levelOverrideService_ = ZoneLevelOverrideService();
  RegisterViewSlots();
}

void ZoneView::Dispose() {
  if (prefabLoader_) prefabLoader_->Unload();
}

void ZoneView::RegisterViewSlots() {
  slotsInitialized_ = true;
  // Looks at direct children only and takes at most one slot from each. It appends to the list, so
  // RefreshSlots empties the lists first.
  for (engine::GameObject* child : GetGameObject().Children())
    for (auto* slot : child->GetComponents<ISlotView>()) {
      slots_.push_back(slot);
      break;
    }
}

void ZoneView::RegisterModelSlots() {
  engine::GameObject* model = CurrentModel();
  if (!model) return;
  for (BaseSlotView* slot : model->GetComponentsInChildren<BaseSlotView>()) {
    slots_.push_back(slot);
    // Remembered a second time, so that these slots can be taken out again without touching the
    // view's own.
    modelSlots_.emplace_back(slot);
  }
}

void ZoneView::UnregisterModelSlots() {
  for (const auto& ref : modelSlots_) {
    BaseSlotView* slot = ref.Get();
    if (!slot) continue;
    // The cast picks the ISlotView part of the object, which is the pointer stored in the list and
    // may differ from the BaseSlotView address.
    slots_.erase(std::remove(slots_.begin(), slots_.end(), static_cast<ISlotView*>(slot)), slots_.end());
  }
  modelSlots_.clear();
}

void ZoneView::RefreshSlots() {
  slots_.clear();
  modelSlots_.clear();
  RegisterViewSlots();
  RegisterModelSlots();
}

void ZoneView::LoadModel(const std::string& suffix) {
  // Lets a model be loaded on a view that nobody has initialized yet.
  if (!prefabLoader_) Initialize();
  // Must come before the load: once the old model is gone its weak references may be empty, and
  // the slots could no longer be matched for removal.
  UnregisterModelSlots();
  prefabLoader_->Load(suffix);
  RegisterModelSlots();
}

void ZoneView::ShowLevel(int level) {
  // Keeps the level that was asked for; an override changes only which model is loaded.
  level_ = level;
  int visual = levelOverrideService_.FindFinalLevel(level);
  // The suffix has at least two digits, so level 3 loads "03" and level 12 loads "12". The
  // invariant culture keeps it the same in every language.
  LoadModel(engine::text::FormatNumber(visual, "00", engine::text::Culture::Invariant()));
  engine::GameObject* model = CurrentModel();
  // Looked up anew because each model brings its own machine, or none.
  fsm_ = model ? model->GetComponent<engine::fsm::MachineComponent>() : nullptr;
  if (engine::fsm::MachineComponent* fsm = fsm_.Get()) {
    // The actions get their dependencies before Enable, so the machine does not start without
    // them.
    if (container_ && fsm->GetMachine()) fsm->GetMachine()->InjectActions(*container_);
    fsm->Enable();
  }
}

engine::fsm::Machine* ZoneView::ModelMachine() const {
  engine::fsm::MachineComponent* fsm = fsm_.Get();
  return fsm ? fsm->GetMachine() : nullptr;
}

void ZoneView::Tick(float deltaTime) {
  if (engine::fsm::Machine* machine = ModelMachine()) machine->Update(deltaTime);
}

void ZoneView::OnStartUsing() {
  // The text has to match the event name used in the model's machine. A model without a machine
  // ignores the use.
  if (engine::fsm::Machine* machine = ModelMachine()) machine->SendEvent("USING_STARTED");
}

void ZoneView::OnFinishUsing() {
  if (engine::fsm::Machine* machine = ModelMachine()) machine->SendEvent("USING_FINISHED");
}

// Leaves level_ alone, so the zone's level is still known while the building model is up.
void ZoneView::ShowBuilding() { LoadModel("Building"); }

void ZoneView::SetVisualOverrides(const std::vector<int>& levels) {
  // An empty list is replaced by the single level 1. The model on show does not change until the
  // next ShowLevel.
  levelOverrideService_.Add(levels.empty() ? std::vector<int>{1} : levels);
}

std::vector<IZoneView*> ZonesInSceneDefaultService::FindZoneViewsInScene() {
  std::vector<IZoneView*> out;
  // Copied one by one because each ZoneView pointer has to be converted to its IZoneView part.
  for (ZoneView* view : scenes_.FindObjectsOfType<ZoneView>()) out.push_back(view);
  return out;
}

void ReadBaseSlotViewFields(BaseSlotView& s, const engine::FieldReader& f) {
  f.Read("hasAnimationAssociated", s.hasAnimationAssociated);
  f.Read("animationName", s.animationName);
  f.Read("isRemote", s.isRemote);
  f.Read("dependsOnAnotherSlot", s.dependsOnAnotherSlot);
  // Assigned only if the scene data has the field, so an absent one leaves the reference as it
  // was.
  if (f.Has("slotDependency")) s.slotDependency = f.Ref<BaseSlotView>("slotDependency");
}

// The quoted names are keys in the scene data, so renaming a member must not change its key.
void ReadZoneViewFields(ZoneView& v, const engine::FieldReader& f) {
  f.Read("id", v.id);
  f.Read("templateId", v.templateId);
  f.Read("initialLevel", v.initialLevel);
  f.Read("hasZoomPoint", v.hasZoomPoint);
  if (f.Has("zoomPoint")) v.zoomPoint = f.Ref<ZoneZoomPoint>("zoomPoint");
  f.Read("prefabFolder", v.prefabFolder);
  f.Read("prefabPrefix", v.prefabPrefix);
}

// Ties each component name to its class and field reader. It has to run before these components
// are created by name.
void RegisterZoneEngineComponents(engine::ComponentRegistry& registry) {
  registry.Register<ZoneView>("ZoneView", ReadZoneViewFields);
  registry.Register<BaseSlotView>("BaseSlotView", ReadBaseSlotViewFields);
  registry.Register<ZoneZoomPoint>("ZoneZoomPoint",
                                   [](ZoneZoomPoint& z, const engine::FieldReader& f) { f.Read("_zoom", z._zoom); });
  // Has no fields of its own to fill, hence no reader.
  registry.Register<timedjobs::TimedJobDefaultView>("TimedJobDefaultView");
}

}  // namespace zentaro::zones
