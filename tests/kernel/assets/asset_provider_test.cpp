/*
 * Checks how an AssetManager resolves a name through its chain of sources: bundles, atlases and
 * the resources folder, all built on real files in a temporary directory. A preference maps an
 * asset name to the bundle holding it, and the game data describes that bundle; without such an
 * entry no bundle is opened. Hand-outs from a bundle are counted, and the bundle closes when the
 * count reaches zero, through UnloadResource or the exit-scene message. Files, preferences and
 * atlases a test needs at construction must be in place before it calls Make.
 */
#include "kernel/assets/AssetProvider.h"

#include <gtest/gtest.h>

#include <fstream>

#include "kernel/bus/Messages.h"
#include "kernel/data/DataTypes.h"
#include "platform/crypto/Crypto.h"
#include "platform/log/Log.h"
#include "platform/render/RenderState.h"
#include "tests/support/TempDir.h"

namespace zentaro::core::assets {
namespace {

// Creates missing folders first, as a stream can't. The stream is a temporary, so the text is
// flushed and the file closed before Write returns.
void Write(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

// A scene object template; any type that isn't a sprite.
struct ObjectTemplate {
  std::string name;
};

class AssetProviderTest : public ::testing::Test {
 protected:
  // Both "shared" sprites are deliberate: one is a file in the folder, the other an atlas entry
  // with the path "atlas/shared", so a test can tell which source answered.
  void SetUp() override {
    data::RegisterDataTypes();
    Write(dir / "resources/icon_a.png", "png");
    Write(dir / "resources/shared.png", "png");
    Write(dir / "resources/Vexmoor/UI/Portraits/portrait_max.png", "png");
    Write(dir / "bundles/coin/coin.png", "png");
    resources.RegisterLoader<ObjectTemplate>(
        [](const engine::TextAsset& asset) { return std::make_shared<ObjectTemplate>(ObjectTemplate{asset.name}); });
    const std::string gameData = R"({"gameData":{"bundles":{"coin":{"name":"coin","url":"http://cdn","hash":"","crc":"1"}}}})";
    ASSERT_TRUE(model.SetAndSave(json::Ref(document), "gd", engine::crypto::Md5Hex(gameData), gameData));
    engineAtlas->Add(std::make_shared<engine::Sprite>(engine::Sprite{"shared", "atlas/shared"}));
    settings.Atlases.BuildAtlases = {engineAtlas};
  }
  // Not part of SetUp, because one test needs the atlas to be absent. It has to be called before
  // Make, since the manager loads the atlas while it is being built.
  void WriteCustomAtlas() {
    Write(dir / "resources/SpriteAtlas.json",
          R"({"spritesData":[{"name":"custom_icon","sprite":"icon_a"},{"name":"custom_icon","sprite":"shared"},)"
          R"({"name":"escape","sprite":"../outside"}]})");
  }
  std::unique_ptr<AssetManager> Make() {
    return std::make_unique<AssetManager>(&bus, &model, settings, resources, &prefs, &loader);
  }

  // Declared first so that it is destroyed last, after everything that was given paths inside it.
  vexmoor_testing::TempDir dir;
  engine::Resources resources{dir / "resources"};
  FolderAssetBundleLoader loader{dir / "bundles"};
  engine::MemoryPreferences prefs;
  json::JsonSystem json;
  data::GameStaticModel<> model{json, prefs, nullptr};
  data::GameDataDocument document{&model};
  MessageBus bus;
  std::shared_ptr<engine::SpriteAtlas> engineAtlas = std::make_shared<engine::SpriteAtlas>("build");
  CustomAtlasSettings settings;
};

TEST_F(AssetProviderTest, LinksAnswerInOrderAndOnlySpritesComeFromAtlases) {
  WriteCustomAtlas();
  auto manager = Make();
  // No bundle index: the bundle link is skipped without a bundle being opened.
  auto fromFolder = manager->ProvideResourceByName<engine::Sprite>("icon_a");
  ASSERT_NE(fromFolder, nullptr);
  EXPECT_EQ(fromFolder->name, "icon_a");
  EXPECT_TRUE(manager->BundleProvider()->OpenedBundles().empty());

  auto shared = manager->ProvideResourceByName<engine::Sprite>("shared");
  ASSERT_NE(shared, nullptr);
  // The atlas is asked before the folder, so its entry hides shared.png.
  EXPECT_EQ(shared->path, "atlas/shared");
  // The atlas claims this name for other types too but has only sprites to give, so the lookup
  // ends with nothing although the folder holds shared.png. No build atlas knows icon_a, so that
  // name still reaches the folder.
  EXPECT_EQ(manager->ProvideResourceByName<ObjectTemplate>("shared"), nullptr);
  EXPECT_NE(manager->ProvideResourceByName<ObjectTemplate>("icon_a"), nullptr);

  // Two entries of one name: the first wins.
  auto custom = manager->ProvideSpriteFromAtlasByName("custom_icon");
  ASSERT_NE(custom, nullptr);
  EXPECT_EQ(custom->path.filename(), "icon_a.png");
  EXPECT_NE(manager->ProvideResourceByName<engine::Sprite>("Vexmoor/UI/Portraits/portrait_max"), nullptr);
  EXPECT_EQ(manager->ProvideResourceByName<engine::Sprite>("missing"), nullptr);
}

TEST_F(AssetProviderTest, NamesFromGameDataNeverLeaveTheRoots) {
  // The file really exists one level above the resources root, so a null answer means the name was
  // refused, not that nothing was there.
  Write(dir / "outside.png", "secret");
  WriteCustomAtlas();
  engine::LogCapture log;
  auto manager = Make();
  EXPECT_EQ(manager->ProvideSpriteFromAtlasByName("escape"), nullptr);
  EXPECT_EQ(manager->ProvideResourceByName<engine::Sprite>("../outside"), nullptr);
  // Joining a root with an absolute path yields the absolute path alone, so this form has to be
  // refused separately from "..".
  EXPECT_EQ(manager->ProvideResourceByName<engine::Sprite>((dir / "outside").string()), nullptr);
  prefs.SetString("../outside", "coin");
  // Seen from the bundles folder, "../resources" is an existing directory. Opening it would
  // succeed if only existence were checked.
  model.bundles.Set("up", std::make_shared<data::BundleModel>("../resources", "http://cdn", "", "1"));
  prefs.SetString("sneaky", "up");
  EXPECT_EQ(manager->ProvideResourceByName<engine::Sprite>("sneaky"), nullptr);
  EXPECT_TRUE(manager->BundleProvider()->OpenedBundles().empty());
  EXPECT_TRUE(log.Contains("outside"));
}

TEST_F(AssetProviderTest, WithoutTheCustomAtlasSpritesStillResolve) {
  engine::LogCapture log;
  auto manager = Make();
  EXPECT_TRUE(log.Contains("#AssetManager# Atlas is not created!"));
  EXPECT_NE(manager->ProvideResourceByName<engine::Sprite>("shared"), nullptr);
  EXPECT_NE(manager->ProvideResourceByName<engine::Sprite>("icon_a"), nullptr);
  // Drops the message logged during construction, so the next check proves that the lookup logs it
  // as well.
  log.Clear();
  EXPECT_EQ(manager->ProvideSpriteFromAtlasByName("custom_icon"), nullptr);
  EXPECT_TRUE(log.Contains("#AssetManager# Atlas is not created!"));
}

TEST_F(AssetProviderTest, BundleIsReleasedWhenEveryHandOutIsGivenBack) {
  // This entry sends the name "coin" to the bundle "coin"; without it the bundle link would be
  // skipped.
  prefs.SetString("coin", "coin");
  auto manager = Make();
  for (int i = 0; i < 3; ++i) ASSERT_NE(manager->ProvideResourceByName<engine::Sprite>("Coin"), nullptr);
  ASSERT_EQ(manager->BundleProvider()->OpenedBundles().at("coin").assetsCount, 3);
  // Case and the "(Clone)" suffix are ignored, so this counts against the same asset: 3 falls to
  // 2, the next call makes it 1, and the third closes the bundle. A further unload finds nothing
  // to give back and returns false.
  EXPECT_TRUE(manager->UnloadResource("Coin(Clone)"));
  EXPECT_TRUE(manager->UnloadResource("coin"));
  EXPECT_EQ(manager->BundleProvider()->OpenedBundles().at("coin").assetsCount, 1);
  EXPECT_TRUE(manager->UnloadResource("coin"));
  EXPECT_TRUE(manager->BundleProvider()->OpenedBundles().empty());
  EXPECT_FALSE(manager->UnloadResource("coin"));
}

TEST_F(AssetProviderTest, LeavingASceneReleasesTheListedNamesEveryTime) {
  prefs.SetString("coin", "coin");
  auto manager = Make();
  manager->ProvideResourceByName<engine::Sprite>("coin");
  manager->ProvideResourceByName<engine::Sprite>("coin");
  // With the last argument true the hand-out is counted but not listed for release on leaving the
  // scene. The list therefore has two entries while the count is 3.
  manager->ProvideResourceByName<engine::Sprite>("coin", false, true);
  EXPECT_EQ(manager->BundleProvider()->ToCleanOnExitSceneBundles(), (std::vector<std::string>{"coin", "coin"}));
  bus.Notify(ExitSceneEvent{});
  ASSERT_EQ(manager->BundleProvider()->OpenedBundles().at("coin").assetsCount, 1);
  // The list isn't emptied by the message. The count goes from 3 to 1 on the first exit, this call
  // makes it 2, and the second exit releases the same two entries again, reaching zero.
  manager->ProvideResourceByName<engine::Sprite>("coin", false, true);
  bus.Notify(ExitSceneEvent{});
  EXPECT_TRUE(manager->BundleProvider()->OpenedBundles().empty());
}

TEST_F(AssetProviderTest, PicturesAreDrawnFromDescriptionsInAtlasesAndTheResourcesFolder) {
  Write(dir / "resources/Vexmoor/UI/Sales/sale_gems.json", R"({"size": 8, "layers": [{"color": "#0000FF"}]})");
  Write(dir / "resources/Vexmoor/UI/Sales/sale_bad.json", R"({"size": 8, "layers": [{"shape": "star"}]})");
  Write(dir / "resources/Icons.json",
        R"({"spritesData": [{"name": "icon_blue", "picture": {"size": 8, "layers": [{"color": "#0000FF"}]}},)"
        R"({"name": "icon_bad", "picture": {"plate": "blob"}}, {"name": "icon_file", "sprite": "icon_a"}]})");
  engine::LogCapture log;
  // The loaders must be registered before the atlas is loaded below, and the atlas has to join the
  // settings before Make.
  RegisterAssetLoaders(resources);
  settings.Atlases.BuildAtlases.push_back(resources.Load<engine::SpriteAtlas>("Icons"));
  auto manager = Make();
  auto sale = manager->ProvideResourceByName<engine::Sprite>("Vexmoor/UI/Sales/sale_gems");
  ASSERT_NE(sale, nullptr);
  ASSERT_NE(sale->picture, nullptr);
  // Pixels are packed as alpha, red, green, blue, so an opaque #0000FF reads 0xFF0000FF.
  EXPECT_EQ(sale->picture->Pixels()->pixels.front(), 0xFF0000FFu);
  auto icon = manager->ProvideResourceByName<engine::Sprite>("icon_blue");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->picture->Pixels()->width, 8);
  EXPECT_EQ(manager->ProvideResourceByName<engine::Sprite>("icon_file")->path.filename(), "icon_a.png");
  // A description that can't be drawn is no picture, and says why.
  EXPECT_EQ(manager->ProvideResourceByName<engine::Sprite>("icon_bad"), nullptr);
  EXPECT_EQ(manager->ProvideResourceByName<engine::Sprite>("Vexmoor/UI/Sales/sale_bad"), nullptr);
  EXPECT_TRUE(log.Contains("icon_bad can't be drawn: unknown plate 'blob'"));
  EXPECT_TRUE(log.Contains("sale_bad.json can't be drawn: unknown shape 'star'"));
}

TEST_F(AssetProviderTest, AScreenShowsANameTheChainLacksAsThatName) {
  auto manager = Make();
  EXPECT_EQ(SpriteToShow(manager.get(), "icon_a")->path.filename(), "icon_a.png");
  auto missing = SpriteToShow(manager.get(), "icon_gone");
  ASSERT_NE(missing, nullptr);
  // A name that nothing resolves yields a sprite carrying just that name, so the caller still has
  // something to show. A null manager gives the same even for a name that exists, and only an
  // empty name gives null.
  EXPECT_TRUE(missing->ByNameOnly());
  EXPECT_EQ(missing->name, "icon_gone");
  EXPECT_TRUE(SpriteToShow(nullptr, "icon_a")->ByNameOnly());
  EXPECT_EQ(SpriteToShow(manager.get(), ""), nullptr);
}

TEST_F(AssetProviderTest, DisposedManagerAnswersNothing) {
  auto manager = Make();
  manager->Dispose();
  EXPECT_EQ(manager->ProvideResourceByName<engine::Sprite>("icon_a"), nullptr);
  EXPECT_FALSE(manager->UnloadResource("icon_a"));
  // No expectation follows: the disposed manager is still alive here, and the message must simply
  // pass without trouble.
  bus.Notify(ExitSceneEvent{});
}

}  // namespace
}  // namespace zentaro::core::assets
