#include "platform/resources/ResourcePath.h"

#include <cctype>
#include <string>

#include "platform/log/Log.h"

namespace engine {

const char* UnsafeRelativePathReason(std::string_view relative) {
  if (relative.empty()) return "the path is empty";
  if (relative.find('\0') != std::string_view::npos) return "the path holds a NUL character";
  if (relative.find('\\') != std::string_view::npos) return "backslashes are not allowed";
  if (relative.front() == '/') return "absolute paths are not allowed";
  if (relative.size() >= 2 && std::isalpha(static_cast<unsigned char>(relative[0])) && relative[1] == ':')
    return "drive letters are not allowed";
  size_t start = 0;
  while (start <= relative.size()) {
    size_t end = relative.find('/', start);
    if (end == std::string_view::npos) end = relative.size();
    if (relative.substr(start, end - start) == "..") return "\"..\" is not allowed";
    start = end + 1;
  }
  return nullptr;
}

namespace {
bool IsWithin(const std::filesystem::path& root, const std::filesystem::path& candidate) {
  auto r = root.begin();
  auto c = candidate.begin();
  for (; r != root.end(); ++r, ++c) {
    if (r->empty()) continue;  // trailing separator of the root
    if (c == candidate.end() || *r != *c) return false;
  }
  return true;
}
}  // namespace

std::optional<std::filesystem::path> ResolveInside(const std::filesystem::path& root, std::string_view relative,
                                                   std::string_view what) {
  if (const char* reason = UnsafeRelativePathReason(relative)) {
    Log::Error("#Resources# Refused " + std::string(what) + " path '" + std::string(relative) + "': " + reason);
    return std::nullopt;
  }
  std::error_code ec;
  std::filesystem::path joined = root / std::filesystem::path(std::string(relative));
  std::filesystem::path realRoot = std::filesystem::weakly_canonical(root, ec);
  if (ec) realRoot = root.lexically_normal();
  std::filesystem::path realPath = std::filesystem::weakly_canonical(joined, ec);
  if (ec) realPath = joined.lexically_normal();
  if (!IsWithin(realRoot, realPath)) {
    Log::Error("#Resources# Refused " + std::string(what) + " path '" + std::string(relative) +
               "': it leads outside " + realRoot.string());
    return std::nullopt;
  }
  return joined;
}

}  // namespace engine
