#pragma once
// Keeping the UI clear of notches and rounded corners, and scaling it for tablets.
//
// `SafeAreaFitter` stretches one rectangle (whose parent spans the screen) over the screen's
// safe area, optionally mirroring the notch on the opposite side, ignoring the vertical
// insets or adding an inset of its own, and refits it in the frame after the screen, its
// orientation or the safe area changes (a window resized, a phone turned).
// `iPadCanvasScaler` decides once, when the scene has a main camera, whether the canvas
// scales with the screen's width (phones) or its height (tablets).
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Graphics.h"
#include "platform/math/Vector.h"
#include "platform/render/Screen.h"
#include "platform/scene/Component.h"

namespace zentaro::core::ui {

class SafeAreaFitter : public engine::Component {
 public:
  engine::WeakRef<engine::ui::RectTransform> _safeArea;
  bool _ensureNotchSymmetry = false;
  bool _ignoreVerticalSafeArea = false;
  bool _applyOffset = false;
  engine::Vector2 _offset;
  engine::WeakRef<engine::GameObject> _debugInfo;
  engine::WeakRef<engine::ui::Text> _debugLabel;

  // The screen's safe area; with `_ignoreVerticalSafeArea` it spans the whole height.
  engine::ScreenRect SafeArea() const;
  static engine::eScreenOrientation Orientation() { return engine::Screen::Orientation(); }
  static bool IsPortraitScreen();

  void FitToSafeArea();

 protected:
  virtual void OnScreenChanged();
  void Start() override;
  void Update(float deltaTime) override;

 private:
  bool HasScreenChanged() const;
  engine::ui::RectTransform* Target();

  engine::Vector2 _minAnchor, _maxAnchor;
  engine::Vector2 _lastScreenResolution, _lastOffset;
  engine::ScreenRect _lastSafeArea;
  engine::eScreenOrientation _lastScreenOrientation = engine::eScreenOrientation::Unknown;
  bool _wasEnsuringNotchSymmetry = false;
};

class iPadCanvasScaler : public engine::Component {
 public:
  static constexpr float kTabletAspect = 0.625f;

  engine::WeakRef<engine::ui::CanvasScaler> canvasScaler;
  bool _isSetup = false;

  static bool IsMobileAspectRatio(float aspect) { return aspect < kTabletAspect; }
  static bool IsTabletAspectRatio(float aspect) { return aspect >= kTabletAspect; }
  static bool IsiPhoneX(int w, int h) { return w == 1125 && h == 2436; }
  static bool IsGalaxy9(int w, int h) { return w == 1440 && h == 2960; }
  static bool IsiPadPro12(int w, int h) { return w == 2048 && h == 2732; }
  static bool IsiPadPro11(int w, int h) { return w == 1668 && h == 2388; }
  static bool IsiPadAir2(int w, int h) { return w == 1536 && h == 2048; }
  // The match for a screen: 0 (width) for the known phones, 1 (height) for the known
  // tablets, else by the camera's aspect (width over height).
  static float MatchFor(int screenWidth, int screenHeight, float cameraAspect);

  void AdjustForMobile();
  void AdjustForTablet();

 protected:
  void Start() override;

 private:
  engine::Routine SetUp();
};

}  // namespace zentaro::core::ui
