#pragma once
// The behaviour and walk demonstrations' scene components and actions.
#include "platform/scene/ComponentRegistry.h"

namespace zentaro::demo {

void RegisterDemos(engine::ComponentRegistry& registry);

}  // namespace zentaro::demo
