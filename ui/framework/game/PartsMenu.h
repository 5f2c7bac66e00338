#pragma once
// A game menu made of widgets that live with it (its parts).
#include "ui/framework/game/VexmoorMenu.h"

namespace zentaro::vexmoor::ui {

// Whether a parts menu takes its parts' event subscriptions along with its own, or leaves each
// part to keep its own from its initialisation on.
enum class ePartEvents { Forwarded, PartsOwn };

// A menu whose parts are initialised, ticked and disposed with it and given its listener (the
// parts that take one). `Self` lists its parts once:
//   template <class F> void ForEachPart(F&& f) { EachPart(f, _offerWidget, _videoWidget); }
template <class Self, class TModel, class TListener, ePartEvents kEvents = ePartEvents::Forwarded>
class PartsMenu : public VexmoorMenuWithDataAndListener<TModel, TListener> {
 protected:
  template <class F, class... TParts>
  static void EachPart(F& f, const engine::WeakRef<TParts>&... parts) {
    auto one = [&f](auto* part) {
      if (part) f(*part);
    };
    (one(parts.Get()), ...);
  }
  void SetListenerInternal(TListener* listener) override {
    ForEach([listener](auto& part) {
      if constexpr (requires { part.SetListener(listener); }) part.SetListener(listener);
    });
  }
  void InitializeInternal() override {
    VexmoorMenu::InitializeInternal();
    ForEach([](auto& part) { part.Initialize(); });
  }
  void DisposeInternal() override {
    ForEach([](auto& part) { part.Dispose(); });
    VexmoorMenu::DisposeInternal();
  }
  void SubscribeToEventsInternal() override {
    VexmoorMenu::SubscribeToEventsInternal();
    if constexpr (kEvents == ePartEvents::Forwarded) ForEach([](auto& part) { part.SubscribeToEvents(); });
  }
  void UnSubscribeToEventsInternal() override {
    if constexpr (kEvents == ePartEvents::Forwarded) ForEach([](auto& part) { part.UnSubscribeToEvents(); });
    VexmoorMenu::UnSubscribeToEventsInternal();
  }
  void TickInternal(float deltaTime) override {
    VexmoorMenu::TickInternal(deltaTime);
    ForEach([deltaTime](auto& part) { part.Tick(deltaTime); });
  }

 private:
  template <class F>
  void ForEach(F&& f) {
    static_cast<Self*>(this)->ForEachPart(f);
  }
};

}  // namespace zentaro::vexmoor::ui
