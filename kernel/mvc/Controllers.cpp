/*
 * Shows models through pooled scene objects and gives the objects back afterwards. Show takes an
 * object from the pool, finds its view and hands it the model; FreeView cleans a view and returns
 * its object. What is on show is recorded only in the pool's used flags, so searches walk the
 * pooled elements. The by-type controller picks a pool by its type string and passes the call on.
 * Both kinds set themselves up on Show if that has not happened yet, and again after Dispose.
 */
#include "kernel/mvc/Controllers.h"

namespace zentaro::core {
namespace {

IUpdatableView* ViewOf(const ObjectPool::PoolElement& element) {
  engine::GameObject* object = element.SceneObject.Get();
  return object ? object->GetComponent<IUpdatableView>() : nullptr;
}

}  // namespace

void GenericPooledController::Initialize() {
  if (_isInitialized) return;
  _isInitialized = true;
  if (!Pool) Pool = GetGameObject().GetComponent<ObjectPool>();
  if (Pool) Pool->Initialize();
}

void GenericPooledController::Dispose() {
  if (Pool) Pool->Dispose();
  _isInitialized = false;
}

IUpdatableView* GenericPooledController::Show(IModel* model) {
  Initialize();
  engine::GameObject* object = Pool ? Pool->Provide() : nullptr;
  IUpdatableView* view = object ? object->GetComponent<IUpdatableView>() : nullptr;
  if (view) view->UpdateView(model);
  return view;
}

// Frees the first used view that holds this very model, compared by address. A model shown twice
// needs two calls. Null counts as already freed.
bool GenericPooledController::FreeView(IModel* model) {
  if (!model) return true;
  for (IUpdatableView* view : UsedViews()) {
    auto* related = dynamic_cast<IModelRelated*>(view);
    if (related && related->BaseModel() == model) return FreeView(view);
  }
  return false;
}

bool GenericPooledController::FreeView(IUpdatableView* view) {
  if (!view) return true;
  view->Clean();
  auto* related = dynamic_cast<IObjectRelated*>(view);
  // False without a pool, for a view that cannot name its scene object, or when the pool does not
  // take it back.
  return Pool && related && Pool->Free(related->SceneObject());
}

void GenericPooledController::FreeAll() {
  // Finds the pool if it is not set yet; without one UsedViews is empty.
  Initialize();
  // Freeing changes what the pool reports as used, so the views are gathered first.
  for (IUpdatableView* view : UsedViews()) FreeView(view);
}

// Does not set up the controller, so it finds nothing until a pool is set. Elements whose object
// is gone are passed over.
engine::GameObject* GenericPooledController::Find(const std::function<bool(engine::GameObject&)>& test) {
  if (!Pool) return nullptr;
  for (const auto& element : Pool->pooledElements) {
    engine::GameObject* object = element.SceneObject.Get();
    if (element.IsUsed && object && test(*object)) return object;
  }
  return nullptr;
}

std::vector<IUpdatableView*> GenericPooledController::UsedViews() const {
  std::vector<IUpdatableView*> views;
  if (!Pool) return views;
  for (const auto& element : Pool->pooledElements) {
    if (!element.IsUsed) continue;
    if (IUpdatableView* view = ViewOf(element)) views.push_back(view);
  }
  return views;
}

void PooledByTypeController::Initialize() {
  if (_isInitialized) return;
  _isInitialized = true;
  for (auto& node : Pools) {
    if (node.Pool) node.Pool->Initialize();
  }
}

void PooledByTypeController::Dispose() {
  for (auto& node : Pools) node.Dispose();
  _isInitialized = false;
}

// The first entry of that type wins. Its pool may itself be null, with no warning, so callers
// check the result.
GenericPooledController* PooledByTypeController::FindPool(const std::string& type) {
  for (auto& node : Pools) {
    if (node.Type == type) return node.Pool;
  }
  engine::Log::Warning("#UI# Controller " + Name() + " does not support the type " + type);
  return nullptr;
}

IUpdatableView* PooledByTypeController::Show(const std::string& type, IModel* model) {
  Initialize();
  GenericPooledController* pool = FindPool(type);
  return pool ? pool->Show(model) : nullptr;
}

bool PooledByTypeController::FreeView(const std::string& type, IUpdatableView* view) {
  GenericPooledController* pool = FindPool(type);
  return pool && pool->FreeView(view);
}

bool PooledByTypeController::FreeView(const std::string& type, IModel* model) {
  GenericPooledController* pool = FindPool(type);
  return pool && pool->FreeView(model);
}

bool PooledByTypeController::FreeView(IUpdatableView* view) {
  for (auto& node : Pools) {
    if (node.Pool && node.Pool->FreeView(view)) return true;
  }
  return false;
}

// Stops at the first pool that frees a view: a model shown in two pools stays in the later one
// until the next call.
bool PooledByTypeController::FreeView(IModel* model) {
  for (auto& node : Pools) {
    if (node.Pool && node.Pool->FreeView(model)) return true;
  }
  return false;
}

void PooledByTypeController::FreeAll() {
  for (auto& node : Pools) {
    if (node.Pool) node.Pool->FreeAll();
  }
}

}  // namespace zentaro::core
