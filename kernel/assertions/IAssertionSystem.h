/*
 * Defines the contract for run-time checks that hand their result back to the caller, with an
 * error mode choosing which result counts as a failure. The typed comparison overloads are pure
 * virtual and left to the implementing class, while two non-virtual overloads take C strings and
 * forward them to the virtual std::string form. A derived class that declares its own IsEqual or
 * IsNotEqual hides those two, so it has to bring them back with using-declarations.
 */
#pragma once
#include <string>

namespace zentaro::core {

// Which outcome of the comparison is the failure.
enum class EErrorMode : int { OnTrue = 0, OnFalse = 1 };

// Run-time checks that never stop the game: a failed check is reported and its result
// returned to the caller, who decides what to do.
class IAssertionSystem {
 public:
  virtual ~IAssertionSystem() = default;
  // Objects compare by identity.
  virtual bool IsEqual(const void* expected, const void* received, const std::string& errorMessage = "Failed Assertion",
                       EErrorMode errorMode = EErrorMode::OnFalse) = 0;
  // Both values must have the same type: IsEqual(1, 1.0f) is ambiguous between the int and float
  // forms. Comparing 3 with 3 is a failure under OnTrue and a pass under OnFalse.
  virtual bool IsEqual(int expected, int received, const std::string& errorMessage = "Failed Assertion",
                       EErrorMode errorMode = EErrorMode::OnFalse) = 0;
  // Two double arguments convert equally well to int and float, which makes the call ambiguous;
  // write 1.0f rather than 1.0.
  virtual bool IsEqual(float expected, float received, const std::string& errorMessage = "Failed Assertion",
                       EErrorMode errorMode = EErrorMode::OnFalse) = 0;
  virtual bool IsEqual(const std::string& expected, const std::string& received,
                       const std::string& errorMessage = "Failed Assertion",
                       EErrorMode errorMode = EErrorMode::OnFalse) = 0;
  // Default arguments come from the static type at the call, so an override must repeat the same
  // message and mode to behave alike through either type.
  virtual bool IsNotEqual(const void* expected, const void* received,
                          const std::string& errorMessage = "Failed Assertion",
                          EErrorMode errorMode = EErrorMode::OnFalse) = 0;
  virtual bool IsNotEqual(int expected, int received, const std::string& errorMessage = "Failed Assertion",
                          EErrorMode errorMode = EErrorMode::OnFalse) = 0;
  virtual bool IsNotEqual(float expected, float received, const std::string& errorMessage = "Failed Assertion",
                          EErrorMode errorMode = EErrorMode::OnFalse) = 0;
  virtual bool IsNotEqual(const std::string& expected, const std::string& received,
                          const std::string& errorMessage = "Failed Assertion",
                          EErrorMode errorMode = EErrorMode::OnFalse) = 0;
  virtual bool IsTrue(bool received, const std::string& errorMessage = "Failed Assertion",
                      EErrorMode errorMode = EErrorMode::OnFalse) = 0;
  virtual bool IsFalse(bool received, const std::string& errorMessage = "Failed Assertion",
                       EErrorMode errorMode = EErrorMode::OnFalse) = 0;

  // Keeps a text literal from choosing the object (pointer) form.
  bool IsEqual(const char* expected, const char* received, const std::string& errorMessage = "Failed Assertion",
               EErrorMode errorMode = EErrorMode::OnFalse) {
    // Wrapping both arguments selects the virtual string form; passing the pointers on would call
    // this function again without end. Both must be non-null, since std::string can't be built
    // from a null pointer.
    return IsEqual(std::string(expected), std::string(received), errorMessage, errorMode);
  }
  bool IsNotEqual(const char* expected, const char* received, const std::string& errorMessage = "Failed Assertion",
                  EErrorMode errorMode = EErrorMode::OnFalse) {
    return IsNotEqual(std::string(expected), std::string(received), errorMessage, errorMode);
  }
};

}  // namespace zentaro::core
