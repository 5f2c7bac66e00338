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
#include "platform/scene/SceneManager.h"

namespace engine::ui {

namespace {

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

bool OnScreen(Vector2 p) {
  return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(Screen::Width()) && p.y < static_cast<float>(Screen::Height());
}

}  // namespace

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
  for (Vector2 corner : rect->GetWorldCorners()) centre = centre + corner * 0.25f;
  if (!OnScreen(centre)) return Refused("off the screen");
  const std::vector<RaycastResult> hits = CanvasRenderer::Raycast(scenes, centre);
  GameObject* top = hits.empty() ? nullptr : hits.front().gameObject;
  if (!top) return Refused("nothing there takes a tap");
  if (!Inside(top, node)) return Refused("covered by " + NodePath(top));
  // A control nested in the node would take the press rather than the node.
  for (GameObject* o = top; o && o != &node; o = o->Parent())
    if (TakesPress(o)) return Refused("the press would go to " + NodePath(o));
  GameObject* target = ExecuteEvents::GetEventHandler<IPointerDownHandler>(top);
  if (!target) target = ExecuteEvents::GetEventHandler<IPointerClickHandler>(top);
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
  const Vector3 at = camera->WorldToScreenPoint(collider->WorldCenter());
  const Vector2 point{at.x, at.y};
  if (at.z <= 0 || !OnScreen(point)) return Refused("off the screen");
  const std::vector<RaycastResult> hits = CanvasRenderer::Raycast(scenes, point);
  if (!hits.empty()) return Refused("covered by " + NodePath(hits.front().gameObject));
  auto hit = physics::Raycast(scenes, camera->ScreenPointToRay(point), 1e30f, layerMask, physics::eTriggers::Collide);
  if (!hit || !hit->collider) return Refused("no collider under its centre");
  if (!Inside(&hit->collider->GetGameObject(), object))
    return Refused("behind " + NodePath(&hit->collider->GetGameObject()));
  return {point, {}};
}

}  // namespace engine::ui
