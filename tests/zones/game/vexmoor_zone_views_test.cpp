// The game's zone views over level models loaded from resources, the office's clue panel and
// the material swapper.
#include "vexmoor/SourcePaths.h"
#include <gtest/gtest.h>

#include "tests/support/LogLines.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/RenderState.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"
#include "zones/game/views/GameZoneViews.h"
#include "zones/game/views/OfficeViews.h"
#include "zones/game/views/VexmoorZoneViews.h"

namespace zentaro::vexmoor::zones::domain {
namespace {

// Small models made for these tests; the shipped data is read only by the last test of the file.
const std::filesystem::path kData = std::filesystem::path(VEXMOOR_SOURCE_DATA_DIR) / ".." / "tests" / "zones" / "data";

using ::vexmoor::testing::LogLines;

// A model component that follows the game clock; records its calls in order.
struct Scheduled : engine::Component, game::ITimeScheduled {
  // Static because these components are created from model data by their registered name, which
  // gives a test no chance to pass in a list. The fixture points it at its own vector, and
  // Initialize and Dispose need it to be set.
  static std::vector<std::string>* calls;
  const std::vector<game::TimeSchedule>& Schedule() const override { return schedule; }
  bool IsOnSchedule() const override { return false; }
  void Initialize() override { calls->push_back("init"); }
  void Dispose() override { calls->push_back("dispose"); }
  void OnTimeScheduleStart(int) override {}
  void OnTimeScheduleFinish(int) override {}
  std::vector<game::TimeSchedule> schedule;
};
std::vector<std::string>* Scheduled::calls = nullptr;

// The real time service ignores registrations; this one records them.
struct TimeServiceSpy final : game::ITimeService {
  // The same vector that Scheduled writes to, so the calls of the elements and of the service end
  // up in one list and their relative order can be compared.
  std::vector<std::string>& calls;
  explicit TimeServiceSpy(std::vector<std::string>& c) : calls(c) {}
  int RealTime() const override { return 0; }
  int GameTime() const override { return 0; }
  void Tick(float) override {}
  void SetGameTime(int) override {}
  void AdvanceGameTime(int) override {}
  std::string ToReadableGameTime(int) const override { return {}; }
  void Register(game::ITimeScheduled*) override { calls.push_back("register"); }
  void Unregister(game::ITimeScheduled*) override { calls.push_back("unregister"); }
  int ConvertFromRealDurationToUnifiedDuration(float) const override { return 0; }
  float ConvertUnifiedDurationToRealSeconds(int) const override { return 0; }
};

class GameZoneViewTest : public ::testing::Test {
 protected:
  // Component types have to be registered before the first model is loaded, since the model files
  // refer to them by name.
  GameZoneViewTest() {
    Scheduled::calls = &calls;
    RegisterGameZoneComponents(engine.Components());
    zentaro::zones::RegisterZoneEngineComponents(engine.Components());
    engine::RegisterRenderComponents(engine.Components());
    engine.Components().Register<Scheduled>("Scheduled");
  }
  // Drops the static pointer so that it does not outlast the vector it points to.
  ~GameZoneViewTest() override { Scheduled::calls = nullptr; }

  // Builds a view under its own scene object and initialises it once the collider, the fields and
  // the time service are in place. Folder and prefix form the start of the model path: "GameZones"
  // and "room" at visual level 7 give GameZones/room_07. No level is shown yet; that is left to
  // the test.
  template <class V = VexmoorZoneView>
  V& MakeView(const std::string& prefix, const std::string& folder = "GameZones") {
    engine::GameObject& object = scene.CreateObject("Zone_" + prefix);
    object.AddComponent<engine::physics::BoxCollider>();
    auto& view = object.AddComponent<V>();
    view.id = "ZONE_" + prefix;
    view.prefabFolder = folder;
    view.prefabPrefix = prefix;
    view.SetTimeService(&clock);
    view.Initialize();
    return view;
  }
  // An empty name stands for a view without a model, so a comparison fails with a readable message
  // and no null pointer is followed.
  static std::string ModelName(const VexmoorZoneView& view) {
    engine::GameObject* model = view.CurrentModel();
    return model ? model->Name() : "";
  }
  void Frame() { engine.Step(1.0f / 60.0f); }

  engine::Engine engine{engine::EngineOptions(std::make_shared<engine::ManualClock>(), kData / "resources", kData / "scenes")};
  engine::Scene& scene = engine.Scenes().CreateScene("Main");
  // Filled by both the scheduled components and the clock below. Tests clear it between steps to
  // look at one transition alone.
  std::vector<std::string> calls;
  TimeServiceSpy clock{calls};
};

TEST_F(GameZoneViewTest, ModelNamesFollowTheVisualLevelAndTheBuildingSuffix) {
  struct Case {
    std::vector<int> overrides;
    int level;
    bool building;
    const char* model;
  };
  // Overrides are looked up by level counted from 1: with {1, 1, 2}, level 2 reads the second
  // entry and gives room_01, while level 3 reads the third and gives room_02. The building model
  // goes through the same lookup before its suffix is added.
  const Case cases[] = {
      {{}, 0, true, "room_00_building"},     {{1, 1, 2}, 3, true, "room_02_building"},
      {{1, 1, 2}, 2, false, "room_01"},      {{1, 1, 2}, 3, false, "room_02"},
      {{}, 2, false, "room_02"},  // an empty override list shows every level as its own number
  };
  for (const Case& c : cases) {
    // A new view for each case keeps the model and overrides of the previous case out of the
    // result.
    VexmoorZoneView& view = MakeView("room");
    view.SetVisualOverrides(c.overrides);
    if (c.building) {
      // ShowBuilding takes no level, so the number has to be set first; ShowLevel receives it
      // directly.
      view.SetLevel(c.level);
      view.ShowBuilding();
    } else {
      view.ShowLevel(c.level);
    }
    EXPECT_EQ(ModelName(view), c.model) << "level " << c.level << (c.building ? " building" : "");
  }
}

TEST_F(GameZoneViewTest, HideKeepsTheViewActiveAndShowLevelBringsTheModelAndColliderBack) {
  VexmoorZoneView& view = MakeView("room");
  view.ShowLevel(2);
  view.Hide();
  // Hiding works on the model and the collider, not on the view's own object, which stays active.
  EXPECT_TRUE(view.GetGameObject().ActiveSelf());
  EXPECT_FALSE(view.CurrentModel()->ActiveSelf());
  EXPECT_FALSE(view.Collider()->Enabled());
  // Asking for the level that is already current must still undo Hide, so an early return for an
  // unchanged level would break this.
  view.ShowLevel(2);
  EXPECT_TRUE(view.CurrentModel()->ActiveSelf());
  EXPECT_TRUE(view.Collider()->Enabled());
  // Building does not show a hidden view.
  view.Hide();
  view.ShowBuilding();
  EXPECT_FALSE(view.Collider()->Enabled());
}

TEST_F(GameZoneViewTest, PivotsComeFromTheModelsViewDataThenTheViewThenTheViewItself) {
  VexmoorZoneView& view = MakeView("room");
  // Created now but not assigned to alertPivot until the end, so the fallback to the transform can
  // be checked first.
  engine::GameObject& alert = view.GetGameObject().CreateChild("Alert");
  view.ShowLevel(1);
  // The level 1 model carries view data, and the three pivots below come from it although the view
  // has no pivots assigned.
  ASSERT_NE(view.ZoneViewData(), nullptr);
  EXPECT_EQ(view.AlertPivot()->GetGameObject().Name(), "AlertPivot");
  EXPECT_EQ(view.BuildIndicatorPivot()->GetGameObject().Name(), "BuildPivot");
  EXPECT_EQ(view.JobIndicatorPivot()->GetGameObject().Name(), "JobPivot");
  view.HideBuildIndicator();
  EXPECT_FALSE(view.ZoneViewData()->BuildIndicator()->GetGameObject().ActiveSelf());
  view.ShowBuildIndicator();
  EXPECT_TRUE(view.ZoneViewData()->BuildIndicator()->GetGameObject().ActiveSelf());

  // A model without view data clears it: the view's own fields, then its transform.
  view.ShowLevel(2);
  EXPECT_EQ(view.ZoneViewData(), nullptr);
  view.ShowBuildIndicator();  // nothing to show
  EXPECT_EQ(view.BuildIndicatorPivot(), &view.GetTransform());
  LogLines log;
  EXPECT_EQ(view.AlertPivot(), &view.GetTransform());
  EXPECT_EQ(view.AlertPivot(), &view.GetTransform());
  // The message is written on each call that falls back, not just on the first, so two calls give
  // two lines.
  EXPECT_EQ(log.Count("Zone has no assigned alert pivot ZONE_room"), 2);
  // With the field set, the view's own pivot wins over its transform, while the level 2 model
  // still offers no view data.
  view.alertPivot = engine::WeakRef<engine::GameObject>(&alert);
  EXPECT_EQ(view.AlertPivot(), &alert.GetTransform());
}

TEST_F(GameZoneViewTest, LevelModelSlotsFollowTheViewsOwnInHierarchyOrder) {
  VexmoorZoneView& view = MakeView("room");
  view.GetGameObject().CreateChild("Door").AddComponent<zentaro::zones::BaseSlotView>();
  // MakeView already initialised the view before the door existed, so it is initialised again to
  // take the door in as one of its own slots.
  view.Initialize();
  view.ShowLevel(1);
  ASSERT_NE(view.Slots(), nullptr);
  std::vector<std::string> names;
  for (zentaro::zones::ISlotView* slot : *view.Slots())
    names.push_back(dynamic_cast<zentaro::zones::BaseSlotView*>(slot)->GetGameObject().Name());
  // The view's own slot comes first, then the two of the level 1 model in the order of its
  // hierarchy.
  EXPECT_EQ(names, (std::vector<std::string>{"Door", "Seat", "Stool"}));
  view.ShowLevel(0);
  // The slots of level 1 leave the list together with their model, so no pointers to them are
  // kept; the door remains.
  EXPECT_EQ(view.Slots()->size(), 1u);
  view.ShowLevel(2);
  view.RefreshSlots();
  // The list is rebuilt, not added to: a refresh after ShowLevel that merely appended would count
  // slots twice and give more than 2.
  EXPECT_EQ(view.Slots()->size(), 2u);
}

TEST_F(GameZoneViewTest, TimeScheduledElementsAreInitialisedThenRegisteredAndUnregisteredThenDisposed) {
  VexmoorZoneView& view = MakeView("room");
  view.ShowLevel(1);
  // The level 1 model holds two scheduled elements. Each is initialised before the clock learns of
  // it, and one is finished before the next begins.
  EXPECT_EQ(calls, (std::vector<std::string>{"init", "register", "init", "register"}));
  calls.clear();
  // Building leaves them alone; the next level takes them away.
  view.ShowBuilding();
  EXPECT_TRUE(calls.empty());
  view.ShowLevel(1);
  // Calls made by returning from the building model to level 1 are not part of this check, so they
  // are thrown away.
  calls.clear();
  view.ShowLevel(2);
  // Unregistering comes before disposal, so the clock does not hold an element that has already
  // been disposed of.
  EXPECT_EQ(calls, (std::vector<std::string>{"unregister", "dispose", "unregister", "dispose"}));
}

TEST_F(GameZoneViewTest, PlaceholderAndHighlightSwapMaterialsButKeepExcludedOnes) {
  VexmoorZoneView& view = MakeView("room");
  // Both materials have to be assigned before the calls that put them on the renderers.
  view.placeholderMaterial = std::make_shared<engine::Material>("placeholder");
  view.highlightMaterial = std::make_shared<engine::Material>("highlight");
  view.ShowPlaceholder();
  // Finds a renderer by its object's name, inactive ones included. An unknown name gives an empty
  // string, which matches none of the expected materials.
  auto materialOf = [&](const char* name) {
    for (engine::Renderer* r : view.CurrentModel()->GetComponentsInChildren<engine::Renderer>(true))
      if (r->GetGameObject().Name() == name) return r->SharedMaterial()->name;
    return std::string();
  };
  // The view is still at level 0, yet the placeholder borrows the level 1 model; hiding it returns
  // to room_00.
  EXPECT_EQ(ModelName(view), "room_01");
  EXPECT_EQ(materialOf("Walls"), "placeholder");
  // The shadow is an excluded renderer and keeps its own material while the walls beside it are
  // replaced.
  EXPECT_EQ(materialOf("Shadow"), "wall_shadow");
  view.HidePlaceholder();
  EXPECT_EQ(ModelName(view), "room_00");
  view.ShowLevel(1);
  view.ShowSelectionHighlight();
  EXPECT_EQ(materialOf("Walls"), "highlight");
  view.HideSelectionHighlight();
  // The material from before the highlight is put back, so the swap has to remember what each
  // renderer had.
  EXPECT_EQ(materialOf("Walls"), "wall");
}

TEST_F(GameZoneViewTest, MissingModelLeavesTheViewWithoutOne) {
  VexmoorZoneView& view = MakeView("room");
  LogLines log;
  view.ShowLevel(7);
  EXPECT_EQ(view.CurrentModel(), nullptr);
  EXPECT_EQ(log.Count("No prefab found at path GameZones/room_07"), 1);
  // With no model there is no view data to ask, and the pivot falls back to the view's transform
  // instead of following a null model.
  EXPECT_EQ(view.JobIndicatorPivot(), &view.GetTransform());
}

TEST_F(GameZoneViewTest, QueueViewOfTheLab) {
  auto& view = MakeView<VexmoorZoneWithQueueView>("room");
  auto& line = view.GetGameObject().CreateChild("Queue").AddComponent<zentaro::queue::QueueView>();
  view._queueView = engine::WeakRef<zentaro::queue::QueueView>(&line);
  view._queueShouldStartOpen = true;
  // Goes through the general zone interface and casts across from there, as code that holds only
  // an IZoneView would. The cast works only if the view class inherits both interfaces.
  IVexmoorZoneWithQueueView* asLab = dynamic_cast<IVexmoorZoneWithQueueView*>(static_cast<zentaro::zones::IZoneView*>(&view));
  ASSERT_NE(asLab, nullptr);
  EXPECT_EQ(asLab->QueueView(), &line);
  EXPECT_TRUE(asLab->QueueShouldStartOpen());
}

// ---- the office ----

class OfficePanelTest : public GameZoneViewTest {
 protected:
  // Clue types that have a piece on each panel. "trace" is left out on purpose: the tests use it
  // as a type without a piece.
  static constexpr const char* kTypes[] = {"dna", "ballistic", "fingerprint"};

  // Builds an office with three panels, where the panel at index k has k + 1 positions: one, two
  // and three. A stage with two clue types therefore fits the panel at index 1.
  void SetUp() override {
    office = &MakeView<OfficeView>("office");
    engine::GameObject& panelsObject = office->GetGameObject().CreateChild("Panels");
    panels = &panelsObject.AddComponent<ClueOfficePanelView>();
    for (int k = 0; k < 3; ++k) {
      engine::GameObject& panelObject = panelsObject.CreateChild("Panel_" + std::to_string(k + 1));
      // Panels begin closed, so a panel found active later was opened by the code under test.
      panelObject.SetActive(false);
      auto& widget = panelObject.AddComponent<ClueOfficeWidget>();
      engine::GameObject& master = panelObject.CreateChild("Master");
      widget._masterTransform = engine::WeakRef<engine::GameObject>(&master);
      for (int i = 0; i <= k; ++i) {
        engine::GameObject& p = panelObject.CreateChild("Position_" + std::to_string(i + 1));
        auto& position = p.AddComponent<ClueOfficePosition>();
        position._check = engine::WeakRef<engine::GameObject>(&p.CreateChild("Check"));
        position._countLabel = engine::WeakRef<engine::ui::Text>(&p.CreateChild("Count").AddComponent<engine::ui::Text>());
        position._cluePivot = engine::WeakRef<engine::GameObject>(&p.CreateChild("Pivot"));
        // Only the first position of a panel has a deliver point; the others exercise the fallback
        // to the position's own transform.
        if (i == 0) position._deliverCluePivot = engine::WeakRef<engine::GameObject>(&p.CreateChild("Deliver"));
        widget._cluesPosition.emplace_back(&position);
      }
      for (const char* type : kTypes) {
        // The pieces wait under the master object and are moved to a position's pivot while their
        // clue is being shown there.
        auto& piece = master.CreateChild(std::string("Piece_") + type).AddComponent<ClueOfficeRepresentation>();
        widget._clueRepresentations.push_back({type, engine::WeakRef<ClueOfficeRepresentation>(&piece)});
      }
      panels->_clueOfficePanels.emplace_back(&widget);
    }
    office->_cluePanelView = engine::WeakRef<ClueOfficePanelView>(panels);
    // The first Initialize, in MakeView, ran before the panels existed, so it is repeated now that
    // the reference is set.
    office->Initialize();
  }
  // Indexes count from 0 while object names count from 1, so Panel(1) is the object "Panel_2".
  ClueOfficeWidget& Panel(int index) const { return *panels->_clueOfficePanels[index].Get(); }
  ClueOfficePosition& Position(int panel, int index) const { return *Panel(panel)._cluesPosition[index].Get(); }
  // Throws when the panel has no piece of that type, which fails the test at once, since there is
  // no object to return a reference to.
  engine::GameObject& Piece(int panel, const std::string& type) const {
    for (auto& entry : Panel(panel)._clueRepresentations)
      if (entry.ClueId == type) return entry.View.Get()->GetGameObject();
    throw std::runtime_error("no piece " + type);
  }
  static std::string Label(const ClueOfficePosition& p) { return p._countLabel.Get()->text; }
  // True only when the check is visible and the count is hidden, so showing both at once does not
  // pass.
  static bool CheckShown(const ClueOfficePosition& p) {
    return p._check.Get()->ActiveSelf() && !p._countLabel.Get()->GetGameObject().ActiveSelf();
  }
  std::vector<bool> PanelsActive() const {
    return {Panel(0).GetGameObject().ActiveSelf(), Panel(1).GetGameObject().ActiveSelf(),
            Panel(2).GetGameObject().ActiveSelf()};
  }

  // Plain pointers to components owned by the scene; they are set in SetUp and stay valid while
  // the fixture's engine lives.
  OfficeView* office = nullptr;
  ClueOfficePanelView* panels = nullptr;
};

TEST_F(OfficePanelTest, EachStageOpensThePanelOfItsClueCountAfterClosingThePrevious) {
  // The number of entries picks the panel, not the number of clues left: ballistic has 0 remaining
  // but still counts, so two entries open index 1.
  office->ShowOfficePanel({{"dna", 3}, {"ballistic", 0}});
  EXPECT_EQ(panels->OpenPanelIndex(), 1);
  EXPECT_EQ(PanelsActive(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(Label(Position(1, 0)), "3");
  EXPECT_FALSE(CheckShown(Position(1, 0)));
  EXPECT_EQ(Piece(1, "dna").Parent(), Position(1, 0)._cluePivot.Get());
  EXPECT_TRUE(Piece(1, "dna").ActiveSelf());
  // Nothing left of a type at stage start: the check and no piece.
  EXPECT_TRUE(CheckShown(Position(1, 1)));
  EXPECT_FALSE(Piece(1, "ballistic").ActiveSelf());

  office->ShowOfficePanel({{"dna", 1}, {"ballistic", 1}, {"fingerprint", 2}});
  EXPECT_EQ(panels->OpenPanelIndex(), 2);
  EXPECT_EQ(PanelsActive(), (std::vector<bool>{false, false, true}));
  // Opening the next stage has to return the pieces of the old panel to their master first, or
  // they would still sit on its pivots when that panel is used again.
  EXPECT_EQ(Piece(1, "dna").Parent(), Panel(1)._masterTransform.Get());
  EXPECT_FALSE(Piece(1, "dna").ActiveSelf());
}

TEST_F(OfficePanelTest, DeliveriesCountDownAndTheLastSendsThePieceBackToTheMaster) {
  office->ShowOfficePanel({{"fingerprint", 2}});
  // The number passed is what remains after the delivery, not how many were delivered: the label
  // goes from 2 to 1, and 0 turns it into the check.
  office->RefreshCluePanel("fingerprint", 1);
  EXPECT_EQ(Label(Position(0, 0)), "1");
  office->RefreshCluePanel("fingerprint", 0);
  EXPECT_TRUE(CheckShown(Position(0, 0)));
  EXPECT_EQ(Piece(0, "fingerprint").Parent(), Panel(0)._masterTransform.Get());
  EXPECT_FALSE(Piece(0, "fingerprint").ActiveSelf());
  // A type the stage does not list changes nothing.
  office->RefreshCluePanel("trace", 0);
  EXPECT_EQ(panels->OpenPanelIndex(), 0);
}

TEST_F(OfficePanelTest, DeliverPointsAndClosing) {
  EXPECT_EQ(office->GetDeliverCluePosition("dna"), nullptr);  // no panel open
  // Positions are given out in list order: dna takes the first and trace the second. Trace has no
  // piece, but its position can still be asked for.
  office->ShowOfficePanel({{"dna", 1}, {"trace", 1}});
  EXPECT_EQ(office->GetDeliverCluePosition("dna")->GetGameObject().Name(), "Deliver");
  // A position without a deliver point answers its own transform.
  EXPECT_EQ(office->GetDeliverCluePosition("trace"), &Position(1, 1).GetTransform());
  office->CloseOfficePanel();
  EXPECT_EQ(panels->OpenPanelIndex(), -1);
  EXPECT_EQ(PanelsActive(), (std::vector<bool>{false, false, false}));
  // Closing when no panel is open changes nothing, and the index stays at -1.
  office->CloseOfficePanel();
  EXPECT_EQ(panels->OpenPanelIndex(), -1);
  // More clue types than panels, or none: nothing opens.
  office->ShowOfficePanel({{"dna", 1}, {"trace", 1}, {"ballistic", 1}, {"fingerprint", 1}});
  // An empty list would ask for index -1 and the four types above for index 3; both fall outside
  // the panels 0 to 2.
  office->ShowOfficePanel({});
  EXPECT_EQ(panels->OpenPanelIndex(), -1);
}

TEST_F(OfficePanelTest, WrongCountOrUnknownClueIsLoggedAndShownIncomplete) {
  LogLines log;
  Panel(1).GetGameObject().SetName("Panel_2");
  // Called on the widget itself, because the office picks a panel by count and would send three
  // clues to the panel with three positions.
  Panel(1).SetInitialClues({{"dna", 1}, {"trace", 1}, {"ballistic", 1}});
  EXPECT_EQ(log.Count("ERROR. Panel Panel_2 expects 2 clues and received 3 on Set Initial method."), 1);
  office->ShowOfficePanel({{"dna", 2}, {"trace", 4}});
  EXPECT_EQ(log.Count("Clue trace wasn't found on Panel_2's clue dictionary.  Did you forget to add that key?"), 1);
  // A missing piece does not stop the position from being filled: the count is still written and
  // the deliver position still answers.
  EXPECT_EQ(Label(Position(1, 1)), "4");
  EXPECT_EQ(office->GetDeliverCluePosition("trace"), &Position(1, 1).GetTransform());
}

TEST_F(OfficePanelTest, TheBoardIsTheLevelModelsOwn) {
  office->ShowLevel(1);
  ASSERT_NE(office->GetOfficeViewData(), nullptr);
  office->RefreshBoardView(0.75f);
  // The board is expected to be the first child of the level model, so the model file must keep
  // that order. At 0.75 its second child is visible and its first is not.
  engine::GameObject* board = office->CurrentModel()->Children().front();
  EXPECT_FALSE(board->Children()[0]->ActiveSelf());
  EXPECT_TRUE(board->Children()[1]->ActiveSelf());
  // A model without office data ignores the board.
  office->ShowLevel(2);
  EXPECT_EQ(office->GetOfficeViewData(), nullptr);
  // Has no expectation after it: the call only has to return without using the missing view data.
  office->RefreshBoardView(0.25f);
}

// ---- material swapper ----

struct FakePerson : engine::Component, IZoneMaterialTarget {
  std::vector<std::string> calls;
  void SwapMaterial(std::shared_ptr<engine::Material> material) override { calls.push_back("swap " + material->name); }
  void ReseMaterials() override { calls.push_back("reset"); }
};

TEST_F(GameZoneViewTest, MaterialSwapperDressesPeopleWhoComeInAndUndressesThemWhenTheyLeave) {
  auto& swapper = scene.CreateObject("Interior").AddComponent<MaterialSwapper>();
  swapper._zoneMaterial = std::make_shared<engine::Material>("lab_inside");
  engine::GameObject& walker = scene.CreateObject("Walker");
  auto& collider = walker.AddComponent<engine::physics::BoxCollider>();
  // The person sits on a child of the object that has the collider, so the swapper has to search
  // below the collider's object.
  auto& person = walker.CreateChild("Model").AddComponent<FakePerson>();
  swapper.OnTriggerEnter(collider);
  swapper.OnTriggerExit(collider);
  EXPECT_EQ(person.calls, (std::vector<std::string>{"swap lab_inside", "reset"}));
  // An object with no material target passes through without effect, and the walker's list keeps
  // its two entries.
  auto& crate = scene.CreateObject("Crate").AddComponent<engine::physics::BoxCollider>();
  swapper.OnTriggerEnter(crate);
  swapper.OnTriggerExit(crate);
  EXPECT_EQ(person.calls.size(), 2u);
}

}  // namespace
}  // namespace zentaro::vexmoor::zones::domain

namespace zentaro::vexmoor::zones::domain {
namespace {

// Every zone view of the shipped bureau has a level model for each visual level its zone can
// show, and a building model for each visual level it can build from.
TEST(ShippedZoneModels, EveryVisualLevelOfEveryBureauZoneHasItsModels) {
  const std::filesystem::path data(VEXMOOR_SOURCE_DATA_DIR);
  auto read = [](const std::filesystem::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
  };
  // Zone definitions keyed by template id, used both to look up visual levels and as the expected
  // number of views.
  const nlohmann::json zones = read(data / "gamedata" / "gamedata.json").at("gameData").at("zones");
  int views = 0;
  // Visits an object, then its children. It is held in a std::function so that it can call itself.
  // The ASSERT inside returns from the current call only: the rest of that object is skipped,
  // while the walk goes on elsewhere.
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& object) {
    for (const auto& component : object.value("components", nlohmann::json::array())) {
      const std::string type = component.at("type");
      static const std::set<std::string> zoneViews = {"ZoneView", "VexmoorZoneView", "VexmoorZoneWithQueueView",
                                                      "OfficeView"};
      if (!zoneViews.count(type)) continue;
      const auto& f = component.at("fields");
      const std::string templateId = f.at("templateId");
      ASSERT_TRUE(zones.contains(templateId)) << templateId;
      // Level 0 is added by hand because a zone can show it without listing it. The set removes
      // repeats: levels 1, 1, 2 become 0, 1, 2, and each is checked once.
      std::set<int> visual = {0};
      for (int v : zones.at(templateId).value("visual_levels", std::vector<int>{})) visual.insert(v);
      const std::string base = std::string(f.at("prefabFolder")) + "/" + std::string(f.at("prefabPrefix")) + "_";
      for (int v : visual) {
        char suffix[16];
        // Two digits with a leading zero, as in the model names: 2 becomes "02", giving the base
        // followed by 02.json and 02_building.json.
        std::snprintf(suffix, sizeof suffix, "%02d", v);
        EXPECT_TRUE(std::filesystem::exists(data / "resources" / (base + suffix + ".json"))) << base << suffix;
        EXPECT_TRUE(std::filesystem::exists(data / "resources" / (base + suffix + "_building.json")))
            << base << suffix << "_building";
      }
      // The plain type is in the set above so that it reaches this line and fails, where leaving
      // it out would skip it silently.
      EXPECT_NE(type, "ZoneView") << templateId << " is not a game zone view";
      ++views;
    }
    for (const auto& child : object.value("children", nlohmann::json::array())) walk(child);
  };
  const nlohmann::json bureau = read(data / "scenes" / "Bureau01.json");
  for (const auto& object : bureau.at("objects")) walk(object);
  // With one view per zone the two numbers agree; a zone left out of the scene makes the count
  // fall short.
  EXPECT_EQ(views, static_cast<int>(zones.size()));
}

}  // namespace
}  // namespace zentaro::vexmoor::zones::domain
