/*
 * Swaps the shared material on a set of renderers and can put the saved ones back.
 * InteriorMaterialChanger drives this from trigger events, keeping a list of the interior areas it
 * is in: entering a new area shows the inside material, and leaving the last one shows the outside
 * material. Initialize creates both the list and the changer, so the trigger handlers do nothing
 * before it.
 */
#include "game/world/effects/Materials.h"

#include <algorithm>

#include "platform/scene/GameObject.h"

namespace zentaro::materials {

MaterialChanger::MaterialChanger(const std::vector<engine::Renderer*>& list) {
  for (engine::Renderer* renderer : list) {
    renderers.emplace_back(renderer);
    // A null renderer still adds an entry, which keeps both lists aligned by index for
    // ResetMaterial.
    originalMaterials.push_back(renderer ? renderer->SharedMaterial() : nullptr);
  }
}

bool MaterialChanger::IsExcluded(const engine::MaterialPtr& material, const std::vector<std::string>* words) {
  if (!words || !material) return false;
  // Matches a case-sensitive part of the name: the word "Glass" excludes "WindowGlass_01" but not
  // "glass".
  return std::any_of(words->begin(), words->end(),
                     [&](const std::string& word) { return material->name.find(word) != std::string::npos; });
}

void MaterialChanger::ChangeMaterial(const engine::MaterialPtr& material, const std::vector<std::string>* excludedWords) {
  for (const auto& ref : renderers) {
    engine::Renderer* renderer = ref.Get();
    // Tests the material the renderer has now, not the saved one, so names of swapped-in materials
    // count too.
    if (!renderer || IsExcluded(renderer->SharedMaterial(), excludedWords)) continue;
    renderer->SetSharedMaterial(material);
  }
}

void MaterialChanger::ResetMaterial() {
  for (size_t i = 0; i < renderers.size(); ++i) SetMaterial(renderers[i].Get(), originalMaterials[i]);
}

void MaterialChanger::SaveOriginalMaterial(int index, engine::MaterialPtr material) {
  // The check precedes the cast because a negative index would become a huge size_t.
  if (index < 0 || index >= static_cast<int>(originalMaterials.size())) return;
  originalMaterials[static_cast<size_t>(index)] = std::move(material);
}

engine::MaterialPtr MaterialChanger::GetOriginalMaterial(int index) const {
  if (index < 0 || index >= static_cast<int>(originalMaterials.size())) return nullptr;
  return originalMaterials[static_cast<size_t>(index)];
}

void MaterialChanger::SetMaterial(engine::Renderer* renderer, const engine::MaterialPtr& material) {
  if (renderer) renderer->SetSharedMaterial(material);
}

void InteriorMaterialChanger::Initialize() {
  areasInside_ = std::make_unique<std::vector<engine::WeakRef<InteriorArea>>>();
  // The changer records the current materials as it is built, so it must exist before Refresh
  // replaces them.
  materialChanger_ = std::make_unique<MaterialChanger>(GetGameObject().GetComponentsInChildren<engine::Renderer>(true));
  Refresh();
}

void InteriorMaterialChanger::Apply(const engine::MaterialPtr& material) {
  if (materialChanger_) materialChanger_->ChangeMaterial(material, &materialExcludeWords);
}

void InteriorMaterialChanger::Refresh() { Apply(AreasInside() > 0 ? insideMaterial : outsideMaterial); }

void InteriorMaterialChanger::ShowInsideMaterial() { Apply(insideMaterial); }

void InteriorMaterialChanger::ShowOutsideMaterial() { Apply(outsideMaterial); }

void InteriorMaterialChanger::OnTriggerEnter(engine::physics::BoxCollider& other) {
  auto* area = other.GetGameObject().GetComponent<InteriorArea>();
  if (!area || !areasInside_) return;
  auto& list = *areasInside_;
  // An area is listed once even if reported again; a second entry would survive the single erase
  // on exit and keep the inside material showing.
  if (std::any_of(list.begin(), list.end(), [area](const auto& r) { return r.Get() == area; })) return;
  list.emplace_back(area);
  ShowInsideMaterial();
}

void InteriorMaterialChanger::OnTriggerExit(engine::physics::BoxCollider& other) {
  auto* area = other.GetGameObject().GetComponent<InteriorArea>();
  if (!area || !areasInside_) return;
  auto& list = *areasInside_;
  auto it = std::find_if(list.begin(), list.end(), [area](const auto& r) { return r.Get() == area; });
  if (it == list.end()) return;
  list.erase(it);
  // With two overlapping areas, leaving one still leaves an entry, so the material stays as it is
  // until the second exit.
  if (list.empty()) ShowOutsideMaterial();
}

void InteriorMaterialChanger::ForceOverlap() {
  if (!areasInside_) return;
  // Rebuilds the list from the colliders found within radius 1, reusing the enter handler for its
  // area filter and duplicate check.
  areasInside_->clear();
  for (engine::physics::BoxCollider* collider :
       engine::physics::OverlapSphere(GetSceneManager(), GetTransform().Position(), 1.0f, engine::physics::kAllLayers,
                                      engine::physics::eTriggers::Collide))
    OnTriggerEnter(*collider);
}

void InteriorMaterialChanger::Dispose() {
  if (materialChanger_) materialChanger_->ResetMaterial();
  if (areasInside_) areasInside_->clear();
}

}  // namespace zentaro::materials
