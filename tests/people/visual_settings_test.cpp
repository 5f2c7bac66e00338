// The game scene's visual settings as shipped: the people's looks and the builders' crews reach
// the services that show them.
#include "people/game/VisualSettings.h"

#include <gtest/gtest.h>

#include "platform/files/Files.h"
#include "platform/render/RenderState.h"
#include "tests/people/PeopleFixture.h"
#include "tests/support/TempDir.h"
#include "zones/engine/builders/Builders.h"

namespace zentaro::vexmoor::people {
namespace {

using Json = nlohmann::ordered_json;

// The shipped game scene's "VisualSettings" and "Builders" objects, alone in a scene of their own.
void WriteShippedObjects(const std::filesystem::path& scenes) {
  std::string text;
  // A failed ASSERT leaves only this helper, not the test that called it. The scene file is then
  // not written, and the test stops at its own check of LoadScene.
  ASSERT_TRUE(engine::ReadFile(people_testing::kData / "scenes" / "Game.json", text));
  const Json game = Json::parse(text);
  Json scene = {{"objects", Json::array()}};
  for (const Json& object : game["objects"])
    if (object.value("name", "") == "VisualSettings" || object.value("name", "") == "Builders")
      scene["objects"].push_back(object);
  // Fails if either object was renamed or removed from the shipped scene, or if a name occurs once
  // too often.
  ASSERT_EQ(scene["objects"].size(), 2u);
  std::filesystem::create_directories(scenes);
  ASSERT_TRUE(engine::AtomicWriteFile(scenes / "Visuals.json", scene.dump()));
}

TEST(VisualSettings, TheShippedSettingsGiveTheBuildersCrewsAndThePeoplesLooks) {
  vexmoor_testing::TempDir assets;
  WriteShippedObjects(assets / "scenes");
  engine::Engine engine;
  // The component types are registered before LoadScene, which has to build the objects from the
  // type names in the file.
  RegisterPeopleComponents(engine.Components());
  builders::RegisterBuildersComponents(engine.Components());
  engine::RegisterRenderComponents(engine.Components());
  engine.Scenes().SetScenesRoot(assets / "scenes");
  ASSERT_TRUE(engine.Scenes().LoadScene("Visuals", engine::eLoadSceneMode::Single));
  auto* visuals = engine.Scenes().FindObjectOfType<VexmoorVisualSettingsInstaller>();
  auto* crews = engine.Scenes().FindObjectOfType<builders::VexmoorBuildersServicesInstaller>();
  ASSERT_NE(visuals, nullptr);
  ASSERT_NE(crews, nullptr);

  engine::DiContainer container;
  container.Bind<engine::SceneManager>().FromInstance(&engine.Scenes());
  container.Install(*visuals);
  container.Install(*crews);
  // The people module's own list is left empty: the scene's settings are the ones in use.
  VexmoorPeopleServicesInstaller people(nullptr, {}, {});
  container.Install(people);

  auto* looks = container.Resolve<IPeopleVisualPrefabsService>();
  ASSERT_NE(looks, nullptr);
  // The people installer was given empty lists, so these values can only come from the scene's
  // installer.
  EXPECT_EQ(looks->CalculatePrefabsCount(eVexmoorPeopleType::DETECTIVE), 4);
  EXPECT_EQ(looks->GetPrefix(eVexmoorPeopleType::WORKER_DNA), "worker_dna");

  auto* pool = container.Resolve<zentaro::builders::IBuilderViewsPoolService>();
  ASSERT_NE(pool, nullptr);
  pool->Initialize();
  // The cast gives null both for a failed spawn and for a view of another class, so the one check
  // below covers both.
  auto* crew = dynamic_cast<builders::BuilderView*>(pool->Spawn("BLUE"));
  ASSERT_NE(crew, nullptr);
  // With no workers the loop below would check nothing and still pass.
  ASSERT_FALSE(crew->_workers.empty());
  crew->Hide();
  for (const auto& figure : crew->_workers) {
    ASSERT_NE(figure.Get(), nullptr);
    // ActiveSelf is the figure's own flag: Hide has to switch off each worker, not just a parent
    // above them.
    EXPECT_FALSE(figure.Get()->ActiveSelf());
    EXPECT_NE(figure.Get()->GetComponent<engine::Animator>(), nullptr);
  }
  EXPECT_EQ(pool->Spawn("7"), nullptr);  // no crew of that type
  pool->Dispose();
}

// Every model a zone shows while it is built has places for a crew to stand.
TEST(VisualSettings, EveryBuildingModelHasBuilderSlots) {
  // Counts the files that matched, so that a moved folder or a changed name ending fails at the
  // end instead of passing with nothing checked.
  int models = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(people_testing::kData / "resources" / "Zones")) {
    const std::string name = entry.path().filename().string();
    if (name.find("_building.json") == std::string::npos) continue;
    ++models;
    std::string text;
    ASSERT_TRUE(engine::ReadFile(entry.path(), text));
    int builderSlots = 0;
    // A std::function, because the lambda has to call itself for the children. Slots at any depth
    // add to the one count of their model.
    std::function<void(const Json&)> walk = [&](const Json& object) {
      const Json components = object.value("components", Json::array());
      // The type is compared first, so "fields" is looked up only on a VexmoorSlotView, which must
      // have it. A slot without _slotType reads as -1 and is not counted.
      for (const Json& component : components)
        if (component.value("type", "") == "VexmoorSlotView" && component["fields"].value("_slotType", -1) == 8)
          ++builderSlots;
      const Json children = object.value("children", Json::array());
      for (const Json& child : children) walk(child);
    };
    const Json model = Json::parse(text);
    for (const Json& object : model["objects"]) walk(object);
    // EXPECT rather than ASSERT, so one run names every model that lacks a slot.
    EXPECT_GE(builderSlots, 1) << name;
  }
  EXPECT_GT(models, 0);
}

}  // namespace
}  // namespace zentaro::vexmoor::people
