/*
 * Keeps one text, in memory or in a file, and tells the reader whether there is one. Writing a
 * text that the file already holds succeeds without a write.
 */
#include "kernel/data/static/GameDataCache.h"

#include <cerrno>

#include "platform/files/Files.h"
#include "platform/log/Log.h"

namespace zentaro::core::data {

bool MemoryGameDataCache::Read(std::string& content) const {
  // The flag, not an empty content_, tells that nothing is cached, so an empty text can be held
  // too.
  if (held_) content = content_;
  return held_;
}

bool MemoryGameDataCache::Write(const std::string& content) {
  content_ = content;
  held_ = true;
  return true;
}

bool FileGameDataCache::Read(std::string& content) const {
  std::error_code ec;
  // With an error_code, exists() answers false instead of throwing when the path can't be
  // examined.
  return std::filesystem::exists(path_, ec) && engine::ReadFile(path_, content);
}

bool FileGameDataCache::Write(const std::string& content) {
  if (std::string held; Read(held) && held == content) return true;
  if (engine::AtomicWriteFile(path_, content)) return true;
  engine::Log::Error("#StaticModel# The game data cache " + path_.string() + " can't be written: " +
                     engine::DescribeWriteError(errno));
  return false;
}

}  // namespace zentaro::core::data
