#include "platform/files/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/log/Log.h"

namespace engine {
namespace {

std::optional<std::filesystem::path>& CurrentDataFolder() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

// An interrupted write leaves "<name>.tmp.<pid>.<n>" behind.
constexpr std::string_view kTempMark = ".tmp.";

bool Fails(const WriteFault& fault, eWriteStep step) { return fault && fault(step); }

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The writer's process id when the name is one of our temporary files; 0 otherwise.
long TempFileOwner(std::string_view name) {
  const size_t mark = name.rfind(kTempMark);
  if (mark == std::string_view::npos || mark == 0) return 0;
  std::string_view rest = name.substr(mark + kTempMark.size());
  const size_t dot = rest.find('.');
  if (dot == std::string_view::npos) return 0;
  const std::string_view pid = rest.substr(0, dot);
  if (!AllDigits(pid) || !AllDigits(rest.substr(dot + 1)) || pid.size() > 9) return 0;
  return std::strtol(std::string(pid).c_str(), nullptr, 10);
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

const char* ToString(eWriteStep step) {
  switch (step) {
    case eWriteStep::Open: return "open";
    case eWriteStep::Write: return "write";
    case eWriteStep::Sync: return "sync";
    case eWriteStep::Rename: return "rename";
    case eWriteStep::SyncFolder: return "folder sync";
  }
  return "?";
}


namespace {

// The bytes in a new temporary file beside `path`, flushed to disk: its name, or nothing (logged,
// errno set, the file removed).
std::optional<std::filesystem::path> WriteTempBeside(const std::filesystem::path& path, std::string_view bytes,
                                                     const WriteFault& fault) {
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  const std::filesystem::path temp =
      folder / (path.filename().string() + std::string(kTempMark) + std::to_string(::getpid()) + "." + std::to_string(counter++));
  int fd = -1;
  auto fail = [&](eWriteStep step, int error) -> std::optional<std::filesystem::path> {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    Log::Error("#Files# Writing " + path.string() + " failed at " + ToString(step) + ": " + std::strerror(error));
    errno = error;
    return std::nullopt;
  };

  if (Fails(fault, eWriteStep::Open)) return fail(eWriteStep::Open, EACCES);
  fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  // A missing folder is made by the first write into it; the writes after it need no look.
  if (fd < 0 && errno == ENOENT) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  }
  if (fd < 0) return fail(eWriteStep::Open, errno);

  if (Fails(fault, eWriteStep::Write)) {
    WriteAll(fd, bytes.substr(0, bytes.size() / 2));  // a write that stops half-way, as a full disk does
    return fail(eWriteStep::Write, ENOSPC);
  }
  if (!WriteAll(fd, bytes)) return fail(eWriteStep::Write, errno);

  if (Fails(fault, eWriteStep::Sync)) return fail(eWriteStep::Sync, EIO);
  if (::fsync(fd) != 0) return fail(eWriteStep::Sync, errno);
  const int closed = ::close(fd);
  fd = -1;
  if (closed != 0) return fail(eWriteStep::Sync, errno);
  return temp;
}

// A file in place counts as written; a failed folder sync only weakens its durability, so it is
// logged.
void SyncFolderOf(const std::filesystem::path& path, const WriteFault& fault) {
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  int dir = Fails(fault, eWriteStep::SyncFolder) ? -1 : ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0 || ::fsync(dir) != 0) {
    Log::Warning("#Files# Syncing the folder of " + path.string() + " failed: " + std::strerror(dir < 0 ? EIO : errno));
  }
  if (dir >= 0) ::close(dir);
}

// 0 once `from` has the name `to`, which it never takes from another file; else the error
// (EEXIST: the name is taken).
int MoveNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system without the no-replace rename: a new link can't take a name either.
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  ::unlink(from.c_str());
  return 0;
}

// Gives `from` the first free name of the series "<file><suffix>", "<file><suffix>.N".
std::optional<std::filesystem::path> MoveToFreeName(const std::filesystem::path& from, const std::filesystem::path& file,
                                                    std::string_view suffix, int& error) {
  for (uint64_t n = 0;; ++n) {
    std::filesystem::path aside = file;
    aside += std::string(suffix) + (n == 0 ? std::string() : "." + std::to_string(n));
    error = MoveNoReplace(from, aside);
    if (error == 0) return aside;
    if (error != EEXIST) return std::nullopt;
  }
}

}  // namespace

bool AtomicWriteFile(const std::filesystem::path& path, std::string_view bytes, const WriteFault& fault) {
  const std::optional<std::filesystem::path> temp = WriteTempBeside(path, bytes, fault);
  if (!temp) return false;
  const int error = Fails(fault, eWriteStep::Rename) ? EXDEV : (::rename(temp->c_str(), path.c_str()) == 0 ? 0 : errno);
  if (error != 0) {
    ::unlink(temp->c_str());
    Log::Error("#Files# Writing " + path.string() + " failed at " + ToString(eWriteStep::Rename) + ": " +
               std::strerror(error));
    errno = error;
    return false;
  }
  SyncFolderOf(path, fault);
  return true;
}

bool AtomicWriteFile(const std::filesystem::path& path, std::string_view bytes) {
  return AtomicWriteFile(path, bytes, nullptr);
}

bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  const int error = MoveNoReplace(from, to);
  errno = error;
  return error == 0;
}

std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file, std::string_view suffix) {
  int error = 0;
  std::optional<std::filesystem::path> aside = MoveToFreeName(file, file, suffix, error);
  if (!aside) {
    Log::Error("#Files# " + file.string() + " can't be kept aside: " + std::strerror(error));
    errno = error;
    return std::nullopt;
  }
  SyncFolderOf(file, nullptr);
  return aside;
}

std::optional<std::filesystem::path> WriteAside(const std::filesystem::path& file, std::string_view suffix,
                                                std::string_view bytes) {
  const std::optional<std::filesystem::path> temp = WriteTempBeside(file, bytes, nullptr);
  if (!temp) return std::nullopt;
  int error = 0;
  std::optional<std::filesystem::path> aside = MoveToFreeName(*temp, file, suffix, error);
  if (!aside) {
    ::unlink(temp->c_str());
    Log::Error("#Files# A copy of " + file.string() + " can't be written aside: " + std::strerror(error));
    errno = error;
    return std::nullopt;
  }
  SyncFolderOf(file, nullptr);
  return aside;
}

std::string DescribeWriteError(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return "the disk is full";
    case EROFS:
    case EACCES:
    case EPERM: return "the data folder is read-only";
    default: return std::strerror(error);
  }
}

std::string CheckWritableFolder(const std::filesystem::path& folder) {
  // Big enough that a disk with only a sliver left says so now, not at the first save. Written
  // and removed, never synced: the write is what takes the space (or fails), and syncing a
  // file that is removed at once only makes every start wait for the disk.
  const std::string probe(64 * 1024, '\0');
  const std::filesystem::path path = folder / (".write-check." + std::to_string(::getpid()));
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return DescribeWriteError(errno);
  const bool written = WriteAll(fd, probe);
  const int error = errno;
  const bool closed = ::close(fd) == 0;
  const int closeError = errno;
  ::unlink(path.c_str());
  if (!written) return DescribeWriteError(error);
  if (!closed) return DescribeWriteError(closeError);
  return {};
}

int RemoveStaleTempFiles(const std::filesystem::path& folder) {
  int removed = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const long owner = TempFileOwner(name);
    // A writer still running may be finishing its file.
    if (owner <= 0 || owner == ::getpid() || (::kill(static_cast<pid_t>(owner), 0) == 0 || errno == EPERM)) continue;
    std::error_code removeError;
    if (!it->is_regular_file(removeError) || !std::filesystem::remove(it->path(), removeError)) continue;
    ++removed;
  }
  if (removed > 0) Log::Info("#Files# Removed " + std::to_string(removed) + " temporary files of interrupted writes");
  return removed;
}

std::optional<FileStamp> StampOf(const std::filesystem::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  FileStamp stamp;
  stamp.device = static_cast<uintmax_t>(info.st_dev);
  stamp.inode = static_cast<uintmax_t>(info.st_ino);
  stamp.size = static_cast<uintmax_t>(info.st_size);
  stamp.modifiedNs = static_cast<int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
  return stamp;
}

std::optional<FileStamp> ReadFileStamped(const std::filesystem::path& file, std::string& out) {
  const std::optional<FileStamp> before = StampOf(file);
  if (!before || !ReadFile(file, out) || StampOf(file) != before) return std::nullopt;
  return before;
}

bool ReadFile(const std::filesystem::path& path, std::string& out) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    ::close(fd);
    return false;
  }
  // Read straight into the text, sized from the file; a file that grows meanwhile is read on
  // to its end, and a special file with no size as it comes.
  std::string text;
  text.resize(info.st_size > 0 ? static_cast<size_t>(info.st_size) + 1 : 4096);
  size_t length = 0;
  while (true) {
    if (length == text.size()) text.resize(text.size() * 2);
    const ssize_t got = ::read(fd, text.data() + length, text.size() - length);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      ::close(fd);
      return false;
    }
    if (got == 0) break;
    length += static_cast<size_t>(got);
  }
  ::close(fd);
  text.resize(length);
  out = std::move(text);
  return true;
}

std::filesystem::path DefaultDataFolder(const char* xdgDataHome, const char* home) {
  if (xdgDataHome && *xdgDataHome && std::filesystem::path(xdgDataHome).is_absolute())
    return std::filesystem::path(xdgDataHome) / "vexmoor";
  if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "vexmoor";
  return std::filesystem::current_path() / "vexmoor-data";
}

std::filesystem::path DefaultDataFolder() {
  return DefaultDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

const std::filesystem::path& DataFolder() {
  auto& folder = CurrentDataFolder();
  if (!folder) folder = DefaultDataFolder();
  return *folder;
}

void SetDataFolder(std::filesystem::path folder) { CurrentDataFolder() = std::move(folder); }

}  // namespace engine
