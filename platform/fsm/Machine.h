#pragma once
// The behaviour-machine runtime: one running instance of a graph (Graph.h) with its own
// variables and its own action objects (Action.h).
//
// Rules:
// - A machine starts disabled. Enable() enters the start state; Disable() exits the current
//   state and leaves the machine with none. Both do nothing when already so.
// - Entering a state resets its actions' finished flags and calls OnEnter on each, in
//   order. Exiting calls OnExit on each action that was entered, in order, then stops
//   every routine it hosts (their commands are cancelled by the actions' OnExit).
// - The machine is updated by hand: Update(dt) calls OnUpdate on each unfinished action of
//   the current state, in order. Nothing advances between updates except the actions'
//   routines, which the frame loop's routine step resumes.
// - Events: SendEvent(name) looks for a transition of the current state on that name, then
//   for a global transition; the first found leads to its state (exit, then enter; a
//   transition to the current state exits and enters it again). An event with no
//   transition is ignored, and so is any event while the machine is disabled.
// - Events raised while the machine is inside one of its actions' calls (OnEnter, OnExit,
//   OnUpdate, or a routine's first run inside StartRoutine) are queued and handled, in
//   the order raised, once that outermost call has returned: a state that raises "GO" in
//   its entry has entered all its actions first and then moves on, without recursion.
//   Disable() drops the queue. More than 1000 events handled in a row (a graph that
//   bounces for ever) are cut off with an error.
// - An event raised from a routine in a later frame is handled at once. If it leaves the
//   routine's state the routine is stopped from inside itself: it runs on to its next
//   co_await and never resumes. An action that is no longer active raises nothing.
// - When every action of the current state has finished (at once for a state without
//   actions), the machine raises "FINISHED" once for that visit. It belongs to the visit:
//   when an event queued before it has already left the state, it is dropped, so a state
//   that raises an event and finishes in its entry does not also finish the next state.
// - Disable() from inside an action (a machine switching itself off) takes effect at
//   once: the remaining actions of the state are not entered, those entered are exited.
// - An exception escaping an action's call is logged with the graph, state and action,
//   and the machine goes on.
// - Destroying an enabled machine stops its routines but runs no OnExit.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fsm/Action.h"
#include "platform/fsm/Graph.h"
#include "platform/fsm/Variables.h"
#include "platform/routines/Routine.h"

namespace engine {
class DiContainer;
}

namespace engine::fsm {

inline constexpr const char* kFinishedEvent = "FINISHED";

class Machine {
 public:
  // Action types missing from the registry are logged and left out of their state.
  // Without a routine scheduler actions cannot start routines.
  explicit Machine(std::shared_ptr<const Graph> graph, RoutineScheduler* routines = nullptr,
                   const ActionRegistry& registry = ActionRegistry::Default());
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  const Graph& GetGraph() const { return *graph_; }
  const std::string& Name() const { return graph_->name; }

  void Enable();
  // Enables the machine into `state` instead of the start state (a run resumed part-way);
  // an unknown state is logged and leaves the machine disabled.
  void EnableAt(std::string_view state);
  void Disable();
  bool IsEnabled() const { return enabled_; }
  void Update(float deltaTime);
  // Whether Update has anything to do: an action of the current state updates, or events wait.
  bool NeedsUpdate() const { return enabled_ && current_ >= 0 && (stateUpdates_[static_cast<size_t>(current_)] || !QueueEmpty()); }
  // How many machines, of every engine, need their Update now. While none does, an owner may
  // leave its machines' updates out: they would change nothing.
  static int NeedingUpdate();
  void SendEvent(std::string_view event);

  // Empty while disabled.
  const std::string& CurrentState() const;

  Variables& GetVariables() { return variables_; }
  const Variables& GetVariables() const { return variables_; }

  // The injection hook: calls `inject` on every action of every state, in graph order.
  void InjectActions(const std::function<void(Action&)>& inject);
  // The same through the container, for the actions that implement IInjectable.
  void InjectActions(DiContainer& container);

  // The actions of the state at `index` of the graph, in order (none for an index out of range).
  std::vector<Action*> StateActions(size_t index) const;

  // Every action of every state that is a T, in graph order.
  template <class T>
  std::vector<T*> ActionsOfType() const {
    std::vector<T*> out;
    for (const auto& state : actions_)
      for (const auto& action : state)
        if (auto* t = dynamic_cast<T*>(action.get())) out.push_back(t);
    return out;
  }

 private:
  friend class Action;
  struct Busy;

  void Drain();
  // Keeps the count of machines that need their Update in step with this one.
  void Recount();
  void EnableInto(int index);
  void EnterState(int index);
  void ExitState();
  void ActionFinished(Action& action);
  void CheckFinished();
  int TargetOf(const std::string* event) const;
  template <class Fn>
  void Call(Action& action, const char* what, Fn&& fn);

  std::shared_ptr<const Graph> graph_;
  RoutineScheduler* routines_;
  Variables variables_;
  std::vector<std::vector<std::unique_ptr<Action>>> actions_;
  // Per state: whether any of its actions has an OnUpdate of its own.
  std::vector<uint8_t> stateUpdates_;
  struct QueuedEvent {
    // The graph's own text of the name; null for a name no transition has.
    const std::string* name = nullptr;
    bool ofVisit = false;  // "FINISHED" of one visit: dropped once that visit is over
    uint64_t visit = 0;
  };
  // The event names the graph's transitions use, each once.
  const std::string* EventName(std::string_view event) const;
  std::vector<const std::string*> eventNames_;
  const std::string* finishedName_ = nullptr;
  // First in, first out from head_; the buffer is kept, so raising an event allocates nothing.
  std::vector<QueuedEvent> queue_;
  size_t head_ = 0;
  bool QueueEmpty() const { return head_ == queue_.size(); }
  void ClearQueue() {
    queue_.clear();
    head_ = 0;
  }
  int current_ = -1;
  uint64_t visit_ = 0;  // grows at every exit, so an entry loop knows it was cut short
  int depth_ = 0;
  bool enabled_ = false;
  bool entering_ = false;
  bool exiting_ = false;
  bool finishedRaised_ = false;
  bool counted_ = false;
};

}  // namespace engine::fsm
