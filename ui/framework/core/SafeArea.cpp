/*
 * Fits a rectangle to the screen's safe area by turning pixel corners into anchor fractions, and
 * picks the canvas scaler's match for the device. The fitter polls: each Update compares the
 * screen with the values recorded by the last fit and refits when one differs. The scaler instead
 * runs a routine that waits for a main camera, sets the match and ends.
 */
#include "ui/framework/core/SafeArea.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "platform/log/Log.h"
#include "platform/physics/Camera.h"
#include "platform/render/WorldView.h"
#include "platform/scene/GameObject.h"

namespace zentaro::core::ui {

using engine::eScreenOrientation;
using engine::Screen;
using engine::ScreenRect;
using engine::Vector2;

namespace {

std::string Describe(const ScreenRect& r) {
  return fmt::format("(x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f})", r.x, r.y, r.width, r.height);
}
std::string Describe(Vector2 v) { return fmt::format("({:.2f}, {:.2f})", v.x, v.y); }

// Left squared to spare a square root, so a limit compared with it must be squared too.
float SquaredDistance(Vector2 a, Vector2 b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

}  // namespace

ScreenRect SafeAreaFitter::SafeArea() const {
  ScreenRect area = Screen::SafeArea();
  // Only the vertical insets are dropped. On a screen 2000 high, an area with y 50 and height 1850
  // becomes y 0 and height 2000, with x and width unchanged.
  if (_ignoreVerticalSafeArea) {
    area.y = 0.0f;
    area.height = static_cast<float>(Screen::Height());
  }
  return area;
}

// An unknown orientation counts as not portrait.
bool SafeAreaFitter::IsPortraitScreen() {
  const eScreenOrientation o = Orientation();
  return o == eScreenOrientation::Portrait || o == eScreenOrientation::PortraitUpsideDown;
}

engine::ui::RectTransform* SafeAreaFitter::Target() {
  // A rectangle that was assigned wins; otherwise the object's own is looked up and kept. The
  // result is null when there is neither.
  if (!_safeArea) _safeArea = engine::WeakRef<engine::ui::RectTransform>(GetGameObject().GetComponent<engine::ui::RectTransform>());
  return _safeArea.Get();
}

void SafeAreaFitter::Start() {
  // Fits before the first Update, which also fills the values that HasScreenChanged compares with.
  FitToSafeArea();
  if (auto* debug = _debugInfo.Get()) debug->SetActive(false);
}

void SafeAreaFitter::Update(float) {
  if (HasScreenChanged()) OnScreenChanged();
}

bool SafeAreaFitter::HasScreenChanged() const {
  if (_ensureNotchSymmetry != _wasEnsuringNotchSymmetry) return true;
  if (Orientation() != _lastScreenOrientation) return true;
  if (!(SafeArea() == _lastSafeArea)) return true;
  if (static_cast<float>(Screen::Width()) != _lastScreenResolution.x ||
      static_cast<float>(Screen::Height()) != _lastScreenResolution.y)
    return true;
  // The limit is 0.00001 squared, so smaller changes of the offset are taken as rounding. The
  // offset matters only while it is applied.
  return _applyOffset && SquaredDistance(_offset, _lastOffset) >= 1e-10f;
}

// An override must still reach FitToSafeArea: that is where the last values are recorded, and
// without it Update would report a change every frame.
void SafeAreaFitter::OnScreenChanged() {
  engine::Log::Info("#SAFE AREA# Safe area changed");
  FitToSafeArea();
}

void SafeAreaFitter::FitToSafeArea() {
  const float width = static_cast<float>(Screen::Width());
  const float height = static_cast<float>(Screen::Height());
  const ScreenRect safe = SafeArea();
  engine::Log::Info("#SAFE AREA# Full screen rect is " + Describe(ScreenRect{0, 0, width, height}) +
                    "\nSafe area rect is " + Describe(safe));

  const eScreenOrientation orientation = Orientation();
  const Vector2 position = safe.Position(), size = safe.Size();
  float notch = 0.0f;
  // Measures the inset on the notch's side, with y counted from the bottom. In portrait, height
  // 2000 with a safe y of 40 and safe height of 1860 gives 2000 - 1900 = 100.
  switch (orientation) {
    case eScreenOrientation::Portrait: notch = height - (safe.y + safe.height); break;
    case eScreenOrientation::PortraitUpsideDown: notch = safe.y; break;
    case eScreenOrientation::LandscapeLeft: notch = safe.x; break;
    default: notch = width - safe.XMax(); break;
  }
  bool known = true;
  // Up to the division below, the anchors hold pixels. With symmetry on, the notch's inset
  // replaces the one on the opposite side: in the portrait case above the lower edge moves from 40
  // to 100, giving fractions 0.05 and 0.95.
  switch (orientation) {
    case eScreenOrientation::LandscapeLeft:
      _minAnchor = position;
      _maxAnchor = _ensureNotchSymmetry ? Vector2{width - notch, _minAnchor.y + size.y}
                                        : Vector2{position.x + size.x, position.y + size.y};
      break;
    case eScreenOrientation::LandscapeRight:
      _maxAnchor = {position.x + size.x, position.y + size.y};
      _minAnchor = _ensureNotchSymmetry ? Vector2{notch, position.y} : position;
      break;
    case eScreenOrientation::Portrait:
      _maxAnchor = {position.x + size.x, position.y + size.y};
      _minAnchor = _ensureNotchSymmetry ? Vector2{position.x, notch} : position;
      break;
    case eScreenOrientation::PortraitUpsideDown:
      _minAnchor = position;
      _maxAnchor = _ensureNotchSymmetry ? Vector2{_minAnchor.x + size.x, height - notch}
                                        : Vector2{position.x + size.x, position.y + size.y};
      break;
    default: known = false; break;
  }

  // An orientation of no known kind keeps the last fit: its anchors are already fractions.
  if (known) {
    engine::Log::Info("#ANCHORS# min: " + Describe(_minAnchor) + " max: " + Describe(_maxAnchor));
    _minAnchor = {_minAnchor.x / width, _minAnchor.y / height};
    _maxAnchor = {_maxAnchor.x / width, _maxAnchor.y / height};
    if (_applyOffset) {
      // The offset is in pixels, and a positive one pulls both edges inwards. On a width of 1000,
      // an x of 20 turns 0.05 into 0.07 and 1 into 0.98; the clamp keeps a negative one from
      // leaving the screen.
      const float ox = _offset.x / width, oy = _offset.y / height;
      _minAnchor = {std::clamp(_minAnchor.x + ox, 0.0f, 1.0f), std::clamp(_minAnchor.y + oy, 0.0f, 1.0f)};
      _maxAnchor = {std::clamp(_maxAnchor.x - ox, 0.0f, 1.0f), std::clamp(_maxAnchor.y - oy, 0.0f, 1.0f)};
    }
    if (auto* rect = Target()) {
      rect->anchorMin = _minAnchor;
      rect->anchorMax = _maxAnchor;
    }
  }

  // Recorded even when the orientation was unknown, or Update would refit every frame. The area
  // stored is the adjusted one, matching what HasScreenChanged reads.
  _lastScreenOrientation = orientation;
  _lastScreenResolution = {width, height};
  _lastSafeArea = safe;
  _lastOffset = _offset;
  _wasEnsuringNotchSymmetry = _ensureNotchSymmetry;
  if (auto* label = _debugLabel.Get()) {
    // Read afresh so the label shows the device's own area, without the vertical adjustment.
    const ScreenRect device = Screen::SafeArea();
    label->text = "Device SafeArea Position: " + Describe(device.Position()) +
                  "\n Device SafeArea Size: " + Describe(device.Size());
  }
}

// ---- Canvas scaler --------------------------------------------------------------------

float iPadCanvasScaler::MatchFor(int w, int h, float cameraAspect) {
  // The listed sizes are exact portrait pixels and are tried before the aspect. For others, 1080
  // by 1920 gives 0.5625 and matches width, while 1600 by 2560 gives exactly 0.625 and matches
  // height.
  if (IsiPhoneX(w, h) || IsGalaxy9(w, h)) return 0.0f;
  if (IsiPadPro12(w, h) || IsiPadPro11(w, h) || IsiPadAir2(w, h)) return 1.0f;
  return IsMobileAspectRatio(cameraAspect) ? 0.0f : 1.0f;
}

void iPadCanvasScaler::AdjustForMobile() {
  if (auto* scaler = canvasScaler.Get()) scaler->matchWidthOrHeight = 0.0f;
}

void iPadCanvasScaler::AdjustForTablet() {
  if (auto* scaler = canvasScaler.Get()) scaler->matchWidthOrHeight = 1.0f;
}

void iPadCanvasScaler::Start() {
  // Setting the flag beforehand keeps the match the canvas already has.
  if (_isSetup) return;
  if (!canvasScaler)
    canvasScaler = engine::WeakRef<engine::ui::CanvasScaler>(GetGameObject().GetComponent<engine::ui::CanvasScaler>());
  StartRoutine(SetUp());
}

engine::Routine iPadCanvasScaler::SetUp() {
  // Looks again each frame until a main camera exists. Nothing suspends between finding it and
  // reading its aspect, so the pointer isn't held across frames.
  engine::Camera* camera = nullptr;
  while (!(camera = engine::FindMainCamera(GetSceneManager()))) co_await engine::NextFrame{};
  // The exact comparison is sound because MatchFor returns only the literals 0 and 1.
  if (MatchFor(Screen::Width(), Screen::Height(), camera->Aspect()) == 0.0f)
    AdjustForMobile();
  else
    AdjustForTablet();
  _isSetup = true;
}

}  // namespace zentaro::core::ui
