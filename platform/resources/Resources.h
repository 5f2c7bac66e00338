#pragma once
// Assets by path under the resources root (data/resources/ unless set otherwise).
// A path is relative to the root, uses "/" and may leave out the file's extension:
// "Vexmoor/UI/Portraits/portrait_3" finds portrait_3.png (the first match by name order
// when several files share the stem). Paths are checked by ResolveInside.
//
// Text assets are the file's bytes. Typed assets are made from those bytes by a loader
// registered for the type, cached by path, and dropped by UnloadUnusedAssets once only
// the cache holds them. A loader that throws is logged with the path; the load answers null.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "platform/log/Log.h"

namespace engine {

struct TextAsset {
  std::string name;  // the file name without its extension
  std::filesystem::path path;
  std::string text;
};

class Resources {
 public:
  // data/resources of the source tree.
  static std::filesystem::path DefaultRoot();

  explicit Resources(std::filesystem::path root = DefaultRoot());

  const std::filesystem::path& Root() const { return root_; }
  void SetRoot(std::filesystem::path root);

  // The file a resource path names, when it exists inside the root.
  std::optional<std::filesystem::path> Resolve(std::string_view path) const;
  bool Exists(std::string_view path) const { return Resolve(path).has_value(); }

  // Null (and a log line) when the path is refused or names no file.
  std::shared_ptr<const TextAsset> LoadText(std::string_view path) const;

  template <class T>
  using Loader = std::function<std::shared_ptr<T>(const TextAsset&)>;

  template <class T>
  void RegisterLoader(Loader<T> loader) {
    loaders_[std::type_index(typeid(T))] = [loader = std::move(loader)](const TextAsset& asset) {
      return std::static_pointer_cast<const void>(std::shared_ptr<const T>(loader(asset)));
    };
  }

  template <class T>
  std::shared_ptr<const T> Load(std::string_view path) {
    return std::static_pointer_cast<const T>(LoadErased(std::type_index(typeid(T)), path));
  }

  // Drops cached assets that nothing outside the cache holds; answers how many.
  size_t UnloadUnusedAssets();
  size_t CachedCount() const { return cache_.size(); }

 private:
  using ErasedLoader = std::function<std::shared_ptr<const void>(const TextAsset&)>;
  std::shared_ptr<const void> LoadErased(std::type_index type, std::string_view path);

  // The file named `stem` (any extension) in `folder`, the first by name order; null when none.
  const std::string* FirstWithStem(const std::filesystem::path& folder, std::string_view stem) const;

  // A folder's regular files by stem, kept while the folder is unchanged: paths without an
  // extension are looked up by the hundred at start, most in a few folders.
  struct Listing {
    uintmax_t device = 0, inode = 0;
    int64_t modifiedNs = 0;
    bool trusted = false;  // false: taken too soon after a change to rule out another
    std::map<std::string, std::string, std::less<>> firstByStem;
  };

  std::filesystem::path root_;
  mutable std::map<std::filesystem::path, Listing> listings_;
  std::map<std::type_index, ErasedLoader> loaders_;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> cache_;
};

}  // namespace engine
