#pragma once
// Files read and made into a T on threads of their own ahead of their use, so that a large
// file's parse overlaps whatever the caller does meanwhile. The user takes the T when the
// file is unchanged since it was read; otherwise (or when the file could not be read or made
// into a T) it reads the file itself, and reports what is wrong with it.
//
// Start and Take are called from one thread.
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "platform/files/Files.h"

namespace engine {

template <class T>
class FilesAhead {
 public:
  // A file's T, made of its text on any thread; nothing when it is none.
  using Make = std::function<std::optional<T>(std::string text, const std::filesystem::path& file)>;

  explicit FilesAhead(Make make) : make_(std::move(make)) {}
  // Waits for the reads still running.
  ~FilesAhead() {
    for (auto& [file, read] : reads_)
      if (read.valid()) read.wait();
  }

  // Starts reading the file unless it is being read already.
  void Start(const std::filesystem::path& file) {
    if (reads_.count(file)) return;
    try {
      reads_.emplace(file, std::async(std::launch::async, [file, make = make_] {
                       Read read;
                       std::string text;
                       read.stamp = ReadFileStamped(file, text);
                       if (read.stamp) read.made = make(std::move(text), file);
                       return read;
                     }));
    } catch (const std::system_error&) {
      // No thread to spare: the user reads the file.
    }
  }

  // The file's T when it was started, read, made and is unchanged; waits for the read. Each
  // file is taken once.
  std::optional<T> Take(const std::filesystem::path& file) {
    auto it = reads_.find(file);
    if (it == reads_.end()) return std::nullopt;
    Read read = it->second.get();
    reads_.erase(it);
    if (!read.stamp || !read.made || StampOf(file) != read.stamp) return std::nullopt;
    return std::move(read.made);
  }

 private:
  struct Read {
    std::optional<FileStamp> stamp;
    std::optional<T> made;
  };
  Make make_;
  std::map<std::filesystem::path, std::future<Read>> reads_;
};

}  // namespace engine
