/*
 * Works out the screen point at which a tap reaches a canvas node or a world object, or a text
 * saying why none does. Both tap functions run cheap state checks first, then cast at a candidate
 * point and compare what is met first with what was asked for. A canvas node has one candidate
 * point, a world object up to twenty-five. Nothing is pressed or changed here, so an answer holds
 * only for the scene as it stands at the call.
 */
#include "platform/canvas/Taps.h"

#include <vector>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasRenderer.h"
#include "platform/canvas/Events.h"
#include "platform/physics/Camera.h"
#include "platform/physics/Physics.h"
#include "platform/render/Screen.h"
#include "platform/render/WorldView.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace engine::ui {

namespace {

// A node counts as inside itself, and a null `o` is inside nothing.
bool Inside(const GameObject* o, const GameObject& ancestor) {
  for (; o; o = o->Parent())
    if (o == &ancestor) return true;
  return false;
}

// Something that would take a press or a click on its own.
bool TakesPress(GameObject* o) {
  return !ExecuteEvents::HandlersOn<IPointerDownHandler>(o).empty() ||
         !ExecuteEvents::HandlersOn<IPointerClickHandler>(o).empty();
}

TapPoint Refused(std::string why) { return {std::nullopt, std::move(why)}; }

// The right and bottom limits are exclusive: at a width of 800, x = 799.5 is on the screen and x =
// 800 is not.
bool OnScreen(Vector2 p) {
  return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(Screen::Width()) && p.y < static_cast<float>(Screen::Height());
}

}  // namespace

namespace {

GameObject* FindIn(GameObject& node, std::string_view path, bool shownOnly) {
  // An inactive node ends the search of its whole subtree, since nothing below it can be active in
  // the hierarchy.
  if (shownOnly && !node.ActiveInHierarchy()) return nullptr;
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  if (node.Name() == head) {
    if (slash == std::string_view::npos) return &node;
    for (GameObject* child : node.Children())
      if (GameObject* found = FindIn(*child, path.substr(slash + 1), shownOnly)) return found;
  }
  // The full path is tried again below even after the head matched here, so "Menu/Button" is still
  // found when an outer "Menu" without a "Button" holds another "Menu" that has one.
  for (GameObject* child : node.Children())
    if (GameObject* found = FindIn(*child, path, shownOnly)) return found;
  return nullptr;
}

}  // namespace

GameObject* FindNode(const SceneManager& scenes, std::string_view path, bool shownOnly) {
  for (Scene* scene : scenes.LoadedScenes())
    for (GameObject* root : scene->RootObjects())
      if (GameObject* found = FindIn(*root, path, shownOnly)) return found;
  return nullptr;
}

std::string NodePath(const GameObject* node) {
  if (!node) return "nothing";
  std::string path = node->Name();
  for (const GameObject* o = node->Parent(); o; o = o->Parent()) path = o->Name() + "/" + path;
  return path;
}

TapPoint CanvasTapPoint(const SceneManager& scenes, const GameObject& node) {
  if (node.IsDestroyed() || !node.ActiveInHierarchy()) return Refused("not shown");
  const auto* rect = node.GetComponent<RectTransform>();
  if (!rect) return Refused("not a canvas node");
  Vector2 centre;
  // A quarter of each corner adds up to their average, which stays the middle when the rectangle
  // is turned: (0,0), (100,0), (100,50) and (0,50) give (50,25).
  for (Vector2 corner : rect->GetWorldCorners()) centre = centre + corner * 0.25f;
  if (!OnScreen(centre)) return Refused("off the screen");
  // A faded-out control is there to nobody's eye, and a group that takes no input (a menu
  // still showing) lets its controls ignore the press.
  const GroupState groups = GroupStateOf(node);
  if (groups.alpha <= 0.01f) return Refused("not visible (faded out)");
  if (!groups.interactable) return Refused("its group takes no input now");
  const std::vector<RaycastResult> hits = CanvasRenderer::Raycast(scenes, centre);
  GameObject* top = hits.empty() ? nullptr : hits.front().gameObject;
  if (!top) return Refused("nothing there takes a tap");
  if (!Inside(top, node)) return Refused("covered by " + NodePath(top));
  // A control nested in the node would take the press rather than the node.
  for (GameObject* o = top; o && o != &node; o = o->Parent())
    if (TakesPress(o)) return Refused("the press would go to " + NodePath(o));
  GameObject* target = ExecuteEvents::GetEventHandler<IPointerDownHandler>(top);
  if (!target) target = ExecuteEvents::GetEventHandler<IPointerClickHandler>(top);
  // Without a handler, an event system or a current module there is nobody to ask, and the point
  // is granted.
  const auto* events = scenes.FindObjectOfType<EventSystem>();
  const BaseInputModule* input = events ? events->CurrentInputModule() : nullptr;
  if (target && input && !input->TakesPress(*target))
    return Refused("the input takes no press on it now (locked while menus move, or kept for another control)");
  return {centre, {}};
}

TapPoint WorldTapPoint(const SceneManager& scenes, const GameObject& object, uint32_t layerMask) {
  if (object.IsDestroyed() || !object.ActiveInHierarchy()) return Refused("not shown");
  const auto* collider = object.GetComponentInChildren<physics::BoxCollider>();
  if (!collider || !collider->Participates()) return Refused("has no collider to tap");
  Camera* camera = FindMainCamera(scenes);
  if (!camera) return Refused("no camera");
  // The selection takes the object whose collider the ray meets first: something standing on
  // the object (a workstation in its lab) takes the taps where it stands. A player taps where
  // the object shows: its centre, else other points of its top face.
  const Transform& t = collider->GetGameObject().GetTransform();
  // Each failed point on the screen overwrites this, so the caller reads the reason of the last
  // one tried; it stays as it is when no point was on the screen.
  std::string refusal(kOffTheScreen);
  // Built at the first point on the screen and reused for the rest, so the canvases are walked at
  // most once per call.
  std::optional<std::vector<CanvasElement>> drawn;
  for (float fz : {0.0f, -0.35f, 0.35f, -0.7f, 0.7f})
    for (float fx : {0.0f, -0.35f, 0.35f, -0.7f, 0.7f}) {
      // The factors are fractions of the half size, which keeps the points off the edges: with
      // size.x = 2, fx = 0.7 lies 0.7 from the centre, where the edge is at 1.
      const Vector3 local = collider->center + Vector3{fx * collider->size.x, collider->size.y, fz * collider->size.z} * 0.5f;
      const Vector3 at = camera->WorldToScreenPoint(t.TransformPoint(local));
      const Vector2 point{at.x, at.y};
      // A depth of zero or less is not in front of the camera, so its x and y mean nothing on the
      // screen.
      if (at.z <= 0 || !OnScreen(point)) continue;
      if (!drawn) drawn = CanvasRenderer::BuildDrawList(scenes);
      const std::vector<RaycastResult> hits = CanvasRenderer::Raycast(*drawn, point);
      if (!hits.empty()) {
        refusal = "covered by " + NodePath(hits.front().gameObject);
        continue;
      }
      auto hit = physics::Raycast(scenes, camera->ScreenPointToRay(point), 1e30f, layerMask, physics::eTriggers::Collide);
      if (!hit || !hit->collider) {
        refusal = "no collider under it";
        continue;
      }
      // Owners are compared, not colliders: a second collider on the same object passes, while one
      // on another child of `object` counts as in front.
      if (&hit->collider->GetGameObject() != &collider->GetGameObject()) {
        refusal = "behind " + NodePath(&hit->collider->GetGameObject());
        continue;
      }
      return {point, {}};
    }
  return Refused(refusal);
}

}  // namespace engine::ui
