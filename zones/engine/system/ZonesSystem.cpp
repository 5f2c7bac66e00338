/*
 * Creates, ticks and removes zones, then links them to each other through their scene views. The
 * creation service goes first: it prepares each view, asks ZonesSystem for a zone with the view's
 * id and binds the two. The hierarchy service runs afterwards, because it recognises a parent zone
 * by its bound view. ZonesSystem owns the zones and hands out plain pointers, which stay good
 * until Remove or Dispose.
 */
#include "zones/engine/system/ZonesSystem.h"

#include "platform/log/Log.h"

namespace zentaro::zones {

std::unique_ptr<ZoneModel> ZoneModelDefaultFactory::Create(const std::string& id, const std::string& templateId) {
  auto templateModel = staticModels_.FindZoneStaticModel(templateId);
  // An unknown template gives null, which ZonesSystem::Create passes on to its caller as a failed
  // creation.
  if (!templateModel) return nullptr;
  return std::make_unique<ZoneModel>(id, std::move(templateModel));
}

ZonesSystem::ZonesSystem(IZoneModelFactory& modelFactory, IZoneControllerFactory& controllerFactory)
    : modelFactory_(modelFactory), controllerFactory_(controllerFactory) {}

ZonesSystem::~ZonesSystem() = default;

void ZonesSystem::Dispose() {
  // Every zone is disposed before the first one is freed, so a zone can still reach another while
  // it shuts down.
  for (auto& zone : zonesInScene_) zone->Dispose();
  zonesInScene_.clear();
}

// The size is read again on each step, so a zone added during the pass is ticked in that same
// pass.
void ZonesSystem::Tick(float deltaTime) {
  // Index loop: a tick may create zones (never during play, but cheaply safe).
  for (size_t i = 0; i < zonesInScene_.size(); ++i) zonesInScene_[i]->Tick(deltaTime);
}

ZoneController* ZonesSystem::Create(const std::string& id, const std::string& templateId) {
  if (id.empty()) return nullptr;
  // Ids are unique: asking again for a known id returns the zone already there, and the templateId
  // is ignored.
  if (ZoneController* existing = Find(id)) return existing;
  auto model = modelFactory_.Create(id, templateId);
  if (!model) return nullptr;
  auto controller = controllerFactory_.Create(std::move(model));
  if (!controller) return nullptr;
  // Runs before the zone joins the list, so Find does not return it during its own Initialize.
  controller->Initialize();
  zonesInScene_.push_back(std::move(controller));
  // The list holds owning pointers, so this address stays the same when the vector grows.
  return zonesInScene_.back().get();
}

void ZonesSystem::Remove(const std::string& id) {
  for (auto it = zonesInScene_.begin(); it != zonesInScene_.end(); ++it) {
    if ((*it)->Id() == id) {
      (*it)->Dispose();
      zonesInScene_.erase(it);
      // The erase has invalidated the iterator, and since ids are unique there is no second match
      // to look for.
      return;
    }
  }
}

ZoneController* ZonesSystem::Find(const std::string& id) const {
  for (const auto& zone : zonesInScene_)
    if (zone->Id() == id) return zone.get();
  return nullptr;
}

// The predicate must be set, as calling an empty std::function throws. The typed overloads accept
// an empty one.
std::vector<ZoneController*> ZonesSystem::Find(const Predicate& predicate) const {
  std::vector<ZoneController*> out;
  for (const auto& zone : zonesInScene_)
    if (predicate(*zone)) out.push_back(zone.get());
  return out;
}

ZoneController* ZonesSystem::FindFirst(const Predicate& predicate) const {
  for (const auto& zone : zonesInScene_)
    if (predicate(*zone)) return zone.get();
  return nullptr;
}

std::vector<ZoneController*> ZonesSystem::All() const {
  std::vector<ZoneController*> out;
  out.reserve(zonesInScene_.size());
  for (const auto& zone : zonesInScene_) out.push_back(zone.get());
  return out;
}

void ZonesCreationDefaultService::InjectDependencies(std::function<void(IZoneView&)> injectView,
                                                     IZonesSystem* zonesSystem,
                                                     IZonesInSceneService* zonesInSceneService) {
  injectView_ = std::move(injectView);
  zonesSystem_ = zonesSystem;
  zonesInSceneService_ = zonesInSceneService;
}

void ZonesCreationDefaultService::Create() {
  if (!zonesSystem_ || !zonesInSceneService_) return;
  for (IZoneView* view : zonesInSceneService_->FindZoneViewsInScene()) {
    if (!view) continue;
    if (injectView_) injectView_(*view);
    // The view is initialized before its id, template and level are read and before a zone is
    // bound to it.
    view->Initialize();
    ZoneController* zone = zonesSystem_->Create(view->Id(), view->TemplateId());
    if (!zone) {
      engine::Log::Error("Failed to create controller for zone view " + view->Id());
      // One view that fails does not stop the others from getting their zones.
      continue;
    }
    // A level of 0 or less means the view has no say and the model keeps its own. Set before
    // BeforeBind and BindView, so both meet the zone at its starting level.
    if (view->InitialLevel() > 0) zone->Model().level = view->InitialLevel();
    BeforeBind(*zone, *view);
    zone->BindView(view);
  }
}

void ZonesHierarchyDefaultService::ResolveHierarchy() {
  if (!zonesSystem_) return;
  for (ZoneController* zone : zonesSystem_->All()) {
    // A zone without a view, or whose view has no parent view, is not added to any parent but can
    // still be shown below.
    IZoneView* parentView = zone->BaseView() ? zone->BaseView()->ParentZoneView() : nullptr;
    if (parentView) {
      ZoneController* parent =
          zonesSystem_->FindFirst([parentView](const ZoneController& z) { return z.BaseView() == parentView; });
      if (parent && parent->Hierarchy()) parent->Hierarchy()->Add(zone);
    }
    if (!zone->Model().Template().manualLoad) zone->ShowViewCurrentLevel();
  }
}

}  // namespace zentaro::zones
