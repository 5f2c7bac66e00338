#pragma once
// The root of every full-screen menu and popup: its canvas and canvas group, the visible,
// transitioning and focus flags, its close button and the order of a show's or hide's hooks.
// Subclasses give the animations and the content. A show or hide decides from the flags
// when it is called and answers a sequence that plays from the next frame.
#include <string>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/UIEvent.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace zentaro::core::ui {

class Menu;
using MenuEvent = engine::ui::UIEvent<Menu*>;
using engine::tween::Sequence;

// The click event of a close button: the engine's button or one of the kit's.
engine::ui::UIEvent<>* ClickEventOf(engine::Component* button);

class Menu : public engine::Component {
 public:
  MenuEvent onShow;
  MenuEvent onHide;
  MenuEvent onCloseButtonClicked;
  engine::WeakRef<engine::Component> closeButton;

  bool IsInitialized = false;
  bool IsSubscribedToEvents = false;
  bool IsVisible = false;
  bool IsTransitioning = false;
  bool HasFocus = false;
  float VisibleElapsedTime = 0.0f;

  int SortingOrder() const;
  engine::ui::Canvas* GetCanvas() const { return _canvas.Get(); }
  engine::ui::CanvasGroup* GetCanvasGroup() const { return _canvasGroup.Get(); }

  void Initialize();
  virtual void Dispose();
  void SubscribeToEvents();
  void UnSubscribeToEvents();
  void GainFocus();
  void LoseFocus();
  Sequence Show();
  Sequence Hide();
  void ShowInstantly();
  void HideInstantly();
  void Tick(float deltaTime);
  void ChangeSortOrder(const std::string& layerName, int order);
  virtual void OnAndroidBackButtonClicked();
  void OnCloseButtonClicked();
  // The world object the menu shows is gone (a case scene whose stage ended): the stack
  // closes the menu wherever it lies, whatever is stacked over it.
  virtual bool HasLostItsObject() { return false; }

 protected:
  virtual void InitializeInternal() = 0;
  virtual void DisposeInternal() = 0;
  virtual void SubscribeToEventsInternal() = 0;
  virtual void UnSubscribeToEventsInternal() = 0;
  virtual Sequence ShowInternal() = 0;
  virtual Sequence HideInternal() = 0;
  virtual void ShowInstantlyInternal() = 0;
  virtual void HideInstantlyInternal() = 0;
  virtual void PreShow() {}
  virtual void PostShow() {}
  virtual void PreHide() {}
  virtual void PostHide() {}
  virtual void TickInternal(float deltaTime) { (void)deltaTime; }
  virtual void GainFocusInternal() {}
  virtual void LoseFocusInternal() {}

  engine::WeakRef<engine::ui::Canvas> _canvas;
  engine::WeakRef<engine::ui::CanvasGroup> _canvasGroup;

 private:
  int closeListener_ = 0;
};

// A menu whose hooks do nothing and whose show and hide are the kit's popup animation over
// its canvas group and content area: the simple popups of the kit derive from it.
class PopupMenu : public Menu {
 public:
  engine::WeakRef<engine::ui::CanvasGroup> contentArea;

 protected:
  void InitializeInternal() override {}
  void DisposeInternal() override {}
  void SubscribeToEventsInternal() override {}
  void UnSubscribeToEventsInternal() override {}
  Sequence ShowInternal() override;
  Sequence HideInternal() override;
  void ShowInstantlyInternal() override {}
  void HideInstantlyInternal() override {}
};

}  // namespace zentaro::core::ui
