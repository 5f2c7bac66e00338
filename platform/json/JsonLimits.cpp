#include "platform/json/JsonLimits.h"

namespace engine::json_limits {

bool WithinDepth(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxDepth) return false;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return true;
}

std::string TooDeepMessage() { return "JSON text nested deeper than " + std::to_string(kMaxDepth) + " levels."; }

}  // namespace engine::json_limits
