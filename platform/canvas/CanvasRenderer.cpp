/*
 * Flattens the canvases of the loaded scenes into one sorted list of elements, which both painting
 * and hit testing read. Visit walks each scene's tree from its roots, handing sort key, group
 * alpha, raycast blocking and mask rectangles down from parent to child. DrawAll goes through the
 * sorted list forwards and Raycast backwards, so what is painted last is hit first. Elements hold
 * raw pointers into the scene, so a list kept for several calls must not outlive its nodes.
 */
#include "platform/canvas/CanvasRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/Controls.h"
#include "platform/canvas/Graphics.h"
#include "platform/render/Painter.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace engine::ui {

namespace {

struct Context {
  int layer = 0;
  int order = 0;
  float alpha = 1.0f;
  bool blocks = true;
  std::vector<ScreenRect> clips;
};

// Rectangles that don't overlap give zero width or height, never a negative one: x spans 0..10 and
// 20..30 give x0 = 20, x1 = 10 and width 0.
ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The context comes by value, so what a node changes reaches its descendants but not its siblings.
// An inactive or destroyed node ends the walk for its whole subtree.
void Visit(GameObject& node, Context context, bool underCanvas, std::vector<CanvasElement>& out) {
  if (!node.ActiveSelf() || node.IsDestroyed()) return;
  if (const auto* canvas = node.GetComponent<Canvas>(); canvas && canvas->Enabled()) {
    // A nested canvas keeps the outer canvas's sort key unless it overrides sorting; the outermost
    // enabled one always sets it.
    if (!underCanvas || canvas->overrideSorting) {
      context.layer = SortingLayers::Value(canvas->sortingLayerName);
      context.order = canvas->sortingOrder;
    }
    underCanvas = true;
  }
  if (underCanvas) {
    if (const auto* group = node.GetComponent<CanvasGroup>(); group && group->Enabled()) {
      // Alphas multiply down the tree: a 0.5 group inside a 0.5 group draws at 0.25. Ignoring the
      // parent groups starts afresh from this group's own values.
      context.alpha = group->ignoreParentGroups ? group->alpha : context.alpha * group->alpha;
      context.blocks = group->ignoreParentGroups ? group->blocksRaycasts : context.blocks && group->blocksRaycasts;
    }
    auto* rect = node.GetComponent<RectTransform>();
    const auto* mask = node.GetComponent<Mask>();
    const bool masking = rect && mask && mask->Enabled();
    // Pushed before the node's own element is built, so a mask clips its own graphic too. With
    // showMaskGraphic off the graphic is left out, but the children are still clipped.
    if (masking) context.clips.push_back(rect->WorldRect());
    auto* graphic = node.GetComponent<Graphic>();
    if (rect && graphic && graphic->Enabled() && (!masking || mask->showMaskGraphic))
      out.push_back({&node, graphic, rect, context.layer, context.order, context.alpha, context.blocks, context.clips});
    if (auto* particles = node.GetComponent<ParticleSystem>(); particles && particles->Enabled()) {
      // Added after the node's graphic, so at an equal sort key the particles paint over it. Here
      // rect may be null, unlike in elements that carry a graphic.
      CanvasElement e{&node, nullptr, rect, context.layer, context.order, context.alpha, false, context.clips, particles};
      if (const auto* r = node.GetComponent<ParticleSystemRenderer>(); r && r->Enabled()) {
        e.sortingLayer = SortingLayers::Value(r->sortingLayerName);
        e.sortingOrder = r->sortingOrder;
      }
      out.push_back(std::move(e));
    }
  }
  for (GameObject* child : node.Children()) Visit(*child, context, underCanvas, out);
}

// A node turned or mirrored by itself or by a node above: drawn upright into a picture of
// its own size on the screen, then mapped pixel by pixel through the node's turn.
void DrawTurned(const CanvasElement& e, const Affine2& toWorld, Painter& painter, const PixelRect& bounds) {
  constexpr int kMaxSide = 4096;
  if (!toWorld.Invertible()) return;  // edge-on
  const ScreenRect local = e.rect->Rect();
  const int w = std::clamp(static_cast<int>(std::ceil(std::fabs(local.width * toWorld.scale.x))), 1, kMaxSide);
  const int h = std::clamp(static_cast<int>(std::ceil(std::fabs(local.height * toWorld.scale.y))), 1, kMaxSide);
  // The mapping below divides by both sizes, so an empty rectangle has to leave here.
  if (local.width == 0.0f || local.height == 0.0f) return;
  RenderImage upright = MakeImage(w, h);
  Painter uprightPainter(upright);
  e.graphic->Draw(uprightPainter, {0, 0, w, h}, e.alpha);
  // Image pixel (x, y down) -> screen (x, H - y) -> local -> upright pixel: affine, so three
  // points fix it.
  const float imageHeight = static_cast<float>(painter.Image().height);
  auto toUpright = [&](float x, float y) {
    const Vector2 l = toWorld.Inverse({x, imageHeight - y});
    return Vector2{(l.x - local.x) / local.width * w, (local.YMax() - l.y) / local.height * h};
  };
  // The images of (0,0), (1,0) and (0,1) give the origin and the two column steps; the painter
  // gets them row by row, as u = dx.x * x + dy.x * y + o.x and likewise for v.
  const Vector2 o = toUpright(0, 0), dx = toUpright(1, 0) - o, dy = toUpright(0, 1) - o;
  painter.DrawImageMapped(upright, bounds, {dx.x, dy.x, o.x, dx.y, dy.y, o.y});
}

bool Holds(const CanvasElement& e, Vector2 p) {
  if (!e.rect->ContainsScreenPoint(p)) return false;
  for (const ScreenRect& clip : e.clips)
    if (!clip.Contains(p)) return false;
  return true;
}

// Screen rectangle (y up) to image pixels (y down), rounded to whole pixels.
PixelRect ToPixels(const ScreenRect& r, int imageHeight) {
  // The result holds edges, not a size. In an image 1080 high, y = 100 with height 50 becomes top
  // 930 and bottom 980. Rounding edges makes neighbours that share an edge meet on the same pixel.
  return {static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(imageHeight - r.YMax())),
          static_cast<int>(std::lround(r.XMax())), static_cast<int>(std::lround(imageHeight - r.y))};
}

}  // namespace

std::vector<CanvasElement> CanvasRenderer::BuildDrawList(const SceneManager& scenes) {
  std::vector<CanvasElement> out;
  for (Scene* scene : scenes.LoadedScenes())
    for (GameObject* root : scene->RootObjects()) Visit(*root, {}, false, out);
  // The sort must be stable: elements with equal keys keep the order of the walk, parents before
  // children and earlier siblings before later ones.
  std::stable_sort(out.begin(), out.end(), [](const CanvasElement& a, const CanvasElement& b) {
    return a.sortingLayer != b.sortingLayer ? a.sortingLayer < b.sortingLayer : a.sortingOrder < b.sortingOrder;
  });
  return out;
}

void CanvasRenderer::DrawAll(const SceneManager& scenes, Painter& painter) {
  const int height = painter.Image().height;
  for (const CanvasElement& e : BuildDrawList(scenes)) {
    if (e.alpha <= 0.0f) continue;
    // Stands for no clip at all, yet is small enough that its edges still fit an int after
    // ToPixels flips them.
    ScreenRect clip{-1e9f, -1e9f, 2e9f, 2e9f};
    for (const ScreenRect& c : e.clips) clip = Intersect(clip, c);
    painter.PushClip(ToPixels(clip, height));
    if (e.particles) {
      // Particles are tested first because their rect may be null; the branches after this one
      // dereference it.
      e.particles->Draw(painter, e.alpha);
    } else if (const Affine2 toWorld = e.rect->LocalToWorld();
               toWorld.AxisAligned() && toWorld.scale.x > 0.0f && toWorld.scale.y > 0.0f) {
      e.graphic->Draw(painter, ToPixels(e.rect->WorldRect(), height), e.alpha);
    } else {
      DrawTurned(e, toWorld, painter, ToPixels(e.rect->WorldRect(), height));
    }
    painter.PopClip();
  }
}

std::vector<RaycastResult> CanvasRenderer::Raycast(const SceneManager& scenes, Vector2 p) {
  return Raycast(BuildDrawList(scenes), p);
}

std::vector<RaycastResult> CanvasRenderer::Raycast(const std::vector<CanvasElement>& list, Vector2 p) {
  std::vector<RaycastResult> hits;
  // Enabled state is asked again here because the list may have been built earlier. Alpha plays no
  // part, so a fully faded graphic can still be hit unless its group stops blocking raycasts.
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (it->graphic && it->graphic->raycastTarget && it->blocksRaycasts && it->graphic->IsActiveAndEnabled() && Holds(*it, p))
      hits.push_back({it->node, it->graphic, p, it->sortingLayer, it->sortingOrder});
  return hits;
}

}  // namespace engine::ui
