#include "vexmoor/SourcePaths.h"
#include "platform/resources/Resources.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "platform/files/Files.h"
#include "platform/resources/ResourcePath.h"

namespace engine {

std::filesystem::path Resources::DefaultRoot() { return std::filesystem::path(VEXMOOR_SOURCE_DATA_DIR) / "resources"; }

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {}

void Resources::SetRoot(std::filesystem::path root) {
  root_ = std::move(root);
  cache_.clear();
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path) const {
  auto candidate = ResolveInside(root_, path, "resource");
  if (!candidate) return std::nullopt;
  std::error_code ec;
  if (std::filesystem::is_regular_file(*candidate, ec)) return candidate;
  // Without an extension: the first file in the folder with that stem.
  std::filesystem::path folder = candidate->parent_path();
  std::string stem = candidate->filename().string();
  if (!std::filesystem::is_directory(folder, ec)) return std::nullopt;
  std::vector<std::filesystem::path> matches;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.is_regular_file(ec) && entry.path().stem().string() == stem) matches.push_back(entry.path());
  }
  if (matches.empty()) return std::nullopt;
  std::sort(matches.begin(), matches.end());
  // The match must still be inside the root (a link in the folder could point anywhere). It
  // sits beside the path asked for, so that path's folder names it under the root.
  const std::string relative =
      (std::filesystem::path(path).parent_path() / matches.front().filename()).generic_string();
  if (!ResolveInside(root_, relative, "resource")) return std::nullopt;
  return matches.front();
}

std::shared_ptr<const TextAsset> Resources::LoadText(std::string_view path) const {
  auto file = Resolve(path);
  if (!file) {
    if (!UnsafeRelativePathReason(path)) Log::Error("#Resources# No resource at '" + std::string(path) + "'");
    return nullptr;
  }
  auto asset = std::make_shared<TextAsset>();
  if (!ReadFile(*file, asset->text)) {
    Log::Error("#Resources# Can't read " + file->string());
    return nullptr;
  }
  asset->name = file->stem().string();
  asset->path = *file;
  return asset;
}

std::shared_ptr<const void> Resources::LoadErased(std::type_index type, std::string_view path) {
  auto key = std::make_pair(type, std::string(path));
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  auto loader = loaders_.find(type);
  if (loader == loaders_.end()) {
    Log::Error("#Resources# No loader for the kind of asset asked for at '" + std::string(path) + "'");
    return nullptr;
  }
  auto text = LoadText(path);
  if (!text) return nullptr;
  std::shared_ptr<const void> asset;
  try {
    asset = loader->second(*text);
  } catch (const std::exception& e) {
    Log::Error("#Resources# Can't load " + text->path.string() + ": " + e.what());
    return nullptr;
  }
  if (asset) cache_[key] = asset;
  return asset;
}

size_t Resources::UnloadUnusedAssets() {
  size_t dropped = 0;
  for (auto it = cache_.begin(); it != cache_.end();) {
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
