#include "platform/files/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/log/Log.h"

namespace engine {
namespace {

std::optional<std::filesystem::path>& CurrentDataFolder() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

bool Fails(const WriteFault& fault, eWriteStep step) { return fault && fault(step); }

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

bool AtomicWriteFile(const std::filesystem::path& path, std::string_view bytes) {
  return AtomicWriteFile(path, bytes, nullptr);
}

bool AtomicWriteFile(const std::filesystem::path& path, std::string_view bytes, const WriteFault& fault) {
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);

  const std::filesystem::path temp =
      folder / (path.filename().string() + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++));
  int fd = -1;
  auto fail = [&](eWriteStep step, int error) {
    if (fd >= 0) ::close(fd);
    if (step != eWriteStep::SyncFolder) ::unlink(temp.c_str());
    Log::Error("#Files# Writing " + path.string() + " failed at " + ToString(step) + ": " + std::strerror(error));
    return false;
  };

  if (Fails(fault, eWriteStep::Open)) return fail(eWriteStep::Open, EACCES);
  fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return fail(eWriteStep::Open, errno);

  if (Fails(fault, eWriteStep::Write)) {
    WriteAll(fd, bytes.substr(0, bytes.size() / 2));  // a write that stops half-way, as a full disk does
    return fail(eWriteStep::Write, ENOSPC);
  }
  if (!WriteAll(fd, bytes)) return fail(eWriteStep::Write, errno);

  if (Fails(fault, eWriteStep::Sync)) return fail(eWriteStep::Sync, EIO);
  if (::fsync(fd) != 0) return fail(eWriteStep::Sync, errno);
  if (::close(fd) != 0) {
    fd = -1;
    return fail(eWriteStep::Sync, errno);
  }
  fd = -1;

  if (Fails(fault, eWriteStep::Rename)) return fail(eWriteStep::Rename, EXDEV);
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail(eWriteStep::Rename, errno);

  // The new file is in place; a failed folder sync only weakens durability, so it is logged
  // and the write still counts.
  int dir = Fails(fault, eWriteStep::SyncFolder) ? -1 : ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0 || ::fsync(dir) != 0) {
    Log::Warning("#Files# Syncing the folder of " + path.string() + " failed: " + std::strerror(dir < 0 ? EIO : errno));
  }
  if (dir >= 0) ::close(dir);
  return true;
}

bool ReadFile(const std::filesystem::path& path, std::string& out) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) return false;
  out = std::move(buffer).str();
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
