#pragma once
// Texts to numbers and enumerators, element by element, under the current culture.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/util/Extensions.h"

namespace zentaro::core {

class StringArrayExtensions {
 public:
  // A text that is no number reads 0 and is logged, so the arrays keep their length.
  static std::vector<int> ToIntegersArray(const std::vector<std::string>& source);
  static std::vector<float> ToFloatArray(const std::vector<std::string>& source);
  template <class E>
  static std::vector<E> ToEnum(const std::vector<std::string>& source, E defaultValue,
                               std::span<const EnumName<E>> names) {
    std::vector<E> out;
    out.reserve(source.size());
    for (const std::string& text : source)
      out.push_back(StringExtensions::ToEnum<E>(std::optional<std::string_view>(text), defaultValue, names));
    return out;
  }
};

}  // namespace zentaro::core
