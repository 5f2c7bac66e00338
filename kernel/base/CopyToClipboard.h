#pragma once
// Reads the text a player would copy from a label: the plain label when it is set, else the
// rich one. It reads only; the system clipboard is left alone.
#include <string>

#include "platform/canvas/Graphics.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace zentaro::core {

class CopyToClipboard final : public engine::Component {
 public:
  engine::WeakRef<engine::ui::Text> label;
  engine::WeakRef<engine::ui::Text> richLabel;

  // The text read; empty when neither label is set.
  std::string Copy() const {
    if (const engine::ui::Text* plain = label.Get()) return plain->text;
    if (const engine::ui::Text* rich = richLabel.Get()) return rich->text;
    return {};
  }
};

}  // namespace zentaro::core
