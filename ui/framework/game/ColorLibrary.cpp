#include "ui/framework/game/ColorLibrary.h"

namespace zentaro::vexmoor::ui {

engine::Color ColorLibrary::GetAssociatedColor(const std::string& key) {
  for (const ColorLibraryNode& node : colors)
    if (node.key == key) return node.color;
  return defaultColor;
}

}  // namespace zentaro::vexmoor::ui
