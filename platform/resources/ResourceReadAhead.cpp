#include "platform/resources/ResourceReadAhead.h"

#include <exception>
#include <system_error>

#include "platform/resources/ResourcePath.h"
#include "platform/resources/Resources.h"

namespace engine {

ResourceReadAhead::ResourceReadAhead(std::filesystem::path root, std::vector<std::string> paths, Read read,
                                     int threads)
    : root_(std::move(root)), read_(std::move(read)) {
  entries_.reserve(paths.size());
  for (std::string& path : paths) {
    // Refused paths are left to their loads, which say why.
    if (UnsafeRelativePathReason(path)) continue;
    auto entry = std::make_unique<Entry>();
    entry->path = std::move(path);
    if (byPath_.try_emplace(entry->path, entry.get()).second) entries_.push_back(std::move(entry));
  }
  if (entries_.empty()) return;
  try {
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
  } catch (const std::system_error&) {
    // Fewer threads, or none: the loads read what is not read ahead.
  }
}

ResourceReadAhead::~ResourceReadAhead() {
  stop_ = true;
  threads_.clear();
}

void ResourceReadAhead::Work() {
  // A resolver of this thread's own: the folders' listings are not shared.
  Resources resolver(root_);
  for (size_t i = next_++; i < entries_.size() && !stop_; i = next_++) {
    Entry& entry = *entries_[i];
    int waiting = kWaiting;
    if (!entry.state.compare_exchange_strong(waiting, kReading)) continue;
    ReadEntry(resolver, entry);
    entry.state = kRead;
    entry.state.notify_all();
  }
}

void ResourceReadAhead::ReadEntry(const Resources& resolver, Entry& entry) const {
  auto file = resolver.Resolve(entry.path);
  if (!file) return;
  TextAsset asset;
  const std::optional<FileStamp> before = ReadFileStamped(*file, asset.text);
  if (!before) return;
  asset.name = file->stem().string();
  asset.path = *file;
  try {
    entry.part = read_(asset);
  } catch (const std::exception&) {
    // The load meets the same fault and reports it.
    entry.part = nullptr;
  }
  if (!entry.part) return;
  entry.file = std::move(*file);
  entry.stamp = before;
}

std::optional<ResourceReadAhead::Taken> ResourceReadAhead::Take(std::string_view path) {
  auto it = byPath_.find(path);
  if (it == byPath_.end()) return std::nullopt;
  Entry& entry = *it->second;
  int state = kWaiting;
  // Not begun: the load reads it now, and no thread does.
  if (entry.state.compare_exchange_strong(state, kGone)) return std::nullopt;
  while (state == kReading) {
    entry.state.wait(kReading);
    state = entry.state.load();
  }
  if (state != kRead) return std::nullopt;
  entry.state = kGone;
  if (!entry.part || StampOf(entry.file) != entry.stamp) return std::nullopt;
  ++taken_;
  return Taken{std::move(entry.part), std::move(entry.file)};
}

}  // namespace engine
