/*
 * Runs a behaviour graph: builds one set of actions per machine, enters and exits its states and
 * moves between them as events arrive. Events go into a queue that only the outermost call drains,
 * one at a time, so an event raised inside a callback waits until that callback's caller is done.
 * The visit number changes on each exit, which lets loops and queued FINISHED events notice that
 * their state has been left. The later parts hold the actions' calls back into their machine, the
 * binder that fills their fields from the graph, and the registry that creates them.
 */
#include "platform/fsm/Machine.h"

#include <algorithm>
#include <atomic>
#include <exception>

#include "platform/di/DiContainer.h"
#include "platform/json/JsonLimits.h"
#include "platform/log/Log.h"

namespace engine::fsm {

namespace {
constexpr int kMaxEventsInARow = 1000;
// CurrentState returns a reference, so the empty name it gives when there is no state has to
// outlive the call.
const std::string kNoState;
std::atomic<int> needingUpdate{0};
}  // namespace

int Machine::NeedingUpdate() { return needingUpdate.load(std::memory_order_relaxed); }

// Keeps this machine's share of the global count at 0 or 1: counted_ remembers what was added, so
// calling it repeatedly changes nothing. Call it after any change to the queue, the state or the
// enabled flag that can alter NeedsUpdate.
void Machine::Recount() {
  const bool needs = NeedsUpdate();
  if (needs == counted_) return;
  counted_ = needs;
  needingUpdate.fetch_add(needs ? 1 : -1, std::memory_order_relaxed);
}

// While one of these lives, Drain returns at once and events only pile up. Whoever holds one has
// to call Drain after it is gone, or the events stay queued. It counts instead of setting a flag
// because calls nest.
struct Machine::Busy {
  explicit Busy(Machine& m) : machine(m) { ++machine.depth_; }
  ~Busy() { --machine.depth_; }
  Machine& machine;
};

// Variables are declared before any action is bound, since a bound field keeps a pointer to its
// variable. An action of an unknown type is logged and left out, and its state runs with the
// remaining ones.
Machine::Machine(std::shared_ptr<const Graph> graph, RoutineScheduler* routines, const ActionRegistry& registry)
    : graph_(std::move(graph)), routines_(routines) {
  for (const auto& v : graph_->variables) variables_.Declare(v.name, v.initial);
  actions_.resize(graph_->states.size());
  for (size_t s = 0; s < graph_->states.size(); ++s) {
    const StateDef& state = graph_->states[s];
    for (size_t a = 0; a < state.actions.size(); ++a) {
      const ActionDef& def = state.actions[a];
      std::string where = graph_->name + "/" + state.name + "/" + def.type;
      std::unique_ptr<Action> action = registry.Create(def.type);
      if (!action) {
        Log::Error("#FSM# " + where + ": no action type of that name is registered");
        continue;
      }
      action->machine_ = this;
      action->typeName_ = def.type;
      ActionBinder binder(def.params, variables_, where);
      // An action whose Bind throws is still kept, with the fields it had bound up to then.
      Call(*action, "Bind", [&] { action->Bind(binder); });
      binder.Finish();
      actions_[s].push_back(std::move(action));
    }
  }
  // Collects each distinct event name once, as a pointer to the string inside the graph, which
  // graph_ keeps alive. An event that no transition names therefore has no pointer.
  auto note = [this](const std::string& name) {
    if (!EventName(name)) eventNames_.push_back(&name);
  };
  for (const StateDef& state : graph_->states)
    for (const TransitionDef& t : state.transitions) note(t.event);
  for (const TransitionDef& t : graph_->globalTransitions) note(t.event);
  // Null when no transition listens for it; the event is then queued and ignored like any unknown
  // one.
  finishedName_ = EventName(kFinishedEvent);
  stateUpdates_.resize(actions_.size());
  for (size_t s = 0; s < actions_.size(); ++s)
    stateUpdates_[s] = std::any_of(actions_[s].begin(), actions_[s].end(), [](const auto& a) { return a->updates_; });
}

// Takes back this machine's share of the count and stops the routines while the actions hosting
// them still exist. OnExit is not called here.
Machine::~Machine() {
  if (counted_) needingUpdate.fetch_sub(1, std::memory_order_relaxed);
  if (!routines_) return;
  for (const auto& state : actions_)
    for (const auto& action : state) routines_->StopAll(action.get());
}

const std::string* Machine::EventName(std::string_view event) const {
  for (const std::string* name : eventNames_)
    if (*name == event) return name;
  return nullptr;
}

const std::string& Machine::CurrentState() const {
  return current_ >= 0 ? graph_->states[static_cast<size_t>(current_)].name : kNoState;
}

// Logs and swallows whatever the callback throws, so one failing action doesn't keep the others
// from being entered, updated or exited.
template <class Fn>
void Machine::Call(Action& action, const char* what, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Exception("#FSM# " + graph_->name + "/" + CurrentState() + "/" + action.TypeName() + " " + what +
                   " threw: " + e.what());
  } catch (...) {
    Log::Exception("#FSM# " + graph_->name + "/" + CurrentState() + "/" + action.TypeName() + " " + what + " threw");
  }
}

void Machine::Enable() { EnableInto(graph_->StateIndex(graph_->start)); }

void Machine::EnableAt(std::string_view state) {
  const int index = graph_->StateIndex(state);
  if (index < 0) {
    Log::Error("#FSM# " + graph_->name + ": no state " + std::string(state) + " to enable the machine at");
    return;
  }
  EnableInto(index);
}

void Machine::EnableInto(int index) {
  if (enabled_) return;
  // Reached when an OnExit disables the machine and then enables it again: current_ still names
  // the state being left.
  if (exiting_) {
    Log::Warning("#FSM# " + graph_->name + ": Enable while its state is being exited is ignored");
    return;
  }
  enabled_ = true;
  ClearQueue();
  {
    // Holds back events raised in OnEnter until every action of the state has been entered; Drain
    // below then handles them.
    Busy busy(*this);
    EnterState(index);
  }
  Drain();
  Recount();
}

std::vector<Action*> Machine::StateActions(size_t index) const {
  std::vector<Action*> out;
  if (index >= actions_.size()) return out;
  for (const auto& action : actions_[index]) out.push_back(action.get());
  return out;
}

void Machine::Disable() {
  if (!enabled_) return;
  // Cleared before the exit, so that events sent from OnExit are refused.
  enabled_ = false;
  ClearQueue();
  if (exiting_) {  // the exit under way finishes the job
    Recount();
    return;
  }
  ExitState();
  current_ = -1;
  Recount();
}

void Machine::Update(float deltaTime) {
  if (!enabled_ || current_ < 0) return;
  // Most states wait on events and routines: nothing of theirs runs here.
  if (!stateUpdates_[static_cast<size_t>(current_)]) {
    if (!QueueEmpty()) Drain();
    return;
  }
  {
    Busy busy(*this);
    // An OnUpdate can disable the machine, and even enable it again in another state. The visit
    // number reveals both, where comparing state indexes would miss a return to the same state.
    const uint64_t visit = visit_;
    for (auto& action : actions_[static_cast<size_t>(current_)]) {
      if (visit != visit_ || !enabled_) break;
      if (action->finished_ || !action->updates_) continue;
      Call(*action, "OnUpdate", [&] { action->OnUpdate(deltaTime); });
    }
  }
  Drain();
}

void Machine::SendEvent(std::string_view event) {
  if (!enabled_) return;
  // An event that no transition names is queued as null, and Drain discards it.
  queue_.push_back(QueuedEvent{EventName(event)});
  // Needed before Drain, which returns without recounting when another call is under way.
  Recount();
  Drain();
}

// The current state's transitions win over global ones, and the first match in a list wins. With
// "GO" leading to A in the state and to B globally, the answer is A.
int Machine::TargetOf(const std::string* event) const {
  if (!event) return -1;
  if (current_ >= 0) {
    for (const auto& t : graph_->states[static_cast<size_t>(current_)].transitions)
      if (t.event == *event) return graph_->StateIndex(t.target);
  }
  for (const auto& t : graph_->globalTransitions)
    if (t.event == *event) return graph_->StateIndex(t.target);
  return -1;
}

void Machine::Drain() {
  if (depth_ > 0) return;  // the outermost call drains
  Busy busy(*this);
  int handled = 0;
  while (enabled_ && !QueueEmpty()) {
    // Stops graphs whose states keep sending each other on without end. Ignored events count too:
    // exactly 1000 pass, and the 1001st clears the queue.
    if (++handled > kMaxEventsInARow) {
      Log::Error("#FSM# " + graph_->name + ": more than 1000 events in a row; the rest are dropped");
      ClearQueue();
      break;
    }
    // A copy, because the queue may be cleared on the next line and may grow during the callbacks.
    const QueuedEvent event = queue_[head_++];
    if (QueueEmpty()) ClearQueue();
    // Drops a FINISHED whose state has been left. Say visit 4 queues GO and then FINISHED:
    // handling GO raises visit_ to 5, so FINISHED, marked 4, must not move the new state on.
    if (event.ofVisit && event.visit != visit_) continue;
    int target = TargetOf(event.name);
    if (target < 0) continue;
    ExitState();
    // An OnExit called Disable, which left resetting current_ to this loop.
    if (!enabled_) {
      current_ = -1;
      break;
    }
    EnterState(target);
  }
  Recount();
}

void Machine::EnterState(int index) {
  current_ = index;
  finishedRaised_ = false;
  const uint64_t visit = visit_;
  // Delays the FINISHED check until the loop is over. On a second visit, later actions still have
  // finished_ set from the first, so an action finishing in its OnEnter would otherwise make the
  // whole state look finished.
  entering_ = true;
  for (auto& action : actions_[static_cast<size_t>(index)]) {
    if (visit != visit_ || !enabled_) break;
    action->active_ = true;
    action->finished_ = false;
    Call(*action, "OnEnter", [&] { action->OnEnter(); });
  }
  entering_ = false;
  if (visit == visit_ && enabled_) CheckFinished();
  Recount();
}

void Machine::ExitState() {
  if (current_ < 0 || exiting_) return;
  // Comes first, so that an EnterState or Update loop further up the stack stops at its next
  // action.
  ++visit_;
  exiting_ = true;
  for (auto& action : actions_[static_cast<size_t>(current_)]) {
    // Actions that were not reached because the entry was cut short get no OnExit.
    if (!action->active_) continue;
    Call(*action, "OnExit", [&] { action->OnExit(); });
    action->active_ = false;
    // After OnExit, so that a routine started there is stopped as well.
    if (routines_) routines_->StopAll(action.get());
  }
  exiting_ = false;
}

// Repeated calls and calls from inactive actions do nothing. If no other call on the machine is
// under way, the resulting transition happens before this returns.
void Machine::ActionFinished(Action& action) {
  if (action.finished_ || !action.active_) return;
  action.finished_ = true;
  if (!entering_ && !exiting_) {
    CheckFinished();
    Drain();
  }
}

// Raises FINISHED at most once per visit, and only queues it; draining is up to the callers. A
// state without actions counts as finished as soon as it is entered.
void Machine::CheckFinished() {
  if (finishedRaised_ || current_ < 0) return;
  const auto& actions = actions_[static_cast<size_t>(current_)];
  if (!std::all_of(actions.begin(), actions.end(), [](const auto& a) { return a->finished_; })) return;
  finishedRaised_ = true;
  queue_.push_back(QueuedEvent{finishedName_, true, visit_});
  Recount();
}

void Machine::InjectActions(const std::function<void(Action&)>& inject) {
  for (auto& state : actions_)
    for (auto& action : state) inject(*action);
}

void Machine::InjectActions(DiContainer& container) {
  InjectActions([&container](Action& action) {
    if (auto* injectable = dynamic_cast<IInjectable*>(&action)) container.Inject(*injectable);
  });
}

// ---- Action ----

Variables& Action::GetVariables() const { return machine_->GetVariables(); }

void Action::Finish() {
  if (machine_) machine_->ActionFinished(*this);
}

void Action::SendEvent(std::string_view event) {
  if (!active_ || !machine_ || event.empty()) return;
  machine_->SendEvent(event);
}

// The handle may belong to a routine that is already stopped: its first run can raise an event,
// and the Drain below can then leave the state.
RoutineHandle Action::StartRoutine(Routine routine) {
  if (!machine_ || !active_) {
    Log::Warning("#FSM# " + typeName_ + ": a routine can only start while the action is active");
    return {};
  }
  if (!machine_->routines_) {
    Log::Error("#FSM# " + machine_->Name() + "/" + typeName_ + ": this machine has no routine scheduler");
    return {};
  }
  // Its first run happens now; events it raises then wait for this call to return.
  RoutineHandle handle;
  {
    Machine::Busy busy(*machine_);
    handle = machine_->routines_->Start(this, std::move(routine));
  }
  machine_->Drain();
  return handle;
}

void Action::StopRoutine(const RoutineHandle& handle) {
  if (machine_ && machine_->routines_) machine_->routines_->Stop(handle);
}

void Action::StopAllRoutines() {
  if (machine_ && machine_->routines_) machine_->routines_->StopAll(this);
}

// ---- ActionBinder ----

ActionBinder::ActionBinder(const nlohmann::json& params, Variables& variables, std::string where)
    : params_(&params), variables_(&variables), where_(std::move(where)) {}

// Marks the key as taken even if its value later proves unfit, so Finish doesn't report the same
// param a second time.
const nlohmann::json* ActionBinder::Take(std::string_view key) {
  if (!params_->is_object()) return nullptr;
  auto it = params_->find(key);
  if (it == params_->end()) return nullptr;
  taken_.emplace_back(key);
  return &*it;
}

void ActionBinder::Problem(std::string_view key, const std::string& why) const {
  Log::Error("#FSM# " + where_ + ": param " + std::string(key) + " " + why);
}

void ActionBinder::Bind(std::string_view key, EventField& field) {
  const nlohmann::json* param = Take(key);
  if (!param) return;
  if (!param->is_string()) {
    Problem(key, "is not an event name");
    return;
  }
  field.name = param->get<std::string>();
}

void ActionBinder::Bind(std::string_view key, std::vector<std::string>& list) {
  const nlohmann::json* param = Take(key);
  if (!param) return;
  // Every element is checked before the list is touched, so one bad entry leaves the defaults
  // whole. An empty array passes and empties the list.
  if (!param->is_array() || !std::all_of(param->begin(), param->end(), [](const auto& v) { return v.is_string(); })) {
    Problem(key, "is not a list of texts");
    return;
  }
  list.clear();
  for (const auto& v : *param) list.push_back(v.get<std::string>());
}

void ActionBinder::Finish() {
  if (!params_->is_object()) return;
  for (const auto& [key, value] : params_->items()) {
    if (std::find(taken_.begin(), taken_.end(), key) == taken_.end())
      Log::Warning("#FSM# " + where_ + ": param " + key + " is not a field of the action");
  }
}

// A number written with a fraction, such as 3.0, is not an integer to the JSON library and is
// refused.
bool ActionBinder::ReadConstant(const nlohmann::json& j, int32_t& out) {
  if (!j.is_number_integer()) return false;
  return json_limits::ReadInteger(j, out) == json_limits::eIntegerRead::Ok;
}

// Whole numbers are accepted too: 2 becomes 2.0f.
bool ActionBinder::ReadConstant(const nlohmann::json& j, float& out) {
  if (!j.is_number()) return false;
  out = j.get<float>();
  return true;
}

bool ActionBinder::ReadConstant(const nlohmann::json& j, std::string& out) {
  if (!j.is_string()) return false;
  out = j.get<std::string>();
  return true;
}

bool ActionBinder::ReadConstant(const nlohmann::json& j, bool& out) {
  if (!j.is_boolean()) return false;
  out = j.get<bool>();
  return true;
}

bool ActionBinder::ReadConstant(const nlohmann::json& j, Vector3& out) {
  // Presence is tested first, because indexing a const JSON object with a missing key is
  // undefined. Extra keys are ignored.
  if (!j.is_object() || !j.contains("x") || !j.contains("y") || !j.contains("z")) return false;
  if (!j["x"].is_number() || !j["y"].is_number() || !j["z"].is_number()) return false;
  out = {j["x"].get<float>(), j["y"].get<float>(), j["z"].get<float>()};
  return true;
}

bool ActionBinder::ReadConstant(const nlohmann::json& j, Quaternion& out) {
  for (const char* k : {"x", "y", "z", "w"})
    if (!j.is_object() || !j.contains(k) || !j[k].is_number()) return false;
  out = {j["x"].get<float>(), j["y"].get<float>(), j["z"].get<float>(), j["w"].get<float>()};
  return true;
}

// No JSON value fits, so an object field can be filled only by binding it to a variable.
bool ActionBinder::ReadConstant(const nlohmann::json&, ObjectRef&) { return false; }

// ---- ActionRegistry ----

ActionRegistry& ActionRegistry::Default() {
  // Created on the first call, so registrations made during static initialisation find it ready.
  static ActionRegistry registry;
  return registry;
}

void ActionRegistry::Register(std::string typeName, Creator creator) {
  if (creators_.count(typeName)) Log::Warning("#FSM# Action type " + typeName + " registered again; replaced");
  creators_[std::move(typeName)] = std::move(creator);
}

std::unique_ptr<Action> ActionRegistry::Create(std::string_view typeName) const {
  auto it = creators_.find(typeName);
  return it == creators_.end() ? nullptr : it->second();
}

}  // namespace engine::fsm
