#pragma once
#include <string>

#include "kernel/analytics/IAnalyticsProvider.h"
#include "kernel/assertions/IAssertionSystem.h"
#include "platform/di/DiContainer.h"
#include "platform/di/Roles.h"
#include "platform/scene/Component.h"

namespace zentaro::core {

struct AssertionSystemSettings {
  bool ShowPopupOnError = true;  // nothing reads it
  bool SendAnalyticOnError = true;
};

// A failed check sends the analytics error "ASSERTION_FAILED" and returns normally; nothing
// is logged or shown.
class AssertionSystem final : public IAssertionSystem, public engine::IInitializable, public engine::IDisposable {
 public:
  AssertionSystem(AssertionSystemSettings settings, analytics::IAnalyticsProvider& analyticsProvider)
      : _settings(settings), _analyticsProvider(analyticsProvider) {}
  ~AssertionSystem() override { Dispose(); }

  using IAssertionSystem::IsEqual;
  using IAssertionSystem::IsNotEqual;
  bool IsEqual(const void* expected, const void* received, const std::string& errorMessage = "Failed Assertion",
               EErrorMode errorMode = EErrorMode::OnFalse) override;
  bool IsEqual(int expected, int received, const std::string& errorMessage = "Failed Assertion",
               EErrorMode errorMode = EErrorMode::OnFalse) override;
  bool IsEqual(float expected, float received, const std::string& errorMessage = "Failed Assertion",
               EErrorMode errorMode = EErrorMode::OnFalse) override;
  bool IsEqual(const std::string& expected, const std::string& received, const std::string& errorMessage = "Failed Assertion",
               EErrorMode errorMode = EErrorMode::OnFalse) override;
  bool IsNotEqual(const void* expected, const void* received, const std::string& errorMessage = "Failed Assertion",
                  EErrorMode errorMode = EErrorMode::OnFalse) override;
  bool IsNotEqual(int expected, int received, const std::string& errorMessage = "Failed Assertion",
               EErrorMode errorMode = EErrorMode::OnFalse) override;
  bool IsNotEqual(float expected, float received, const std::string& errorMessage = "Failed Assertion",
               EErrorMode errorMode = EErrorMode::OnFalse) override;
  bool IsNotEqual(const std::string& expected, const std::string& received, const std::string& errorMessage = "Failed Assertion",
                  EErrorMode errorMode = EErrorMode::OnFalse) override;
  bool IsTrue(bool received, const std::string& errorMessage = "Failed Assertion",
               EErrorMode errorMode = EErrorMode::OnFalse) override;
  bool IsFalse(bool received, const std::string& errorMessage = "Failed Assertion",
               EErrorMode errorMode = EErrorMode::OnFalse) override;

  // In a development build it listens to the engine log (and does nothing with it).
  void Initialize() override;
  void Dispose() override;

  // |received - expected| below 1e-6 of the larger magnitude, or below 8 of the smallest float.
  static bool Approximately(float a, float b);

 private:
  // Sends the event when the comparison failed under the mode; answers the comparison.
  bool Check(bool comparison, EErrorMode mode, const std::string& errorMessage, const std::string& expectedOnFalse,
             const std::string& expectedOnTrue, const std::string& received);

  AssertionSystemSettings _settings;
  analytics::IAnalyticsProvider& _analyticsProvider;
  int logSink_ = -1;
};

// Binds the assertion system under its interfaces and itself.
class DiAssertionSystemInstaller final : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
  AssertionSystemSettings settings;
};

}  // namespace zentaro::core
