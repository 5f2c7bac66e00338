#pragma once
// The scene side of a behaviour machine: a component that owns one Machine, hosts its
// routines on the engine's routine scheduler, and is enabled while the machine is.
// With manual update (the default) its owner calls GetMachine()->Update(dt); without it the
// component updates the machine in every frame's component pass (with it, the component is
// not in the pass at all).
#include <memory>

#include "platform/fsm/Machine.h"
#include "platform/scene/Component.h"

namespace engine::fsm {

class MachineComponent final : public Component {
 public:
  MachineComponent() { SetInUpdatePass(false); }

  // Replaces any machine held (disabling it first); the new one starts disabled. Needs the
  // component to be on an object. False (logged) for a null graph.
  bool Load(std::shared_ptr<const Graph> graph, const ActionRegistry& registry = ActionRegistry::Default());
  Machine* GetMachine() const { return machine_.get(); }

  // Switch the machine and the component together.
  void Enable();
  // Enabled into `state` in place of the graph's start state.
  void EnableAt(std::string_view state);
  void Disable();

  bool ManualUpdate() const { return manualUpdate_; }
  void SetManualUpdate(bool manual) {
    manualUpdate_ = manual;
    SetInUpdatePass(!manual);
  }

 protected:
  void Update(float deltaTime) override;
  void OnDestroy() override;

 private:
  std::unique_ptr<Machine> machine_;
  bool manualUpdate_ = true;
};

}  // namespace engine::fsm
