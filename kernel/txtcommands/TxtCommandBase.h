#pragma once
// The base of every text-script command. The script engine (scripts/) makes one object per
// script line whose upper-case first word names a command id, then, in this order:
//   Parse(line)    when the script is launched, with the whole line (id included);
//   LineNumber     set right after Parse (0 while Parse runs);
//   BlockType()    when the command's turn comes: how the engine sets the input filter;
//   Process()      right after: the engine waits until the routine has finished;
//   OnFinish()     once, when the script ends or is replaced by another.
//
// It lives in the kernel because commands are bound by modules built before the scripts
// (the cases' scene commands, the screens' popup command). Argument conventions shared by
// every command:
// - Words: the line split at every blank (character 32), empty words kept. Field n is word n;
//   field 0 is the id. Arguments compare exactly as written.
// - Numbers: en-US floating-point text whatever the machine's locale (optional surrounding
//   white space, an optional sign, "." as the decimal point, an optional exponent, no
//   thousands separators). Anything else, and values that are not finite, read as 0.
// - Vectors: one word such as (1.5,-2,3e1): "(" and ")" deleted, parts split at ",".
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/routines/Routine.h"

namespace zentaro::txtcommands {

class TxtCommandBase {
 public:
  enum class eLockType { Lock = 0, Background = 1, None = 2 };

  virtual ~TxtCommandBase() = default;

  int LineNumber = 0;

  virtual eLockType BlockType() const { return eLockType::Lock; }
  virtual engine::Routine Process() = 0;
  virtual void Parse(const std::string& line) { (void)line; }
  virtual void OnFinish() {}

  // The splitting rule of every command: at every blank, empty words kept.
  static std::vector<std::string> SplitWords(std::string_view line);
  static bool TryParseFloat(std::string_view text, float& value);
  // A whole decimal integer (optional sign and surrounding white space); false and 0 otherwise.
  static bool TryParseInt(std::string_view text, int& value);
  // "true" or "false" in any case.
  static bool TryParseBool(std::string_view text, bool& value);
  static std::vector<std::string> GetVectorNumbers(std::string_view field);
  // (0, 0) and an error line when parts 0 and 1 are not both numbers.
  static engine::Vector2 ParseToVector2(std::string_view field);
  // (0, 0, 0), quietly, when parts 0 to 2 are not all numbers.
  static engine::Vector3 ParseToVector3(std::string_view field);

 protected:
  virtual std::vector<std::string> GetParsedLine(const std::string& line) { return SplitWords(line); }
};

}  // namespace zentaro::txtcommands
