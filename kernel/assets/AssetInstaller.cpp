/*
 * Binds the asset manager into a container and lets the engine look sprites up through it. The
 * installer registers loaders and loads the listed atlases at once, while the manager and the
 * sprite hook are built later by non-lazy factories, the hook resolving the manager it serves.
 */
#include "kernel/assets/AssetInstaller.h"

#include "kernel/bus/MessageBus.h"
#include "platform/engine/Engine.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"

namespace zentaro::core::assets {

// The hook keeps only a reference, so the provider must outlive this object, whose destructor
// replaces the hook with an empty one.
SceneSpritesFromAssets::SceneSpritesFromAssets(IAssetProvider& assets) {
  engine::SetSpriteLookup([&assets](std::string_view name) { return assets.ProvideResourceByName<engine::Sprite>(name); });
}

SceneSpritesFromAssets::~SceneSpritesFromAssets() { engine::SetSpriteLookup({}); }

void DIBundleInstaller::InstallBindings(engine::DiContainer& container) {
  engine::Resources& resources = GetEngine().GetResources();
  // Has to come before the loop below, which already loads SpriteAtlas resources.
  RegisterAssetLoaders(resources);
  bundleLoader_ = std::make_unique<FolderAssetBundleLoader>(engine::DataFolder() / "bundles");
  CustomAtlasSettings settings;
  for (const std::string& path : buildAtlases) {
    if (auto atlas = resources.Load<engine::SpriteAtlas>(path))
      settings.Atlases.BuildAtlases.push_back(std::move(atlas));
    else
      engine::Log::Error("#AssetManager# No sprite atlas " + path + " under the resources folder");
  }
  settings.Atlases.BundleAtlasesNames = bundleAtlasesNames;
  // The settings are captured by copy because the local is gone when the factory runs. The manager
  // gets a raw pointer to bundleLoader_, so this installer must outlive it.
  container.Bind<IAssetProvider, IProvideFromAtlas, AssetManager>()
      .FromMethod([this, settings, &resources](engine::Injector& injector) {
        return std::make_unique<AssetManager>(injector.TryResolve<IMessageBus>(),
                                              injector.TryResolve<data::IGameStaticModel>(), settings, resources,
                                              injector.TryResolve<engine::IPreferences>(), bundleLoader_.get());
      })
      .NonLazy();
  container.Bind<SceneSpritesFromAssets>()
      .FromMethod([](engine::Injector& injector) -> std::unique_ptr<SceneSpritesFromAssets> {
        auto* assets = injector.Resolve<IAssetProvider>();
        if (!assets) return nullptr;
        return std::make_unique<SceneSpritesFromAssets>(*assets);
      })
      .NonLazy();
}

void RegisterAssetComponents(engine::ComponentRegistry& registry) {
  registry.Register<DIBundleInstaller>("DIBundleInstaller", [](DIBundleInstaller& installer, const engine::FieldReader& f) {
    f.Read("buildAtlases", installer.buildAtlases);
    f.Read("bundleAtlasesNames", installer.bundleAtlasesNames);
  });
}

}  // namespace zentaro::core::assets
