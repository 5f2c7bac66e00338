/*
 * Evaluates comparisons, returns their plain result and, when the settings ask for it, sends an
 * ErrorEvent for those that count as failed. Each public check computes a bool and the texts for
 * both error modes, then leaves the decision and the report to Check. Nothing here throws or stops
 * the program on a failed check, so callers must act on the returned value. The installer supplies
 * the analytics provider, or a silent one when none is bound.
 */
#include "kernel/assertions/AssertionSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/log/Log.h"

namespace zentaro::core {
namespace {

// A pointer is written as its address, never through the object, so the object need not be alive
// or of a known type.
std::string TextOf(const void* object) { return object ? fmt::format("{}", object) : std::string("null"); }
// fmt writes the shortest text that reads back as the same float, so 0.1f appears as 0.1.
std::string TextOf(float value) { return fmt::format("{}", value); }

// Stands in when the scene binds no analytics: the checks still answer their results.
class NoAnalytics final : public analytics::IAnalyticsProvider {
 public:
  void Initialize() override {}
  void SetUserId(const std::string&) override {}
  void SetCurrencyCode(const std::string&) override {}
  void Resume() override {}
  // True follows the interface's rule for a back end that has nothing to do with a record.
  bool SendEvent(const analytics::IEvent&) override { return true; }
};

}  // namespace

// The tolerance grows with the larger magnitude: near 1000 it is about 0.001, so 1000 and
// 1000.0005 match but 1000 and 1000.002 do not. The tiny floor lets 0 match 0, since the
// comparison is strict and a tolerance of 0 would refuse it. NaN matches nothing, and two equal
// infinities do not match either, because their difference is NaN.
bool AssertionSystem::Approximately(float a, float b) {
  const float larger = std::max(std::fabs(a), std::fabs(b));
  return std::fabs(b - a) < std::max(1e-6f * larger, std::numeric_limits<float>::denorm_min() * 8.0f);
}

// The mode chooses which outcome is the error, but the return value is always the comparison
// itself. IsEqual(3, 5) under OnFalse reports "Expected: 3 Received: 5" and returns false;
// IsEqual(4, 4) under OnTrue reports "Expected: Not 4 Received: 4" and returns true. A caller
// using OnTrue must therefore read true as the failure.
bool AssertionSystem::Check(bool comparison, EErrorMode mode, const std::string& errorMessage,
                            const std::string& expectedOnFalse, const std::string& expectedOnTrue,
                            const std::string& received) {
  const bool failed = mode == EErrorMode::OnFalse ? !comparison : comparison;
  // The setting silences only the report; the result is the same either way.
  if (failed && _settings.SendAnalyticOnError) {
    const std::string& expected = mode == EErrorMode::OnFalse ? expectedOnFalse : expectedOnTrue;
    // No portable stack trace is at hand, so the last line stays empty.
    _analyticsProvider.SendEvent(analytics::ErrorEvent(
        "ASSERTION_FAILED", analytics::ErrorEvent::ESeverity::Debug,
        errorMessage + "\nExpected: " + expected + " Received: " + received + "\nStack: "));
  }
  return comparison;
}

// Compares identity: two separate objects with equal contents are not equal here.
bool AssertionSystem::IsEqual(const void* expected, const void* received, const std::string& errorMessage,
                              EErrorMode errorMode) {
  return Check(expected == received, errorMode, errorMessage, TextOf(expected), "Not " + TextOf(expected),
               TextOf(received));
}
bool AssertionSystem::IsEqual(int expected, int received, const std::string& errorMessage, EErrorMode errorMode) {
  return Check(expected == received, errorMode, errorMessage, std::to_string(expected),
               "Not " + std::to_string(expected), std::to_string(received));
}
bool AssertionSystem::IsEqual(float expected, float received, const std::string& errorMessage, EErrorMode errorMode) {
  return Check(Approximately(expected, received), errorMode, errorMessage, TextOf(expected), "Not " + TextOf(expected),
               TextOf(received));
}
// Strings match by exact content, including case, and go into the message without quotes, so an
// empty one shows as nothing.
bool AssertionSystem::IsEqual(const std::string& expected, const std::string& received,
                              const std::string& errorMessage, EErrorMode errorMode) {
  return Check(expected == received, errorMode, errorMessage, expected, "Not " + expected, received);
}

bool AssertionSystem::IsNotEqual(const void* expected, const void* received, const std::string& errorMessage,
                                 EErrorMode errorMode) {
  // An empty reference reads "Not null", and "null" under OnTrue.
  const std::string onTrue = expected ? "Not Not " + TextOf(expected) : std::string("null");
  return Check(expected != received, errorMode, errorMessage, "Not " + TextOf(expected), onTrue, TextOf(received));
}
bool AssertionSystem::IsNotEqual(int expected, int received, const std::string& errorMessage, EErrorMode errorMode) {
  return Check(expected != received, errorMode, errorMessage, std::to_string(expected),
               "Not " + std::to_string(expected), std::to_string(received));
}
// Negates the tolerance test instead of using !=, so it is the exact opposite of the float
// IsEqual: values within the tolerance are not different, and NaN differs from everything, itself
// included.
bool AssertionSystem::IsNotEqual(float expected, float received, const std::string& errorMessage,
                                 EErrorMode errorMode) {
  return Check(!Approximately(expected, received), errorMode, errorMessage, "NOT " + TextOf(expected),
               "NOT Not " + TextOf(expected), TextOf(received));
}
bool AssertionSystem::IsNotEqual(const std::string& expected, const std::string& received,
                                 const std::string& errorMessage, EErrorMode errorMode) {
  return Check(expected != received, errorMode, errorMessage, expected, "Not " + expected, received);
}

bool AssertionSystem::IsTrue(bool received, const std::string& errorMessage, EErrorMode errorMode) {
  return Check(received, errorMode, errorMessage, "true", "false", received ? "True" : "False");
}
// The comparison is the negated input, so true comes back when the received value is false.
// IsFalse(true) under OnFalse returns false and reports "Expected: false Received: True".
bool AssertionSystem::IsFalse(bool received, const std::string& errorMessage, EErrorMode errorMode) {
  return Check(!received, errorMode, errorMessage, "false", "true", received ? "True" : "False");
}

void AssertionSystem::Initialize() {
#ifndef NDEBUG
  // A negative logSink_ means no sink is registered, so repeated calls add only one. Builds with
  // NDEBUG defined add none.
  if (logSink_ < 0) logSink_ = engine::Log::AddSink([](engine::eLogLevel, std::string_view) {});
#endif
}

void AssertionSystem::Dispose() {
  if (logSink_ >= 0) engine::Log::RemoveSink(logSink_);
  // Resetting the handle makes a second Dispose do nothing and lets Initialize register again.
  logSink_ = -1;
}

void DiAssertionSystemInstaller::InstallBindings(engine::DiContainer& container) {
  // The factory captures a copy, so it does not depend on the installer still existing when it
  // runs, and later edits to the installer's settings do not reach it.
  const AssertionSystemSettings chosen = settings;
  container.Bind<IAssertionSystem, AssertionSystem>().FromMethod([chosen](engine::Injector& injector) {
    // Static, so the reference handed to the system stays valid after the factory returns; every
    // system built without a provider shares this one.
    static NoAnalytics none;
    // The provider is looked up when the factory runs, not while bindings are being installed.
    auto* provider = injector.TryResolve<analytics::IAnalyticsProvider>();
    return std::make_unique<AssertionSystem>(chosen, provider ? *provider : none);
  });
}

}  // namespace zentaro::core
