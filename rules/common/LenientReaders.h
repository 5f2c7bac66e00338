#pragma once
// Readers shared by the rule libraries for numbers that arrive as loosely typed JSON or as
// free spreadsheet text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace zentaro {

// Skips leading blanks and "+", takes an optional "-", reads base 16 after "0x"/"0X", then digits
// up to the first other character. No value when no digit is read. Saturates at the int32 range.
std::optional<int32_t> ReadLenientInt(std::string_view text);

// Skips leading blanks and reads the longest start that forms a decimal number ("." as the point,
// optional exponent). Not-a-number when there is none.
double ReadLenientNumber(std::string_view text);

// A JSON number as a 32-bit integer: a whole number unchanged, a fraction rounded half to even.
// No value for anything else, for a non-finite number or one outside the int32 range.
std::optional<int32_t> ReadLooseInt32(const nlohmann::json& value);

// Every piece between occurrences of the separator; empty pieces are kept.
std::vector<std::string> SplitText(std::string_view text, std::string_view separator);

bool IsBlank(char c);
std::string_view TrimBlanks(std::string_view text);

}  // namespace zentaro
