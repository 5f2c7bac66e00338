#pragma once
// Bounds-checked access to per-level arrays: template data comes from outside, so an
// index outside an array yields nothing rather than reading past it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rules/common/Text.h"

namespace zentaro::buildings::detail {

// x raised to 0 and lowered to n - 1; nothing for an empty array.
inline std::optional<size_t> ClampIndex(int64_t x, size_t n) {
  if (n == 0) return std::nullopt;
  if (x < 0) return 0;
  if (x >= static_cast<int64_t>(n) - 1) return n - 1;
  return static_cast<size_t>(x);
}

template <class T>
const T* At(const std::vector<T>& list, int64_t index) {
  if (index < 0 || index >= static_cast<int64_t>(list.size())) return nullptr;
  return &list[static_cast<size_t>(index)];
}

template <class T>
const T* At(const std::vector<T>& list, const std::optional<size_t>& index) {
  return index ? At(list, static_cast<int64_t>(*index)) : nullptr;
}

// Resource ids of the warehouse; an absent id maps to the empty text.
inline std::string Key(const Text& id) { return id ? *id : std::string(); }

inline bool IsNone(const Text& resource) { return resource && *resource == "none"; }

}  // namespace zentaro::buildings::detail
