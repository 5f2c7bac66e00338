#pragma once
// Assets by name through a chain of links, tried in order: downloaded bundles, the engine's
// sprite atlases, the custom atlas "SpriteAtlas", the resources folder. A link that finds
// nothing hands the request on; the last answers null. Names often come from downloaded game
// data, so every file is reached through the resources layer's guarded resolve and never
// leaves its root.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "kernel/bus/MessageBus.h"
#include "kernel/data/static/GameStaticModel.h"
#include "platform/prefs/Preferences.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Sprite.h"

namespace zentaro::core::assets {

// What a link needs to make the asset: its type and how a resources root loads one.
struct AssetRequest {
  std::type_index type = typeid(void);
  std::function<std::shared_ptr<const void>(engine::Resources&, std::string_view)> load;
  bool closeBundle = false;
  bool cleanType = false;

  template <class T>
  static AssetRequest For(bool closeBundle, bool cleanType) {
    return {typeid(T), [](engine::Resources& resources, std::string_view path) {
              return std::static_pointer_cast<const void>(resources.Load<T>(path));
            },
            closeBundle, cleanType};
  }
  bool AcceptsSprite() const { return type == typeid(engine::Sprite); }
};

class IAssetProvider {
 public:
  virtual ~IAssetProvider() = default;

  // closeBundle unloads a bundle opened for this request at once; cleanType keeps the name
  // off the list released when the scene is left. The game passes false for both.
  template <class T>
  std::shared_ptr<const T> ProvideResourceByName(std::string_view name, bool closeBundle = false,
                                                 bool cleanType = false) {
    return std::static_pointer_cast<const T>(Provide(name, AssetRequest::For<T>(closeBundle, cleanType)));
  }
  virtual std::shared_ptr<const void> Provide(std::string_view name, const AssetRequest& request) = 0;
  virtual bool UnloadResource(std::string_view name) = 0;
};

class IProvideFromAtlas {
 public:
  virtual ~IProvideFromAtlas() = default;
  virtual std::shared_ptr<const engine::Sprite> ProvideSpriteFromAtlasByName(std::string_view name) = 0;
};

// A loaded bundle and the engine side that opens one.
class IAssetBundle {
 public:
  virtual ~IAssetBundle() = default;
  virtual std::shared_ptr<const void> LoadAsset(std::string_view name, const AssetRequest& request) = 0;
  virtual void Unload(bool unloadAllLoadedObjects) = 0;
};

class IAssetBundleLoader {
 public:
  virtual ~IAssetBundleLoader() = default;
  // Null when the bundle can't be had.
  virtual std::shared_ptr<IAssetBundle> LoadBundle(const data::BundleModel& bundle) = 0;
};

// Bundles kept as folders named after the bundle under a cache root.
class FolderAssetBundleLoader final : public IAssetBundleLoader {
 public:
  explicit FolderAssetBundleLoader(std::filesystem::path root) : root_(std::move(root)) {}
  std::shared_ptr<IAssetBundle> LoadBundle(const data::BundleModel& bundle) override;

 private:
  std::filesystem::path root_;
};

class AssetProvider {
 public:
  virtual ~AssetProvider() = default;
  AssetProvider* NextProvider() const { return nextProvider; }
  void NextProvider(AssetProvider* next) { nextProvider = next; }

  virtual void Dispose() {}
  virtual std::shared_ptr<const void> ProvideResourceByName(std::string_view name, const AssetRequest& request);
  virtual bool UnloadResource(std::string_view name);

 protected:
  AssetProvider* nextProvider = nullptr;
};

class FromBundleProvider final : public AssetProvider {
 public:
  struct BundleData {
    std::shared_ptr<IAssetBundle> bundle;
    int assetsCount = 0;
  };

  FromBundleProvider(IMessageBus* bus, const data::IGameStaticModel* gameModel, const engine::IPreferences* preferences,
                     IAssetBundleLoader* loader);
  ~FromBundleProvider() override;

  void Dispose() override;
  std::shared_ptr<const void> ProvideResourceByName(std::string_view name, const AssetRequest& request) override;
  bool UnloadResource(std::string_view name) override;

  const std::map<std::string, BundleData>& OpenedBundles() const { return openedBundles; }
  const std::vector<std::string>& ToCleanOnExitSceneBundles() const { return toCleanOnExitSceneBundles; }

 private:
  std::shared_ptr<const void> TryResolveResource(const std::string& name, const AssetRequest& request);
  std::string BundleIdOf(const std::string& lowerName) const;
  void OnExitScene();

  IMessageBus* bus;
  const data::IGameStaticModel* gameModel;
  const engine::IPreferences* preferences;
  IAssetBundleLoader* loader;
  std::map<std::string, BundleData> openedBundles;
  std::vector<std::string> toCleanOnExitSceneBundles;
  bool subscribed = false;
};

class FromEngineAtlasSystemProvider final : public AssetProvider {
 public:
  explicit FromEngineAtlasSystemProvider(std::vector<std::shared_ptr<const engine::SpriteAtlas>> atlases)
      : atlases(std::move(atlases)) {}
  std::shared_ptr<const void> ProvideResourceByName(std::string_view name, const AssetRequest& request) override;

 private:
  std::vector<std::shared_ptr<const engine::SpriteAtlas>> atlases;
};

// The custom atlas: sprites listed by name in the resource "SpriteAtlas".
class Atlas {
 public:
  struct SpriteData {
    std::shared_ptr<const engine::Sprite> sprite;
    std::string name;
    bool operator==(const SpriteData& other) const { return name == other.name; }
  };

  std::vector<SpriteData> spritesData;

  void Setup();
  void AddSprite(const std::string& name, std::shared_ptr<const engine::Sprite> sprite);
  std::shared_ptr<const engine::Sprite> GetSprite(std::string_view name) const;

 private:
  std::map<std::string, std::shared_ptr<const engine::Sprite>, std::less<>> atlasDict;
};

class FromAtlasProvider final : public AssetProvider {
 public:
  explicit FromAtlasProvider(std::shared_ptr<Atlas> atlas) : atlas(std::move(atlas)) {}
  std::shared_ptr<const void> ProvideResourceByName(std::string_view name, const AssetRequest& request) override;

 private:
  std::shared_ptr<Atlas> atlas;
};

class FromResourcesFolderProvider final : public AssetProvider {
 public:
  explicit FromResourcesFolderProvider(engine::Resources& resources) : resources(resources) {}
  std::shared_ptr<const void> ProvideResourceByName(std::string_view name, const AssetRequest& request) override;

 private:
  engine::Resources& resources;
};

struct CustomAtlasSettings {
  struct Settings {
    std::vector<std::shared_ptr<const engine::SpriteAtlas>> BuildAtlases;
    std::vector<std::string> BundleAtlasesNames;
  };
  Settings Atlases;
};

class AssetManager final : public IAssetProvider, public IProvideFromAtlas {
 public:
  static constexpr const char* ATLAS_RESOURCE = "SpriteAtlas";

  // Registers the sprite and atlas loaders on the resources it is given.
  AssetManager(IMessageBus* bus, const data::IGameStaticModel* staticModel, const CustomAtlasSettings& settings,
               engine::Resources& resources, const engine::IPreferences* preferences, IAssetBundleLoader* bundleLoader);
  ~AssetManager() override;

  std::shared_ptr<const void> Provide(std::string_view name, const AssetRequest& request) override;
  bool UnloadResource(std::string_view name) override;
  void Dispose();
  std::shared_ptr<const engine::Sprite> ProvideSpriteFromAtlasByName(std::string_view name) override;

  FromBundleProvider* BundleProvider() const { return bundleProvider.get(); }

 private:
  std::vector<std::shared_ptr<const engine::SpriteAtlas>> CreateAtlases(const CustomAtlasSettings& settings);

  const data::IGameStaticModel* staticModel;
  AssetProvider* nextProvider = nullptr;
  std::unique_ptr<FromResourcesFolderProvider> resourcesProvider;
  std::unique_ptr<FromBundleProvider> bundleProvider;
  std::unique_ptr<FromAtlasProvider> atlasProvider;
  std::unique_ptr<FromEngineAtlasSystemProvider> newSystemAtlasProvider;
};

// A picture to put on screen under a name: the chain's sprite, else one that only names it,
// which the canvas looks up again when drawn and shows as the missing-picture mark when
// nothing has it. Null for an empty name (nothing named).
std::shared_ptr<const engine::Sprite> SpriteToShow(IAssetProvider* assets, std::string_view name);

// Sprites are image files; the custom atlas is a JSON file of {"spritesData": [{"name", "sprite"}]}
// whose sprite paths are resource paths.
void RegisterAssetLoaders(engine::Resources& resources);

}  // namespace zentaro::core::assets
