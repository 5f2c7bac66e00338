// The city-building test menu and the example inventory over the template systems of a player
// registered on the local game server, used through their drawn controls: taps and drags at
// screen points through the window's input path.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "devtools/examples/CityBuildingMenu.h"
#include "devtools/examples/InventoryMenu.h"
#include "devtools/examples/TemplateExamples.h"
#include "kernel/data/dynamic/GameDynamicModel.h"
#include "kernel/data/static/GameStaticModel.h"
#include "kernel/data/template/TemplateModels.h"
#include "kernel/data/warehouses/DataWarehouse.h"
#include "localserver/GameServer.h"
#include "platform/canvas/CanvasComponents.h"
#include "platform/canvas/Controls.h"
#include "platform/canvas/Lists.h"
#include "platform/http/HttpClient.h"
#include "platform/prefs/Preferences.h"
#include "kernel/bus/MessageBus.h"
#include "server/calls/CallBase.h"
#include "server/time/ServerTimeController.h"
#include "server/user/UserController.h"
#include "templates/domain/buildings/BuildingSystem.h"
#include "templates/domain/items/ItemSystem.h"
#include "templates/example/TemplateExampleContext.h"
#include "tests/localserver/LocalServerTestKit.h"
#include "tests/ui/UIFixture.h"
#include "vexmoor/SourcePaths.h"

namespace {

using namespace zentaro;
using engine::Vector2;

// Ticks the template context with the frames.
struct ContextTicker : engine::Component {
  // Borrowed from the fixture and assigned after AddComponent, hence the null check in Update. The
  // fixture's TearDown steps its last frame before it resets the context, so no Update runs on a
  // dangling pointer.
  templates::TemplateExampleContext* context = nullptr;
  void Update(float deltaTime) override {
    if (context) context->Tick(deltaTime);
  }
};

// Runs a real game server in the test process and a template context registered on it. Derived
// fixtures build their menu by hand on this canvas. Since the context ticks inside driver.Step,
// the server's replies reach the client only while frames are stepped, so a test that needs a
// reply has to wait in Await.
class ExampleMenus : public core::ui::testing::UIFixture {
 protected:
  void SetUp() override {
    server = std::make_unique<localserver::GameServer>(localserver::testing::TestSettings(dir.Path()));
    // The server reads real time plus clockOffset at each call of this clock, so a test can move
    // hours on without sleeping. The offset is atomic because the clock may be read from another
    // thread than the one that advances it.
    server->SetClock([this] { return RealNow() + clockOffset; });
    std::string error;
    ASSERT_TRUE(server->Open(error)) << error;
    ASSERT_TRUE(server->Start(0, error)) << error;
    // The addresses are asked for after Start has succeeded, and they have to be in the options
    // before the context is constructed from them.
    options.server.baseUrl = server->BaseUrl();
    options.server.storageUrl = server->StorageUrl();
    options.dataFolder = VEXMOOR_SOURCE_DATA_DIR;
    options.preferences = &prefs;
    context = std::make_unique<templates::TemplateExampleContext>(options);
    ASSERT_TRUE(context->Start(error)) << error;
    // Component types are registered before the derived fixtures set up menus whose cells, slots
    // and cards come from templates named by path.
    engine::ui::RegisterCanvasComponents(engine.Components(), engine.GetResources());
    vexmoor::devtools::RegisterTemplateExampleComponents(engine.Components());
    scene.CreateObject("Context").AddComponent<ContextTicker>().context = context.get();
    bool answered = false, registered = false;
    // Two flags, so that a refused registration ends the wait and fails on its own assertion
    // instead of running into Await's time limit.
    context->Register([&](bool ok) {
      answered = true;
      registered = ok;
    });
    ASSERT_TRUE(Await([&] { return answered; }));
    ASSERT_TRUE(registered);
  }
  void TearDown() override {
    // The menus go before the systems they hold.
    canvas->Destroy();
    // One frame between Destroy and the reset, so that whatever the canvas still does as it goes
    // finds the context alive.
    driver.Step();
    context.reset();
    // GoogleTest calls TearDown even after a fatal failure in SetUp, so the server and the context
    // may be missing or half started here.
    if (server) server->Stop();
  }

  // Whole seconds since the epoch, the same unit as clockOffset and the argument of Advance.
  static int64_t RealNow() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
  }
  // Moves the server's clock on and the player's with it.
  void Advance(int64_t seconds) {
    // Both sides have to move together: the server picks up the offset at its next clock reading,
    // while the player's clock must be told. With real time at 1000, Advance(11) puts both at
    // 1011.
    clockOffset += seconds;
    context->Get<core::networking::ServerTimeController>()->ServerReferenceTime(RealNow() + clockOffset);
  }
  // Frames until `done`, with the server's replies coming in real time.
  bool Await(const std::function<bool()>& done) {
    // Measured on the steady clock, so a change of the system time can't shorten or stretch the
    // ten seconds. The condition is tested before the limit, and one that already holds returns
    // true without a frame.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      driver.Step();
      // Gives the server's threads a chance to run between frames, which otherwise follow each
      // other without a pause.
      std::this_thread::yield();
    }
    return true;
  }
  // Whether every request sent so far has had its answer delivered.
  bool NothingInFlight() {
    // Without a registered client the answer is false, so a wait on this times out instead of
    // passing for want of anything to count.
    auto* http = context->Container().TryResolve<engine::http::IHttpClient>();
    return http && http->PendingCount() == 0;
  }
  engine::ui::Text& Label(engine::GameObject& parent, const std::string& name, Vector2 at) {
    auto& text = Node(parent, name, at, {700, 30}).GetGameObject().AddComponent<engine::ui::Text>();
    // Labels are 700 wide and may reach over neighbouring controls; as they are no raycast target,
    // a tap goes through to what lies below.
    text.raycastTarget = false;
    return text;
  }
  // The object owns its button and the caller gets a weak reference, typed as a plain component
  // because that is how the menu's button fields are filled.
  engine::WeakRef<engine::Component> PlainButton(engine::GameObject& parent, const std::string& name, Vector2 at) {
    engine::GameObject& o = Node(parent, name, at, {180, 50}).GetGameObject();
    o.AddComponent<engine::ui::Image>();
    return engine::WeakRef<engine::Component>(&o.AddComponent<engine::ui::Button>());
  }
  // A full-screen node with a canvas, for a menu.
  engine::GameObject& Screen(const std::string& name) {
    engine::GameObject& o = canvas->CreateChild(name);
    auto& r = o.AddComponent<engine::ui::RectTransform>();
    // Anchors at opposite corners with no size delta stretch the node over its whole parent,
    // whatever the parent's size.
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = {0, 0};
    o.AddComponent<engine::ui::Canvas>();
    return o;
  }
  // Where a node is drawn.
  Vector2 CentreOf(const engine::GameObject& node) const {
    // The corner plus half the size: a rect at 700, 50 measuring 150 by 150 gives 775, 125. It is
    // read at the time of the call, so a node that has moved since needs a new call.
    const auto r = node.GetComponent<engine::ui::RectTransform>()->WorldRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  }
  // A refused tap is a fatal failure, but ASSERT returns from this helper alone: the test body
  // carries on with its next line.
  void TapOn(const std::string& name) { ASSERT_TRUE(driver.Tap(name)) << name << ": " << driver.LastRefusal(); }

  // Declared first and so destroyed last, after the server that was given its path.
  vexmoor_testing::TempDir dir;
  std::unique_ptr<localserver::GameServer> server;
  std::atomic<int64_t> clockOffset{0};
  templates::TemplateExampleContext::Options options;
  // The options carry a pointer to this, so it is declared before the context and outlives it.
  engine::MemoryPreferences prefs;
  std::unique_ptr<templates::TemplateExampleContext> context;
};

// ---- the city-building test menu ----

class CityBuilding : public ExampleMenus {
 protected:
  void SetUp() override {
    ExampleMenus::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function; without this check the
    // code below would use a context that may not exist.
    if (HasFatalFailure()) return;
    engine::GameObject& o = Screen("CityBuildingMenu");
    o.AddComponent<engine::ui::CanvasGroup>();
    menu = &o.AddComponent<core::CityBuildingMenu>();

    engine::GameObject& view = Node(o, "BuildingsList", {20, 20}, {400, 600}).GetGameObject();
    view.AddComponent<engine::ui::Image>();
    view.AddComponent<engine::ui::Mask>();
    auto& scroll = view.AddComponent<engine::ui::ScrollRect>();
    scroll.horizontal = false;
    auto& content = Node(view, "Content", {0, 0}, {400, 0});
    content.anchorMax = {1, 1};
    scroll.content = engine::WeakRef<engine::ui::RectTransform>(&content);
    menu->buildingsScroller = engine::WeakRef<engine::ui::RecyclingScroller>(&view.AddComponent<engine::ui::RecyclingScroller>());
    menu->cellTemplate = "Demos/CityBuilding/BuildingCell";

    engine::GameObject& box = Node(o, "TemplateDropdown", {460, 620}, {300, 50}).GetGameObject();
    box.AddComponent<engine::ui::Image>();
    auto& dropdown = box.AddComponent<engine::ui::Dropdown>();
    auto& list = Node(box, "List", {0, 0}, {300, 0});
    // With its pivot at the top-left corner the list hangs down from the bottom of the box.
    // PickTemplate works out its tap points from this and from the item height of 40.
    list.pivot = {0, 1};
    list.GetGameObject().AddComponent<engine::ui::Image>();
    // The list starts closed; tapping the box is what opens it.
    list.GetGameObject().SetActive(false);
    dropdown.list = engine::WeakRef<engine::ui::RectTransform>(&list);
    dropdown.itemHeight = 40;
    menu->templateIdDropdown = engine::WeakRef<engine::ui::Dropdown>(&dropdown);

    menu->createButton = PlainButton(o, "Create", {800, 620});
    menu->createInstantlyButton = PlainButton(o, "CreateInstantly", {1000, 620});
    menu->buildButton = PlainButton(o, "Build", {800, 400});
    menu->buildInstantlyButton = PlainButton(o, "BuildInstantly", {1000, 400});
    menu->cancelButton = PlainButton(o, "Cancel", {800, 330});
    menu->finishBuildInstantlyButton = PlainButton(o, "FinishInstantly", {1000, 330});
    menu->collectResourcesButton = PlainButton(o, "Collect", {800, 260});
    menu->boostProductionButton = PlainButton(o, "Boost", {1000, 260});
    menu->resourcesLabel = engine::WeakRef<engine::ui::Text>(&Label(o, "Resources", {460, 160}));
    menu->statsLabel = engine::WeakRef<engine::ui::Text>(&Label(o, "Stats", {460, 120}));
    menu->timeLeftLabel = engine::WeakRef<engine::ui::Text>(&Label(o, "TimeLeft", {460, 80}));
    menu->resultLabel = engine::WeakRef<engine::ui::Text>(&Label(o, "Result", {460, 40}));
    // The references above and these dependencies have to be in place before Initialize, which
    // sets the menu up from them.
    menu->InjectDependencies(context->Get<core::BuildingSystem>(), context->Get<core::data::IGameStaticModel>(),
                             context->Get<core::networking::UserController>());
    menu->Initialize();
    menu->ShowInstantly();
    // Subscribed after the registration, so the calls made to register are not among the answers
    // counted. The handler captures the fixture, and the fixture is also the key under which
    // TearDown removes it.
    context->Get<core::IMessageBusGlobalSubscriber>()->Subscribe<core::networking::OnCallBaseOk>(
        this, [this](const core::networking::OnCallBaseOk& ok) { answered_.push_back(ok.CallObject->command); });
    driver.Step();
  }
  void TearDown() override {
    // Done before the base TearDown, which steps one more frame and then drops the context along
    // with its bus. The context is null if SetUp failed early.
    if (context) context->Get<core::IMessageBusGlobalSubscriber>()->UnSubscribe<core::networking::OnCallBaseOk>(this);
    ExampleMenus::TearDown();
  }
  // Opens the drop-down and picks its option at `index`, at the option's drawn place.
  void PickTemplate(int index) {
    TapOn("TemplateDropdown");
    const auto r = driver.Find("TemplateDropdown")->GetComponent<engine::ui::RectTransform>()->WorldRect();
    // Options run downwards from the bottom edge of the box, 40 high each, and the extra 20 aims
    // at the middle of one. For index 1 the tap lands 60 below the edge: with the box at y 620, at
    // 560.
    driver.Tap(Vector2{r.x + 100, r.y - 40.0f * static_cast<float>(index) - 20});
    ASSERT_FALSE(menu->templateIdDropdown->IsExpanded());
  }
  std::string Result() const { return menu->resultLabel->text; }
  // The calls the server has answered, and those of them whose command ends with `path`.
  int Answered() const { return static_cast<int>(answered_.size()); }
  // Matches the end of the command, so whatever stands before the service name makes no
  // difference.
  int AnswersTo(std::string_view path) const {
    return static_cast<int>(
        std::count_if(answered_.begin(), answered_.end(), [&](const std::string& c) { return c.ends_with(path); }));
  }
  // Filled from OnCallBaseOk alone, in order of arrival; a call that fails doesn't show up here,
  // and a wait for it would time out.
  std::vector<std::string> answered_;
  size_t Buildings() const { return context->Get<core::BuildingSystem>()->buildings.size(); }

  core::CityBuildingMenu* menu = nullptr;
};

TEST_F(CityBuilding, ItListsTheTemplatesAndResourcesAndEveryBuildingOperationWantsASelection) {
  EXPECT_EQ(menu->templateIdDropdown->options, (std::vector<std::string>{"MAIN_BUILDING", "FARM", "VAULT"}));
  EXPECT_EQ(menu->templateIdDropdown->SelectedText(), "MAIN_BUILDING");
  EXPECT_EQ(menu->resourcesLabel->text, "money: 60, gems: 25, builder: 1, builders: 2, time: 0");
  EXPECT_EQ(menu->statsLabel->text, "NO BUILDING SELECTED");
  EXPECT_EQ(menu->timeLeftLabel->text, "NO BUILDING SELECTED");
  for (const char* button : {"Build", "BuildInstantly", "Cancel", "FinishInstantly", "Collect", "Boost"}) {
    // Cleared before each tap, since the six errors read the same: a button that did nothing would
    // otherwise pass on the text of the one before.
    menu->resultLabel->text.clear();
    TapOn(button);
    EXPECT_EQ(Result(), "ERROR: NO BUILDING SELECTED") << button;
  }
  EXPECT_EQ(Buildings(), 0u);
}

TEST_F(CityBuilding, CreatedBuildingsAreListedSelectedByTheirCellAndFinishedWhenTheirTimeIsUp) {
  TapOn("Create");  // the main building: no cost, no time
  EXPECT_EQ(Result(), "SUCCESS");
  PickTemplate(1);
  EXPECT_EQ(menu->templateIdDropdown->SelectedText(), "FARM");
  TapOn("Create");
  EXPECT_EQ(Result(), "SUCCESS");
  // A farm costs 20 money, so 60 becomes 40. The label is checked before the test waits for the
  // server's answer, so the client has already applied the cost itself.
  EXPECT_EQ(menu->resourcesLabel->text, "money: 40, gems: 25, builder: 1, builders: 2, time: 0");
  ASSERT_EQ(Buildings(), 2u);
  // Buildings are kept in order of creation: the main building is 0 and the farm 1, the same index
  // as the farm's cell in the list.
  const auto farm = context->Get<core::BuildingSystem>()->buildings[1];
  EXPECT_EQ(driver.Label("BuildingsList/Cell 1"), "Building " + farm->Id());
  // The server starts the construction by its own clock, and its answer brings that start to
  // the farm's record: the clock moves on only once the answer is in.
  ASSERT_TRUE(Await([&] { return AnswersTo("BuildingService/Create") == 1; }));

  TapOn("BuildingsList/Cell 1");
  EXPECT_EQ(menu->SelectedBuilding(), farm);
  // Level -1 stands for a first construction that is not finished; the same label reads level 0
  // once it is.
  EXPECT_EQ(menu->statsLabel->text, farm->Id() + ", template: FARM, level: -1");
  // Wall-clock seconds pass under load: the label counts down from the start by the player's
  // clock as it read during the frame.
  auto* clock = context->Get<core::networking::ServerTimeController>();
  // The clock is read on both sides of the frame because a second may turn while it runs. The
  // label must then match one of the seconds in between.
  const int64_t before = clock->GetServerTimestamp();
  driver.Step();
  const int64_t after = clock->GetServerTimestamp();
  const int64_t start = context->Get<core::data::IGameDynamicModel>()->GetBuilding(farm->Id())->startBuildTime;
  const std::string timer = menu->timeLeftLabel->text;
  bool counted = false;
  // The farm takes 10 seconds to build. With a start at 1000 and readings of 1003 and 1004, both
  // 7s and 6s are accepted.
  for (int64_t now = before; now <= after; ++now)
    counted |= timer == "BUILD TIME LEFT: " + std::to_string(start + 10 - now) + "s, BOOST TIME LEFT: 0s";
  EXPECT_TRUE(counted) << timer << ", started at " << start << ", clock " << before << ".." << after;

  // Its time up, the next frame finishes it without a button.
  menu->resultLabel->text.clear();
  // One second more than the farm's 10, so the time is up even if the clock still stood at the
  // start second.
  Advance(11);
  driver.Step();
  EXPECT_EQ(Result(), "SUCCESS");
  EXPECT_EQ(menu->statsLabel->text, farm->Id() + ", template: FARM, level: 0");
  EXPECT_EQ(menu->timeLeftLabel->text, "BUILD TIME LEFT: 0s, BOOST TIME LEFT: 0s");
  TapOn("Collect");
  // The amount collected is left open; only the beginning of the text and the resource id are
  // fixed.
  EXPECT_EQ(Result().rfind("SUCCESS, resources collected: ", 0), 0u) << Result();
  EXPECT_NE(Result().find(", resource id: money"), std::string::npos) << Result();
}

TEST_F(CityBuilding, ARefusedCreateShowsItsCodeAndACancelledFirstConstructionLeavesTheList) {
  auto* user = context->Get<core::networking::UserController>();
  TapOn("Create");
  const int before = Answered();
  ASSERT_TRUE(Await([&] { return Answered() > before; }));
  // Short of money, the rules refuse a farm: nothing is listed and nothing is sent.
  user->SpendResource("money", 55);
  PickTemplate(1);
  TapOn("Create");
  EXPECT_EQ(Result(), "ERROR: 201");
  EXPECT_EQ(Buildings(), 1u);
  // No cell was ever needed at this index, so the object itself is missing.
  EXPECT_EQ(driver.Find("BuildingsList/Cell 1"), nullptr);
  // Puts the 55 back, so the farm that was just refused can now be paid for from 60.
  user->AddResourceAmount("money", 55);

  // A farm's first construction cancelled leaves the list and the selection, and is paid back.
  TapOn("Create");
  ASSERT_EQ(Buildings(), 2u);
  // The comma and space in the prefix keep an amount such as 400 from matching. The other
  // resources are not checked.
  EXPECT_EQ(menu->resourcesLabel->text.rfind("money: 40, ", 0), 0u) << menu->resourcesLabel->text;
  TapOn("BuildingsList/Cell 1");
  TapOn("Cancel");
  EXPECT_EQ(Result(), "SUCCESS");
  EXPECT_EQ(menu->SelectedBuilding(), nullptr);
  EXPECT_EQ(menu->statsLabel->text, "NO BUILDING SELECTED");
  EXPECT_EQ(Buildings(), 1u);
  // Asks whether the cell is active and not whether it exists: it has been drawn by now, and a
  // recycling list may keep it hidden for later use.
  EXPECT_FALSE(driver.IsActive("BuildingsList/Cell 1"));
  EXPECT_EQ(menu->resourcesLabel->text.rfind("money: 60, ", 0), 0u) << menu->resourcesLabel->text;
}

// ---- the example inventory ----

class Inventory : public ExampleMenus {
 protected:
  // Builds the info card before the grids, because each grid is given a reference to it, and wires
  // everything before Initialize.
  void SetUp() override {
    ExampleMenus::SetUp();
    if (HasFatalFailure()) return;
    engine::GameObject& o = Screen("InventoryMenu");
    menu = &o.AddComponent<core::InventoryMenu>();
    // A full-screen layer for the card being dragged. Its canvas overrides the sorting with order
    // 50, so the card is drawn above both grids and not behind the slots of the one created later.
    engine::GameObject& layerObject = Node(o, "Dragging", {0, 0}, {1280, 720}).GetGameObject();
    auto& layerCanvas = layerObject.AddComponent<engine::ui::Canvas>();
    layerCanvas.overrideSorting = true;
    layerCanvas.sortingLayerName = "UI";
    layerCanvas.sortingOrder = 50;
    engine::GameObject& info = Node(o, "Info", {950, 450}, {300, 200}).GetGameObject();
    info.AddComponent<engine::ui::Image>();
    auto& card = info.AddComponent<core::ItemInfoWidget>();
    card.nameLabel = engine::WeakRef<engine::ui::Text>(&Label(info, "Name", {0, 150}));
    card.typeLabel = engine::WeakRef<engine::ui::Text>(&Label(info, "Type", {0, 100}));
    card.categoriesLabel = engine::WeakRef<engine::ui::Text>(&Label(info, "Categories", {0, 50}));
    card.descriptionLabel = engine::WeakRef<engine::ui::Text>(&Label(info, "Description", {0, 0}));
    base = &Grid(o, "Base", {20, 300}, 4, layerObject, card);
    equipment = &Grid(o, "Equipment", {20, 50}, 2, layerObject, card);
    Node(o, "Bin", {700, 50}, {150, 150}).GetGameObject().AddComponent<engine::ui::Image>();
    driver.Find("Bin")->AddComponent<core::RemoveItemSlotWidget>();
    menu->inventoryWidget = engine::WeakRef<core::InventoryWidget>(base);
    menu->equipmentWidget = engine::WeakRef<core::InventoryWidget>(equipment);
    // The scene's containers are the context's.
    engine::Injector injector(context->Container(), typeid(core::InventoryMenu));
    // Components added by hand get their dependencies by hand too: the menu and both grids from
    // the context's container, before the menu is initialised.
    menu->Inject(injector);
    base->Inject(injector);
    equipment->Inject(injector);
    menu->Initialize();
    // The tests aim at slots by where they are drawn, so a frame runs first to bring the new slots
    // into their layout.
    driver.Step();
  }
  // A grid with `slots` slot objects already in the scene, 100 apart in a row.
  core::InventoryWidget& Grid(engine::GameObject& parent, const std::string& name, Vector2 at, int slots,
                              engine::GameObject& layer, core::ItemInfoWidget& info) {
    engine::GameObject& grid = Node(parent, name, at, {900, 120}).GetGameObject();
    auto& widget = grid.AddComponent<core::InventoryWidget>();
    engine::GameObject& container = Node(grid, "Slots", {0, 0}, {900, 120}).GetGameObject();
    // Slots made for a grown inventory line up after the scene's.
    auto& row = container.AddComponent<engine::ui::HorizontalLayoutGroup>();
    row.padding = {10, 10, 10, 10};
    row.spacing = 10;
    // The row places the slots but leaves them their own 100 by 100. Eight of them need 10 + 8 *
    // 100 + 7 * 10 + 10 = 890 of the 900 available.
    row.childControlWidth = row.childControlHeight = false;
    for (int i = 0; i < slots; ++i) {
      // The same padding and spacing as the layout group, so the row leaves these slots where they
      // are: slot 0 starts at 10, slot 1 at 120, slot 3 at 340.
      engine::GameObject& slot = Node(container, "Slot " + std::to_string(i), {10.0f + 110.0f * i, 10}, {100, 100}).GetGameObject();
      slot.AddComponent<engine::ui::Image>();
      slot.AddComponent<core::InventorySlotWidget>();
    }
    widget.draggingItemTransform = engine::WeakRef<engine::ui::RectTransform>(layer.GetComponent<engine::ui::RectTransform>());
    widget.slotsContainer = engine::WeakRef<engine::GameObject>(&container);
    widget.slotTemplate = "Demos/Inventory/Slot";
    widget.itemCardTemplate = "Demos/Inventory/ItemCard";
    widget.itemInfoWidget = engine::WeakRef<core::ItemInfoWidget>(&info);
    return widget;
  }
  // Null both for an empty slot and for an index past the end of the grid. The slot must not be
  // negative, as the lower bound isn't checked.
  core::InventoryItemWidget* Card(core::InventoryWidget& grid, int slot) const {
    return slot < static_cast<int>(grid.slotWidgets.size()) ? grid.slotWidgets[static_cast<size_t>(slot)]->Card() : nullptr;
  }
  int Quantity(core::InventoryWidget& grid, int slot) const {
    core::InventoryItemWidget* card = Card(grid, slot);
    // -1 means no card or no item, which keeps an empty slot apart from a stack whose quantity is
    // 0.
    return card && card->item ? card->item->Quantity() : -1;
  }
  // A finger pressing on the card where it is drawn and letting go at `to`.
  void Drag(core::InventoryWidget& grid, int slot, Vector2 to) {
    core::InventoryItemWidget* card = Card(grid, slot);
    ASSERT_NE(card, nullptr);
    // Taken from the card and not from its slot, so the press lands on the card itself wherever it
    // is drawn.
    const Vector2 from = CentreOf(card->GetGameObject());
    driver.Press(from);
    driver.Move(to, 6);
    driver.Release(to);
  }
  Vector2 SlotAt(core::InventoryWidget& grid, int slot) const {
    return CentreOf(grid.slotWidgets[static_cast<size_t>(slot)]->GetGameObject());
  }
  // The item calls the client sent.
  int ItemCalls() const {
    int calls = 0;
    // Counts captured log lines that mention the service, not answers, so a call counts once it is
    // logged, whether or not its reply has come.
    for (const std::string& line : log.lines)
      if (line.find("/InventoryService/") != std::string::npos) ++calls;
    return calls;
  }

  core::ui::testing::LogCapture log;
  core::InventoryMenu* menu = nullptr;
  core::InventoryWidget* base = nullptr;
  core::InventoryWidget* equipment = nullptr;
};

TEST_F(Inventory, TheGridsShowThePlayersInventoriesAndACardIsPutBackWhenNothingTakesIt) {
  // The base inventory has 8 slots: the 4 in the scene and 4 more made from the template.
  ASSERT_EQ(base->slotWidgets.size(), 8u);
  ASSERT_EQ(equipment->slotWidgets.size(), 4u);
  EXPECT_EQ(base->inventory->TemplateId(), "PLAYERBASE");
  EXPECT_EQ(equipment->inventory->TemplateId(), "EQUIPMENT");
  EXPECT_EQ(Quantity(*base, 0), 5);
  EXPECT_EQ(Quantity(*base, 1), 1);
  EXPECT_EQ(Quantity(*base, 2), 2);
  EXPECT_EQ(Card(*base, 3), nullptr);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Card(*equipment, i), nullptr);
  // Slots made from the template carry on the numbering of those in the scene, which end at 3.
  EXPECT_EQ(base->slotWidgets[5]->slotId, 5);
  EXPECT_EQ(Card(*base, 0)->quantityLabel->text, "5");

  struct Case {
    const char* what;
    std::function<Vector2()> to;
  };
  for (const Case& c : {Case{"its own slot", [&] { return SlotAt(*base, 0); }},
                        Case{"empty space", [] { return Vector2{1200, 700}; }},
                        Case{"a slot for equippable items", [&] { return SlotAt(*equipment, 1); }}}) {
    // The pointer is kept to show that the very same card comes back, not a new one made for the
    // item.
    core::InventoryItemWidget* card = Card(*base, 0);
    Drag(*base, 0, c.to());
    EXPECT_EQ(Card(*base, 0), card) << c.what;
    // The card must hang under its slot again; left on the dragging layer it could look right and
    // still belong to nothing.
    EXPECT_TRUE(card->GetGameObject().IsChildOf(base->slotWidgets[0]->GetGameObject())) << c.what;
    EXPECT_NEAR(CentreOf(card->GetGameObject()).x, SlotAt(*base, 0).x, 1e-3f) << c.what;
    EXPECT_EQ(Card(*equipment, 1), nullptr) << c.what;
  }
  // A few frames more, so that a call put off until later would have been logged before the count.
  driver.Step(3);
  EXPECT_EQ(ItemCalls(), 0) << "nothing asked the item system";
}

TEST_F(Inventory, MovesAndSwapsHappenOnlyWhenTheItemSystemAccepts) {
  // The sword into the equipment.
  core::InventoryItemWidget* sword = Card(*base, 1);
  // Equipment takes the sword, which is equippable, while wood dropped on the same grid is put
  // back. The checks follow without a wait: the card moves as soon as the client's item system
  // accepts.
  Drag(*base, 1, SlotAt(*equipment, 0));
  EXPECT_EQ(Card(*equipment, 0), sword);
  EXPECT_EQ(Card(*base, 1), nullptr);
  EXPECT_TRUE(sword->GetGameObject().IsChildOf(equipment->slotWidgets[0]->GetGameObject()));
  EXPECT_EQ(sword->Grid(), equipment);
  // The inventory data has to agree with the widgets, or the next refresh would draw the sword
  // somewhere else.
  EXPECT_EQ(equipment->inventory->GetItemBySlotPosition(0), sword->item);

  // Two stacks of wood exchange places.
  core::InventoryItemWidget* five = Card(*base, 0);
  core::InventoryItemWidget* two = Card(*base, 2);
  Drag(*base, 0, SlotAt(*base, 2));
  EXPECT_EQ(Card(*base, 2), five);
  EXPECT_EQ(Card(*base, 0), two);
  EXPECT_EQ(Quantity(*base, 0), 2);

  // The replies come in real time: the next drag must meet the items as the server left them.
  ASSERT_TRUE(Await([&] { return ItemCalls() == 2 && NothingInFlight(); }));
  driver.Step(30);

  // Refused (a stack of nothing can't move), the dragged card goes back.
  const auto held = base->inventory->GetItemBySlotPosition(0);
  ASSERT_NE(held, nullptr);
  // Set on the client's own record, to make the item system refuse a drag that would otherwise
  // swap the two stacks as before.
  held->SetQuantity(0);
  Drag(*base, 0, SlotAt(*base, 2));
  EXPECT_EQ(Card(*base, 0), two);
  EXPECT_EQ(Card(*base, 2), five);
  EXPECT_TRUE(two->GetGameObject().IsChildOf(base->slotWidgets[0]->GetGameObject()));
  held->SetQuantity(2);
  driver.Step(30);
  // Still the move and the swap from before: the refused drag sent nothing.
  EXPECT_EQ(ItemCalls(), 2);
}

TEST_F(Inventory, ABinRemovesTheWholeStackOnlyWhenTheItemSystemDoes) {
  const auto wood = Card(*base, 0)->item;
  // Copied now, because the record is looked up by this id after the item has been removed.
  const std::string id = wood->Id();
  // Refused, the card stays in its slot with its item.
  wood->SetQuantity(0);
  Drag(*base, 0, CentreOf(*driver.Find("Bin")));
  ASSERT_NE(Card(*base, 0), nullptr);
  EXPECT_EQ(Card(*base, 0)->item, wood);
  EXPECT_TRUE(Card(*base, 0)->GetGameObject().IsChildOf(base->slotWidgets[0]->GetGameObject()));
  // The stack is made whole again, so the same drag that was just refused can go through.
  wood->SetQuantity(5);

  Drag(*base, 0, CentreOf(*driver.Find("Bin")));
  EXPECT_EQ(Card(*base, 0), nullptr);
  EXPECT_EQ(base->inventory->GetItemBySlotPosition(0), nullptr);
  EXPECT_EQ(context->Get<core::data::IGameDynamicModel>()->GetItem(id), nullptr);
  // One call for two drops on the bin: the refused one sent none.
  ASSERT_TRUE(Await([&] { return ItemCalls() == 1; }));
  EXPECT_TRUE(log.Has("#Items# " + id + " removed from PLAYERBASE slot 0"));
}

TEST_F(Inventory, AClickOpensTheItemsCardAndTheNextPressAnywhereClosesIt) {
  // A press and release without a move in between is a click, which opens the info card; Drag puts
  // a move between the two.
  TapOn("Base/Slot 1/ItemCard");
  auto* info = driver.Find("Info")->GetComponent<core::ItemInfoWidget>();
  ASSERT_TRUE(driver.IsActive("Info"));
  EXPECT_EQ(info->nameLabel->text, Card(*base, 1)->item->Id());
  EXPECT_EQ(info->typeLabel->text, "ITEM");
  EXPECT_EQ(info->categoriesLabel->text, "WEAPON, EQUIPPABLE");
  EXPECT_EQ(info->descriptionLabel->text, "SWORD");
  // The info card covers 950 to 1250 by 450 to 650, so this point lies above it, on empty space.
  driver.Tap(Vector2{1200, 700});
  EXPECT_FALSE(driver.IsActive("Info"));
}

TEST_F(Inventory, AGridFollowsItsInventorysSize) {
  // A copy, so the shared template keeps its size. It is declared before the shrunk inventory,
  // which is initialised with its address and must not outlive it.
  core::data::InventoryStaticModel six = *base->inventory->Template;
  six.size = {6};
  auto shrunk = std::make_shared<core::data::Inventory>(*base->inventory);
  // Uses the same data as the real inventory under a smaller template, so the items stay and only
  // the number of slots differs.
  shrunk->Init(&six, base->inventory->Data);
  const auto full = base->inventory;
  base->SetInventory(shrunk);
  base->Refresh();
  // From 8 down to 6: two of the slots made from the template go, while the 4 from the scene
  // remain.
  ASSERT_EQ(base->slotWidgets.size(), 6u);
  EXPECT_EQ(Quantity(*base, 0), 5);
  base->SetInventory(full);
  base->Refresh();
  ASSERT_EQ(base->slotWidgets.size(), 8u);
  // Slots 6 and 7 are the ones that went and came back, so they are checked for the right number
  // and for being visible.
  EXPECT_EQ(base->slotWidgets[6]->slotId, 6);
  EXPECT_EQ(base->slotWidgets[7]->slotId, 7);
  EXPECT_TRUE(base->slotWidgets[7]->GetGameObject().ActiveInHierarchy());
}

}  // namespace
