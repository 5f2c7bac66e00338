/*
 * Keeps one set of screen values for the whole process, which the setters change and the getters
 * read. A simulated safe area or orientation wins over the one worked out from the size.
 */
#include "platform/render/Screen.h"

#include <algorithm>

namespace engine {

Screen::Values& Screen::State() {
  static Values values;
  return values;
}

ScreenRect Screen::SafeArea() {
  const Values& v = State();
  if (v.safeAreaSimulated) return v.safeArea;
  return {0.0f, 0.0f, static_cast<float>(v.width), static_cast<float>(v.height)};
}

eScreenOrientation Screen::Orientation() {
  const Values& v = State();
  if (v.orientation != eScreenOrientation::Unknown) return v.orientation;
  // A square counts as landscape: 800 x 800 gives LandscapeLeft, 799 x 800 Portrait.
  return v.width >= v.height ? eScreenOrientation::LandscapeLeft : eScreenOrientation::Portrait;
}

void Screen::SetSize(int width, int height) {
  State().width = std::max(width, 1);
  State().height = std::max(height, 1);
}

void Screen::SimulateSafeArea(ScreenRect safeArea) {
  State().safeAreaSimulated = true;
  State().safeArea = safeArea;
}

void Screen::SimulateOrientation(eScreenOrientation orientation) { State().orientation = orientation; }

void Screen::Reset() { State() = Values{}; }

}  // namespace engine
