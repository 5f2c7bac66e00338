#pragma once
// The canvas-group animations that menus, popups, tabs and widgets build their shows and
// hides from. Each takes the element's canvas group and answers a sequence (or tween) that
// plays from the next frame; values named "current" are read when the operation is called.
// Every tween is linked to the element's object: once it is gone the tween stops touching it.
#include "platform/canvas/Canvas.h"
#include "platform/math/Color.h"
#include "platform/tween/Tween.h"

namespace engine::tween {
template <>
struct Interpolator<engine::Color> {
  static engine::Color Lerp(const engine::Color& a, const engine::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
};
}  // namespace engine::tween

namespace engine::ui {
class Graphic;
}

namespace zentaro::core::ui {

using engine::tween::Sequence;
using engine::tween::Tween;

// Single tweens over canvas values, linked to their node.
namespace Tweens {
Tween Alpha(engine::ui::CanvasGroup& group, float to, float duration);
Tween Scale(engine::GameObject& node, engine::Vector3 to, float duration);
Tween AnchoredPosition(engine::ui::RectTransform& rect, engine::Vector2 to, float duration);
Tween SizeDelta(engine::ui::RectTransform& rect, engine::Vector2 to, float duration);
Tween Tint(engine::ui::Graphic& graphic, engine::Color to, float duration);
// The node's layout element's preferred size (one is added when it has none).
Tween PreferredSize(engine::GameObject& node, engine::Vector2 to, float duration);
}  // namespace Tweens

class UIAnimations {
 public:
  static Sequence FadeIn(engine::ui::CanvasGroup* group, float duration);
  static Sequence FadeOut(engine::ui::CanvasGroup* group, float duration);
  static Tween BouncyScaleIn(engine::ui::CanvasGroup* group, float bounciness, float duration);
  static Tween BouncyScaleOut(engine::ui::CanvasGroup* group, float bounciness, float duration);
  static Sequence AppearVertical(engine::ui::CanvasGroup* group, float startY, float finalY, float duration);
  static Sequence AppearHorizontal(engine::ui::CanvasGroup* group, float startX, float finalX, float duration);
  static Sequence DisappearVertical(engine::ui::CanvasGroup* group, float startY, float finalY, float duration);
  static Sequence DisappearHorizontal(engine::ui::CanvasGroup* group, float startX, float finalX, float duration);
  static Sequence ResizeHorizontal(engine::ui::CanvasGroup* group, float startWidth, float finalWidth, float duration);
  static Sequence ResizeVertical(engine::ui::CanvasGroup* group, float startHeight, float finalHeight, float duration);
  static Sequence ResizeHorizontalLayout(engine::ui::CanvasGroup* group, float startWidth, float finalWidth,
                                         float duration);
  static Sequence ResizeVerticalLayout(engine::ui::CanvasGroup* group, float startHeight, float finalHeight,
                                       float duration);
  static Sequence AppearResizingHorizontal(engine::ui::CanvasGroup* group, float startWidth, float finalWidth,
                                           float duration);
  static Sequence DisappearResizingHorizontal(engine::ui::CanvasGroup* group, float startWidth, float finalWidth,
                                              float duration);

  // The kit's popup animation: the group fades while its content area bounces.
  static Sequence PopupShow(engine::ui::CanvasGroup* group, engine::ui::CanvasGroup* contentArea);
  static Sequence PopupHide(engine::ui::CanvasGroup* group, engine::ui::CanvasGroup* contentArea);
};

}  // namespace zentaro::core::ui
