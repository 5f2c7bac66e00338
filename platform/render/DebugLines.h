#pragma once
// Lines over the world for development: each one is drawn at the next frame's picture and then
// dropped, as a line drawn every frame stays. Nothing draws them headless, so the list keeps
// only the newest kMaxLines.
#include <cstddef>
#include <deque>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace engine {

class DebugLines {
 public:
  static constexpr size_t kMaxLines = 4096;
  struct Line {
    Vector3 from, to;
    Color color;
  };

  static DebugLines& Default();
  void Add(Vector3 from, Vector3 to, Color color = Color{});
  // The lines waiting for the picture, oldest first, leaving none.
  std::deque<Line> Take();
  size_t Count() const { return lines_.size(); }

 private:
  std::deque<Line> lines_;
};

}  // namespace engine
