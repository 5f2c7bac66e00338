// The game root's own installers: one game system under both names, and the settings objects
// as the scene sets them.
#include <gtest/gtest.h>

#include "game/root/GameInstallers.h"
#include "platform/di/DiContainer.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneFile.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"

namespace zentaro::vexmoor::game {
namespace {

class GameInstallersTest : public ::testing::Test {
 protected:
  GameInstallersTest() { RegisterGameRootComponents(engine.Components()); }
  // Adds the parsed text as scene "T" beside whatever is open. The returned reference belongs to
  // the engine's scene manager, so it is good only while the fixture lives.
  engine::Scene& Load(const char* text) {
    auto data = engine::ParseSceneData(text, "test.json");
    EXPECT_TRUE(data);
    return engine.Scenes().AddScene("T", *data, engine::eLoadSceneMode::Additive);
  }
  engine::Engine engine{engine::EngineOptions{std::make_shared<engine::ManualClock>()}};
};

TEST_F(GameInstallersTest, GameSystemAndVexmoorGameSystemAreTheSceneObject) {
  // The "$ref" is matched with the object's id, "root", not with its name, "GameRoot". It points
  // the installer at the system placed on its own object.
  engine::Scene& scene = Load(R"({"objects": [{"id": "root", "name": "GameRoot", "components": [
      {"type": "VexmoorGameSystem"},
      {"type": "VexmoorGameInstaller", "fields": {"_gameSystem": {"$ref": "root"}}}]}]})");
  auto* placed = scene.FindObject("GameRoot")->GetComponent<VexmoorGameSystem>();
  engine::DiContainer container;
  scene.FindObject("GameRoot")->GetComponent<VexmoorGameInstaller>()->InstallBindings(container);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(container.Resolve<VexmoorGameSystem>(), placed);
  // The pointer is converted to the base type before comparing, so the check is that both bindings
  // lead to the one placed component and that no second system was created.
  EXPECT_EQ(container.Resolve<GameSystem>(), static_cast<GameSystem*>(placed));
}

TEST_F(GameInstallersTest, SettingsKeepTheirCodeDefaultsUnlessTheSceneSetsThem) {
  // The scene sets one field in each of two settings groups and leaves the away settings out
  // altogether, yet all three types must resolve.
  engine::Scene& scene = Load(R"({"objects": [{"name": "Settings", "components": [
      {"type": "VexmoorGeneralSettingsInstaller", "fields": {
        "vipsSettings": {"_moneyVipSecondsOfSimulation": 8},
        "tutorialsSettings": {"_forceJobsDuration": 5}}}]}]})");
  engine::DiContainer container;
  scene.FindObject("Settings")->GetComponent<VexmoorGeneralSettingsInstaller>()->InstallBindings(container);
  EXPECT_FLOAT_EQ(container.Resolve<VipsSettings>()->_moneyVipSecondsOfSimulation, 8);
  EXPECT_FLOAT_EQ(container.Resolve<TutorialsSettings>()->_forceJobsDuration, 5);
  // This field sits in the same group as _forceJobsDuration, which the scene did set. Its default
  // survives, so the scene's fields are laid over the defaults and do not replace the whole group.
  EXPECT_EQ(container.Resolve<TutorialsSettings>()->_forceJobsTutorialId, "TUTORIAL-1");
  EXPECT_FLOAT_EQ(container.Resolve<AwaySettings>()->minSecondsToSimulateOffline, 180);
  EXPECT_DOUBLE_EQ(container.Resolve<VipsSettings>()->_moneyVipMultiplier, 1.0);
}

}  // namespace
}  // namespace zentaro::vexmoor::game
