/*
 * Shows a scene in the world and hands out the places where scenes stand. The registered loaders
 * fill the components from their data, then Initialize groups the clue props by type and hides
 * them, so it has to run before a random prop is revealed. The info panel pulls its texts and
 * icons from a view model whenever it is refreshed. Places are kept as records that pair an object
 * with the id of the scene holding it.
 */
#include "cases/scenes/SceneViews.h"

#include "cases/common/Random.h"
#include "platform/log/Log.h"
#include "platform/render/RenderState.h"

namespace zentaro::vexmoor::cases::scenes {

void SceneInfoView::Refresh() {
  // Until a model is set, the labels and icons stay as they were.
  if (!sceneInfoModel) return;
  sceneNameLabel = sceneInfoModel->SceneName();
  detectiveCountLabel = "x" + std::to_string(sceneInfoModel->AssignedDetectives());
  const auto icons = sceneInfoModel->ClueIcons();
  // Clears all places first, so hidden ones hold null. The list is as long as the number of
  // places, not of icons.
  shownIcons.assign(clueImages.size(), nullptr);
  for (size_t i = 0; i < clueImages.size(); ++i) {
    engine::GameObject* place = clueImages[i].Get();
    // Icons fill the places from the front. With 2 icons and 4 places, 0 and 1 are shown and 2 and
    // 3 hidden; with 5 icons and 3 places the last two icons are dropped.
    const bool shown = i < icons.size();
    if (shown) shownIcons[i] = icons[i];
    if (place) place->SetActive(shown);
  }
}

std::vector<SceneSlot*> SceneView::Slots() const {
  std::vector<SceneSlot*> out;
  // References that no longer resolve are left out, so callers can use the pointers without a
  // check.
  for (const auto& slot : slots)
    if (SceneSlot* s = slot.Get()) out.push_back(s);
  return out;
}

engine::GameObject* SceneView::InspectorPoint() const {
  if (engine::GameObject* point = inspectorPoint.Get()) return point;
  engine::Log::Error("#Scenes# No inspector point on scene " + GetGameObject().Name());
  return &GetGameObject();
}

engine::GameObject* SceneView::ZoomPoint() const {
  if (engine::GameObject* point = zoomPoint.Get()) return point;
  engine::Log::Error("#Scenes# No zoom point on scene " + GetGameObject().Name());
  return &GetGameObject();
}

void SceneView::Despawn() { GetGameObject().Destroy(); }

// Rebuilds the prop lists from the binders. When a key is bound twice, the first binder wins and
// the later one is logged and skipped.
void SceneView::Initialize() {
  clues.clear();
  for (const KeyClueBinder& binder : clueBinders) {
    if (clues.count(binder.clueKey)) {
      engine::Log::Error("#Scenes# Scene " + GetGameObject().Name() + " binds the clue " + binder.clueKey + " twice");
      continue;
    }
    // The entry is made before the parent is checked, so a key without a parent still counts as
    // bound, with no props.
    auto& props = clues[binder.clueKey];
    engine::GameObject* parent = binder.cluesParent.Get();
    if (!parent) continue;
    for (engine::Renderer* renderer : parent->GetComponentsInChildren<engine::Renderer>(false))
      props.emplace_back(&renderer->GetGameObject());
    for (auto& prop : props)
      if (prop) prop->SetActive(false);
  }
}

// An unknown type or one without props is ignored. The pick does not look at what is already
// shown, so it may land on a visible prop and change nothing.
void SceneView::EnablaRandomClueByType(const std::string& type) {
  auto it = clues.find(type);
  if (it == clues.end() || it->second.empty()) return;
  const int index = RandomOr(random).Range(0, static_cast<int>(it->second.size()));
  if (engine::GameObject* prop = it->second[static_cast<size_t>(index)].Get()) prop->SetActive(true);
}

void SceneView::Refresh() {
  if (SceneInfoView* panel = sceneInfoView.Get()) panel->Refresh();
}

void SceneView::SetData(std::shared_ptr<ISceneInfoViewModel> model) {
  if (SceneInfoView* panel = sceneInfoView.Get()) panel->SetData(std::move(model));
}

std::vector<engine::GameObject*> SceneView::CluePropsOf(const std::string& type) const {
  std::vector<engine::GameObject*> out;
  auto it = clues.find(type);
  if (it == clues.end()) return out;
  for (const auto& prop : it->second)
    if (prop) out.push_back(prop.Get());
  return out;
}

std::vector<engine::GameObject*> ScenePositions::Positions() const {
  std::vector<engine::GameObject*> out;
  // Null entries are kept so that an index here matches the index in the configured list.
  for (const auto& p : positions) out.push_back(p.Get());
  return out;
}

// Takes another record at each call, even for an id that already holds one; SpawnSceneById
// prevents that by stopping when the scene has a position. With three places, scenes A and B get 0
// and 1; once A is released, the next scene gets 0.
engine::GameObject* ScenePositions::GetNextFreePositionForScene(const std::string& sceneId) {
  for (ScenePositionData& record : positionData) {
    if (!record.isFree) continue;
    record.sceneId = sceneId;
    record.isFree = false;
    return record.Position.Get();
  }
  return nullptr;
}

void ScenePositions::ReleaseScenePositionForSceneId(const std::string& sceneId) {
  // Goes through all records without stopping, so every place held under this id is freed. An id
  // that holds none changes nothing.
  for (ScenePositionData& record : positionData) {
    if (record.sceneId != sceneId) continue;
    record.isFree = true;
    record.sceneId.clear();
  }
}

void ScenePositions::SetPositions(std::vector<engine::WeakRef<engine::GameObject>> list) {
  positions = std::move(list);
  // Old records are dropped together with their holders, so all places count as free afterwards.
  positionData.clear();
  for (const auto& p : positions) positionData.push_back(ScenePositionData{p, true, {}});
}

namespace {
std::vector<engine::WeakRef<engine::GameObject>> ObjectRefs(const engine::FieldReader& f, std::string_view key) {
  std::vector<engine::WeakRef<engine::GameObject>> out;
  // A missing key or a value that is not an array gives an empty list, not an error.
  if (!f.Has(key) || !f.Fields().at(std::string(key)).is_array()) return out;
  for (const auto& item : f.Fields().at(std::string(key))) out.emplace_back(f.ResolveRef(item));
  return out;
}
}  // namespace

void RegisterSceneComponents(engine::ComponentRegistry& registry) {
  registry.Register<SceneSlot>("SceneSlot", [](SceneSlot& s, const engine::FieldReader& f) {
    s.walkPosition = f.Object("walkPosition");
    f.Read("triggerName", s.triggerName);
    s.jobPosition = f.Object("jobPosition");
  });
  registry.Register<SceneInfoView>("SceneInfoView", [](SceneInfoView& v, const engine::FieldReader& f) {
    v.clueImages = ObjectRefs(f, "clueImages");
  });
  registry.Register<SceneView>("SceneView", [](SceneView& v, const engine::FieldReader& f) {
    v.sceneInfoView = f.Ref<SceneInfoView>("sceneInfoView");
    v.slots = f.Refs<SceneSlot>("slots");
    v.entryPoint = f.Object("entryPoint");
    v.inspectorPoint = f.Object("inspectorPoint");
    v.zoomPoint = f.Object("zoomPoint");
    // Only the binders are read here; the props under them are collected later by Initialize.
    if (f.Has("clueBinders") && f.Fields().at("clueBinders").is_array()) {
      for (const auto& item : f.Fields().at("clueBinders")) {
        KeyClueBinder binder;
        // A binder without a key gets an empty one and is still added.
        binder.clueKey = item.value("clueKey", std::string());
        if (item.contains("cluesParent")) binder.cluesParent = engine::WeakRef<engine::GameObject>(f.ResolveRef(item.at("cluesParent")));
        v.clueBinders.push_back(std::move(binder));
      }
    }
  });
  registry.Register<ScenePositions>("ScenePositions", [](ScenePositions& p, const engine::FieldReader& f) {
    // Goes through SetPositions so that the records are built along with the list.
    p.SetPositions(ObjectRefs(f, "positions"));
  });
}

}  // namespace zentaro::vexmoor::cases::scenes
