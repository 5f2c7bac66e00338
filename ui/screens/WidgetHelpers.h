#pragma once
// Small helpers the screens' widgets share for their optional scene references.
#include <string>

#include "kernel/util/Extensions.h"
#include "platform/canvas/Graphics.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tween.h"

namespace zentaro::vexmoor::ui {

inline void SetText(const engine::WeakRef<engine::ui::Text>& label, const std::string& text) {
  if (auto* l = label.Get()) l->text = text;
}

// The image turns white and back to `back` 0.1 s later, so the value beside it is seen to change.
inline engine::tween::Sequence FlashWhite(engine::ui::Image* image, engine::Color back) {
  engine::WeakRef<engine::ui::Image> ref(image);
  engine::tween::Sequence flash = engine::tween::TweenManager::Default().NewSequence();
  flash.AppendCallback([ref] {
    if (ref) ref->color = engine::Color{1, 1, 1, 1};
  });
  flash.AppendInterval(0.1f);
  flash.AppendCallback([ref, back] {
    if (ref) ref->color = back;
  });
  return flash;
}

// Seconds as the short readable time the widgets' timers show.
inline std::string ShortTimeText(float seconds) { return core::FloatExtensions::ToShortReadableTime(seconds); }

template <class T>
void InitializeRef(const engine::WeakRef<T>& ref) {
  if (auto* w = ref.Get()) w->Initialize();
}

template <class T>
void DisposeRef(const engine::WeakRef<T>& ref) {
  if (auto* w = ref.Get()) w->Dispose();
}

}  // namespace zentaro::vexmoor::ui
