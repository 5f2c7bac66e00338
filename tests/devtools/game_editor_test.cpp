// The debug overlay: its long press, its menu stack as clicks on its drawn buttons leave it,
// the number fields' text rules, and the base game's menus against the local game server.
#include <gtest/gtest.h>
#include <imgui.h>

#include <chrono>
#include <functional>
#include <thread>

#include "devtools/editor/GameEditor.h"
#include "devtools/editor/GameEditorMenus.h"
#include "devtools/editor/GameEditorUI.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/bus/Messages.h"
#include "kernel/data/static/GameStaticModel.h"
#include "localserver/GameServer.h"
#include "server/user/UserController.h"
#include "templates/example/TemplateExampleContext.h"
#include "tests/localserver/LocalServerTestKit.h"
#include "vexmoor/SourcePaths.h"

namespace {

using namespace zentaro;
using gameeditor::GameEditor;
using gameeditor::GameEditorUI;
using gameeditor::IGameEditorMenu;

// A menu that counts how often the editor enables and disables it. The tests pass its address to
// RegisterMenu and keep the menu on their own stack.
class NamedMenu final : public IGameEditorMenu {
 public:
  NamedMenu(std::string name, bool inBar) : name_(std::move(name)), inBar_(inBar) {}
  std::string name() const override { return name_; }
  bool showInMenuBar() const override { return inBar_; }
  void Enable() override { ++enables; }
  void Disable() override { ++disables; }
  void DrawEditor() override {
    // When asked for, the back button is the first thing drawn, so a click near the top-left
    // corner of the pane hits it.
    if (backButton) GameEditorUI::BackButton();
  }
  int enables = 0, disables = 0;
  bool backButton = false;

 private:
  std::string name_;
  bool inBar_;
};

// An ImGui context without a window: frames are stepped by hand and the mouse is set as the
// window's events set it.
class Gui {
 public:
  Gui() {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Without a settings file ImGui neither loads nor saves window positions, so an earlier run
    // can't move the windows the clicks aim at.
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(1280, 720);
    io.DeltaTime = 1.0f / 60.0f;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // No renderer is attached to build the font atlas, and ImGui needs it built before the first
    // NewFrame. The pixels themselves are not used.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  }
  ~Gui() { ImGui::DestroyContext(); }

  void Frame(GameEditor& editor) {
    ImGui::NewFrame();
    editor.DrawGUI(1280, 720);
    ImGui::Render();
  }
  // A press and release at a point of the screen, top-left origin.
  void Click(GameEditor& editor, float x, float y) {
    // Each mouse state gets a frame of its own: the first lets ImGui see what the pointer is over,
    // the second the press, the third the release on which a button fires. The last draws the menu
    // that the click has left current.
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = ImVec2(x, y);
    Frame(editor);
    io.MouseDown[0] = true;
    Frame(editor);
    io.MouseDown[0] = false;
    Frame(editor);
    Frame(editor);
  }
};

// Feeds UpdatePress with frames of 0.25 s, a value floats hold exactly, so four of them add up to
// exactly one second. The first case comes to 3 * 0.25 + 0.24 = 0.99 s and falls just short.
TEST(GameEditor, ALongPressTogglesOnceOnlyWhenHeldStillForASecond) {
  struct Case {
    const char* what;
    int quarterSeconds;  // frames of 0.25 s
    float extraSeconds;
    float drift;         // pixels along x by the last frame
    bool toggles;
  };
  const Case cases[] = {
      {"0.99 s", 3, 0.24f, 0, false},
      {"1.0 s", 4, 0, 0, true},
      {"held on", 12, 0, 0, true},
      {"drift of 2 px", 4, 0, 2, false},
      {"drift of 1 px", 4, 0, 1, true},
  };
  for (const Case& c : cases) {
    GameEditor editor;
    const engine::Vector3 start(100, 100, 0);
    for (int i = 0; i < c.quarterSeconds; ++i) {
      // The drift comes on the last quarter frame only. In the 2 px case the finger stands still
      // for 0.75 s and is at x 102 when the second is complete, which is enough to refuse the
      // toggle; 101 is still accepted.
      const bool last = i + 1 == c.quarterSeconds && c.extraSeconds == 0;
      editor.UpdatePress(true, last ? start + engine::Vector3(c.drift, 0, 0) : start, 0.25f);
    }
    if (c.extraSeconds > 0) editor.UpdatePress(true, start, c.extraSeconds);
    EXPECT_EQ(editor.isShown, c.toggles) << c.what;
    editor.UpdatePress(false, start, 0.25f);
    EXPECT_EQ(editor.isShown, c.toggles) << c.what << ": a release keeps the state";
  }
}

TEST(GameEditor, TheMenuBarAndTheBackButtonDriveTheMenuStack) {
  GameEditor editor;
  ASSERT_TRUE(editor.IsInstance());
  NamedMenu one("One", true), two("Two", true), three("Three", false), duplicate("One", false);
  three.backButton = true;
  editor.RegisterMenu(&one);
  editor.RegisterMenu(&two);
  editor.RegisterMenu(&three);
  editor.RegisterMenu(&duplicate);
  // The duplicate is not meant for the bar, so had it replaced the first One, a single menu would
  // be left here.
  ASSERT_EQ(editor.MenuBarMenus().size(), 2u) << "a second menu under a taken name is ignored";

  Gui gui;
  editor.isShown = true;
  // The bar's buttons sit in a row inside the bar's window, 100 px wide.
  const ImGuiStyle& style = ImGui::GetStyle();
  // The middle of the first button: the window's edge at 5, its padding, then half of 100. With
  // ImGui's default padding and spacing of 8 that is 63, and the second button's middle is at 171.
  // The style can be read only once Gui has created the context.
  const float firstX = 5 + style.WindowPadding.x + 50;
  const float secondX = firstX + 100 + style.ItemSpacing.x;
  const float barY = 5 + style.WindowPadding.y + 8;

  gui.Click(editor, firstX, barY);
  EXPECT_EQ(editor.CurrentMenuName(), "One");
  EXPECT_TRUE(editor.MenuStack().empty());
  EXPECT_EQ(one.enables, 1);

  // Pushing disables the current menu and puts its name on the stack, where the back button finds
  // it.
  editor.PushMenu("Three");
  EXPECT_EQ(editor.CurrentMenuName(), "Three");
  EXPECT_EQ(editor.MenuStack(), std::vector<std::string>{"One"});
  EXPECT_EQ(one.disables, 1);

  // The back button is the first control of the left pane.
  gui.Click(editor, 5 + style.WindowPadding.x + 10, 45 + style.WindowPadding.y + 8);
  EXPECT_EQ(editor.CurrentMenuName(), "One");
  EXPECT_TRUE(editor.MenuStack().empty());

  editor.PopMenu();
  EXPECT_EQ(editor.CurrentMenuName(), "One") << "popping an empty stack keeps the menu";

  // A click on another menu's bar button while one is current also pushes, so One can be returned
  // to.
  gui.Click(editor, secondX, barY);
  EXPECT_EQ(editor.CurrentMenuName(), "Two");
  EXPECT_EQ(editor.MenuStack(), std::vector<std::string>{"One"});

  // A second click on the current menu's own button closes it and drops the whole stack, instead
  // of going back to One.
  gui.Click(editor, secondX, barY);
  EXPECT_EQ(editor.CurrentMenuName(), "");
  EXPECT_TRUE(editor.MenuStack().empty());
  EXPECT_EQ(two.disables, 1);
}

TEST(GameEditor, OnlyTheBarAndAnOpenPaneAreTheOverlays) {
  GameEditor editor;
  NamedMenu one("One", true);
  editor.RegisterMenu(&one);
  EXPECT_FALSE(editor.InGameEditor(10, 10)) << "hidden";
  editor.isShown = true;
  // The bar takes y up to 44 over the width of the screen, and 45 already belongs to the game.
  EXPECT_TRUE(editor.InGameEditor(600, 44));
  EXPECT_FALSE(editor.InGameEditor(10, 45)) << "below the bar with no menu current";
  editor.StartNewMenuStack("One");
  // With a menu current, the left pane is added below the bar, up to x 254; 255 is outside.
  EXPECT_TRUE(editor.InGameEditor(254, 300));
  EXPECT_FALSE(editor.InGameEditor(255, 300));
}

TEST(GameEditorUI, NumberFieldsKeepTheOldValueForTextThatDoesNotParse) {
  struct IntCase {
    const char* typed;
    int32_t expected;
  };
  // Letters are dropped before parsing: "4x2" becomes 42, but "12a-3" becomes "12-3", which is no
  // number, so the old 7 stays. 99999999999 is more than an int32 can hold and also keeps the 7.
  for (const IntCase& c : {IntCase{"12a-3", 7}, IntCase{"-45", -45}, IntCase{"4x2", 42}, IntCase{"", 7},
                           IntCase{"99999999999", 7}})
    EXPECT_EQ(GameEditorUI::ParseIntField(c.typed, 7), c.expected) << c.typed;
  struct FloatCase {
    const char* typed;
    float expected;
  };
  // The same filter with a decimal point allowed: "a.5" is read as .5, while a second point or a
  // minus sign in the middle makes the text unusable.
  for (const FloatCase& c : {FloatCase{"-2.5", -2.5f}, FloatCase{"1.2.3", 7.0f}, FloatCase{"a.5", 0.5f},
                             FloatCase{"2-1", 7.0f}})
    EXPECT_FLOAT_EQ(GameEditorUI::ParseFloatField(c.typed, 7.0f), c.expected) << c.typed;
  // A zero before the point is left out, but one decimal is always kept in these cases, as in 2.0
  // and .0.
  EXPECT_EQ(GameEditorUI::FormatFloatField(0.5f), ".5");
  EXPECT_EQ(GameEditorUI::FormatFloatField(2.0f), "2.0");
  EXPECT_EQ(GameEditorUI::FormatFloatField(0.0f), ".0");
  EXPECT_EQ(GameEditorUI::FormatFloatField(-1.25f), "-1.25");
}

// The base game's menus over a template context logged in to a local game server.
class BaseGameMenus : public ::testing::Test {
 protected:
  void SetUp() override {
    server = std::make_unique<localserver::GameServer>(localserver::testing::TestSettings(dir.Path()));
    std::string error;
    ASSERT_TRUE(server->Open(error)) << error;
    ASSERT_TRUE(server->Start(0, error)) << error;
    options.server.baseUrl = server->BaseUrl();
    options.server.storageUrl = server->StorageUrl();
    options.dataFolder = VEXMOOR_SOURCE_DATA_DIR;
    options.preferences = &prefs;
    context = std::make_unique<templates::TemplateExampleContext>(options);
    ASSERT_TRUE(context->Start(error)) << error;
    bool answered = false, registered = false;
    context->Register([&](bool ok) {
      answered = true;
      registered = ok;
    });
    ASSERT_TRUE(StepUntil([&] { return answered; }));
    ASSERT_TRUE(registered);
    // The menus are shared instances that reach the game through this static pointer, so it is set
    // before a test enables one and cleared before the context goes.
    core::GameEditorContext::container = &context->Container();
  }
  void TearDown() override {
    // The menu instances outlive the fixture. Disabling them while the container is still set
    // keeps one test's state from reaching the next.
    core::CoreServerGameEditorMenu::instance().Disable();
    core::PlayerInfoGameEditorMenu::instance().Disable();
    core::GameEditorContext::container = nullptr;
    context.reset();
    if (server) server->Stop();
  }
  // Ticks the context directly, as there is no scene here; replies are delivered during these
  // ticks. Returns false after ten seconds.
  bool StepUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      context->Tick(1.0f / 60.0f);
      std::this_thread::yield();
    }
    return true;
  }

  vexmoor_testing::TempDir dir;
  std::unique_ptr<localserver::GameServer> server;
  templates::TemplateExampleContext::Options options;
  engine::MemoryPreferences prefs;
  std::unique_ptr<templates::TemplateExampleContext> context;
};

TEST_F(BaseGameMenus, TheEchoMenuShowsEachStepOfItsCall) {
  auto& menu = core::CoreServerGameEditorMenu::instance();
  menu.Enable();
  EXPECT_EQ(menu._echoText, "Not sent");
  menu.SendEcho();
  EXPECT_EQ(menu._echoText, "Sent, not replied");
  // Waits for any change from the pending text, not for success, so a failed echo ends the wait
  // and is named by the next check.
  ASSERT_TRUE(StepUntil([&] { return menu._echoText != "Sent, not replied"; }));
  EXPECT_EQ(menu._echoText, "echo success");
  menu.Disable();
  menu.Enable();
  EXPECT_EQ(menu._echoText, "Not sent");

  // A reply after the menu was closed reaches nothing.
  menu.SendEcho();
  menu.Disable();
  context->Tick(1.0f / 60.0f);
  // With the server stopped the next echo can only fail. A late success from the echo sent before
  // the menu was closed would show up as the wrong text below.
  server->Stop();
  menu.Enable();
  menu.SendEcho();
  ASSERT_TRUE(StepUntil([&] { return menu._echoText != "Sent, not replied"; }));
  EXPECT_EQ(menu._echoText, "echo fail");
}

TEST_F(BaseGameMenus, ThePlayerMenuRestartsWithTheTypedIdOrANewPlayerAndListsTheResources) {
  auto* staticModel = context->Get<core::data::IGameStaticModel>();
  auto* bus = context->Get<core::IMessageBusGlobalSubscriber>();
  int restarts = 0;
  bus->Subscribe<core::SyncErrorEvent>(this, [&](const core::SyncErrorEvent& e) {
    EXPECT_EQ(e.ErrorCode, 0);
    ++restarts;
  });
  // Set before Enable, which copies the current id into the text field.
  staticModel->SetLocalUserId("player-7");
  auto& menu = core::PlayerInfoGameEditorMenu::instance();
  menu.Enable();
  EXPECT_EQ(menu._newLocalUserId, "player-7");

  menu._newLocalUserId = "player-9";
  menu.Relogin();
  EXPECT_EQ(staticModel->LocalUserId(), "player-9");
  menu._newLocalUserId = "";
  menu.Relogin();
  EXPECT_EQ(staticModel->LocalUserId(), "") << "an empty relogin registers";
  menu.Register();
  // Two relogins and one register, each announced by one event with error code 0.
  EXPECT_EQ(restarts, 3);
  // The handler holds a reference to the local counter, so it has to be gone before this function
  // returns.
  bus->UnSubscribe<core::SyncErrorEvent>(this);

  const std::vector<std::string> resources = staticModel->Resources();
  const std::vector<std::string> lines = menu.ResourceLines();
  ASSERT_EQ(lines.size(), resources.size());
  // An empty list would let the loop below pass without comparing a single line.
  ASSERT_FALSE(lines.empty());
  auto* user = context->Get<core::networking::UserController>();
  for (size_t i = 0; i < lines.size(); ++i)
    EXPECT_EQ(lines[i], resources[i] + " " + std::to_string(user->GetResourceAmount(resources[i])));
}

}  // namespace
