#pragma once
// What every fuzz target shares: the input as text, and a quiet log (hostile input is refused
// loudly by design; writing every refusal would only slow the run down).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/log/Log.h"

namespace vexmoor_fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

inline void QuietLog() {
  static const bool quiet = [] {
    engine::Log::SetEnabled(false);
    return true;
  }();
  (void)quiet;
}

// A property the target checks that must hold for every input; a break is a finding.
inline void Require(bool holds) {
  if (!holds) __builtin_trap();
}

}  // namespace vexmoor_fuzz
