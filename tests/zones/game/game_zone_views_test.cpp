/*
 * Tests the scene side of the zones on a real engine: queue lines, slot animation, the case board,
 * and builder crews with their pools. SceneViewsTest supplies an engine on a manual clock and an
 * empty scene. CrewTest adds a game zone world, because a crew is placed through slot controllers
 * and those come from a zone bound to its view. Its helpers make hidden figures and BUILDERS
 * slots, which the tests pass to ShowOnSlots before reading the result back from the figures.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/world/effects/Materials.h"
#include "game/world/effects/RenderEffects.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderState.h"
#include "platform/time/Clock.h"
#include "tests/zones/game/GameZoneFakes.h"
#include "zones/engine/queue/QueueView.h"
#include "zones/game/builders/BuilderViews.h"
#include "zones/game/views/GameZoneViews.h"

namespace zentaro::vexmoor::zones::testing {
namespace {

class SceneViewsTest : public ::testing::Test {
 protected:
  engine::Engine engine{engine::EngineOptions{std::make_shared<engine::ManualClock>()}};
  engine::Scene& scene = engine.Scenes().CreateScene("Main");
  void Frame() { engine.Step(1.0f / 60.0f); }
};

TEST_F(SceneViewsTest, QueueViewNamesItsPlacesAndTheLastChildIsTheEntry) {
  engine::GameObject& line = scene.CreateObject("Queue");
  // The children share one name and differ only in x, so the names checked below can only come
  // from Initialize.
  for (int i = 0; i < 4; ++i) line.CreateChild("p").GetTransform().SetPosition({static_cast<float>(i), 0, 0});
  auto& view = line.AddComponent<zentaro::queue::QueueView>();
  view.Initialize();
  // Four children give three places, because the last one serves as the entry, at x 3.
  EXPECT_EQ(view.Capacity(), 3);
  std::vector<std::string> names;
  for (engine::GameObject* child : line.Children()) names.push_back(child->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"01", "02", "03", "Entry"}));
  EXPECT_FLOAT_EQ(view.GetEntryWorldPoint().x, 3);
  // Past the last place reads the last place.
  EXPECT_FLOAT_EQ(view.GetQueueWorldPosition(7).x, 2);
  // An index below zero reads the first place.
  EXPECT_FLOAT_EQ(view.GetQueueWorldPosition(-3).x, 0);
}

TEST_F(SceneViewsTest, QueueViewWithoutPointsAnswersTheInvalidPlace) {
  auto& view = scene.CreateObject("Queue").AddComponent<zentaro::queue::QueueView>();
  view.Initialize();
  EXPECT_EQ(view.Capacity(), 0);
  // Without children there is neither a place nor an entry, so positions and rotation come back as
  // 999, which cannot be mistaken for a real point at the origin.
  EXPECT_FLOAT_EQ(view.GetQueueWorldPosition(0).x, 999);
  EXPECT_FLOAT_EQ(view.GetEntryWorldPoint().y, 999);
  EXPECT_FLOAT_EQ(view.GetQueueWorldRotation(0).w, 999);
}

TEST_F(SceneViewsTest, QueueViewEditingMovesTheEntry) {
  engine::GameObject& line = scene.CreateObject("Queue");
  for (int i = 0; i < 3; ++i) line.CreateChild("p").GetTransform().SetPosition({static_cast<float>(i), 0, 0});
  auto& view = line.AddComponent<zentaro::queue::QueueView>();
  view.Initialize();
  // Three children mean two places and an entry at x 2. Adding a point raises the capacity to 3
  // and moves the entry half a unit on, to 2.5; removing it brings both values back.
  view.AddPoint();
  EXPECT_EQ(view.Capacity(), 3);
  EXPECT_FLOAT_EQ(view.GetEntryWorldPoint().x, 2.5f);
  view.RemovePoint();
  EXPECT_EQ(view.Capacity(), 2);
  EXPECT_FLOAT_EQ(view.GetEntryWorldPoint().x, 2);
}

TEST_F(SceneViewsTest, LabQueueInTheSceneGuidesElementsToItsPlaces) {
  engine::GameObject& line = scene.CreateObject("Queue");
  for (int i = 0; i < 4; ++i) line.CreateChild("p").GetTransform().SetPosition({0, 0, static_cast<float>(i)});
  auto& queueView = line.AddComponent<zentaro::queue::QueueView>();
  queueView.Initialize();
  // The model takes its size from the view, so both agree on three places and the fourth child
  // stays the entry.
  zentaro::queue::QueueController queue(std::make_unique<zentaro::queue::QueueModel>(queueView.Capacity()), &queueView);
  queue.Open();
  FakeLabElement a(1), b(2);
  queue.Enqueue(&a);
  queue.Enqueue(&b);
  // The second element stands at place index 1, so at z 1, while the entry is the last child at z
  // 3.
  EXPECT_FLOAT_EQ(b.positions.back().z, 1);
  EXPECT_FLOAT_EQ(queue.GetEntryPosition().z, 3);
}

TEST_F(SceneViewsTest, SlotAnimationCycles) {
  auto& slot = scene.CreateObject("Slot").AddComponent<VexmoorSlotView>();
  // A fixed seed makes the draws below the same in each run.
  engine::Random random(3);
  slot.SetRandom(&random);
  // With no cycle settings made yet, the slot plays its animation once.
  EXPECT_EQ(slot.AnimationCycles(), 1);
  slot._fixedCycles = 3;
  EXPECT_EQ(slot.AnimationCycles(), 3);
  // A fixed count of 0 hands the choice to the range. Its upper end is exclusive: 2 to 4 yields 2
  // or 3, never 4.
  slot._fixedCycles = 0;
  slot._minCycles = 2;
  slot._maxCycles = 4;
  for (int i = 0; i < 50; ++i) {
    int cycles = slot.AnimationCycles();
    EXPECT_TRUE(cycles == 2 || cycles == 3) << cycles;
  }
  slot._slotType = eSlotType::CLUE_RECEPTION;
  EXPECT_EQ(slot.Type(), 5);
  // Called before an animator is set, this must simply do nothing. The second call, with one in
  // place, sets the "Idle" trigger.
  slot.AnimatorToIdle();
  auto& animator = scene.CreateObject("Figure").AddComponent<engine::Animator>();
  slot._animator = &animator;
  slot.AnimatorToIdle();
  EXPECT_EQ(animator.Triggers(), (std::set<std::string>{"Idle"}));
}

TEST_F(SceneViewsTest, BoardEntryIsOnWhenProgressIsAboveItsBottomUpToItsTop) {
  auto& board = scene.CreateObject("Board").AddComponent<BoardView>();
  engine::GameObject& quarter = scene.CreateObject("Quarter");
  engine::GameObject& half = scene.CreateObject("Half");
  board._casesData = {{0.0f, 0.25f, &quarter}, {0.25f, 0.5f, &half}};
  struct Case {
    float progress;
    // Each range leaves out its bottom and includes its top. So 0.25 lights the first entry and
    // not the second, 0.5 lights only the second, and 0 and 0.75 fall in neither range.
    bool quarterOn, halfOn;
  } cases[] = {{0.0f, false, false}, {0.25f, true, false}, {0.5f, false, true}, {0.75f, false, false}};
  for (const auto& c : cases) {
    board.Refresh(c.progress);
    EXPECT_EQ(quarter.ActiveSelf(), c.quarterOn) << c.progress;
    EXPECT_EQ(half.ActiveSelf(), c.halfOn) << c.progress;
  }
}

class CrewTest : public SceneViewsTest {
 protected:
  GameZoneWorld w;
  std::vector<VexmoorSlotView*> slotViews;
  // Gives each call of Slots its own view id, so a test can ask for several sets of slots in the
  // same world.
  int zones = 0;

  builders::BuilderView& Crew(int figures) {
    engine::GameObject& team = scene.CreateObject("Crew");
    auto& view = team.AddComponent<builders::BuilderView>();
    for (int i = 0; i < figures; ++i) {
      engine::GameObject& figure = team.CreateChild("Worker");
      figure.AddComponent<engine::Animator>();
      // Hidden from the start, so a figure found active later was switched on by ShowOnSlots.
      figure.SetActive(false);
      view._workers.emplace_back(&figure);
    }
    return view;
  }
  // Builds a level 0 zone with this many BUILDERS slots and returns its slot controllers in view
  // order. Slot i has its own animation name and stands at x = i, which lets a test match each
  // figure to its slot.
  std::vector<zentaro::zones::SlotController*> Slots(int count) {
    w.statics.Add("desk", "plain");
    auto& zoneView = w.View("desk_" + std::to_string(++zones), "desk");
    for (int i = 0; i < count; ++i) {
      auto& slot = scene.CreateObject("Slot").AddComponent<VexmoorSlotView>();
      slot._slotType = eSlotType::BUILDERS;
      slot.animationName = "Hammer" + std::to_string(i);
      slot.GetTransform().SetPosition({static_cast<float>(i), 0, 5});
      zoneView.slots.push_back(&slot);
      slotViews.push_back(&slot);
    }
    auto* zone = w.Make(zoneView, 0);
    zone->BindView(&zoneView);
    return zone->Slots()->Slots();
  }
};

TEST_F(CrewTest, CrewShowsAsManyFiguresAsThereAreSlots) {
  struct Case {
    int slots, figures, shown;
  } cases[] = {{3, 5, 3}, {5, 2, 2}};
  for (const auto& c : cases) {
    builders::BuilderView& crew = Crew(c.figures);
    auto slots = Slots(c.slots);
    crew.ShowOnSlots(slots);
    int shown = 0;
    for (size_t i = 0; i < crew._workers.size(); ++i) {
      engine::GameObject* figure = crew._workers[i].Get();
      if (!figure->ActiveSelf()) continue;
      ++shown;
      // Figure i takes both its position and its animation from slot i.
      EXPECT_FLOAT_EQ(figure->GetTransform().Position().x, static_cast<float>(i));
      EXPECT_EQ(figure->GetComponent<engine::Animator>()->CurrentState(), "Hammer" + std::to_string(i));
    }
    EXPECT_EQ(shown, c.shown) << c.slots << "/" << c.figures;
    crew.Hide();
    for (auto& figure : crew._workers) EXPECT_FALSE(figure->ActiveSelf());
  }
}

// The shipped crew takes the inside colour where it works inside a lab's interior and its own
// colour outside; the helmets keep theirs either way.
TEST_F(CrewTest, ShippedCrewTakesTheInsideColourInsideALab) {
  // The component types are registered before Instantiate builds the crew from its path.
  engine::RegisterRenderComponents(engine.Components());
  engine::physics::RegisterPhysicsComponents(engine.Components());
  game::RegisterRenderEffectsComponents(engine.Components());
  builders::RegisterBuildersComponents(engine.Components());
  engine::GameObject& interior = scene.CreateObject("LabInterior");
  interior.GetTransform().SetPosition({0, 0, 5});
  auto& box = interior.AddComponent<engine::physics::BoxCollider>();
  // The box is half a unit wide around x 0, so the slot at x 1 lies outside it. That figure is
  // still expected to count as inside, which means more than its bare position is tested against
  // the area.
  box.size = {0.5f, 3, 0.5f};
  interior.AddComponent<zentaro::materials::InteriorArea>().OnColliderChange(box);

  engine::GameObject* team =
      engine.Scenes().Instantiate("Builders/BuildersTeam_BLUE", &scene.CreateObject("Pool"), engine::eInjection::None);
  ASSERT_NE(team, nullptr);
  auto* crew = team->GetComponent<builders::BuilderView>();
  ASSERT_NE(crew, nullptr);
  ASSERT_EQ(crew->_interiorMaterialsChanger.size(), 3u);
  crew->ShowOnSlots(Slots(3));  // at x 0, 1 and 2: the first two reach the interior

  // Looks only at direct children and reads the shared material. A figure without the named part
  // gives 0, which matches none of the colours expected below.
  auto colourOf = [](engine::GameObject* figure, const std::string& part) {
    for (engine::GameObject* child : figure->Children())
      if (child->Name() == part) return child->GetComponent<engine::Renderer>()->SharedMaterial()->color;
    return 0u;
  };
  const uint32_t inside = *engine::ParseHexColor("#A4500F"), outside = *engine::ParseHexColor("#E8731A");
  const uint32_t helmet = *engine::ParseHexColor("#F2C12E");
  const uint32_t expected[] = {inside, inside, outside};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    engine::GameObject* figure = crew->_workers[i].Get();
    EXPECT_EQ(colourOf(figure, "Body"), expected[i]);
    EXPECT_EQ(colourOf(figure, "Helmet"), helmet);
  }
}

TEST_F(CrewTest, CrewPoolsByTypeUnderNamedTeams) {
  engine::GameObject& container = scene.CreateObject("Crews");
  builders::BuilderTypeConversionService types;
  int made = 0;
  // Returns a template that counts the crews it makes, so a test can tell a new crew from a reused
  // one. The type is captured by value because the template is used after this call has ended.
  auto crewTemplate = [&made](builders::eVexmoorBuilderType type) {
    return [&made, type](engine::GameObject& parent) {
      ++made;
      engine::GameObject& crew = parent.CreateChild("Crew");
      crew.AddComponent<builders::BuilderView>()._type = type;
      return &crew;
    };
  };
  builders::BuilderViewsPoolService::Settings settings;
  // Types 0 and 2 get a pool and type 1 does not, which is why Spawn("1") further down gives null.
  settings.poolsSetup = {{0, crewTemplate(builders::eVexmoorBuilderType::BLUE)},
                         {2, crewTemplate(static_cast<builders::eVexmoorBuilderType>(2))}};
  builders::BuilderViewsPoolService pools(types, container.GetTransform(), settings, nullptr);
  pools.Initialize();
  std::vector<std::string> teams;
  for (engine::GameObject* child : container.Children()) teams.push_back(child->Name());
  EXPECT_EQ(teams, (std::vector<std::string>{"BuildersTeamBLUE", "BuildersTeam2"}));
  // Initialize makes one crew for each pool ahead of any Spawn.
  EXPECT_EQ(made, 2);

  zentaro::builders::IBuilderView* blue = pools.Spawn("BLUE");
  EXPECT_NE(blue, nullptr);
  EXPECT_NE(pools.Spawn("default"), nullptr);  // reads as BLUE: a second crew is made
  EXPECT_EQ(made, 3);
  EXPECT_NE(pools.Spawn("2"), nullptr);
  EXPECT_EQ(pools.Spawn("1"), nullptr);
  pools.Despawn(blue);
  // Both BLUE crews were out, so the returned one is the only free crew and must be handed out
  // again.
  EXPECT_EQ(pools.Spawn("BLUE"), blue);
  pools.Dispose();
}

}  // namespace
}  // namespace zentaro::vexmoor::zones::testing
