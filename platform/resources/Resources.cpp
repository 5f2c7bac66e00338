/*
 * Turns asset paths into files under one root, and makes, caches and drops the assets read from
 * them. A typed load goes through LoadErased: the cache first, then a part read ahead if one is
 * ready, else path resolution, a file read and the loader registered for the type. Names without
 * an extension are matched against folder listings that are kept between calls. A type's loader
 * must be registered before its first load, and before BeginReadAhead for a type loaded in two
 * steps.
 */
#include "vexmoor/SourcePaths.h"
#include "platform/resources/Resources.h"

#include <sys/stat.h>

#include <chrono>
#include <exception>

#include "platform/files/Files.h"
#include "platform/resources/ResourcePath.h"
#include "platform/resources/ResourceReadAhead.h"

namespace engine {

std::filesystem::path Resources::DefaultRoot() { return std::filesystem::path(VEXMOOR_SOURCE_DATA_DIR) / "resources"; }

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {}

Resources::~Resources() = default;

void Resources::SetRoot(std::filesystem::path root) {
  // The read-ahead threads resolve against the root they were given, so they end before it
  // changes. The cache is keyed by type and relative path, not by root: left filled, it would
  // answer with assets of the old root.
  EndReadAhead();
  root_ = std::move(root);
  listings_.clear();
  cache_.clear();
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path) const {
  auto candidate = ResolveInside(root_, path, "resource");
  if (!candidate) return std::nullopt;
  std::error_code ec;
  if (std::filesystem::is_regular_file(*candidate, ec)) return candidate;
  // Without an extension: the first file in the folder with that stem.
  const std::filesystem::path folder = candidate->parent_path();
  // The whole last part is compared with the stems, and a stem loses only its last extension:
  // "a.b" finds "a.b.png".
  const std::string* first = FirstWithStem(folder, candidate->filename().string());
  if (!first) return std::nullopt;
  // The match must still be inside the root: its folder was checked with the path asked for,
  // and only a link in its place could point anywhere. It sits beside the path asked for, so
  // that path's folder names it under the root.
  std::filesystem::path found = folder / *first;
  if (std::filesystem::is_symlink(std::filesystem::symlink_status(found, ec))) {
    const std::string relative = (std::filesystem::path(path).parent_path() / *first).generic_string();
    if (!ResolveInside(root_, relative, "resource")) return std::nullopt;
  }
  return found;
}

const std::string* Resources::FirstWithStem(const std::filesystem::path& folder, std::string_view stem) const {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return nullptr;
  const int64_t modifiedNs = static_cast<int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
  // A folder seen for the first time gets an empty listing that is not trusted, so it is read
  // below. The pointer returned at the end points into this listing and lasts until the folder is
  // listed again or the root is set.
  Listing& listing = listings_[folder];
  const bool same = listing.trusted && listing.device == static_cast<uintmax_t>(info.st_dev) &&
                    listing.inode == static_cast<uintmax_t>(info.st_ino) && listing.modifiedNs == modifiedNs;
  if (!same) {
    // A change within the clock's tick of the one seen leaves the time as it was: a listing
    // taken less than a second after a change is used once, then taken again.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // A folder changed at 10.0 s and listed at 10.4 s is not trusted, as 10.0 is not below 9.4;
    // listed at 11.5 s it is, as 10.0 is below 10.5.
    listing.trusted = std::chrono::nanoseconds(modifiedNs) < now - std::chrono::seconds(1);
    listing.device = static_cast<uintmax_t>(info.st_dev);
    listing.inode = static_cast<uintmax_t>(info.st_ino);
    listing.modifiedNs = modifiedNs;
    listing.firstByStem.clear();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
      if (!entry.is_regular_file(ec)) continue;
      std::string name = entry.path().filename().string();
      auto [it, added] = listing.firstByStem.try_emplace(entry.path().stem().string(), name);
      // Directories are iterated in no set order, so the smallest name is kept: of a.png and
      // a.jpg, "a" finds a.jpg.
      if (!added && name < it->second) it->second = std::move(name);
    }
  }
  const auto it = listing.firstByStem.find(stem);
  return it == listing.firstByStem.end() ? nullptr : &it->second;
}

std::optional<std::filesystem::path> Resources::ResolveToLoad(std::string_view path) const {
  auto file = Resolve(path);
  // A refused path was reported with its reason.
  if (!file && !UnsafeRelativePathReason(path)) Log::Error("#Resources# No resource at '" + std::string(path) + "'");
  return file;
}

std::shared_ptr<const TextAsset> Resources::LoadText(std::string_view path) const {
  auto file = ResolveToLoad(path);
  return file ? LoadTextAt(*file) : nullptr;
}

std::shared_ptr<const TextAsset> Resources::LoadTextAt(const std::filesystem::path& file) const {
  auto asset = std::make_shared<TextAsset>();
  if (!ReadFile(file, asset->text)) {
    Log::Error("#Resources# Can't read " + file.string());
    return nullptr;
  }
  asset->name = file.stem().string();
  asset->path = file;
  return asset;
}

bool Resources::BeginReadAhead(std::type_index type, std::vector<std::string> paths, int threads) {
  EndReadAhead();
  auto steps = twoSteps_.find(type);
  if (steps == twoSteps_.end()) return false;
  readAheadType_ = type;
  readAhead_ = std::make_unique<ResourceReadAhead>(root_, std::move(paths), steps->second.read, threads);
  return true;
}

std::vector<std::string> Resources::EndReadAhead() {
  // The count is saved first because it goes with the object; the reset then waits for reads under
  // way.
  if (readAhead_) readAheadTaken_ = readAhead_->TakenCount();
  readAhead_.reset();
  readAheadType_.reset();
  return std::exchange(readAheadLoaded_, {});
}

size_t Resources::ReadAheadTaken() const { return readAhead_ ? readAhead_->TakenCount() : readAheadTaken_; }

std::shared_ptr<const void> Resources::LoadErased(std::type_index type, std::string_view path) {
  // The path is cached as spelled: "a" and "a.png" are two entries, even when both lead to the
  // same file.
  auto key = std::make_pair(type, std::string(path));
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  auto loader = loaders_.find(type);
  if (loader == loaders_.end()) {
    Log::Error("#Resources# No loader for the kind of asset asked for at '" + std::string(path) + "'");
    return nullptr;
  }
  const bool readingAhead = readAheadType_ == type;
  std::optional<ResourceReadAhead::Taken> taken;
  if (readingAhead && readAhead_) taken = readAhead_->Take(path);
  // A taken part brings the file it was read from, so the path is resolved, and a missing file
  // logged, only when nothing was taken.
  std::optional<std::filesystem::path> file = taken ? std::optional(taken->file) : ResolveToLoad(path);
  if (!file) return nullptr;
  std::shared_ptr<const void> asset;
  try {
    if (taken) {
      asset = twoSteps_.at(type).finish(std::move(taken->part));
    } else {
      auto text = LoadTextAt(*file);
      if (!text) return nullptr;
      asset = loader->second(*text);
    }
  } catch (const std::exception& e) {
    Log::Error("#Resources# Can't load " + file->string() + ": " + e.what());
    return nullptr;
  }
  if (!asset) return nullptr;
  // Failures returned above and are not cached, so a later load of the path tries again.
  cache_[key] = asset;
  // Cache hits never get here. A path unloaded and then loaded from its file again is recorded
  // twice.
  if (readingAhead) readAheadLoaded_.push_back(key.second);
  return asset;
}

size_t Resources::UnloadUnusedAssets() {
  size_t dropped = 0;
  for (auto it = cache_.begin(); it != cache_.end();) {
    // One use is the cache's own. An asset held by another cached asset outlasts this pass if it
    // comes before its holder in the map.
    if (it->second.use_count() == 1) {
      it = cache_.erase(it);
      ++dropped;
    } else {
      ++it;
    }
  }
  return dropped;
}

}  // namespace engine
