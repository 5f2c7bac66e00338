/*
 * Keeps a bounded queue of world lines that Add fills, dropping the oldest when full, and Take
 * empties.
 */
#include "platform/render/DebugLines.h"

#include <utility>

namespace engine {

DebugLines& DebugLines::Default() {
  static DebugLines lines;
  return lines;
}

void DebugLines::Add(Vector3 from, Vector3 to, Color color) {
  if (lines_.size() >= kMaxLines) lines_.pop_front();
  lines_.push_back({from, to, color});
}

std::deque<DebugLines::Line> DebugLines::Take() { return std::exchange(lines_, {}); }

}  // namespace engine
