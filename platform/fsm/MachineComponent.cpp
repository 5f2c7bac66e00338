/*
 * Keeps one machine and its component switched on and off together, passing calls on to the
 * machine only while one is held.
 */
#include "platform/fsm/MachineComponent.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace engine::fsm {

bool MachineComponent::Load(std::shared_ptr<const Graph> graph, const ActionRegistry& registry) {
  if (!graph) {
    Log::Error("#FSM# " + Name() + ": no graph to load");
    return false;
  }
  // Destroying an enabled machine runs no OnExit, so the old one is disabled before it is
  // replaced; OnDestroy does the same for the last one.
  if (machine_) machine_->Disable();
  machine_ = std::make_unique<Machine>(std::move(graph), &GetEngine().Routines(), registry);
  SetEnabled(false);
  return true;
}

void MachineComponent::Enable() {
  SetEnabled(true);
  if (machine_) machine_->Enable();
}

void MachineComponent::EnableAt(std::string_view state) {
  SetEnabled(true);
  if (machine_) machine_->EnableAt(state);
}

void MachineComponent::Disable() {
  SetEnabled(false);
  if (machine_) machine_->Disable();
}

void MachineComponent::Update(float deltaTime) {
  if (!manualUpdate_ && machine_) machine_->Update(deltaTime);
}

void MachineComponent::OnDestroy() {
  if (machine_) machine_->Disable();
}

}  // namespace engine::fsm
