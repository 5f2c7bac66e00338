#pragma once
// A registry of named asset bundles, each fetched by a frame-stepped micro task and then asked
// for assets by name and type. Bundles come through the asset chain's bundle loader, which
// only opens folders inside its cache root, whatever address the configuration names.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "kernel/assets/AssetProvider.h"
#include "kernel/tasking/MicroTasks.h"

namespace zentaro::core::game::bundles {

using assets::AssetRequest;
using assets::IAssetBundle;
using assets::IAssetBundleLoader;

struct RepositoryConfig {
  engine::Component* monoB = nullptr;  // hosts the download routine
  std::string bundleName;
  std::string url;
  std::array<uint8_t, 16> hash{};
  uint32_t version = 0;
  uint32_t crc = 0;
  kernel::tasking::ErrorAction taskOnError;
};

class BundleRepository : public std::enable_shared_from_this<BundleRepository> {
 public:
  BundleRepository(RepositoryConfig config, IAssetBundleLoader& loader)
      : config(std::move(config)), loader_(&loader) {}

  std::string Name() const { return config.bundleName; }
  uint32_t Version() const { return config.version; }
  bool Initialized() const { return !error; }
  // 0 to 1 while a download runs, 0 otherwise.
  float Progress() const { return downloading_ ? 0.5f : 0.0f; }

  // A routine task on the config's host; add follow-ups with Then and start it with Run.
  std::shared_ptr<kernel::tasking::CoroutineMicroTask> InitializeRepositoryTask();

  template <class T>
  std::shared_ptr<const T> GetResourceByType(const std::string& name) const {
    if (!assetBundle) return nullptr;
    return std::static_pointer_cast<const T>(assetBundle->LoadAsset(name, AssetRequest::For<T>(false, false)));
  }
  // Unloads the bundle, keeping what was already loaded from it.
  void FreeResources();
  bool HasBundle() const { return assetBundle != nullptr; }

  RepositoryConfig config;

 private:
  // Keeps the repository alive while it runs, even if the registry forgets it meanwhile.
  static engine::Routine DownloadBundle(std::shared_ptr<BundleRepository> self, kernel::tasking::ErrorAction taskOnError);

  IAssetBundleLoader* loader_;
  std::shared_ptr<IAssetBundle> assetBundle;
  bool error = true;
  bool downloading_ = false;
};

class BundleRepositories {
 public:
  explicit BundleRepositories(IAssetBundleLoader& loader) : loader_(&loader) {}

  // Null, and nothing changes, when the name is taken. The download is not started.
  BundleRepository* CreateNewBundleRepositoryWithConfig(RepositoryConfig config);
  bool IsRepositoryInitializated(const std::string& name) const;
  // Forgets the repository; its bundle stays loaded.
  bool UnloadRepository(const std::string& name) { return bundles.erase(name) > 0; }
  template <class T>
  std::shared_ptr<const T> GetResourceFromBundle(const std::string& bundleName, const std::string& resourceName) const {
    const BundleRepository* repository = Find(bundleName);
    return repository ? repository->GetResourceByType<T>(resourceName) : nullptr;
  }
  void FreeBundleResourcesByName(const std::string& bundleName);
  void FreeBundlesResources();
  float GetBundleProgress(const std::string& bundleName) const;
  BundleRepository* Find(const std::string& name) const;

 private:
  IAssetBundleLoader* loader_;
  std::map<std::string, std::shared_ptr<BundleRepository>> bundles;
};

}  // namespace zentaro::core::game::bundles
