/*
 * Registers a world view source that turns each active zone view without a model into one box, and
 * picks that box's colour from the zone's template id and level. The source looks the zones up in
 * the scenes on each call and keeps no state between calls.
 */
#include "app/ZoneDrawing.h"

#include <algorithm>
#include <functional>

#include "platform/physics/Physics.h"
#include "platform/render/Painter.h"
#include "platform/render/WorldView.h"
#include "platform/scene/SceneManager.h"
#include "zones/engine/views/ZoneViews.h"

namespace vexmoor::app {

uint32_t ZoneColor(std::string_view id, int level) {
  struct Kind {
    std::string_view word;
    uint32_t color;
  };
  static constexpr Kind kinds[] = {{"OFFICE", 0xFF3C78D8u},      {"DNA", 0xFF3FA34Du},   {"FINGERPRINT", 0xFF8E5CC7u},
                                   {"BALLISTIC", 0xFFE07B2Cu},  {"TRACE", 0xFF2AA7A7u}};
  // Fallback for an id with no known word: opaque, each channel held within 0x40 to 0x7F.
  uint32_t color = 0xFF000000u | (static_cast<uint32_t>(std::hash<std::string_view>{}(id)) & 0x7F7F7Fu) | 0x404040u;
  // The word may stand anywhere in the id, and the first match in table order wins.
  for (const Kind& kind : kinds)
    if (id.find(kind.word) != std::string_view::npos) {
      color = kind.color;
      break;
    }
  if (level <= 0) return 0xFF6E7378u;
  // Workstations are a lighter shade of their lab.
  if (id.substr(0, 3) == "WS_") color = engine::BlendOver(color, 0x60FFFFFFu);
  // Level 1 gives factor 0.8 and level 4 gives 1.1; from level 5 the cap of 1.15 holds.
  return engine::Shade(color, std::min(0.7f + 0.1f * static_cast<float>(level), 1.15f));
}

int AddZoneDrawing(engine::WorldView& view) {
  return view.AddSource([](const engine::SceneManager& scenes, engine::WorldDrawList& out) {
    for (auto* zone : scenes.FindObjectsOfType<zentaro::zones::ZoneView>()) {
      if (!zone->IsActiveAndEnabled()) continue;
      // A loaded level model draws itself, or is hidden with its zone.
      if (zone->CurrentModel()) continue;
      const engine::GameObject& object = zone->GetGameObject();
      const engine::Transform& t = object.GetTransform();
      // Without a box collider, a 2 by 1 by 2 box resting on the object's origin.
      engine::Vector3 center{0.0f, 0.5f, 0.0f}, size{2.0f, 1.0f, 2.0f};
      if (auto* collider = object.GetComponent<engine::physics::BoxCollider>()) {
        center = collider->center;
        size = collider->size;
      }
      const engine::Vector3 scale = t.LossyScale();
      engine::WorldItem item;
      item.size = {size.x * scale.x, size.y * scale.y, size.z * scale.z};
      item.center = t.TransformPoint(center);
      item.rotation = t.Rotation();
      const int level = zone->CurrentLevel();
      item.color = ZoneColor(zone->TemplateId(), level);
      // The centre drops before the height is overwritten, since the drop needs the full height: a
      // box 2 high sinks 0.95, so its 0.1 slab lies on the old bottom.
      if (level <= 0) {
        // A plot on the floor.
        item.center = item.center - engine::Vector3::Up() * (item.size.y * 0.5f - 0.05f);
        item.size.y = 0.1f;
      }
      out.Add(item);
    }
  });
}

}  // namespace vexmoor::app
