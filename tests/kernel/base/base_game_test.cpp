/*
 * Covers the base game's helpers (preference booleans, timestamps, server reply entries, the debug
 * facade, assertions) and the start-up tasks that fill the warehouses and initialise the pools.
 * The helpers are called directly, with log captures and a recording analytics provider standing
 * where their output goes. The warehouse tests bind services, run the installers, start the
 * container, fill the static and dynamic models, and then run the task, which builds the game
 * objects from those models. Both start-up tasks are also run twice, since a restart repeats them:
 * the warehouses must be rebuilt, while the pools must be left alone.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "kernel/assertions/AssertionSystem.h"
#include "kernel/base/BaseGameInstallers.h"
#include "kernel/base/BaseGameTasks.h"
#include "kernel/base/BaseGameUtilities.h"
#include "kernel/json/JsonSystem.h"
#include "platform/di/DiContainer.h"
#include "platform/engine/Engine.h"
#include "platform/render/DebugLines.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/scene/SceneFile.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"

namespace {

using namespace zentaro::core;
using namespace zentaro::core::data;

// Only a stored 1 reads as true. The default counts just while the key is missing: a stored 2 is
// false, and a stored 0 is false even when the default is true.
TEST(PlayerPrefsX, BooleansAreTheIntegersOneAndZero) {
  engine::MemoryPreferences prefs;
  EXPECT_FALSE(PlayerPrefsX::GetBool(prefs, "k"));
  EXPECT_TRUE(PlayerPrefsX::GetBool(prefs, "k", true));
  EXPECT_TRUE(PlayerPrefsX::SetBool(prefs, "k", true));
  EXPECT_EQ(prefs.GetInt("k"), 1);
  EXPECT_TRUE(PlayerPrefsX::GetBool(prefs, "k"));
  prefs.SetInt("k", 2);
  EXPECT_FALSE(PlayerPrefsX::GetBool(prefs, "k"));
  prefs.SetInt("k", 0);
  EXPECT_FALSE(PlayerPrefsX::GetBool(prefs, "k", true));
}

// Truncation is towards zero, so -1.9 seconds gives -1, where rounding down would give -2.
TEST(TestUtil, TimestampsTruncateToWholeSeconds) {
  using namespace std::chrono;
  EXPECT_EQ(TestUtil::UnixTimestampFromDateTime(system_clock::time_point(milliseconds(1900))), 1);
  EXPECT_EQ(TestUtil::UnixTimestampFromDateTime(system_clock::time_point(milliseconds(-1900))), -1);
}

TEST(ServerCallDebugEntry, ReadsTheCodesOfAJsonReplyAndKeepsThemOtherwise) {
  ServerCallDebugEntry entry;
  entry.SetResponse(R"({"result": 1, "errorCode": 0})");
  EXPECT_EQ(entry.resultCode, 1);
  EXPECT_EQ(entry.errorCode, 0);
  ServerCallDebugEntry other;
  // Captures the log only for the reply that isn't JSON. Its text is kept in full while both codes
  // stay at -99, so a failed parse can be told from a real code of 0.
  engine::LogCapture log;
  other.SetResponse("<html>busy</html>");
  EXPECT_EQ(other.resultCode, -99);
  EXPECT_EQ(other.errorCode, -99);
  EXPECT_EQ(other.response(), "<html>busy</html>");
  EXPECT_TRUE(log.Contains("Unable to deserialize server reply:\n<html>busy</html>\nException: "));
  ServerCallDebugModel::instance().calls.push_back(entry);
  // The model is one shared instance, so the entry is removed again for whatever runs next.
  ServerCallDebugModel::instance().Clear();
  EXPECT_TRUE(ServerCallDebugModel::instance().calls.empty());
}

TEST(DebugFacade, LogsNothingAndSwitchesTheEngineLog) {
  engine::LogCapture log;
  // The facade's own log calls are silent at all times, before logging is switched off below;
  // DisableLogs and EnableLogs act on the engine's log instead.
  zentaro::Debug::Log("hidden");
  zentaro::Debug::LogError("hidden", 3);
  EXPECT_FALSE(log.Contains("hidden"));
  zentaro::Debug::DisableLogs();
  engine::Log::Error("#Kernel# silenced");
  // Has to follow DisableLogs in this test, as the switch is global and would silence the log
  // captures of later tests.
  zentaro::Debug::EnableLogs();
  engine::Log::Error("#Kernel# heard");
  EXPECT_FALSE(log.Contains("silenced"));
  EXPECT_TRUE(log.Contains("heard"));
  // The last piece may be shorter: ten characters in fours give 4, 4 and 2. An exact fit leaves no
  // empty piece at the end, and an empty text gives no pieces.
  EXPECT_EQ(zentaro::Debug::Chop("0123456789", 4), (std::vector<std::string>{"0123", "4567", "89"}));
  EXPECT_EQ(zentaro::Debug::Chop("0123456789", 5), (std::vector<std::string>{"01234", "56789"}));
  EXPECT_TRUE(zentaro::Debug::Chop("", 5).empty());
}

TEST(DebugFacade, DrawLineDrawsTheEnginesLineAndRaysDrawNothing) {
  // Take empties the shared list, so lines left by earlier code don't count towards the two
  // expected below.
  engine::DebugLines::Default().Take();
  zentaro::Debug::DrawLine({0, 0, 0}, {1, 0, 0});
  zentaro::Debug::DrawLine({0, 0, 0}, {0, 2, 0}, engine::Color{1, 0, 0, 1}, 50.0f);
  zentaro::Debug::DrawRay(engine::Vector3{0, 0, 0}, engine::Vector3{0, 0, 1});
  const auto lines = engine::DebugLines::Default().Take();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].color, engine::Color{});
  EXPECT_EQ(lines[1].to.y, 2.0f);
  EXPECT_EQ(lines[1].color, (engine::Color{1, 0, 0, 1}));
}

// Keeps the text of error events only; any other event is accepted and dropped, so it wouldn't
// show up in a test's list.
class RecordingAnalytics final : public analytics::IAnalyticsProvider {
 public:
  void Initialize() override {}
  void SetUserId(const std::string&) override {}
  void SetCurrencyCode(const std::string&) override {}
  void Resume() override {}
  bool SendEvent(const analytics::IEvent& e) override {
    if (auto* error = dynamic_cast<const analytics::ErrorEvent*>(&e)) messages.push_back(error->Message);
    return true;
  }
  std::vector<std::string> messages;
};

TEST(AssertionSystem, FailedChecksSendOneEventAndAnswerTheComparison) {
  RecordingAnalytics analytics;
  AssertionSystem assertions({}, analytics);
  // The answer is the result of the comparison, not whether the check passed. With OnTrue an equal
  // pair is the error, so IsEqual(3, 3) answers true and still sends an event, while two different
  // pointers answer false and send nothing.
  struct Case {
    bool answer;
    std::string message;  // empty: nothing sent
    std::function<bool()> check;
  };
  // Only their addresses matter: they give the pointer cases two distinct, non-null values.
  int a = 0, b = 0;
  // The texts are compared exactly, so the differing spellings "Not", "NOT" and "Not null" belong
  // to what is checked. Floats are compared with a tolerance: 1 and 1 + 1e-7 count as equal, 1 and
  // 1.1 don't.
  const Case cases[] = {
      {false, "Failed Assertion\nExpected: 3 Received: 4\nStack: ", [&] { return assertions.IsEqual(3, 4); }},
      {true, "m\nExpected: Not 3 Received: 3\nStack: ", [&] { return assertions.IsEqual(3, 3, "m", EErrorMode::OnTrue); }},
      {true, "", [&] { return assertions.IsEqual(1.0f, 1.0f + 1e-7f); }},
      {false, "Failed Assertion\nExpected: 1 Received: 1.1\nStack: ", [&] { return assertions.IsEqual(1.0f, 1.1f); }},
      {true, "", [&] { return assertions.IsFalse(false); }},
      {false, "Failed Assertion\nExpected: true Received: False\nStack: ", [&] { return assertions.IsTrue(false); }},
      {false, "Failed Assertion\nExpected: x Received: x\nStack: ", [&] { return assertions.IsNotEqual("x", "x"); }},
      {false, "Failed Assertion\nExpected: NOT 2 Received: 2\nStack: ", [&] { return assertions.IsNotEqual(2.0f, 2.0f); }},
      {false, "Failed Assertion\nExpected: Not null Received: null\nStack: ",
       [&] { return assertions.IsNotEqual(static_cast<const void*>(nullptr), nullptr); }},
      {true, "", [&] { return assertions.IsEqual(static_cast<const void*>(&a), &a); }},
      {false, "", [&] { return assertions.IsEqual(static_cast<const void*>(&a), &b, "x", EErrorMode::OnTrue); }},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so the comparison with a one-element list also proves that exactly
    // one event was sent.
    analytics.messages.clear();
    EXPECT_EQ(c.check(), c.answer) << c.message;
    if (c.message.empty()) {
      EXPECT_TRUE(analytics.messages.empty());
    } else {
      EXPECT_EQ(analytics.messages, std::vector<std::string>{c.message});
    }
  }
}

TEST(AssertionSystem, WithoutAnalyticsOnErrorNothingIsSent) {
  RecordingAnalytics analytics;
  // The same failures under default settings send events in the test above. Here the second
  // setting is false, which stops the sending but must not change the answers.
  AssertionSystem assertions({true, false}, analytics);
  EXPECT_FALSE(assertions.IsEqual(std::string("a"), std::string("b")));
  EXPECT_FALSE(assertions.IsTrue(false));
  EXPECT_TRUE(analytics.messages.empty());
}

// Builds a scene with the base game's installers and runs the warehouse task in it.
class WarehouseTaskTest : public ::testing::Test {
 protected:
  // The order matters: the instances the installers' classes depend on are bound first, then the
  // installers and factories, and Start comes before anything is resolved. The preferences and
  // sales are bound by address and declared ahead of the container, so they outlive it.
  void SetUp() override {
    container.Bind<engine::IPreferences>().FromInstance(&prefs);
    container.Bind<Secondary::ISalesWarehouses>().FromInstance(&sales);
    DIJsonInstaller json;
    DIGameDataInstaller models;
    DIWarehousesInstaller warehouses;
    DICharacterInstaller characters;
    DIPlayerInstaller players;
    for (engine::IInstaller* i :
         std::initializer_list<engine::IInstaller*>{&json, &models, &warehouses, &characters, &players})
      container.Install(*i);
    BindItemFactory(container);
    BindInventoryFactory(container);
    BindBuildingFactory(container);
    BindChestFactory(container);
    container.Start();
    staticModel = container.Resolve<GameStaticModel<>>();
    dynamicModel = container.Resolve<GameDynamicModel>();
  }
  // Each run creates a fresh object and task, as a restart would. Injection has to come before
  // Start, because the task takes its models and warehouses from the container. The task finishes
  // within Start, so no frames are needed.
  void Run() {
    auto& task = scene.CreateObject("Warehouses").AddComponent<Probe>();
    container.Inject(task);
    task.Start();
    EXPECT_TRUE(task.IsCompleted());
  }
  // Hands the caller the chest template and record, so a test can compare them with what the
  // warehouse holds and later let go of them.
  struct Filled {
    std::shared_ptr<ChestStaticModel> chest;
    std::shared_ptr<ChestDynamicModel> chestRecord;
  };
  // A hero listed under a key of its own, a headquarters, a building of no template, the
  // player who owns the hero, a chest and an incremental sale.
  Filled FillModels() {
    auto curve = std::make_shared<LevelingStaticModel>();
    // With two levels and hp from 10 to 20, the curve's end value of 1 puts level 2 at the full
    // 20, which the test reads back as MAX_HP.
    curve->curve = {0.0f, 1.0f};
    staticModel->SetLeveling("hp", curve);
    auto hero = std::make_shared<CharacterStaticModel>();
    hero->id = "HERO";
    hero->max_level = 2;
    hero->hp = {10, 20};
    hero->hp_curve = "hp";
    staticModel->SetCharacter("HERO", hero);
    auto heroRecord = std::make_shared<CharacterDynamicModel>();
    heroRecord->id = "hero-1";
    heroRecord->templateId = "HERO";
    heroRecord->rxLevel = 2;
    // The key differs from the record's id on purpose: the warehouse and the player's list must
    // both go by the id, "hero-1".
    dynamicModel->SetCharacter("listed-under-another-key", heroRecord);
    auto building = std::make_shared<BuildingStaticModel>();
    building->id = "HQ";
    staticModel->SetBuilding("HQ", building);
    auto hq = std::make_shared<BuildingDynamicModel>();
    hq->id = "hq-1";
    hq->templateId = "HQ";
    dynamicModel->SetBuilding("hq-1", hq);
    // Its template doesn't exist, so the task has to skip it; the building count of 1 in the test
    // proves that.
    auto orphan = std::make_shared<BuildingDynamicModel>();
    orphan->templateId = "NO_SUCH_TEMPLATE";
    dynamicModel->SetBuilding("orphan", orphan);
    auto player = std::make_shared<PlayerDynamicModel>();
    player->ownedCharactersId = {"hero-1"};
    dynamicModel->SetPlayer("p", player);
    auto chest = std::make_shared<ChestStaticModel>();
    chest->id = "WOOD";
    staticModel->SetChest("WOOD", chest);
    auto chestRecord = std::make_shared<ChestDynamicModel>();
    chestRecord->id = "c-1";
    chestRecord->templateId = "WOOD";
    dynamicModel->SetPlayerChest("c-1", chestRecord);
    auto sale = std::make_shared<IncrementalSaleDynamicModel>();
    sale->id = "INC_1";
    sale->base_price = 7;
    dynamicModel->SetIncrementalSale("INC_1", sale);

    return {chest, chestRecord};
  }
  // Makes the inherited DoStart callable from the tests.
  struct Probe : TaskInitWarehouses {
    void Start() { DoStart(); }
  };
  // Counts the refreshes and what the chest warehouse held at each.
  struct Sales : Secondary::ISalesWarehouses {
    // Records -1 while no warehouse has been attached, which marks the first run apart from one
    // that found an empty warehouse.
    void RefreshWarehouses() override { chestsSeen.push_back(chests ? chests->Count() : -1); }
    IWarehouse<ChestModel>* chests = nullptr;
    std::vector<int> chestsSeen;
  } sales;

  engine::Engine engine;
  engine::Scene& scene = engine.Scenes().CreateScene("Kernel");
  engine::MemoryPreferences prefs;
  engine::DiContainer container{nullptr, "Kernel"};
  GameStaticModel<>* staticModel = nullptr;
  GameDynamicModel* dynamicModel = nullptr;
};

TEST_F(WarehouseTaskTest, FillsEveryWarehouseFromTheModelsAndRebuildsOnASecondRun) {
  // Copies of the shared pointers, so this test itself keeps the chest's template and record alive
  // until it resets them further down.
  auto [chest, chestRecord] = FillModels();

  Run();
  auto& characters = *container.Resolve<IWarehouse<Character>>();
  auto found = characters.Find("hero-1");
  ASSERT_NE(found, nullptr);
  EXPECT_FLOAT_EQ(found->GetStatValue(zentaro::rpg::stats::StatType::MAX_HP()), 20);
  EXPECT_EQ(container.Resolve<IWarehouse<Building>>()->Count(), 1);
  EXPECT_EQ(container.Resolve<IWarehouse<Building>>()->Find("hq-1")->TemplateId(), "HQ");
  auto owner = container.Resolve<IWarehouse<Player>>()->Find("p");
  ASSERT_NE(owner, nullptr);
  // The player refers to the very character object in the warehouse, not to a second one built
  // from the same record. The characters therefore have to be built before the players.
  EXPECT_EQ(owner->OwnedCharacters, std::vector<std::shared_ptr<Character>>{found});
  EXPECT_NE(container.Resolve<IWarehouse<ChestModel>>()->Find("c-1"), nullptr);
  auto incremental = container.Resolve<IWarehouse<IIncrementalSale>>()->Find("INC_1");
  ASSERT_NE(incremental, nullptr);
  EXPECT_EQ(incremental->BasePrice(), 7);

  auto& chests = *container.Resolve<IWarehouse<ChestModel>>();
  auto firstChest = chests.Find("c-1");
  ASSERT_NE(firstChest, nullptr);
  EXPECT_EQ(firstChest->data(), chestRecord);
  EXPECT_EQ(firstChest->chestTemplate(), chest);

  // A restart's login replaces the records; the next build holds the new ones.
  auto newChest = std::make_shared<ChestStaticModel>();
  newChest->id = "WOOD";
  staticModel->SetChest("WOOD", newChest);
  // A copy with the same id and contents but a new address, so the later comparison can tell the
  // new record from the replaced one.
  auto newChestRecord = std::make_shared<ChestDynamicModel>(*chestRecord);
  dynamicModel->SetPlayerChest("c-1", newChestRecord);
  // The models already hold the replacements, so these were the last owners. The chest built in
  // the first run doesn't keep its data alive, and both of its accessors turn null as soon as the
  // pointers are released.
  chest.reset();
  chestRecord.reset();
  EXPECT_EQ(firstChest->data(), nullptr) << "a replaced record is never read";
  EXPECT_EQ(firstChest->chestTemplate(), nullptr);
  // Attached between the runs, so the first refresh recorded -1 and the second records the real
  // count. The refresh comes at the end of a build, so it must already see the one chest.
  sales.chests = &chests;
  engine::LogCapture log;
  Run();
  EXPECT_EQ(characters.Count(), 1);  // cleared and refilled
  // The old character is still held by found, so its address can't be reused and a different
  // pointer proves a rebuild.
  EXPECT_NE(characters.Find("hero-1"), found);
  // A duplicate id is logged by the warehouse. Silence here means the warehouse was emptied before
  // being filled again.
  EXPECT_FALSE(log.Contains("is already in warehouse ChestWarehouse"));
  ASSERT_EQ(chests.Count(), 1);
  EXPECT_EQ(chests.Find("c-1")->data(), newChestRecord);
  EXPECT_EQ(chests.Find("c-1")->chestTemplate(), newChest);
  // Each build ends by refreshing the sales, its chests already there.
  EXPECT_EQ(sales.chestsSeen, (std::vector<int>{-1, 1}));
}

TEST(TaskInitWarehouses, WithoutItsServicesItLogsAndCompletes) {
  engine::Engine engine;
  engine::Scene& scene = engine.Scenes().CreateScene("Kernel");
  struct Probe : TaskInitWarehouses {
    void Start() { DoStart(); }
  };
  // The task is never injected, so it has no container services at all. It must still report
  // completion, or a start-up that waits for it would stop there.
  auto& task = scene.CreateObject("Warehouses").AddComponent<Probe>();
  engine::LogCapture log;
  task.Start();
  EXPECT_TRUE(task.IsCompleted());
  EXPECT_TRUE(log.Contains("#Tasks# TaskInitWarehouses"));
}

// The start-up initialises the scene's pooled-by-type view controller, whose pools the scene
// names by type; a restart's second run leaves the pools as they are.
TEST(TaskInitControllers, InitialisesThePoolsOfTheScenesControllerOncePerRun) {
  engine::Engine engine{engine::EngineOptions{std::make_shared<engine::ManualClock>()}};
  // Must come before the scene is added, since the scene data names its components by registered
  // type. The "$ref" values are then resolved to components on the objects with those ids.
  RegisterBaseGameComponents(engine.Components());
  auto data = engine::ParseSceneData(R"({"objects": [
      {"id": "cells", "name": "Cells", "components": [{"type": "GenericPooledController"}]},
      {"id": "views", "name": "Views", "components": [
        {"type": "PooledByTypeController", "fields": {"Pools": [{"Type": "cell", "Pool": {"$ref": "cells"}}]}},
        {"type": "DIControllerInstaller", "fields": {"pooledByTypeController": {"$ref": "views"}}}]},
      {"name": "Init", "components": [
        {"type": "Zentaro.Core.TaskInitControllers", "fields": {"pooledByTypeController": {"$ref": "views"}}}]}]})",
                                     "test.json");
  ASSERT_TRUE(data);
  engine::Scene& scene = engine.Scenes().AddScene("Kernel", *data, engine::eLoadSceneMode::Single);
  engine::GameObject& cells = *scene.FindObject("Cells");
  // Added in code after loading, because its template is a function and can't be written in scene
  // data. It sits on the same object as the GenericPooledController, which is how initialising
  // that controller reaches it.
  auto& pool = cells.AddComponent<ObjectPool>();
  pool.initialElements = 2;
  pool.objectTemplate = [](engine::GameObject& parent) { return &parent.CreateChild("Cell"); };
  auto* views = scene.FindObject("Views")->GetComponent<PooledByTypeController>();
  ASSERT_NE(views, nullptr);
  // The type "cell" from the scene data must lead to the controller on the Cells object.
  ASSERT_EQ(views->FindPool("cell"), cells.GetComponent<GenericPooledController>());

  engine::DiContainer container;
  scene.FindObject("Views")->GetComponent<DIControllerInstaller>()->InstallBindings(container);
  EXPECT_EQ(container.Resolve<PooledByTypeController>(), views);

  auto* task = scene.FindObject("Init")->GetComponent<TaskInitControllers>();
  ASSERT_NE(task, nullptr);
  EXPECT_TRUE(pool.pooledElements.empty());
  // The task has no dependencies in this scene, so it runs and completes within this call, and the
  // pool goes from empty to its two initial elements.
  task->WaitDependencies();
  EXPECT_TRUE(task->IsCompleted());
  EXPECT_EQ(pool.pooledElements.size(), 2u) << "the pool was initialised";
  EXPECT_TRUE(task->dontRunAgain);

  // Marks an element so that a second initialisation would show: fresh elements wouldn't carry the
  // flag. The task must skip its work because dontRunAgain is set, yet still count as completed
  // for whatever waits on it.
  pool.pooledElements.front().IsUsed = true;
  task->WaitDependencies();
  EXPECT_TRUE(task->IsCompleted());
  EXPECT_TRUE(pool.pooledElements.front().IsUsed) << "a second run initialises nothing again";
}

}  // namespace
