#pragma once
// Typed assets read ahead of their loads on threads of their own: each path of a list is
// resolved, read and taken through the first step of its type's two-step loader, so that
// the loads, one by one on the loading thread, are left only the second step.
//
// The threads take the paths in their order. A load takes what was read for its path when
// the file it was read from is unchanged (the path resolved as a load resolves it); it waits
// for a read under way, and a path not yet begun is read by the load itself (and no more
// ahead).
// A path that can't be read ahead is quietly left to its load, which reports it.
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/files/Files.h"

namespace engine {

class Resources;
struct TextAsset;

class ResourceReadAhead {
 public:
  // The loader's first step: runs on any thread and touches nothing shared.
  using Read = std::function<std::shared_ptr<void>(const TextAsset&)>;

  ResourceReadAhead(std::filesystem::path root, std::vector<std::string> paths, Read read, int threads);
  // Paths not yet begun are dropped; reads under way are waited for.
  ~ResourceReadAhead();
  ResourceReadAhead(const ResourceReadAhead&) = delete;
  ResourceReadAhead& operator=(const ResourceReadAhead&) = delete;

  // What the first step made for `path`, and the file it was made of, which the path resolved
  // to when it was read and which is unchanged since; nothing otherwise. Each path is taken
  // once.
  struct Taken {
    std::shared_ptr<void> part;
    std::filesystem::path file;
  };
  std::optional<Taken> Take(std::string_view path);

  size_t TakenCount() const { return taken_; }

 private:
  enum eState : int { kWaiting, kReading, kRead, kGone };
  struct Entry {
    std::string path;
    std::atomic<int> state{kWaiting};
    std::filesystem::path file;
    std::optional<FileStamp> stamp;
    std::shared_ptr<void> part;
  };

  void Work();
  void ReadEntry(const Resources& resolver, Entry& entry) const;

  std::filesystem::path root_;
  Read read_;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::unordered_map<std::string_view, Entry*> byPath_;
  std::atomic<size_t> next_{0};
  std::atomic<bool> stop_{false};
  size_t taken_ = 0;
  std::vector<std::jthread> threads_;
};

}  // namespace engine
