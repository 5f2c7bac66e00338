/*
 * Resolves assets by name by passing a typed request along linked providers until one answers.
 * AssetManager owns the links, joins them with raw pointers and enters the chain at the bundle
 * link. Results travel as pointers to void and are cast back to the requested type, so a link may
 * only return an object of the type the request names. The loaders registered at the end turn
 * files into sprites and atlases, both for the main resources and for each bundle folder, and must
 * be in place before anything is loaded.
 */
#include "kernel/assets/AssetProvider.h"

#include <algorithm>
#include <cctype>

#include "kernel/bus/Messages.h"
#include "kernel/json/Json.h"
#include "platform/json/JsonLimits.h"
#include "platform/canvas/Pictures.h"
#include "platform/log/Log.h"
#include "platform/resources/ResourcePath.h"

namespace zentaro::core::assets {

namespace {

std::string ToLower(std::string_view text) {
  std::string out(text);
  // The cast to unsigned char matters: std::tolower is undefined for negative values, which
  // non-ASCII bytes are where char is signed.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Each bundle has a resources root of its own with its own loaders, so sprite paths inside a
// bundle's atlas file are looked up in that bundle's folder and not in the main resources.
class FolderAssetBundle final : public IAssetBundle {
 public:
  explicit FolderAssetBundle(std::filesystem::path root) : resources_(std::move(root)) {
    RegisterAssetLoaders(resources_);
  }
  std::shared_ptr<const void> LoadAsset(std::string_view name, const AssetRequest& request) override {
    if (unloaded_ || !request.load || !resources_.Exists(name)) return nullptr;
    return request.load(resources_, name);
  }
  // The flag makes no difference here. Later loads answer null, while assets already handed out
  // live on through their shared pointers.
  void Unload(bool) override {
    unloaded_ = true;
    resources_.UnloadUnusedAssets();
  }

 private:
  engine::Resources resources_;
  bool unloaded_ = false;
};

}  // namespace

std::shared_ptr<IAssetBundle> FolderAssetBundleLoader::LoadBundle(const data::BundleModel& bundle) {
  // The bundle's name comes with the downloaded game data: it only ever names a folder
  // inside the bundle cache.
  auto folder = engine::ResolveInside(root_, bundle.name, "asset bundle");
  // With an error code, is_directory answers false for a missing or unreadable folder instead of
  // throwing.
  std::error_code error;
  if (!folder || !std::filesystem::is_directory(*folder, error)) return nullptr;
  return std::make_shared<FolderAssetBundle>(*folder);
}

// ---- links ----

std::shared_ptr<const void> AssetProvider::ProvideResourceByName(std::string_view name, const AssetRequest& request) {
  return nextProvider ? nextProvider->ProvideResourceByName(name, request) : nullptr;
}

bool AssetProvider::UnloadResource(std::string_view name) {
  return nextProvider ? nextProvider->UnloadResource(name) : false;
}

FromBundleProvider::FromBundleProvider(IMessageBus* bus, const data::IGameStaticModel* gameModel,
                                       const engine::IPreferences* preferences, IAssetBundleLoader* loader)
    : bus(bus), gameModel(gameModel), preferences(preferences), loader(loader) {
  if (bus) {
    // The handler captures this, so Dispose has to unsubscribe before the link goes away; the bus
    // must still exist at that point.
    bus->Subscribe<ExitSceneEvent>(this, [this](const ExitSceneEvent&) { OnExitScene(); });
    subscribed = true;
  }
}

FromBundleProvider::~FromBundleProvider() { Dispose(); }

// Can run twice: AssetManager::Dispose calls it, then the destructor does so again. The emptied
// map and the cleared flag turn the second run into a no-op.
void FromBundleProvider::Dispose() {
  for (auto& [id, data] : openedBundles)
    if (data.bundle) data.bundle->Unload(true);
  openedBundles.clear();
  if (subscribed && bus) bus->UnSubscribe<ExitSceneEvent>(this);
  subscribed = false;
}

std::string FromBundleProvider::BundleIdOf(const std::string& lowerName) const {
  // Preferences map a lower-case asset name to the id of the bundle holding it. An empty id, also
  // the answer without preferences, means no bundle has the asset.
  return preferences ? preferences->GetString(lowerName, "") : std::string();
}

std::shared_ptr<const void> FromBundleProvider::ProvideResourceByName(std::string_view name,
                                                                      const AssetRequest& request) {
  std::string lowerName = ToLower(name);
  auto result = TryResolveResource(lowerName, request);
  // Later links get the name as the caller wrote it; only the bundle look-up uses lower case.
  if (!result && nextProvider) return nextProvider->ProvideResourceByName(name, request);
  // While a next link is set, only names a bundle supplied get this far; names found further down
  // the chain are not recorded.
  if (!request.cleanType) toCleanOnExitSceneBundles.push_back(lowerName);
  return result;
}

std::shared_ptr<const void> FromBundleProvider::TryResolveResource(const std::string& name,
                                                                   const AssetRequest& request) {
  std::string bundleId = BundleIdOf(name);
  if (bundleId.empty()) return nullptr;
  // An open bundle is reused and stays open even when the request asks for closeBundle, which
  // counts only for a bundle opened by that same request.
  if (auto opened = openedBundles.find(bundleId); opened != openedBundles.end()) {
    ++opened->second.assetsCount;
    return opened->second.bundle->LoadAsset(name, request);
  }
  if (!gameModel || !loader) return nullptr;
  const data::BundleModel* model = gameModel->GetBundleModel(bundleId);
  if (!model) return nullptr;
  std::shared_ptr<IAssetBundle> bundle = loader->LoadBundle(*model);
  if (!bundle) return nullptr;
  auto asset = bundle->LoadAsset(name, request);
  if (!asset || request.closeBundle) {
    // Not listed, so nothing would ever release it.
    bundle->Unload(false);
    return asset;
  }
  // The count starts at 1 for the asset just loaded.
  openedBundles[bundleId] = BundleData{std::move(bundle), 1};
  return asset;
}

bool FromBundleProvider::UnloadResource(std::string_view name) {
  std::string cut = ToLower(name);
  // Lower-casing first lets one search catch any spelling of the suffix: "Coin(Clone)" becomes
  // "coin(clone)" and is cut to "coin".
  if (size_t clone = cut.find("(clone)"); clone != std::string::npos) cut.resize(clone);
  if (auto opened = openedBundles.find(cut); opened != openedBundles.end()) {
    // With a count of 2, the first release leaves the bundle open at 1 and the second reaches 0,
    // which unloads and forgets it.
    if (--opened->second.assetsCount <= 0) {
      opened->second.bundle->Unload(true);
      openedBundles.erase(opened);
    }
    return true;
  }
  // The other links don't override UnloadResource, so from here the call runs to the end of the
  // chain and answers false.
  return nextProvider ? nextProvider->UnloadResource(cut) : false;
}

void FromBundleProvider::OnExitScene() {
  // A release can't add names, but take a copy all the same.
  std::vector<std::string> names = toCleanOnExitSceneBundles;
  for (const std::string& name : names) UnloadResource(name);
}

std::shared_ptr<const void> FromEngineAtlasSystemProvider::ProvideResourceByName(std::string_view name,
                                                                                 const AssetRequest& request) {
  for (const auto& atlas : atlases) {
    if (!atlas) continue;
    // The first atlas that has the name ends the search, whatever the type. A request for another
    // type then gets null instead of a sprite that the caller would cast wrongly, and later links
    // are not asked.
    if (auto sprite = atlas->GetSprite(name)) return request.AcceptsSprite() ? sprite : nullptr;
  }
  return AssetProvider::ProvideResourceByName(name, request);
}

// Must run before GetSprite, which reads only the dictionary. emplace keeps the first sprite of a
// repeated name, and sprites added later are found once this runs again.
void Atlas::Setup() {
  for (const SpriteData& data : spritesData) atlasDict.emplace(data.name, data.sprite);
}

void Atlas::AddSprite(const std::string& name, std::shared_ptr<const engine::Sprite> sprite) {
  if (std::any_of(spritesData.begin(), spritesData.end(), [&](const SpriteData& d) { return d.name == name; })) return;
  spritesData.push_back({std::move(sprite), name});
}

std::shared_ptr<const engine::Sprite> Atlas::GetSprite(std::string_view name) const {
  auto it = atlasDict.find(name);
  return it == atlasDict.end() ? nullptr : it->second;
}

std::shared_ptr<const void> FromAtlasProvider::ProvideResourceByName(std::string_view name,
                                                                     const AssetRequest& request) {
  if (atlas)
    if (auto sprite = atlas->GetSprite(name)) return request.AcceptsSprite() ? sprite : nullptr;
  return AssetProvider::ProvideResourceByName(name, request);
}

std::shared_ptr<const void> FromResourcesFolderProvider::ProvideResourceByName(std::string_view name,
                                                                               const AssetRequest& request) {
  // A file that exists but fails to load counts as not found, and the request moves on.
  if (request.load && resources.Exists(name))
    if (auto asset = request.load(resources, name)) return asset;
  return AssetProvider::ProvideResourceByName(name, request);
}

std::shared_ptr<const engine::Sprite> SpriteToShow(IAssetProvider* assets, std::string_view name) {
  if (name.empty()) return nullptr;
  if (assets)
    if (auto sprite = assets->ProvideResourceByName<engine::Sprite>(name)) return sprite;
  return std::make_shared<engine::Sprite>(engine::Sprite{std::string(name), {}, nullptr});
}

// ---- the manager ----

AssetManager::AssetManager(IMessageBus* bus, const data::IGameStaticModel* staticModel, const CustomAtlasSettings& settings,
                           engine::Resources& resources, const engine::IPreferences* preferences,
                           IAssetBundleLoader* bundleLoader)
    : staticModel(staticModel) {
  // Comes first because the custom atlas is loaded two steps further down and needs its loader.
  RegisterAssetLoaders(resources);
  resourcesProvider = std::make_unique<FromResourcesFolderProvider>(resources);
  // Asks the resources link directly, as the chain isn't joined yet.
  auto loaded = std::static_pointer_cast<const Atlas>(
      resourcesProvider->ProvideResourceByName(ATLAS_RESOURCE, AssetRequest::For<Atlas>(false, true)));
  // Has to exist before CreateAtlases runs, since that calls it.
  bundleProvider = std::make_unique<FromBundleProvider>(bus, staticModel, preferences, bundleLoader);
  if (loaded) {
    // Setup changes the atlas, so it works on a copy and leaves the loaded, const one as it was.
    auto atlas = std::make_shared<Atlas>(*loaded);
    atlas->Setup();
    atlasProvider = std::make_unique<FromAtlasProvider>(atlas);
    atlasProvider->NextProvider(resourcesProvider.get());
    newSystemAtlasProvider = std::make_unique<FromEngineAtlasSystemProvider>(CreateAtlases(settings));
    newSystemAtlasProvider->NextProvider(atlasProvider.get());
  } else {
    // Without the custom atlas the engine atlases lead straight to the resources folder. The chain
    // still works, but atlasProvider stays null.
    newSystemAtlasProvider = std::make_unique<FromEngineAtlasSystemProvider>(CreateAtlases(settings));
    newSystemAtlasProvider->NextProvider(resourcesProvider.get());
    engine::Log::Error("#AssetManager# Atlas is not created!");
  }
  bundleProvider->NextProvider(newSystemAtlasProvider.get());
  nextProvider = bundleProvider.get();
}

AssetManager::~AssetManager() { Dispose(); }

std::vector<std::shared_ptr<const engine::SpriteAtlas>> AssetManager::CreateAtlases(
    const CustomAtlasSettings& settings) {
  std::vector<std::shared_ptr<const engine::SpriteAtlas>> atlases = settings.Atlases.BuildAtlases;
  // Only opens their bundles; the bundle link has no successor yet.
  for (const std::string& name : settings.Atlases.BundleAtlasesNames)
    bundleProvider->ProvideResourceByName(name, AssetRequest::For<engine::SpriteAtlas>(false, true));
  return atlases;
}

std::shared_ptr<const void> AssetManager::Provide(std::string_view name, const AssetRequest& request) {
  return nextProvider ? nextProvider->ProvideResourceByName(name, request) : nullptr;
}

bool AssetManager::UnloadResource(std::string_view name) {
  return bundleProvider ? bundleProvider->UnloadResource(name) : false;
}

// Afterwards Provide answers null and UnloadResource false, because both test their pointer first.
// The null checks here also let the destructor call it again.
void AssetManager::Dispose() {
  if (resourcesProvider) resourcesProvider->Dispose();
  if (bundleProvider) bundleProvider->Dispose();
  nextProvider = nullptr;
  resourcesProvider.reset();
  bundleProvider.reset();
  atlasProvider.reset();
  newSystemAtlasProvider.reset();
}

std::shared_ptr<const engine::Sprite> AssetManager::ProvideSpriteFromAtlasByName(std::string_view name) {
  if (!atlasProvider) {
    engine::Log::Error("#AssetManager# Atlas is not created!");
    return nullptr;
  }
  // Starts at the custom atlas, skipping bundles and engine atlases, yet a name the atlas lacks is
  // still looked for in the resources folder.
  return std::static_pointer_cast<const engine::Sprite>(
      atlasProvider->ProvideResourceByName(name, AssetRequest::For<engine::Sprite>(false, false)));
}

namespace {

std::shared_ptr<const engine::Sprite> DrawnSprite(std::string name, const json::Json& description,
                                                  const std::string& source) {
  auto picture = engine::ui::ReadPicture(description, source);
  return picture ? std::make_shared<engine::Sprite>(engine::Sprite{std::move(name), {}, std::move(picture)}) : nullptr;
}

// {"spritesData": [{"name", "sprite"} | {"name", "picture"}]}: sprites by resource path, or
// pictures drawn from their description.
std::vector<std::shared_ptr<const engine::Sprite>> ReadAtlasSprites(engine::Resources& resources,
                                                                  const engine::TextAsset& asset) {
  std::vector<std::shared_ptr<const engine::Sprite>> sprites;
  auto document = engine::json_limits::ParseOrDiscard<json::Json>(asset.text);
  // A document of the wrong shape gives an empty list, so the atlas loaders still return an atlas,
  // only without sprites.
  if (!document.is_object() || !document.contains("spritesData") || !document["spritesData"].is_array()) {
    engine::Log::Error("#AssetManager# " + asset.path.string() + " is not a sprite atlas");
    return sprites;
  }
  for (const auto& entry : document["spritesData"]) {
    // A malformed entry is skipped on its own and the rest of the list is still read.
    if (!entry.is_object() || !entry.value("name", json::Json()).is_string()) continue;
    // A picture wins over a sprite path in the same entry; if it can't be read, the entry is
    // dropped without trying the path.
    if (entry.contains("picture")) {
      const std::string name = entry["name"].get<std::string>();
      if (auto drawn = DrawnSprite(name, entry["picture"], asset.path.string() + " " + name)) sprites.push_back(drawn);
      continue;
    }
    if (!entry.value("sprite", json::Json()).is_string()) continue;
    auto sprite = resources.Load<engine::Sprite>(entry["sprite"].get<std::string>());
    if (!sprite) continue;
    // Renames a copy, so the sprite obtained from resources keeps its own name. An entry with name
    // "coin" and sprite "ui/gold" yields a sprite called "coin" with the contents of "ui/gold".
    auto named = std::make_shared<engine::Sprite>(*sprite);
    named->name = entry["name"].get<std::string>();
    sprites.push_back(std::move(named));
  }
  return sprites;
}

}  // namespace

void RegisterAssetLoaders(engine::Resources& resources) {
  resources.RegisterLoader<engine::Sprite>([](const engine::TextAsset& asset) -> std::shared_ptr<engine::Sprite> {
    // A .json file is a picture to draw; anything else an image file.
    if (asset.path.extension() != ".json")
      return std::make_shared<engine::Sprite>(engine::Sprite{asset.name, asset.path, nullptr});
    auto document = engine::json_limits::ParseOrDiscard<json::Json>(asset.text);
    auto drawn = DrawnSprite(asset.name, document, asset.path.string());
    // DrawnSprite returns a const sprite while the loader must return a mutable one, hence the
    // copy.
    return drawn ? std::make_shared<engine::Sprite>(*drawn) : nullptr;
  });
  // The lambda keeps a reference to the resources it is registered on, as atlas entries load their
  // sprites from there; that object must stay alive and in place.
  resources.RegisterLoader<Atlas>([&resources](const engine::TextAsset& asset) {
    auto atlas = std::make_shared<Atlas>();
    for (auto& sprite : ReadAtlasSprites(resources, asset)) atlas->spritesData.push_back({sprite, sprite->name});
    return atlas;
  });
  // Reads the same file format as the custom atlas, but into the engine's type, so the requested
  // type decides which atlas a file becomes.
  resources.RegisterLoader<engine::SpriteAtlas>([&resources](const engine::TextAsset& asset) {
    auto atlas = std::make_shared<engine::SpriteAtlas>(asset.name);
    for (auto& sprite : ReadAtlasSprites(resources, asset)) atlas->Add(sprite);
    return atlas;
  });
}

}  // namespace zentaro::core::assets
