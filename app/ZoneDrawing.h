#pragma once
// What the world view draws for a zone view that has no model of its own to show: a box
// on the zone's collider, coloured by the zone's kind and brighter with its level; a zone
// not built yet is a flat grey plot.
#include <cstdint>
#include <string_view>

namespace engine {
class WorldView;
}

namespace vexmoor::app {

// The zone kind's colour (office, the four labs and their workstations), 0xAARRGGBB.
uint32_t ZoneColor(std::string_view templateId, int level);
// Adds the zone views' boxes to the view; answers the source's id.
int AddZoneDrawing(engine::WorldView& view);

}  // namespace vexmoor::app
