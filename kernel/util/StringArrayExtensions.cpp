#include "kernel/util/StringArrayExtensions.h"

#include <charconv>
#include <cstdlib>

#include "platform/log/Log.h"
#include "platform/text/Culture.h"

namespace zentaro::core {

namespace {

// The text with the current culture's separators in the "C" form: groups dropped (for
// decimals only, as the number parsers allow them there), the decimal separator a point.
std::string Plain(std::string_view text, bool decimals) {
  const engine::text::NumberSymbols& symbols = engine::text::CurrentCulture().symbols;
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const std::string_view rest = text.substr(i);
    if (decimals && !symbols.groupSeparator.empty() && rest.starts_with(symbols.groupSeparator)) {
      i += symbols.groupSeparator.size();
    } else if (decimals && !symbols.decimalSeparator.empty() && rest.starts_with(symbols.decimalSeparator)) {
      out += '.';
      i += symbols.decimalSeparator.size();
    } else if (!symbols.negativeSign.empty() && rest.starts_with(symbols.negativeSign)) {
      out += '-';
      i += symbols.negativeSign.size();
    } else {
      out += text[i++];
    }
  }
  const size_t first = out.find_first_not_of(" \t");
  const size_t last = out.find_last_not_of(" \t");
  out = first == std::string::npos ? std::string() : out.substr(first, last - first + 1);
  if (!out.empty() && out.front() == '+') out.erase(0, 1);
  return out;
}

template <class T>
std::vector<T> Parse(const std::vector<std::string>& source, bool decimals) {
  std::vector<T> out;
  out.reserve(source.size());
  for (const std::string& text : source) {
    const std::string plain = Plain(text, decimals);
    T value{};
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (plain.empty() || error != std::errc() || end != plain.data() + plain.size()) {
      engine::Log::Warning("#Tools# \"" + text + "\" is no number; read as 0");
      value = T{};
    }
    out.push_back(value);
  }
  return out;
}

}  // namespace

std::vector<int> StringArrayExtensions::ToIntegersArray(const std::vector<std::string>& source) {
  return Parse<int>(source, false);
}

std::vector<float> StringArrayExtensions::ToFloatArray(const std::vector<std::string>& source) {
  return Parse<float>(source, true);
}

}  // namespace zentaro::core
