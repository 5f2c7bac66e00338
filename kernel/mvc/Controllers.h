/*
 * Lets calling code show a model without knowing where its view comes from. Show asks the
 * subclass's ProvideView for a view and passes it the model through UpdateView, while FreeView
 * empties the view and switches its object off. The single-view controller keeps its state in one
 * View pointer, which survives freeing. The pooled one keeps no list of views: it searches the
 * ObjectPool's elements, so their IsUsed flags and the Model inside each view are the shared
 * state.
 */
#pragma once
// Controllers provide views for models: one fixed view (MonoController), views from a pool of
// scene objects (PooledController, GenericPooledController), or from several pools picked by a
// type name (PooledByTypeController). Freed views are cleaned and given back for reuse.
#include <functional>
#include <string>
#include <vector>

#include "kernel/mvc/Views.h"
#include "kernel/pools/Pools.h"
#include "platform/di/DiContainer.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

namespace zentaro::core {

// TView has to derive from View<TModel>, because the destroy callback casts back to it statically.
// Subclasses supply the source of views through ProvideView, Find, FreeView and Dispose.
template <class TModel, class TView>
class Controller : public engine::Component {
 public:
  using Criteria = std::function<bool(const TModel*)>;

  virtual TView* Show(IModel* model) {
    auto* typed = dynamic_cast<TModel*>(model);
    // A null model gets past this check and goes on to the typed overload; only a non-null model
    // of another type is refused.
    if (model && !typed) {
      engine::Log::Error("#UI# Controller " + Name() + " was given a model of another type");
      return nullptr;
    }
    return Show(typed);
  }
  virtual void Initialize() {}
  virtual void Dispose() = 0;
  virtual TView* Show(TModel* model) {
    TView* view = ProvideView();
    if (view) view->UpdateView(model);
    return view;
  }
  // Shown under `parent` at its origin, unrotated, at scale one.
  TView* Show(TModel* model, engine::Transform& parent) {
    TView* view = Show(model);
    if (!view) return nullptr;
    view->GetGameObject().SetParent(&parent.GetGameObject(), false);
    engine::Transform& transform = view->GetTransform();
    // The pose is written after the parent is set because these values are relative to it. A
    // reused view would otherwise bring along the pose of its last use.
    transform.SetLocalPosition(engine::Vector3::Zero());
    transform.SetLocalRotation(engine::Quaternion::Identity());
    transform.SetLocalScale(engine::Vector3::One());
    return view;
  }
  virtual TView* ProvideView() = 0;
  virtual TView* Find(const Criteria& criteria) = 0;
  virtual bool FreeView(TModel* model) = 0;
  virtual bool FreeView(TView* view) = 0;

  virtual void OnViewDestroyed(TView& view) { UnregisterView(view); }
  virtual void RegisterView(TView& view) {
    // The entry is keyed by this controller, so UnregisterView removes it without touching other
    // owners' callbacks. The lambda holds a bare this pointer, so the controller must unregister
    // before it goes away if the view outlives it.
    view.AddDestroyCallback(this, [this](View<TModel>& destroyed) { OnViewDestroyed(static_cast<TView&>(destroyed)); });
  }
  virtual void UnregisterView(TView& view) { view.RemoveDestroyCallback(this); }
};

// One view at a time, made from a template when first needed.
template <class TModel, class TView>
class MonoController : public Controller<TModel, TView> {
 public:
  engine::DiContainer* _container = nullptr;
  PoolObjectTemplate ViewPrefab;
  // Null means new views are made under the controller's own object.
  engine::Transform* ViewParent = nullptr;
  TView* InitialView = nullptr;
  // The view in use or last freed; it stays set after FreeView so that the same object is shown
  // again.
  TView* View = nullptr;
  engine::Vector3 _pooledPosition;

  using Controller<TModel, TView>::Show;
  using Controller<TModel, TView>::FreeView;

  void Initialize() override {
    if (InitialView) View = InitialView;
  }
  TView* Show(TModel* model) override {
    View = Controller<TModel, TView>::Show(model);
    return View;
  }
  TView* ProvideView() override {
    // An existing view is handed out as it is, freed or not; View::UpdateView switches its object
    // on again. With neither a view nor a template the result is null.
    if (View || !ViewPrefab) return View;
    engine::GameObject& parent = ViewParent ? ViewParent->GetGameObject() : this->GetGameObject();
    engine::GameObject* object = ViewPrefab(parent);
    if (!object) return nullptr;
    InjectObject(_container, *object);
    View = object->GetComponent<TView>();
    if (!View) {
      engine::Log::Error("#UI# Controller " + this->Name() + ": its view template has no view");
      object->Destroy();
      return nullptr;
    }
    // The object goes to _pooledPosition whatever place the template gave it; the Show overload
    // that takes a parent later replaces this with the parent's origin.
    object->SetParent(&parent, true);
    object->GetTransform().SetPosition(_pooledPosition);
    object->SetActive(true);
    return View;
  }
  bool FreeView(TView* view) override {
    if (!view) return true;
    view->Clean();
    view->GetGameObject().SetParent(nullptr, true);
    view->GetGameObject().SetActive(false);
    view->GetTransform().SetPosition(_pooledPosition);
    return true;
  }
  // Frees only when the model is the one on display, so a late request for an earlier model leaves
  // the current view alone and returns false.
  bool FreeView(TModel* model) override { return View && View->Model == model ? FreeView(View) : false; }
  bool FreeView() { return FreeView(View); }
  TView* Find(const typename Controller<TModel, TView>::Criteria&) override { return View; }
  void Dispose() override {
    if (View) View->GetGameObject().Destroy();
    View = nullptr;
  }
};

// Views from the object pool on the same scene object (or the one given).
template <class TModel, class TView>
class PooledController : public Controller<TModel, TView> {
 public:
  ObjectPool* Pool = nullptr;

  using Controller<TModel, TView>::Show;
  using Controller<TModel, TView>::FreeView;

  void Initialize() override {
    // ProvideView and Find call this too, so the controller works even if nobody initialized it
    // first; the flag keeps the repeated calls cheap.
    if (_isInitialized) return;
    _isInitialized = true;
    if (!Pool) Pool = this->GetGameObject().template GetComponent<ObjectPool>();
    if (Pool) Pool->Initialize();
  }
  // Only the flag is cleared; the pool and its objects stay. A later Initialize reaches the pool
  // again, whose own flag makes it return at once.
  void Dispose() override { _isInitialized = false; }

  TView* ProvideView() override {
    Initialize();
    engine::GameObject* object = Pool ? Pool->Provide() : nullptr;
    return object ? object->GetComponent<TView>() : nullptr;
  }
  bool FreeView(TModel* model) override {
    // A null model must be turned away before the search, because View::Clean leaves Model null
    // and a parked view would match it.
    if (!model || !Pool) return true;
    for (const auto& element : Pool->pooledElements) {
      TView* view = ViewOf(element);
      if (view && view->Model == model) return FreeView(view);
    }
    return false;
  }
  bool FreeView(TView* view) override {
    if (!view) return true;
    view->Clean();
    // False means the object is not in this pool, although the view has already been cleaned by
    // then.
    return Pool && Pool->Free(&view->GetGameObject());
  }
  void FreeAll() {
    if (Pool) Pool->FreeAll();
  }
  TView* Find(const typename Controller<TModel, TView>::Criteria& criteria) override {
    Initialize();
    if (!Pool) return nullptr;
    for (const auto& element : Pool->pooledElements) {
      // Parked views are passed over, so the criteria is not run on a view whose Model was cleared
      // when it was freed.
      if (!element.IsUsed) continue;
      TView* view = ViewOf(element);
      if (view && criteria(view->Model)) return view;
    }
    return nullptr;
  }
  void OnViewDestroyed(TView& view) override {
    this->UnregisterView(view);
    if (Pool) Pool->Unregister(&view.GetGameObject());
  }

 private:
  static TView* ViewOf(const ObjectPool::PoolElement& element) {
    // The pool holds its objects weakly, so an element can outlive its object and then yields no
    // view.
    engine::GameObject* object = element.SceneObject.Get();
    return object ? object->GetComponent<TView>() : nullptr;
  }

  bool _isInitialized = false;
};

// Views of any model type from the object pool on the same scene object.
class GenericPooledController : public engine::Component {
 public:
  ObjectPool* Pool = nullptr;

  virtual IUpdatableView* Show(IModel* model);
  virtual bool FreeView(IModel* model);
  virtual bool FreeView(IUpdatableView* view);
  virtual void Initialize();
  virtual void Dispose();
  void FreeAll();
  // The scene object of the first used element that passes the test.
  engine::GameObject* Find(const std::function<bool(engine::GameObject&)>& test);
  // The first used element's view of that type whose model meets the criteria.
  template <class TView>
  TView* Find(const std::function<bool(IModel*)>& criteria) {
    for (IUpdatableView* view : UsedViews()) {
      auto* typed = dynamic_cast<TView*>(view);
      // IUpdatableView and IModelRelated are unrelated interfaces, so this casts across the view's
      // actual object. A view without IModelRelated is skipped, and the criteria has to cope with
      // a null model.
      auto* related = dynamic_cast<IModelRelated*>(view);
      if (typed && related && criteria(related->BaseModel())) return typed;
    }
    return nullptr;
  }

 private:
  std::vector<IUpdatableView*> UsedViews() const;

  bool _isInitialized = false;
};

// Ties a type name to the controller that serves it. The controller is not owned: Dispose passes
// the call on and keeps the pointer.
struct PoolByTypeNode {
  std::string Type;
  GenericPooledController* Pool = nullptr;
  void Dispose() {
    if (Pool) Pool->Dispose();
  }
};

// Several pools, each for one type name.
class PooledByTypeController : public engine::Component {
 public:
  std::vector<PoolByTypeNode> Pools;

  virtual void Initialize();
  virtual void Dispose();
  GenericPooledController* FindPool(const std::string& type);
  IUpdatableView* Show(const std::string& type, IModel* model);
  bool FreeView(const std::string& type, IUpdatableView* view);
  bool FreeView(const std::string& type, IModel* model);
  bool FreeView(IUpdatableView* view);
  bool FreeView(IModel* model);
  void FreeAll();

 private:
  bool _isInitialized = false;
};

}  // namespace zentaro::core
