/*
 * Puts the registration of both demonstrations behind one call, which passes the same registry to
 * each.
 */
#include "people/demos/Demos.h"

#include "people/demos/FsmDemo.h"
#include "people/demos/WalkDemo.h"

namespace zentaro::demo {

void RegisterDemos(engine::ComponentRegistry& registry) {
  fsm::demo::RegisterFsmDemo(registry);
  walk::demo::RegisterWalkDemo(registry);
}

}  // namespace zentaro::demo
