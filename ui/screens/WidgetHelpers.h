#pragma once
// Small helpers the screens' widgets share for their optional scene references.
#include <string>

#include "platform/canvas/Graphics.h"
#include "platform/scene/Object.h"

namespace zentaro::vexmoor::ui {

inline void SetText(const engine::WeakRef<engine::ui::Text>& label, const std::string& text) {
  if (auto* l = label.Get()) l->text = text;
}

template <class T>
void InitializeRef(const engine::WeakRef<T>& ref) {
  if (auto* w = ref.Get()) w->Initialize();
}

template <class T>
void DisposeRef(const engine::WeakRef<T>& ref) {
  if (auto* w = ref.Get()) w->Dispose();
}

}  // namespace zentaro::vexmoor::ui
