#pragma once
// Texts of the rule records may be absent, which is not the same as empty: messages
// write an absent text as "null" and callers compare record fields with absent.
#include <optional>
#include <string>

namespace zentaro {

using Text = std::optional<std::string>;

inline std::string TextOrNull(const Text& text) { return text ? *text : std::string("null"); }

}  // namespace zentaro
