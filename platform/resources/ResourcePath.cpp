#include "platform/resources/ResourcePath.h"

#include <cctype>
#include <string>
#include <utility>
#include <vector>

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

// The root's real path, kept per thread for the last few roots asked about: resources and
// scenes resolve thousands of paths under two roots, in turns, at start-up. Only a root that
// exists is kept (one made later could turn out to be a link).
std::filesystem::path RealRoot(const std::filesystem::path& root) {
  constexpr size_t kKept = 4;
  thread_local std::vector<std::pair<std::filesystem::path, std::filesystem::path>> known;
  for (const auto& [asked, real] : known)
    if (asked == root) return real;
  std::error_code ec;
  std::filesystem::path real = std::filesystem::weakly_canonical(root, ec);
  if (ec) return root.lexically_normal();
  if (std::filesystem::is_directory(real, ec)) {
    if (known.size() == kKept) known.erase(known.begin());
    known.emplace_back(root, real);
  }
  return real;
}

// Whether a part of `relative` under the real root is a link; the parts past the first one
// missing are read as written, as the full resolution would.
bool HasLink(const std::filesystem::path& realRoot, const std::filesystem::path& relative) {
  std::filesystem::path at = realRoot;
  for (const auto& part : relative) {
    at /= part;
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(at, ec);
    if (ec || !std::filesystem::exists(status)) return false;
    if (std::filesystem::is_symlink(status)) return true;
  }
  return false;
}
}  // namespace

std::optional<std::filesystem::path> ResolveInside(const std::filesystem::path& root, std::string_view relative,
                                                   std::string_view what) {
  if (const char* reason = UnsafeRelativePathReason(relative)) {
    Log::Error("#Resources# Refused " + std::string(what) + " path '" + std::string(relative) + "': " + reason);
    return std::nullopt;
  }
  const std::filesystem::path relativePath(relative);
  std::filesystem::path joined = root / relativePath;
  const std::filesystem::path realRoot = RealRoot(root);
  // With no link below the root and no "..", the path stays inside; only links are followed.
  if (!HasLink(realRoot, relativePath)) return joined;
  std::error_code ec;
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
