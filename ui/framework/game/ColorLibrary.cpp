/*
 * Searches the nodes in order on each call, falls back to defaultColor, and remembers missing keys
 * in a set.
 */
#include "ui/framework/game/ColorLibrary.h"

#include "platform/log/Log.h"

namespace zentaro::vexmoor::ui {

engine::Color ColorLibrary::GetAssociatedColor(const std::string& key) {
  for (const ColorLibraryNode& node : colors)
    if (node.key == key) return node.color;
  // insert reports true only the first time a key goes in.
  if (reportedMissing_.insert(key).second) engine::Log::Warning("#UI# The colour library has no colour \"" + key + "\"");
  return defaultColor;
}

}  // namespace zentaro::vexmoor::ui
