#pragma once
// The scenario runner that ships with the rule libraries: suites of routines that drive
// the real rules and state the expected outcome of each step, and the report they print.
//
// A suite derives from ScenarioSuite, lists its routines in declaration order in
// Routines() and checks with the SCENARIO_* macros, which end the routine at the first
// expectation that fails. The runner calls setup() before every routine.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zentaro::scenarios {

// Where an expectation stands; shown only in failure reports.
struct Position {
  std::string routine;
  std::string className;
  std::string fileName;
  int line = 0;
};

struct RoutineStatus {
  std::string className;
  std::string routine;
  bool asserted = false;
  bool succeeded = false;
  std::string error;
  std::optional<Position> position;
  std::optional<std::string> callStack;
};

// A value compared by an equality expectation: absent, a boolean, a whole number, a
// floating-point number, a text, or an object compared by identity.
class ScenarioValue {
 public:
  ScenarioValue() = default;
  ScenarioValue(std::nullptr_t) {}
  ScenarioValue(bool value) : value_(value) {}
  ScenarioValue(int value) : value_(static_cast<int64_t>(value)) {}
  ScenarioValue(int64_t value) : value_(value) {}
  ScenarioValue(double value) : value_(value) {}
  ScenarioValue(const char* value) : value_(std::string(value)) {}
  ScenarioValue(std::string value) : value_(std::move(value)) {}
  ScenarioValue(const std::optional<std::string>& value) {
    if (value) value_ = *value;
  }
  template <class T>
  ScenarioValue(const std::shared_ptr<T>& object) {
    if (object) value_ = Object{object.get()};
  }

  bool Equals(const ScenarioValue& other) const;
  std::string Text() const;

 private:
  struct Object {
    const void* address;
  };
  std::variant<std::monostate, bool, int64_t, double, std::string, Object> value_;
};

class ScenarioSuite {
 public:
  struct Routine {
    std::string name;
    std::function<void()> run;
  };

  explicit ScenarioSuite(std::string className, std::string fileName = "UnitTests");
  virtual ~ScenarioSuite() = default;

  const std::string& ClassName() const { return className_; }
  // The suite's routines in declaration order; only names starting with "test" run.
  virtual std::vector<Routine> Routines() = 0;
  // Builds a fresh fixture; false, with `error` set, when it cannot.
  virtual bool setup(std::string& error);
  virtual void tearDown();

  // Expectations: each records that an expectation ran; false when it failed, and the
  // routine must then return at once (the macros below do).
  bool IsTrue(bool value, int line);
  bool IsFalse(bool value, int line);
  bool AreEqual(const ScenarioValue& expected, const ScenarioValue& actual, int line);

  // Set by the runner around each routine.
  void Begin(RoutineStatus* status) { status_ = status; }

 private:
  bool Failed(std::string error, int line);

  std::string className_;
  std::string fileName_;
  RoutineStatus* status_ = nullptr;
};

#define SCENARIO_TRUE(value) \
  if (!IsTrue((value), __LINE__)) return
#define SCENARIO_FALSE(value) \
  if (!IsFalse((value), __LINE__)) return
#define SCENARIO_EQUAL(expected, actual) \
  if (!AreEqual((expected), (actual), __LINE__)) return

class ScenarioRunner {
 public:
  // The report goes to `out`; standard output when none is given.
  ScenarioRunner();
  explicit ScenarioRunner(std::ostream& out);

  void add(std::shared_ptr<ScenarioSuite> suite);
  // Runs every suite in the order added, writes the report; true when no routine failed.
  bool run();
  const std::vector<RoutineStatus>& Statuses() const { return statuses_; }

 private:
  void RunSuite(ScenarioSuite& suite);
  void WriteSummary();

  std::ostream& out_;
  std::vector<std::shared_ptr<ScenarioSuite>> suites_;
  std::vector<RoutineStatus> statuses_;
};

}  // namespace zentaro::scenarios
