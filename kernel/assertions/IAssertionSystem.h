#pragma once
#include <string>

namespace zentaro::core {

enum class EErrorMode : int { OnTrue = 0, OnFalse = 1 };

// Run-time checks that never stop the game: a failed check is reported and its result returned.
class IAssertionSystem {
 public:
  virtual ~IAssertionSystem() = default;
  virtual bool IsEqual(int expected, int received, const std::string& errorMessage = "Failed Assertion",
                       EErrorMode errorMode = EErrorMode::OnFalse) = 0;
};

}  // namespace zentaro::core
