#pragma once
// Assets by path under the resources root (data/resources/ unless set otherwise).
// A path is relative to the root, uses "/" and may leave out the file's extension:
// "Vexmoor/UI/Portraits/portrait_3" finds portrait_3.png (the first match by name order
// when several files share the stem). Paths are checked by ResolveInside.
//
// Text assets are the file's bytes. Typed assets are made from those bytes by a loader
// registered for the type, cached by path, and dropped by UnloadUnusedAssets once only
// the cache holds them. A loader that throws is logged with the path; the load answers null.
//
// A type loaded in two steps can be read ahead (ResourceReadAhead): a start names the paths
// it will load, and records the ones it loaded, for the next start to name.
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
#include <vector>

#include "platform/log/Log.h"

namespace engine {

class ResourceReadAhead;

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
  ~Resources();
  Resources(const Resources&) = delete;
  Resources& operator=(const Resources&) = delete;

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

  // A loader in two steps: `read` makes a part from the file on any thread, touching nothing
  // shared; `finish` makes the asset of it on the loading thread.
  template <class T, class Part>
  void RegisterLoader(std::function<Part(const TextAsset&)> read, std::function<std::shared_ptr<T>(Part)> finish) {
    TwoSteps steps;
    steps.read = [read = std::move(read)](const TextAsset& asset) -> std::shared_ptr<void> {
      return std::make_shared<Part>(read(asset));
    };
    steps.finish = [finish = std::move(finish)](std::shared_ptr<void> part) {
      return std::static_pointer_cast<const void>(std::shared_ptr<const T>(finish(std::move(*static_cast<Part*>(part.get())))));
    };
    loaders_[std::type_index(typeid(T))] = [read = steps.read, finish = steps.finish](const TextAsset& asset) {
      return finish(read(asset));
    };
    twoSteps_[std::type_index(typeid(T))] = std::move(steps);
  }

  // Starts reading `paths` of type T ahead on `threads` threads, and records the paths of T
  // loaded from files from now on. False when T has no two-step loader.
  template <class T>
  bool BeginReadAhead(std::vector<std::string> paths, int threads) {
    return BeginReadAhead(std::type_index(typeid(T)), std::move(paths), threads);
  }
  // Ends the read-ahead (what was not taken is dropped) and answers the paths recorded, in
  // the order they were loaded.
  std::vector<std::string> EndReadAhead();
  // How many loads took what was read ahead.
  size_t ReadAheadTaken() const;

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
  bool BeginReadAhead(std::type_index type, std::vector<std::string> paths, int threads);
  // Resolve for a load, which logs a path that names no file.
  std::optional<std::filesystem::path> ResolveToLoad(std::string_view path) const;
  std::shared_ptr<const TextAsset> LoadTextAt(const std::filesystem::path& file) const;

  struct TwoSteps {
    std::function<std::shared_ptr<void>(const TextAsset&)> read;
    std::function<std::shared_ptr<const void>(std::shared_ptr<void>)> finish;
  };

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
  std::map<std::type_index, TwoSteps> twoSteps_;
  std::unique_ptr<ResourceReadAhead> readAhead_;
  std::optional<std::type_index> readAheadType_;
  std::vector<std::string> readAheadLoaded_;
  size_t readAheadTaken_ = 0;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> cache_;
};

}  // namespace engine
