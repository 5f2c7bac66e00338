/*
 * Numbers and names each enumerator as it is made, with the trimming and upper-casing that let
 * Parse match data text against those names.
 */
#include "kernel/enums/EnumBaseType.h"

#include <cctype>

namespace zentaro::core {

EnumBaseType::EnumBaseType(std::string_view name) : value_(Counter()++), name_(Normalise(name)) {}

int& EnumBaseType::Counter() {
  static int id = 0;
  return id;
}

std::string_view EnumBaseType::Trim(std::string_view text) {
  // The cast is needed because isspace is undefined for negative values, which char can hold for
  // non-ASCII bytes.
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string EnumBaseType::Normalise(std::string_view text) {
  std::string upper(Trim(text));
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

}  // namespace zentaro::core
