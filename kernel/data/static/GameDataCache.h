#pragma once
// Where the last game data the server handed out is kept between runs. It has a file of its
// own: the preferences are rewritten at every exit and would carry its whole text each time.
// Its bundle name and checksum stay in the preferences.
#include <filesystem>
#include <string>

namespace zentaro::core::data {

class IGameDataCache {
 public:
  virtual ~IGameDataCache() = default;
  // False when nothing is cached.
  virtual bool Read(std::string& content) const = 0;
  // False when it could not be kept (logged).
  virtual bool Write(const std::string& content) = 0;
};

// Held for the run only: what a model has without a cache of the app's.
class MemoryGameDataCache final : public IGameDataCache {
 public:
  bool Read(std::string& content) const override;
  bool Write(const std::string& content) override;

 private:
  std::string content_;
  bool held_ = false;
};

// One file, written (atomically) only when the content differs from what it holds.
class FileGameDataCache final : public IGameDataCache {
 public:
  explicit FileGameDataCache(std::filesystem::path path) : path_(std::move(path)) {}
  bool Read(std::string& content) const override;
  bool Write(const std::string& content) override;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace zentaro::core::data
