#pragma once
// Actions: the code a behaviour graph runs in its states.
//
//   class WaitForDoor : public fsm::Action {
//    public:
//     void Bind(fsm::ActionBinder& b) override {
//       b.Bind("doorId", doorId_);          // "doorId": "D1"  or  "doorId": {"var": "DoorId"}
//       b.Bind("openedEvent", opened_);     // "openedEvent": "OPENED"
//     }
//     void OnEnter() override { StartRoutine(Wait()); }
//    private:
//     engine::Routine Wait() {
//       co_await engine::WaitSeconds{1.0f};
//       SendEvent(opened_);
//     }
//     fsm::StringField doorId_;
//     fsm::EventField opened_;
//   };
//   fsm::ActionRegistry::Default().Register<WaitForDoor>("WaitForDoor");
//
// Each machine makes its own instance of every action of its graph (one instance per
// action entry per machine) and keeps it for its lifetime: entering a state again reuses the
// same objects, so an action's members carry over between visits unless OnEnter resets
// them. Services reach actions through the machine's injection hook (Machine::InjectActions);
// an action that wants them implements engine::IInjectable.
//
// The calls and what an action may do in them are described in Machine.h.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/fsm/Variables.h"
#include "platform/routines/Routine.h"

namespace engine::fsm {

class Machine;

// A value the graph gives an action: a constant from the data, or one of the machine's
// variables, read and written through the field.
template <class T>
class Field {
 public:
  Field() = default;
  explicit Field(T constant) : constant_(std::move(constant)) {}

  T Get() const { return variable_ ? *variable_ : constant_; }
  // Writes the bound variable; an unbound field keeps the value for itself.
  void Set(T value) {
    if (variable_) {
      *variable_ = std::move(value);
    } else {
      constant_ = std::move(value);
    }
  }
  bool IsVariable() const { return variable_ != nullptr; }
  const std::string& VariableName() const { return variableName_; }

 private:
  friend class ActionBinder;
  T constant_{};
  T* variable_ = nullptr;
  std::string variableName_;
};

using IntField = Field<int32_t>;
using FloatField = Field<float>;
using StringField = Field<std::string>;
using BoolField = Field<bool>;
using Vector3Field = Field<Vector3>;
using QuaternionField = Field<Quaternion>;
using ObjectField = Field<ObjectRef>;

// An event the graph names for an action to raise; empty means none.
struct EventField {
  std::string name;
  bool Empty() const { return name.empty(); }
};

// Fills an action's fields from its "params" while the machine is made. A param that does
// not fit its field (wrong type, missing variable, variable of another type) is logged and
// the field keeps its default; a param no field takes is logged as a warning.
class ActionBinder {
 public:
  ActionBinder(const nlohmann::json& params, Variables& variables, std::string where);

  template <class T>
  void Bind(std::string_view key, Field<T>& field) {
    const nlohmann::json* param = Take(key);
    if (!param) return;
    if (param->is_object() && param->contains("var")) {
      std::string name = param->at("var").is_string() ? param->at("var").get<std::string>() : std::string();
      T* variable = variables_->Find<T>(name);
      if (!variable) {
        Problem(key, "names no variable " + name + " of the field's type");
        return;
      }
      field.variable_ = variable;
      field.variableName_ = name;
      return;
    }
    if (!ReadConstant(*param, field.constant_)) Problem(key, "is not a constant of the field's type");
  }
  void Bind(std::string_view key, EventField& field);
  // A list of constant texts: "objects": ["A", "B"].
  void Bind(std::string_view key, std::vector<std::string>& list);

  // Logs the params no Bind took. Called by the machine after Action::Bind.
  void Finish();

 private:
  const nlohmann::json* Take(std::string_view key);
  void Problem(std::string_view key, const std::string& why) const;

  static bool ReadConstant(const nlohmann::json& j, int32_t& out);
  static bool ReadConstant(const nlohmann::json& j, float& out);
  static bool ReadConstant(const nlohmann::json& j, std::string& out);
  static bool ReadConstant(const nlohmann::json& j, bool& out);
  static bool ReadConstant(const nlohmann::json& j, Vector3& out);
  static bool ReadConstant(const nlohmann::json& j, Quaternion& out);
  static bool ReadConstant(const nlohmann::json& j, ObjectRef& out);

  const nlohmann::json* params_;
  Variables* variables_;
  std::string where_;
  std::vector<std::string> taken_;
};

class Action {
 public:
  virtual ~Action() = default;

  // Declares the fields the graph fills; called once when the machine is made.
  virtual void Bind(ActionBinder& binder) { (void)binder; }
  virtual void OnEnter() {}
  // Once per Machine::Update while the state is current and the action has not finished.
  virtual void OnUpdate(float deltaTime) { (void)deltaTime; }
  virtual void OnExit() {}

  // Entered and not yet exited.
  bool IsActive() const { return active_; }
  bool IsFinished() const { return finished_; }
  const std::string& TypeName() const { return typeName_; }
  Machine& GetMachine() const { return *machine_; }
  Variables& GetVariables() const;

 protected:
  // No more OnUpdate in this visit; when every action of the state has finished the
  // machine raises "FINISHED" in its graph.
  void Finish();
  // Raises an event in this action's own graph; dropped when the action is not active.
  void SendEvent(std::string_view event);
  void SendEvent(const EventField& event) { SendEvent(std::string_view(event.name)); }
  // Runs a frame-stepped routine hosted by this action: it stops when the state is left,
  // or by StopRoutine / StopAllRoutines. Refused (logged, empty handle) when the action is
  // not active or the machine has no routine scheduler.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

 private:
  friend class Machine;
  friend class ActionRegistry;
  Machine* machine_ = nullptr;
  std::string typeName_;
  bool active_ = false;
  bool finished_ = false;
  bool updates_ = true;  // has an OnUpdate of its own (as far as its registration knows)
};

// Action types by the name graphs use for them.
class ActionRegistry {
 public:
  using Creator = std::function<std::unique_ptr<Action>()>;

  // The registry machines use unless given another; the game registers its actions here.
  static ActionRegistry& Default();

  // A name registered again is replaced (logged).
  void Register(std::string typeName, Creator creator);
  template <class T>
  void Register(std::string typeName) {
    Register(std::move(typeName), [] {
      std::unique_ptr<Action> action = std::make_unique<T>();
      // A type that declares no OnUpdate anywhere below Action is left out of the updates.
      action->updates_ = !std::is_same_v<decltype(&T::OnUpdate), void (Action::*)(float)>;
      return action;
    });
  }
  bool Has(std::string_view typeName) const { return creators_.find(typeName) != creators_.end(); }
  // Null for an unknown name.
  std::unique_ptr<Action> Create(std::string_view typeName) const;

 private:
  std::map<std::string, Creator, std::less<>> creators_;
};

}  // namespace engine::fsm
