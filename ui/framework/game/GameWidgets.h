#pragma once
// The bases of the game's widgets: a widget with a model (and a listener), widgets that show
// one of several state children, and displayers that keep one pooled widget per model (the
// dynamic one matched to its models by id).
#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "kernel/pools/Pools.h"
#include "ui/framework/core/Widgets.h"
#include "ui/framework/core/Menu.h"

namespace zentaro::vexmoor::ui {

using core::ui::BaseWidget;
using core::ui::Sequence;

template <class TModel>
class VexmoorBaseWidget : public BaseWidget {
 public:
  const TModel& Data() const { return _data; }
  virtual void SetData(TModel model) {
    _data = std::move(model);
    SetDataInternal(_data);
  }
  virtual void Refresh(bool refreshInstantly) = 0;

 protected:
  virtual void SetDataInternal(const TModel&) {}
  void SubscribeToEventsInternal() override {}
  void UnSubscribeToEventsInternal() override {}
  TModel _data{};
};

// `TBase` that reports to the listener it is given.
template <class TBase, class TListener>
class WithListener : public TBase {
 public:
  void SetListener(TListener* listener) {
    _listener = listener;
    SetListenerInternal(listener);
  }

 protected:
  virtual void SetListenerInternal(TListener*) {}
  TListener* _listener = nullptr;
};

template <class TModel, class TListener>
using VexmoorBaseWidgetWithListener = WithListener<VexmoorBaseWidget<TModel>, TListener>;

class IStateWidget {
 public:
  virtual ~IStateWidget() = default;
  virtual void Initialize() = 0;
  virtual void Dispose() = 0;
  virtual void Refresh(bool refreshInstantly) = 0;
  virtual void TickState(float deltaTime) = 0;
  virtual Sequence Show() = 0;
  virtual Sequence Hide() = 0;
  virtual void ShowInstantly() = 0;
  virtual void HideInstantly() = 0;
};

class StateWidget : public BaseWidget, public IStateWidget {
 public:
  void Initialize() override {
    BaseWidget::Initialize();
    HideInstantly();
  }
  void Dispose() override { BaseWidget::Dispose(); }
  void TickState(float deltaTime) override { Tick(deltaTime); }
  Sequence Show() override;
  Sequence Hide() override;
  void ShowInstantly() override;
  void HideInstantly() override;
  void Refresh(bool) override {}

 protected:
  void InitializeInternal() override {}
  void DisposeInternal() override {}
  void SubscribeToEventsInternal() override {}
  void UnSubscribeToEventsInternal() override {}
  virtual void PreShow() {}
  virtual void PostShow() {}
  virtual void PreHide() {}
  virtual void PostHide() {}
};

template <class TData>
class StateWidgetWithData : public StateWidget {
 public:
  // A missing model keeps the one it has.
  void SetData(const TData* data) {
    if (!data) return;
    _data = *data;
    SetDataInternal(_data);
  }

 protected:
  virtual void SetDataInternal(const TData&) {}
  TData _data{};
};

template <class TData, class TListener>
using StateWidgetWithListener = WithListener<StateWidgetWithData<TData>, TListener>;

class WidgetWithStates : public BaseWidget {
 public:
  virtual void Refresh(bool refreshInstantly);
  virtual IStateWidget* GetWidgetToShow() = 0;
  IStateWidget* CurrentState() const { return _currentState; }
  void CompleteSwitchSequence();

 protected:
  void InitializeInternal() override { _currentState = nullptr; }
  void DisposeInternal() override;
  void SubscribeToEventsInternal() override {}
  void UnSubscribeToEventsInternal() override {}
  void TickInternal(float deltaTime) override {
    if (_currentState) _currentState->TickState(deltaTime);
  }
  void SetState(IStateWidget* state);
  Sequence SwitchToState(IStateWidget* state);

  Sequence _switchSequence;
  IStateWidget* _currentState = nullptr;
};

// Whether a states widget takes its states' event subscriptions along with its own, or leaves
// each state to keep its own from its initialisation on.
enum class eStateEvents { Forwarded, StatesOwn };
struct NoStateListener;

// A widget that shows one of its states and hands each its model (and its listener, to the
// states that take one); the states initialise and dispose with it. `Self` lists its states:
//   template <class F> void ForEachState(F&& f) { EachState(f, _lockedState, _shownState); }
template <class Self, class TModel, class TListener = void, eStateEvents kEvents = eStateEvents::Forwarded>
class StatesWidget : public WidgetWithStates {
 public:
  const TModel& Data() const { return _data; }
  void SetData(TModel model) {
    _data = std::move(model);
    ForEach([this](auto& state) { state.SetData(&_data); });
  }
  void SetListener(std::conditional_t<std::is_void_v<TListener>, NoStateListener, TListener>* listener) {
    ForEach([listener](auto& state) {
      if constexpr (requires { state.SetListener(listener); }) state.SetListener(listener);
    });
  }

 protected:
  template <class F, class... TStates>
  static void EachState(F& f, const engine::WeakRef<TStates>&... states) {
    auto one = [&f](auto* state) {
      if (state) f(*state);
    };
    (one(states.Get()), ...);
  }
  void InitializeInternal() override {
    WidgetWithStates::InitializeInternal();
    ForEach([](auto& state) { state.Initialize(); });
  }
  void DisposeInternal() override {
    ForEach([](auto& state) { state.Dispose(); });
    WidgetWithStates::DisposeInternal();
  }
  void SubscribeToEventsInternal() override {
    if constexpr (kEvents == eStateEvents::Forwarded) ForEach([](auto& state) { state.SubscribeToEvents(); });
  }
  void UnSubscribeToEventsInternal() override {
    if constexpr (kEvents == eStateEvents::Forwarded) ForEach([](auto& state) { state.UnSubscribeToEvents(); });
  }

  TModel _data{};

 private:
  template <class F>
  void ForEach(F&& f) {
    static_cast<Self*>(this)->ForEachState(f);
  }
};

class IDynamicWidgetModel {
 public:
  virtual ~IDynamicWidgetModel() = default;
  virtual std::string DynamicWidgetModelId() const = 0;
};

// The widgets' pool is the kernel's: it adopts the objects under its container, fills up to
// its initial size and only instantiates when every object is used.
template <class T>
using VexmoorInternalPool = core::InternalPool<T>;

// TWidget is a scene component with SetData(TModel), Refresh(bool), Initialize(), Dispose()
// and Tick(float).
template <class TWidget, class TModel>
class VexmoorWidgetsDisplayer : public BaseWidget {
 public:
  engine::DiContainer* _diContainer = nullptr;
  core::PoolObjectTemplate widgetTemplate;
  engine::WeakRef<engine::GameObject> _widgetParent;
  int _initialSize = 3;

  const std::vector<TWidget*>& Widgets() const { return _widgets; }
  void SpawnWidgets() {
    for (const TModel& model : GetDependantElements()) SpawnWidget(model);
    SpawnWidgetsInternal();
  }
  void DespawnWidgets() {
    for (TWidget* w : _widgets) {
      w->Dispose();
      if (_widgetsPool) _widgetsPool->Despawn(w);
    }
    _widgets.clear();
    DespawnWidgetsInternal();
  }
  void DespawnWidget(TWidget* widget) {
    widget->Dispose();
    if (_widgetsPool) _widgetsPool->Despawn(widget);
    std::erase(_widgets, widget);
  }
  void Refresh(bool refreshInstantly) {
    for (TWidget* w : _widgets) w->Refresh(refreshInstantly);
  }
  int PoolSize() const { return _widgetsPool ? _widgetsPool->Size() : 0; }

 protected:
  virtual std::vector<TModel> GetDependantElements() = 0;
  virtual void SetDataToSpawnedWidget(TWidget& widget, const TModel& model) {
    widget.SetData(model);
    widget.Refresh(true);
  }
  virtual void SpawnWidgetsInternal() {}
  virtual void DespawnWidgetsInternal() {}
  virtual void SpawnWidget(const TModel& model) {
    if (!_widgetsPool) return;
    TWidget* w = _widgetsPool->Spawn();
    if (!w) return;
    w->Initialize();
    SetDataToSpawnedWidget(*w, model);
    _widgets.push_back(w);
  }
  void InitializeInternal() override {
    engine::GameObject* parent = _widgetParent.Get() ? _widgetParent.Get() : &GetGameObject();
    _widgetsPool = std::make_unique<VexmoorInternalPool<TWidget>>(widgetTemplate, parent->GetTransform(), _initialSize,
                                                                   _diContainer);
    _widgets.clear();
  }
  void DisposeInternal() override {
    DespawnWidgets();
    if (_widgetsPool) _widgetsPool->Dispose();
    _widgetsPool.reset();
  }
  void SubscribeToEventsInternal() override {}
  void UnSubscribeToEventsInternal() override {}
  void TickInternal(float deltaTime) override {
    for (TWidget* w : _widgets) w->Tick(deltaTime);
  }

  std::vector<TWidget*> _widgets;
  std::unique_ptr<VexmoorInternalPool<TWidget>> _widgetsPool;
};

// Models are shared pointers to IDynamicWidgetModel kinds; a widget keeps its model while its
// id is still listed.
template <class TWidget, class TModel>
class VexmoorDynamicWidgetsDisplayer : public VexmoorWidgetsDisplayer<TWidget, TModel> {
  using Base = VexmoorWidgetsDisplayer<TWidget, TModel>;

 public:
  void RemoveAndSpawnWidgets() {
    RemoveUnusedWidgets();
    Base::SpawnWidgets();
  }
  void RefreshWidget(const std::string& dynamicId, bool refreshInstantly) {
    for (TWidget* w : this->_widgets)
      if (w->Data() && w->Data()->DynamicWidgetModelId() == dynamicId) w->Refresh(refreshInstantly);
  }

 protected:
  void SpawnWidget(const TModel& model) override {
    for (TWidget* w : this->_widgets)
      if (w->Data() && model && w->Data()->DynamicWidgetModelId() == model->DynamicWidgetModelId()) return;
    Base::SpawnWidget(model);
  }
  void RemoveUnusedWidgets() {
    const std::vector<TModel> models = this->GetDependantElements();
    std::vector<TWidget*> unused;
    for (TWidget* w : this->_widgets) {
      const bool listed = std::any_of(models.begin(), models.end(), [w](const TModel& m) {
        return m && w->Data() && m->DynamicWidgetModelId() == w->Data()->DynamicWidgetModelId();
      });
      if (!listed) unused.push_back(w);
    }
    for (TWidget* w : unused) this->DespawnWidget(w);
  }
};

}  // namespace zentaro::vexmoor::ui
