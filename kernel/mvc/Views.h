#pragma once
// The core's small model-view-controller kit for scene objects that show one model each (a
// list cell, a user badge, a marker): views show models, controllers provide views, from one
// fixed view or from pools of scene objects.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace zentaro::core {

class IModel {
 public:
  virtual ~IModel() = default;
  virtual const std::string& Id() const = 0;
  virtual void Id(std::string id) = 0;
};

class IUpdatableView {
 public:
  virtual ~IUpdatableView() = default;
  virtual void UpdateView(IModel* model) = 0;
  virtual void Clean() = 0;
};

class IObjectRelated {
 public:
  virtual ~IObjectRelated() = default;
  virtual engine::GameObject* SceneObject() const = 0;
};

class IModelRelated {
 public:
  virtual ~IModelRelated() = default;
  virtual IModel* BaseModel() const = 0;
  virtual void BaseModel(IModel* model) = 0;
};

// A scene component that shows one model; the model is not owned.
template <class TModel>
class View : public engine::Component, public IUpdatableView, public IObjectRelated, public IModelRelated {
 public:
  using DestroyCallback = std::function<void(View&)>;

  TModel* Model = nullptr;

  IModel* BaseModel() const override { return Model; }
  void BaseModel(IModel* model) override {
    if (TModel* typed = As(model)) Model = typed;
  }
  void UpdateView(IModel* model) override {
    if (TModel* typed = As(model)) UpdateView(typed);
  }
  engine::GameObject* SceneObject() const override { return HasGameObject() ? &GetGameObject() : nullptr; }

  // A view made outside a scene (a context built in code) has no object to activate.
  virtual void UpdateView(TModel* model) {
    if (HasGameObject()) GetGameObject().SetActive(true);
    Model = model;
    Show(model);
  }
  void Clean() override { Model = nullptr; }

  // Runs when the view is destroyed; an owner's entry is removed by that owner.
  void AddDestroyCallback(const void* owner, DestroyCallback callback) {
    destroyCallbacks_.emplace_back(owner, std::move(callback));
  }
  void RemoveDestroyCallback(const void* owner) {
    std::erase_if(destroyCallbacks_, [owner](const auto& entry) { return entry.first == owner; });
  }

 protected:
  // Fills the view's widgets from the model.
  virtual void Show(TModel* model) = 0;

  void OnDestroy() override {
    auto callbacks = destroyCallbacks_;
    for (auto& [owner, callback] : callbacks) callback(*this);
  }

 private:
  TModel* As(IModel* model) const {
    if (!model) return nullptr;
    auto* typed = dynamic_cast<TModel*>(model);
    if (!typed) engine::Log::Error("#UI# View " + Name() + " was given a model of another type");
    return typed;
  }

  std::vector<std::pair<const void*, DestroyCallback>> destroyCallbacks_{{nullptr, [](View&) {}}};
};

}  // namespace zentaro::core
