#pragma once
// Resolving a relative resource or scene name to a file under a root folder. Names reach
// this from downloaded game data, so anything that could leave the root is refused with a
// log line naming the path and the reason: absolute paths, drive letters, backslashes,
// ".." segments, NUL characters, and (after joining) anything a link takes outside the root.
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// The refusal reason for a relative name, or null when the name is acceptable.
const char* UnsafeRelativePathReason(std::string_view relative);

// root / relative when it stays inside root (the file need not exist); logs and answers
// nothing otherwise. `what` names the kind of path in the log ("resource", "scene").
std::optional<std::filesystem::path> ResolveInside(const std::filesystem::path& root, std::string_view relative,
                                                   std::string_view what);

}  // namespace engine
