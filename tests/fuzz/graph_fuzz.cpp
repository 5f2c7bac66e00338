// Behaviour-machine graph files: the parse and check, then a machine run over the graph
// (its actions bound from their params, its events sent) for a few frames.
#include "platform/engine/Engine.h"
#include "platform/fsm/Graph.h"
#include "platform/fsm/Machine.h"
#include "platform/time/Clock.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vexmoor_fuzz::QuietLog();
  auto graph = engine::fsm::Graph::FromText(vexmoor_fuzz::Text(data, size), "fuzz.json");
  if (!graph) return 0;
  engine::Engine engine{engine::EngineOptions{std::make_shared<engine::ManualClock>(), "/nonexistent/vexmoor-fuzz",
                                              "/nonexistent/vexmoor-fuzz"}};
  engine::fsm::Machine machine(graph, &engine.Routines());
  machine.Enable();
  for (const auto& state : graph->states)
    for (const auto& transition : state.transitions) machine.SendEvent(transition.event);
  for (int frame = 0; frame < 3; ++frame) machine.Update(1.0f / 60.0f);
  machine.Disable();
  return 0;
}
