#pragma once
// Files under the persistent data folder. Every write is atomic: the bytes go to a temporary
// file in the same folder, which is flushed to disk and renamed over the target, and the
// folder is synced; a failure at any step leaves the old file as it was.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class eWriteStep { Open, Write, Sync, Rename, SyncFolder };
const char* ToString(eWriteStep step);

// Answers true for the step that should fail as if the system call had; for tests.
using WriteFault = std::function<bool(eWriteStep)>;

// Creates missing parent folders. Logs "#Files# ..." and answers false on failure, with errno
// saying why.
bool AtomicWriteFile(const std::filesystem::path& path, std::string_view bytes);
bool AtomicWriteFile(const std::filesystem::path& path, std::string_view bytes, const WriteFault& fault);

// Renames `from` to `to` unless something lies there already; false (errno set) when not.
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);
// Moves the file to the first free name of "<file><suffix>", "<file><suffix>.1", "<file><suffix>.2",
// ... and never over another file, however many lie there. The name it took; nothing (logged,
// errno set) when it can't be moved.
std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file, std::string_view suffix);
// Writes the bytes, flushed to disk, as a new file of the first free name of that series beside
// `file`; nothing (logged, errno set) when it can't be written.
std::optional<std::filesystem::path> WriteAside(const std::filesystem::path& file, std::string_view suffix,
                                                std::string_view bytes);

// A failed write's cause as a player reads it: "the disk is full" (no space, a quota, a
// file-size limit), "the data folder is read-only" (no write access), else the system's text.
std::string DescribeWriteError(int error);
// Empty when a file can be written in the folder (a 64 KiB probe is written and removed),
// else why not, as DescribeWriteError says it.
std::string CheckWritableFolder(const std::filesystem::path& folder);
// Removes the temporary files that interrupted writes left in the folder: only names of the
// form "<file>.tmp.<pid>.<n>" whose writer is no longer running, never anything else.
// Answers how many went.
int RemoveStaleTempFiles(const std::filesystem::path& folder);

// The whole file; false (quietly) when it can't be read.
bool ReadFile(const std::filesystem::path& path, std::string& out);

// What tells a file's versions apart: a replaced or rewritten file differs in one of these.
struct FileStamp {
  uintmax_t device = 0, inode = 0, size = 0;
  int64_t modifiedNs = 0;
  bool operator==(const FileStamp&) const = default;
};
// Nothing when the path is not a regular file.
std::optional<FileStamp> StampOf(const std::filesystem::path& file);
// The whole file and its stamp, for a reader on another thread that its user checks against
// the file later; nothing when it can't be read or changed while it was read.
std::optional<FileStamp> ReadFileStamped(const std::filesystem::path& file, std::string& out);

// Where saves, preferences and logs live: $XDG_DATA_HOME/vexmoor, else
// ~/.local/share/vexmoor (a relative XDG_DATA_HOME is ignored, as the XDG rules say).
std::filesystem::path DefaultDataFolder();
std::filesystem::path DefaultDataFolder(const char* xdgDataHome, const char* home);

// The folder in use: DefaultDataFolder() until the program sets another (--data-dir).
const std::filesystem::path& DataFolder();
void SetDataFolder(std::filesystem::path folder);

}  // namespace engine
