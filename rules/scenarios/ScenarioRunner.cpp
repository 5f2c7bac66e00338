/*
 * Runs suites of named routines and prints a progress letter for each, then a report. For each
 * routine the runner points the suite at a fresh status, calls setup, runs the body and finally
 * files the status. Expectations write their outcome into that status, so they work only while it
 * is attached. A failed expectation is not thrown: it leaves a position in the status, which the
 * runner looks for after the routine returns.
 */
#include "rules/scenarios/ScenarioRunner.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <iostream>

namespace zentaro::scenarios {
namespace {

// Merges several lambdas into one callable so that std::visit picks the one matching the type
// held; the guide below lets the compiler deduce the lambda types.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

std::string NumberText(double value) {
  // Whole values print without a fraction, so 3.0 reads "3". The size limit keeps the cast to
  // int64_t in range, and the finite check sends NaN and infinities to to_chars.
  if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
    return std::to_string(static_cast<int64_t>(value));
  }
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminating zero, so the end pointer sets the length.
  return std::string(buffer, result.ptr);
}

}  // namespace

// Numbers compare by value across the two numeric types, so 1 equals 1.0. A boolean is not a
// number here: true and 1 hold different types and are unequal.
bool ScenarioValue::Equals(const ScenarioValue& other) const {
  const auto number = [](const auto& v, double& out) {
    if (const auto* i = std::get_if<int64_t>(&v)) {
      out = static_cast<double>(*i);
      return true;
    }
    if (const auto* d = std::get_if<double>(&v)) {
      out = *d;
      return true;
    }
    return false;
  };
  double a = 0, b = 0;
  if (number(value_, a) && number(other.value_, b)) {
    const auto* ia = std::get_if<int64_t>(&value_);
    const auto* ib = std::get_if<int64_t>(&other.value_);
    // Two whole numbers are compared as integers because doubles cannot tell 9007199254740992 from
    // 9007199254740993.
    return ia && ib ? *ia == *ib : a == b;
  }
  // The std::get calls below throw on a different type, so this check must come first.
  if (value_.index() != other.value_.index()) return false;
  return std::visit(Overloaded{[](std::monostate) { return true; },
                               [&](bool v) { return v == std::get<bool>(other.value_); },
                               [&](int64_t) { return false; }, [&](double) { return false; },
                               [&](const std::string& v) { return v == std::get<std::string>(other.value_); },
                               [&](Object v) { return v.address == std::get<Object>(other.value_).address; }},
                    value_);
}

// Used for messages only and drops the type: the text "1" and the number 1 read the same, as do
// two different objects.
std::string ScenarioValue::Text() const {
  return std::visit(Overloaded{[](std::monostate) { return std::string("null"); },
                               [](bool v) { return std::string(v ? "true" : "false"); },
                               [](int64_t v) { return std::to_string(v); }, [](double v) { return NumberText(v); },
                               [](const std::string& v) { return v; },
                               [](Object) { return std::string("object"); }},
                    value_);
}

ScenarioSuite::ScenarioSuite(std::string className, std::string fileName)
    : className_(std::move(className)), fileName_(std::move(fileName)) {}

bool ScenarioSuite::setup(std::string&) { return true; }

void ScenarioSuite::tearDown() {}

// Always returns false, which lets the expectations end in "condition || Failed(...)". Setting the
// position is what marks the routine as failed for the runner.
bool ScenarioSuite::Failed(std::string error, int line) {
  status_->succeeded = false;
  status_->error = std::move(error);
  status_->position = Position{status_->routine, className_, fileName_, line};
  return false;
}

bool ScenarioSuite::IsTrue(bool value, int line) {
  status_->asserted = true;
  return value || Failed("expected true but was false", line);
}

bool ScenarioSuite::IsFalse(bool value, int line) {
  status_->asserted = true;
  return !value || Failed("expected false but was true", line);
}

bool ScenarioSuite::AreEqual(const ScenarioValue& expected, const ScenarioValue& actual, int line) {
  status_->asserted = true;
  return expected.Equals(actual) ||
         Failed("expected '" + expected.Text() + "' but was '" + actual.Text() + "'", line);
}

ScenarioRunner::ScenarioRunner() : out_(std::cout) {}

// Only a reference is kept, so the stream must outlive the runner.
ScenarioRunner::ScenarioRunner(std::ostream& out) : out_(out) {}

void ScenarioRunner::add(std::shared_ptr<ScenarioSuite> suite) {
  if (suite) suites_.push_back(std::move(suite));
}

bool ScenarioRunner::run() {
  statuses_.clear();
  for (const auto& suite : suites_) RunSuite(*suite);
  WriteSummary();
  for (const auto& status : statuses_) {
    if (!status.succeeded) return false;
  }
  return true;
}

void ScenarioRunner::RunSuite(ScenarioSuite& suite) {
  out_ << "Class: " << suite.ClassName() << " ";
  for (auto& routine : suite.Routines()) {
    // rfind with start 0 can match only at the beginning, which makes this a prefix test.
    if (routine.name.rfind("test", 0) != 0 || !routine.run) continue;
    RoutineStatus status;
    status.className = suite.ClassName();
    status.routine = routine.name;
    const auto stack = [&](int line) {
      return "  at " + status.className + "." + status.routine + "()" +
             (line > 0 ? " in UnitTests:line " + std::to_string(line) : std::string());
    };
    // Attached before setup so that expectations made there have a status to write to.
    suite.Begin(&status);
    std::string setupError;
    if (!suite.setup(setupError)) {
      // Without its fixture a routine cannot run: it fails, and the rest of the run goes on.
      status.error = "setup failed : " + setupError;
      status.callStack = stack(0);
      out_ << "E";
    } else {
      try {
        routine.run();
        if (status.position) {
          status.callStack = stack(status.position->line);
          out_ << "F";
        } else if (!status.asserted) {
          // succeeded stays false, so a routine without any expectation counts as failed in the
          // summary and in the result of run().
          status.error = "(warning) no assert";
          out_ << "W";
        } else {
          status.succeeded = true;
          out_ << ".";
        }
      } catch (const std::exception& e) {
        status.succeeded = false;
        status.error = std::string("exception thrown : ") + e.what();
        status.callStack = stack(0);
        out_ << "E";
      } catch (...) {
        // Anything else thrown ends only this routine too, not the whole run.
        status.succeeded = false;
        status.error = "exception thrown : unknown error";
        status.callStack = stack(0);
        out_ << "E";
      }
    }
    // The status is a local that is about to be moved, so the suite must let go of it first.
    // tearDown then runs with no status attached, and it runs after a failed setup too.
    suite.Begin(nullptr);
    statuses_.push_back(std::move(status));
    suite.tearDown();
  }
  out_ << "\n";
}

void ScenarioRunner::WriteSummary() {
  size_t failed = 0;
  for (const auto& s : statuses_) {
    if (s.succeeded) continue;
    ++failed;
    out_ << "* " << s.className << "::" << s.routine << "()" << "\n";
    out_ << "ERR: ";
    if (s.position) {
      out_ << s.position->fileName << ":" << s.position->line << "(" << s.position->className << "."
           << s.position->routine << ") - ";
    }
    out_ << s.error << "\n";
    if (s.callStack) out_ << *s.callStack << "\n";
    out_ << "\n";
  }
  out_ << "\n" << (failed == 0 ? "OK " : "FAILED ") << statuses_.size() << " tests, " << failed << " failed, "
       << statuses_.size() - failed << " success" << "\n";
  out_.flush();
}

}  // namespace zentaro::scenarios
