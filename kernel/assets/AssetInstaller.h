#pragma once
// The scene installer of the asset chain: one AssetManager for the context, made when the
// context is built, under IAssetProvider and IProvideFromAtlas. Its engine atlases are
// resource files named in the installer's fields (CustomAtlasSettings); downloaded bundles
// are folders under the data folder's "bundles". While it lives, the sprites scene files
// name without a file are found through it, so a name resolves the same way everywhere.
#include <memory>
#include <string>
#include <vector>

#include "kernel/assets/AssetProvider.h"
#include "platform/di/DiContainer.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

namespace zentaro::core::assets {

// Serves the sprite look-up of scene files from the chain while it lives.
class SceneSpritesFromAssets final {
 public:
  explicit SceneSpritesFromAssets(IAssetProvider& assets);
  ~SceneSpritesFromAssets();
  SceneSpritesFromAssets(const SceneSpritesFromAssets&) = delete;
  SceneSpritesFromAssets& operator=(const SceneSpritesFromAssets&) = delete;
};

class DIBundleInstaller final : public engine::Component, public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;

  // Resource paths of the engine sprite atlases, in the order they are asked.
  std::vector<std::string> buildAtlases;
  std::vector<std::string> bundleAtlasesNames;

 private:
  std::unique_ptr<IAssetBundleLoader> bundleLoader_;
};

void RegisterAssetComponents(engine::ComponentRegistry& registry);

}  // namespace zentaro::core::assets
