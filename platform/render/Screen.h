#pragma once
// The screen the game draws to: its size in pixels, the safe area (the part no notch or
// rounded corner covers), the orientation and the pixel density. The window sets the
// size; headless runs keep 1280 x 720. Tests simulate a phone's safe area and orientation.
//
// Rectangles are pixels from the bottom-left corner, y up, like screen points.
#include "platform/math/Vector.h"

namespace engine {

struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;
  Vector2 Position() const { return {x, y}; }
  Vector2 Size() const { return {width, height}; }
  float XMax() const { return x + width; }
  float YMax() const { return y + height; }
  bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  bool operator==(const ScreenRect&) const = default;
};

// Portrait 1, portrait upside down 2, landscape left 3, landscape right 4.
enum class eScreenOrientation : int { Unknown = 0, Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4 };

class Screen {
 public:
  static int Width() { return State().width; }
  static int Height() { return State().height; }
  static float Dpi() { return State().dpi; }
  // The whole screen unless a safe area is simulated.
  static ScreenRect SafeArea();
  static eScreenOrientation Orientation();

  // The window's size; the simulated safe area and orientation stay.
  static void SetSize(int width, int height);
  static void SetDpi(float dpi) { State().dpi = dpi; }
  static void SimulateSafeArea(ScreenRect safeArea);
  static void SimulateOrientation(eScreenOrientation orientation);
  // Back to 1280 x 720, 96 dpi, the whole screen safe, no simulated orientation.
  static void Reset();

 private:
  struct Values {
    int width = 1280;
    int height = 720;
    float dpi = 96.0f;
    bool safeAreaSimulated = false;
    ScreenRect safeArea;
    eScreenOrientation orientation = eScreenOrientation::Unknown;
  };
  static Values& State();
};

}  // namespace engine
