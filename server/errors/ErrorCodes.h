#pragma once
// Result codes shared with the game server. Most ranges belong to template services that this
// game does not call; they are kept because the rule libraries and templates compare against them.
#include <string>
#include <string_view>

#include "rules/records/ErrorCodes.h"

namespace zentaro::core::networking {

// The one table of codes lives with the rule libraries, which sit below the server and
// compare against the building codes themselves.
using ErrorCodes = ::zentaro::ErrorCodes;

// The codes that mean "no error" in their feature range, even with a result other than 1.
bool IsNoErrorCode(int code);

// A code back to its name, for analytics.
class ErrorCodesInverse {
 public:
  static std::string GetStringFromCode(int code, std::string_view defaultText);
};

}  // namespace zentaro::core::networking
