#pragma once
// Material switching: a figure shows the inside material while it stands in an interior
// area of a building and the outside material otherwise.
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/Physics.h"
#include "platform/render/RenderState.h"
#include "platform/scene/Component.h"

namespace zentaro::materials {

class MaterialChanger {
 public:
  // Keeps each renderer's current material to put back later.
  explicit MaterialChanger(const std::vector<engine::Renderer*>& renderers);

  // Renderers whose current material's name holds one of the words keep it.
  void ChangeMaterial(const engine::MaterialPtr& material, const std::vector<std::string>* excludedWords);
  void ResetMaterial();
  void SaveOriginalMaterial(int index, engine::MaterialPtr material);
  engine::MaterialPtr GetOriginalMaterial(int index) const;
  static void SetMaterial(engine::Renderer* renderer, const engine::MaterialPtr& material);

 private:
  static bool IsExcluded(const engine::MaterialPtr& material, const std::vector<std::string>* words);
  std::vector<engine::WeakRef<engine::Renderer>> renderers;
  std::vector<engine::MaterialPtr> originalMaterials;
};

class InteriorArea : public engine::Component {
 public:
  engine::physics::BoxCollider* areaCollider = nullptr;
  void OnColliderChange(engine::physics::BoxCollider& boxCollider) { boxCollider.isTrigger = true; }
};

class InteriorMaterialChanger : public engine::Component, public engine::physics::ITriggerListener {
 public:
  engine::MaterialPtr outsideMaterial;
  engine::MaterialPtr insideMaterial;
  std::vector<std::string> materialExcludeWords;

  void Initialize();
  void Refresh();
  // Re-reads the areas around the figure; the caller follows with Refresh.
  void ForceOverlap();
  void ShowInsideMaterial();
  void ShowOutsideMaterial();
  void Dispose();
  size_t AreasInside() const { return areasInside_ ? areasInside_->size() : 0; }

  void OnTriggerEnter(engine::physics::BoxCollider& other) override;
  void OnTriggerExit(engine::physics::BoxCollider& other) override;

 private:
  void Apply(const engine::MaterialPtr& material);
  std::unique_ptr<std::vector<engine::WeakRef<InteriorArea>>> areasInside_;
  std::unique_ptr<MaterialChanger> materialChanger_;
};

}  // namespace zentaro::materials
