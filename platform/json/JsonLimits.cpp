#include "platform/json/JsonLimits.h"

#include <array>
#include <cstring>

namespace engine::json_limits {

bool WithinDepth(std::string_view text) {
  // Every text read goes through this scan before its parse: texts are skipped to their
  // closing quote a search at a time rather than a character at a time.
  static constexpr auto kMarks = [] {
    std::array<bool, 256> marks{};
    for (const unsigned char c : {'"', '[', ']', '{', '}'}) marks[c] = true;
    return marks;
  }();
  const char* at = text.data();
  const char* const end = at + text.size();
  int depth = 0;
  while (at < end) {
    const char c = *at;
    if (!kMarks[static_cast<unsigned char>(c)]) {
      ++at;
      continue;
    }
    if (c == '"') {
      // The text ends at the first quote after an even run of backslashes; one never closed
      // hides the rest.
      const char* from = at + 1;
      for (;;) {
        const auto* quote = static_cast<const char*>(std::memchr(from, '"', static_cast<size_t>(end - from)));
        if (!quote) return true;
        const char* run = quote;
        while (run > at + 1 && run[-1] == '\\') --run;
        from = quote + 1;
        if ((quote - run) % 2 == 0) break;
      }
      at = from;
      continue;
    }
    if (c == '[' || c == '{') {
      if (++depth > kMaxDepth) return false;
    } else if (depth > 0) {
      --depth;
    }
    ++at;
  }
  return true;
}

std::string TooDeepMessage() { return "JSON text nested deeper than " + std::to_string(kMaxDepth) + " levels."; }

}  // namespace engine::json_limits
