/*
 * Composes small property tweens into fades, bounces, moves and resizes for canvas groups. The
 * usual shape is a callback that sets the starting state, one or two tweens side by side, and, for
 * an exit, a callback that deactivates the object. FadeMove and Resize hold the shared logic, and
 * the public methods mostly choose their arguments. A missing group gives an empty sequence, so
 * callers can append the result without testing it.
 */
#include "ui/framework/core/UIAnimations.h"

#include "platform/canvas/Controls.h"
#include "platform/canvas/Graphics.h"
#include "platform/scene/GameObject.h"

namespace zentaro::core::ui {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using engine::ui::CanvasGroup;
using engine::ui::RectTransform;
using engine::tween::eEase;
using engine::tween::TweenManager;

namespace {

// Makes the test that tells a tween whether its object still lives. The getters and setters below
// capture raw pointers, so a tween built without this link could touch a destroyed object.
template <class T>
std::function<bool()> LinkTo(T* object) {
  engine::WeakRef<T> ref(object);
  return [ref] { return ref.Alive(); };
}

// Adds the element when there is none, so even reading a preferred size through PreferredOf can
// change the node.
engine::ui::LayoutElement& LayoutOf(GameObject& node) {
  auto* element = node.GetComponent<engine::ui::LayoutElement>();
  return element ? *element : node.AddComponent<engine::ui::LayoutElement>();
}

Vector2 PreferredOf(GameObject& node) {
  auto& e = LayoutOf(node);
  return {e.preferredWidth, e.preferredHeight};
}

void SetPreferred(GameObject& node, Vector2 size) {
  auto& e = LayoutOf(node);
  e.preferredWidth = size.x;
  e.preferredHeight = size.y;
}

// A null answer means either no group or a group without a rectangle; FadeMove and Resize give up
// in both cases.
RectTransform* RectOf(CanvasGroup* group) { return group ? group->GetGameObject().GetComponent<RectTransform>() : nullptr; }

// Runs `f` on the group's object when the step plays, if the object is still there.
template <class F>
std::function<void()> OnGroup(CanvasGroup* group, F f) {
  // The weak reference is needed because the step may play long after the sequence is built.
  engine::WeakRef<CanvasGroup> ref(group);
  return [ref, f] {
    if (CanvasGroup* g = ref.Get()) f(*g);
  };
}

void Activate(CanvasGroup& g) { g.GetGameObject().SetActive(true); }
void Deactivate(CanvasGroup& g) { g.GetGameObject().SetActive(false); }

}  // namespace

namespace Tweens {

Tween Alpha(CanvasGroup& group, float to, float duration) {
  CanvasGroup* g = &group;
  return TweenManager::Default()
      .To<float>([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, to, duration)
      .SetLink(LinkTo(g))
      .SetTarget(g);
}

Tween Scale(GameObject& node, Vector3 to, float duration) {
  // The tween works on the transform, while its link watches the node that owns it.
  engine::Transform* t = &node.GetTransform();
  return TweenManager::Default()
      .To<Vector3>([t] { return t->LocalScale(); }, [t](Vector3 s) { t->SetLocalScale(s); }, to, duration)
      .SetLink(LinkTo(&node))
      .SetTarget(t);
}

Tween AnchoredPosition(RectTransform& rect, Vector2 to, float duration) {
  RectTransform* r = &rect;
  return TweenManager::Default()
      .To<Vector2>([r] { return r->anchoredPosition; }, [r](Vector2 p) { r->anchoredPosition = p; }, to, duration)
      .SetLink(LinkTo(r))
      .SetTarget(r);
}

Tween SizeDelta(RectTransform& rect, Vector2 to, float duration) {
  RectTransform* r = &rect;
  // Animates the full size, not an offset from the anchors: it reads Size and writes each axis
  // through the current anchors, so `to` is the final width and height.
  return TweenManager::Default()
      .To<Vector2>([r] { return r->Size(); },
                   [r](Vector2 s) {
                     r->SetSizeWithCurrentAnchors(engine::ui::eAxis::Horizontal, s.x);
                     r->SetSizeWithCurrentAnchors(engine::ui::eAxis::Vertical, s.y);
                   },
                   to, duration)
      .SetLink(LinkTo(r))
      .SetTarget(r);
}

Tween Tint(engine::ui::Graphic& graphic, engine::Color to, float duration) {
  engine::ui::Graphic* g = &graphic;
  return TweenManager::Default()
      .To<engine::Color>([g] { return g->color; }, [g](engine::Color c) { g->color = c; }, to, duration)
      .SetLink(LinkTo(g))
      .SetTarget(g);
}

Tween PreferredSize(GameObject& node, Vector2 to, float duration) {
  GameObject* n = &node;
  return TweenManager::Default()
      .To<Vector2>([n] { return PreferredOf(*n); }, [n](Vector2 s) { SetPreferred(*n, s); }, to, duration)
      .SetLink(LinkTo(n))
      .SetTarget(&LayoutOf(node));
}

}  // namespace Tweens

Sequence UIAnimations::FadeIn(CanvasGroup* group, float duration) {
  Sequence s = TweenManager::Default().NewSequence();
  if (!group) return s;
  // Activated first so the rise in alpha can be seen. No starting alpha is set: the fade begins
  // from what the group has, which is 0 after a FadeOut.
  s.AppendCallback(OnGroup(group, Activate));
  s.Append(Tweens::Alpha(*group, 1.0f, duration));
  return s;
}

Sequence UIAnimations::FadeOut(CanvasGroup* group, float duration) {
  Sequence s = TweenManager::Default().NewSequence();
  if (!group) return s;
  s.Append(Tweens::Alpha(*group, 0.0f, duration));
  // Comes last, or the object would vanish before it had faded.
  s.AppendCallback(OnGroup(group, Deactivate));
  return s;
}

Tween UIAnimations::BouncyScaleIn(CanvasGroup* group, float bounciness, float duration) {
  Sequence s = TweenManager::Default().NewSequence();
  if (!group) return s;
  // Sets the scale to zero when the step plays, so the content grows from nothing even if an
  // earlier show left it at full size.
  s.AppendCallback(OnGroup(group, [](CanvasGroup& g) {
    Activate(g);
    g.GetGameObject().GetTransform().SetLocalScale({0, 0, 0});
  }));
  // The OutBack ease carries the scale past 1 before it settles, and bounciness sets how far.
  s.Append(Tweens::Scale(group->GetGameObject(), {1, 1, 1}, duration).SetEase(eEase::OutBack, bounciness));
  return s;
}

Tween UIAnimations::BouncyScaleOut(CanvasGroup* group, float bounciness, float duration) {
  Sequence s = TweenManager::Default().NewSequence();
  if (!group) return s;
  // Starts from full size even when a previous bounce was cut short.
  s.AppendCallback(OnGroup(group, [](CanvasGroup& g) { g.GetGameObject().GetTransform().SetLocalScale({1, 1, 1}); }));
  // With InBack the content swells a little before it shrinks away.
  s.Append(Tweens::Scale(group->GetGameObject(), {0, 0, 0}, duration).SetEase(eEase::InBack, bounciness));
  s.AppendCallback(OnGroup(group, Deactivate));
  return s;
}

namespace {

// A fade joined with a move, both from a start the first step sets.
Sequence FadeMove(CanvasGroup* group, float fromAlpha, float toAlpha, Vector2 from, Vector2 to, float duration,
                  bool activate, bool deactivate) {
  Sequence s = TweenManager::Default().NewSequence();
  RectTransform* rect = RectOf(group);
  if (!group || !rect) return s;
  // The start is applied when the step plays, but `from` and `to` were fixed at the call. The
  // rectangle is fetched again from the live group instead of keeping the raw pointer.
  s.AppendCallback(OnGroup(group, [=](CanvasGroup& g) {
    if (activate) Activate(g);
    g.alpha = fromAlpha;
    if (auto* r = g.GetGameObject().GetComponent<RectTransform>()) r->anchoredPosition = from;
  }));
  s.Append(Tweens::Alpha(*group, toAlpha, duration));
  // Joined, so the move runs beside the fade and both end together.
  s.Join(Tweens::AnchoredPosition(*rect, to, duration));
  if (deactivate) s.AppendCallback(OnGroup(group, Deactivate));
  return s;
}

// A resize of the rect (or its layout element's preferred size) along one axis, with an
// optional fade.
Sequence Resize(CanvasGroup* group, engine::ui::eAxis axis, float start, float final, float duration, bool layout,
                int fade) {
  Sequence s = TweenManager::Default().NewSequence();
  RectTransform* rect = RectOf(group);
  if (!group || !rect) return s;
  const bool horizontal = axis == engine::ui::eAxis::Horizontal;
  GameObject& node = group->GetGameObject();
  // The other axis keeps the size it has at the call. Resizing horizontally from 0 to 200 with a
  // current size of 300 by 80 goes from (0, 80) to (200, 80).
  const Vector2 current = layout ? PreferredOf(node) : rect->Size();
  const Vector2 from = horizontal ? Vector2{start, current.y} : Vector2{current.x, start};
  const Vector2 to = horizontal ? Vector2{final, current.y} : Vector2{current.x, final};
  s.AppendCallback(OnGroup(group, [=](CanvasGroup& g) {
    // Only the sign of `fade` counts: positive activates the group and raises alpha from 0 to 1,
    // negative lowers it from 1 to 0 and deactivates at the end, and zero touches neither alpha
    // nor the active state.
    if (fade > 0) {
      Activate(g);
      g.alpha = 0.0f;
    } else if (fade < 0) {
      g.alpha = 1.0f;
    }
    GameObject& n = g.GetGameObject();
    if (layout) {
      SetPreferred(n, from);
    } else if (auto* r = n.GetComponent<RectTransform>()) {
      r->SetSizeWithCurrentAnchors(engine::ui::eAxis::Horizontal, from.x);
      r->SetSizeWithCurrentAnchors(engine::ui::eAxis::Vertical, from.y);
    }
  }));
  // With `layout` the tween drives the layout element's preferred size; without it, the rectangle
  // itself. The starting step above makes the same choice, so both work on one value.
  Tween size = layout ? Tweens::PreferredSize(node, to, duration) : Tweens::SizeDelta(*rect, to, duration);
  // Join needs a tween to run beside. With no fade the resize is appended instead, so that it
  // starts after the step that sets the starting size.
  if (fade != 0) {
    s.Append(Tweens::Alpha(*group, fade > 0 ? 1.0f : 0.0f, duration));
    s.Join(size);
  } else {
    s.Append(size);
  }
  if (fade < 0) s.AppendCallback(OnGroup(group, Deactivate));
  return s;
}

}  // namespace

// Both heights are absolute anchored positions, while x stays as it is at the call. With x at 30,
// a start of -50 and a final of 0 move the group from (30, -50) to (30, 0).
Sequence UIAnimations::AppearVertical(CanvasGroup* group, float startY, float finalY, float duration) {
  RectTransform* rect = RectOf(group);
  const float x = rect ? rect->anchoredPosition.x : 0.0f;
  return FadeMove(group, 0.0f, 1.0f, {x, startY}, {x, finalY}, duration, true, false);
}

Sequence UIAnimations::AppearHorizontal(CanvasGroup* group, float startX, float finalX, float duration) {
  RectTransform* rect = RectOf(group);
  // Zero is only a filler for a missing rectangle, since FadeMove then returns an empty sequence.
  const float y = rect ? rect->anchoredPosition.y : 0.0f;
  return FadeMove(group, 0.0f, 1.0f, {startX, y}, {finalX, y}, duration, true, false);
}

// Unlike AppearVertical, both values are offsets from the position at the call. From y 100, a
// start of 0 and a final of -40 move it from 100 to 60, and it stays at 60 once deactivated.
Sequence UIAnimations::DisappearVertical(CanvasGroup* group, float startY, float finalY, float duration) {
  RectTransform* rect = RectOf(group);
  const Vector2 at = rect ? rect->anchoredPosition : Vector2{};
  return FadeMove(group, 1.0f, 0.0f, {at.x, at.y + startY}, {at.x, at.y + finalY}, duration, false, true);
}

// Offsets again, now along x: from x 200, a start of 0 and a final of 50 end at 250.
Sequence UIAnimations::DisappearHorizontal(CanvasGroup* group, float startX, float finalX, float duration) {
  RectTransform* rect = RectOf(group);
  const Vector2 at = rect ? rect->anchoredPosition : Vector2{};
  return FadeMove(group, 1.0f, 0.0f, {at.x + startX, at.y}, {at.x + finalX, at.y}, duration, false, true);
}

// Doesn't activate the group, so an inactive one stays inactive while its width changes.
Sequence UIAnimations::ResizeHorizontal(CanvasGroup* group, float startWidth, float finalWidth, float duration) {
  return Resize(group, engine::ui::eAxis::Horizontal, startWidth, finalWidth, duration, false, 0);
}

Sequence UIAnimations::ResizeVertical(CanvasGroup* group, float startHeight, float finalHeight, float duration) {
  return Resize(group, engine::ui::eAxis::Vertical, startHeight, finalHeight, duration, false, 0);
}

// Changes the preferred width and leaves the rectangle's own size to whatever lays it out.
Sequence UIAnimations::ResizeHorizontalLayout(CanvasGroup* group, float startWidth, float finalWidth, float duration) {
  return Resize(group, engine::ui::eAxis::Horizontal, startWidth, finalWidth, duration, true, 0);
}

Sequence UIAnimations::ResizeVerticalLayout(CanvasGroup* group, float startHeight, float finalHeight, float duration) {
  return Resize(group, engine::ui::eAxis::Vertical, startHeight, finalHeight, duration, true, 0);
}

// Activates the group and fades it in over the same time as the widening.
Sequence UIAnimations::AppearResizingHorizontal(CanvasGroup* group, float startWidth, float finalWidth,
                                                float duration) {
  return Resize(group, engine::ui::eAxis::Horizontal, startWidth, finalWidth, duration, false, 1);
}

// Fades out while resizing, then deactivates; the rectangle is left at the final width.
Sequence UIAnimations::DisappearResizingHorizontal(CanvasGroup* group, float startWidth, float finalWidth,
                                                   float duration) {
  return Resize(group, engine::ui::eAxis::Horizontal, startWidth, finalWidth, duration, false, -1);
}

Sequence UIAnimations::PopupShow(CanvasGroup* group, CanvasGroup* contentArea) {
  Sequence s = TweenManager::Default().NewSequence();
  s.Append(FadeIn(group, 0.2f));
  // The content starts with the fade and lasts as long. It activates its own object, which
  // PopupHide had deactivated.
  if (contentArea) s.Join(BouncyScaleIn(contentArea, 1.7f, 0.2f));
  return s;
}

Sequence UIAnimations::PopupHide(CanvasGroup* group, CanvasGroup* contentArea) {
  Sequence s = TweenManager::Default().NewSequence();
  s.Append(FadeOut(group, 0.2f));
  // Both parts end by deactivating their own object, so a later show has to wake both, as
  // PopupShow does.
  if (contentArea) s.Join(BouncyScaleOut(contentArea, 1.7f, 0.2f));
  return s;
}

}  // namespace zentaro::core::ui
