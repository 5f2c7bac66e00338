#pragma once
// The zones' records in the save document.
#include <map>
#include <string>

#include "zones/engine/zone/Zone.h"

namespace zentaro::vexmoor::zones::persistence {

// A zone's saved id, template, level and running build; nothing of its own yet.
struct VexmoorZonePersistentData : zentaro::zones::ZoneSaveModel {};

}  // namespace zentaro::vexmoor::zones::persistence
