#pragma once
// A pooled widget made from an object template under data/resources, uninjected: the pool
// injects what it makes.
#include <string>

#include "kernel/pools/Pools.h"
#include "platform/di/DiContainer.h"
#include "platform/scene/SceneManager.h"

namespace zentaro::vexmoor::ui {

inline core::PoolObjectTemplate WidgetFromTemplate(engine::SceneManager* scenes, std::string templatePath) {
  return [scenes, templatePath](engine::GameObject& parent) -> engine::GameObject* {
    if (!scenes || templatePath.empty()) return nullptr;
    return scenes->Instantiate(templatePath, &parent, engine::eInjection::None);
  };
}

// Pooled widgets from a template, made under the displayer's parent.
template <class TWidget, class TModel, class TBase>
class TemplateDisplayer : public TBase, public engine::IInjectable {
 public:
  std::string _widgetPrefab;
  void Inject(engine::Injector& injector) override {
    this->_diContainer = &injector.Container();
    _sceneManager = injector.TryResolve<engine::SceneManager>();
  }

 protected:
  void InitializeInternal() override {
    this->widgetTemplate = WidgetFromTemplate(_sceneManager, _widgetPrefab);
    TBase::InitializeInternal();
  }
  engine::SceneManager* _sceneManager = nullptr;
};

}  // namespace zentaro::vexmoor::ui
