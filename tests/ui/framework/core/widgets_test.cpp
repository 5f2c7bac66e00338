/*
 * Exercises the widget base class, localized labels and the popups around a failed login, mostly
 * through a simulated screen that is tapped and read by object name. In the longest test an error
 * event on the message bus opens one of two popups depending on its code, and a tap on retry hides
 * the popup and then starts the login task. The fixture installs its own text table as the one
 * Texts reads, so it has to be in place before any label is filled and be taken out again
 * afterwards.
 */
#include <gtest/gtest.h>

#include <functional>

#include "kernel/base/BaseGameUtilities.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/util/Texts.h"
#include "platform/text/Localization.h"
#include "tests/ui/UIFixture.h"
#include "ui/framework/core/LoginErrors.h"
#include "ui/framework/core/Widgets.h"

namespace zentaro::core::ui::testing::widgets_test {
namespace {

// Counts how often the base class calls each hook, which shows whether subscribing and
// unsubscribing stay paired.
struct CountingWidget : BaseWidget {
  int subscribes = 0, unsubscribes = 0, disposes = 0;
  void InitializeInternal() override {}
  void DisposeInternal() override { ++disposes; }
  void SubscribeToEventsInternal() override { ++subscribes; }
  void UnSubscribeToEventsInternal() override { ++unsubscribes; }
};

// The second Initialize drops the first subscription before taking a new one: two subscribes, one
// unsubscribe. After the explicit UnSubscribeToEvents the count is 2, and Dispose leaves it there
// because nothing is subscribed any more. Tick still adds to the elapsed time after Dispose.
TEST(BaseWidgetTest, SubscriptionsNeverPileUpOrRepeatTheirRemoval) {
  CountingWidget w;
  w.Initialize();
  w.Initialize();
  EXPECT_EQ(w.subscribes, 2);
  EXPECT_EQ(w.unsubscribes, 1);
  EXPECT_TRUE(w.IsSubscribedToEvents());
  w.UnSubscribeToEvents();
  w.Dispose();
  EXPECT_EQ(w.unsubscribes, 2);
  EXPECT_EQ(w.disposes, 1);
  w.Tick(0.25f);
  EXPECT_FLOAT_EQ(w.TimeElapsed, 0.25f);
}

class ShippedTexts : public UIFixture {
 protected:
  ShippedTexts() : texts(engine::text::LocalizationTable::DefaultRoot()) {
    texts.SwitchLanguage(engine::text::eLanguageCode::EN);
    Texts::SetLocalization(&texts);
  }
  // Texts holds a bare pointer to the texts member, which is destroyed right after this body.
  // Clearing it keeps later code from reading a dead table.
  ~ShippedTexts() override { Texts::SetLocalization(nullptr); }

  // Wires by hand the two labels the popup writes to. The object names matter as well, since the
  // driver looks the labels up as Message and Code.
  LoginErrorPopup& MakeLoginPopup() {
    LoginErrorPopup& popup = MakeMenu<LoginErrorPopup>("LoginErrorPopup");
    auto& message = Node(popup.GetGameObject(), "Message", {0, 0}, {400, 50}).GetGameObject().AddComponent<engine::ui::Text>();
    auto& code = Node(popup.GetGameObject(), "Code", {0, 60}, {400, 50}).GetGameObject().AddComponent<engine::ui::Text>();
    popup.errorMessageLabel = &message;
    popup.errorCodeLabel = &code;
    return popup;
  }
  engine::text::LocalizationTable texts;
};

// Code 7 selects the proxy message and 4 the general one, while the code label shows the number in
// both cases. The two texts are also compared with each other, as equal ones would hide a wrong
// choice. After the switch to Spanish SetData runs again, and the label must show a text and not
// the bare key.
TEST_F(ShippedTexts, TheLoginErrorPopupNamesAProxyApartFromOtherFailures) {
  LoginErrorPopup& popup = MakeLoginPopup();
  popup.SetData(7);
  EXPECT_EQ(driver.Label("Message"), texts.Get("UI_PROXY_ERROR", "UI"));
  EXPECT_EQ(driver.Label("Code"), "Error code 7");
  popup.SetData(4);
  EXPECT_EQ(driver.Label("Message"), texts.Get("UI_LOGIN_ERROR_MESSAGE", "UI"));
  EXPECT_EQ(driver.Label("Code"), "Error code 4");
  EXPECT_NE(texts.Get("UI_PROXY_ERROR", "UI"), texts.Get("UI_LOGIN_ERROR_MESSAGE", "UI"));
  texts.SwitchLanguage(engine::text::eLanguageCode::ES);
  popup.SetData(7);
  EXPECT_EQ(driver.Label("Message"), texts.Get("UI_PROXY_ERROR", "UI"));
  EXPECT_NE(driver.Label("Message"), "UI_PROXY_ERROR");
}

TEST_F(ShippedTexts, TextLocalizeReadsTheDefaultSheetWithoutOne) {
  engine::GameObject& o = Node(*canvas, "Label", {0, 0}, {100, 40}).GetGameObject();
  o.AddComponent<engine::ui::Text>();
  auto& localize = o.AddComponent<TextLocalize>();
  localize.key = "UI_LOGIN_ERROR_RETRY";
  driver.Step();
  EXPECT_EQ(driver.Label("Label"), "Retry");
  // The table changes language first, so the Spanish text is in force when the component rewrites
  // its label.
  texts.SwitchLanguage(engine::text::eLanguageCode::ES);
  localize.SwitchLanguage(engine::text::eLanguageCode::ES);
  EXPECT_EQ(driver.Label("Label"), "Reintentar");
  localize.key.clear();
  localize.Localize();
  EXPECT_EQ(driver.Label("Label"), "");
}

struct CountingTask : Task {
  int starts = 0;
  std::function<void()> onStart;
  void DoStart() override {
    ++starts;
    // A std::function with no target throws when called, so a task without a callback has to skip
    // it.
    if (onStart) onStart();
  }
};

TEST_F(ShippedTexts, TheSplashRefreshShowsALoginErrorAndItsRetryStartsTheLoginAgain) {
  MessageBus bus;
  LoginErrorPopup& popup = MakeLoginPopup();
  auto& retry = AddButton(popup.GetGameObject(), "RetryButton", {0, 120});
  popup.closeButton = &retry;
  NewVersionPopup& update = MakeMenu<NewVersionPopup>("NewVersionPopup");
  engine::GameObject& host = scene.CreateObject("Popups");
  auto& task = host.AddComponent<CountingTask>();
  auto& popups = host.AddComponent<LoginErrorPopups>();
  popups.loginErrorPopup = &popup;
  popups.retryTask = &task;
  auto& refresh = host.AddComponent<TaskRefreshSplashScreen>();
  refresh._errorPopup = &popup.GetGameObject();
  refresh._newVersionPopup = &update.GetGameObject();
  engine::DiContainer container;
  container.Bind<IMessageBus>().FromInstance(&bus);
  engine::Injector injector(container, typeid(LoginErrorPopups));
  // Both components get the same bus, so one event reaches the error popups and the splash refresh
  // alike. Once injected, the new version popup is initialized but still hidden.
  popups.Inject(injector);
  refresh.Inject(injector);
  EXPECT_TRUE(update.IsInitialized);
  EXPECT_FALSE(update.IsVisible);

  // Three codes, three outcomes: 99 leaves the login popup hidden, 12 opens the new version popup
  // instead of it, and 7 opens the login popup with the proxy text.
  bus.Notify(LoginErrorEvent(1, 99));
  Seconds(0.5f);
  EXPECT_FALSE(popup.IsVisible);
  bus.Notify(LoginErrorEvent(1, 12));
  Seconds(0.5f);
  EXPECT_TRUE(update.IsVisible);
  EXPECT_TRUE(update.HasFocus);
  EXPECT_FALSE(popup.IsVisible);
  bus.Notify(LoginErrorEvent(1, 7));
  Seconds(0.5f);
  EXPECT_TRUE(popup.IsVisible);
  EXPECT_TRUE(popup.HasFocus);
  EXPECT_EQ(driver.Label("Message"), texts.Get("UI_PROXY_ERROR", "UI"));

  // A login that fails again at once opens the popup again: the retry waits for its hide.
  task.onStart = [&] {
    EXPECT_FALSE(popup.IsVisible) << "the retry starts once the popup has hidden";
    // Sent from inside DoStart, so the new failure arrives while the retry is still starting.
    bus.Notify(LoginErrorEvent(1, 4));
  };
  EXPECT_TRUE(driver.Tap("RetryButton")) << driver.LastRefusal();
  Seconds(1.0f);
  EXPECT_EQ(task.starts, 1);
  EXPECT_TRUE(popup.IsVisible) << "back for the failure";
  EXPECT_TRUE(popup.HasFocus);
  // With the callback gone the second retry reports no failure, so the popup stays hidden, its
  // object goes inactive and the start count reaches 2.
  task.onStart = nullptr;
  EXPECT_TRUE(driver.Tap("RetryButton")) << driver.LastRefusal();
  Seconds(0.5f);
  EXPECT_FALSE(popup.IsVisible);
  EXPECT_FALSE(popup.GetGameObject().ActiveSelf());
  EXPECT_EQ(task.starts, 2);
  // Gone, it hears nothing more.
  host.Destroy();
  driver.Step();
  bus.Notify(LoginErrorEvent(1, 4));
  Seconds(0.5f);
  EXPECT_FALSE(popup.IsVisible);
}

TEST_F(ShippedTexts, TheNewVersionPopupOpensTheStorePageOnlyWhileFocused) {
  NewVersionPopup& popup = MakeMenu<NewVersionPopup>("NewVersionPopup");
  auto& download = AddButton(popup.GetGameObject(), "Download", {0, 0});
  popup._downloadButton = &download;
  GameSettings settings;
  settings.URL_GOOGLE_PLAY = "https://store.example/vexmoor";
  popup._gameSettings = &settings;
  std::vector<std::string> opened;
  // Records the address instead of opening it, so the test can count the calls.
  popup.openUrl = [&](const std::string& url) { opened.push_back(url); };
  popup.Show();
  Seconds(0.5f);
  // Shown but without focus, the button still takes the tap, so Tap returns true, yet no page
  // opens. The same tap after GainFocus opens exactly one.
  EXPECT_TRUE(driver.Tap("Download")) << driver.LastRefusal();
  EXPECT_TRUE(opened.empty());
  popup.GainFocus();
  EXPECT_TRUE(driver.Tap("Download")) << driver.LastRefusal();
  EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/vexmoor"}));
}

}  // namespace
}  // namespace zentaro::core::ui::testing::widgets_test
