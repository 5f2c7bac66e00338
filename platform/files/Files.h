#pragma once
// Files under the persistent data folder. Every write is atomic: the bytes go to a temporary
// file in the same folder, which is flushed to disk and renamed over the target, and the
// folder is synced; a failure at any step leaves the old file as it was.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class eWriteStep { Open, Write, Sync, Rename, SyncFolder };
const char* ToString(eWriteStep step);

// Answers true for the step that should fail as if the system call had; for tests.
using WriteFault = std::function<bool(eWriteStep)>;

// Creates missing parent folders. Logs "#Files# ..." and answers false on failure.
bool AtomicWriteFile(const std::filesystem::path& path, std::string_view bytes);
bool AtomicWriteFile(const std::filesystem::path& path, std::string_view bytes, const WriteFault& fault);

// The whole file; false (quietly) when it can't be read.
bool ReadFile(const std::filesystem::path& path, std::string& out);

// Where saves, preferences and logs live: $XDG_DATA_HOME/vexmoor, else
// ~/.local/share/vexmoor (a relative XDG_DATA_HOME is ignored, as the XDG rules say).
std::filesystem::path DefaultDataFolder();
std::filesystem::path DefaultDataFolder(const char* xdgDataHome, const char* home);

// The folder in use: DefaultDataFolder() until the program sets another (--data-dir).
const std::filesystem::path& DataFolder();
void SetDataFolder(std::filesystem::path folder);

}  // namespace engine
