#pragma once
// Small helpers the screens' widgets share for their optional scene references.
#include <string>

#include "kernel/util/Extensions.h"
#include "platform/canvas/Graphics.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tween.h"
#include "ui/framework/core/UIAnimations.h"

namespace zentaro::vexmoor::ui {

inline void SetText(const engine::WeakRef<engine::ui::Text>& label, const std::string& text) {
  if (auto* l = label.Get()) l->text = text;
}

// The image fades to white over 0.1 s and back to `back` over the next 0.1 s, so the value
// beside it is seen to change.
inline engine::tween::Sequence FlashWhite(engine::ui::Image* image, engine::Color back) {
  engine::tween::Sequence flash = engine::tween::TweenManager::Default().NewSequence();
  if (!image) return flash;
  flash.Append(core::ui::Tweens::Tint(*image, engine::Color{1, 1, 1, 1}, 0.1f));
  flash.Append(core::ui::Tweens::Tint(*image, back, 0.1f));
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
