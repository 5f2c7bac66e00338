/*
 * Holds the life cycle of widgets and the behaviour of the loading screen, the two popups and the
 * localised label. BaseWidget's public calls wrap the derived hooks and share one flag, which
 * keeps a widget subscribed at most once. The popups are initialised by both PrepareHidden and
 * Open, and take the focus themselves without going through the menu stack. Texts are looked up by
 * key when they are set, so a change of language needs Localize to run again.
 */
#include "ui/framework/core/Widgets.h"

#include <fmt/format.h>

#include "kernel/base/BaseGameUtilities.h"
#include "kernel/scenes/Kernel.h"
#include "kernel/util/Texts.h"
#include "platform/scene/GameObject.h"
#include "platform/system/OpenUrl.h"
#include "ui/framework/core/Buttons.h"
#include "ui/framework/core/UIAnimations.h"

namespace zentaro::core::ui {

// ---- BaseWidget -----------------------------------------------------------------------

void BaseWidget::Initialize() {
  // Safe to repeat in the sense of state: the time starts again from zero and the old subscription
  // is replaced rather than doubled.
  TimeElapsed = 0.0f;
  InitializeInternal();
  if (_isSubscribedToEvents) UnSubscribeToEventsInternal();
  SubscribeToEventsInternal();
  _isSubscribedToEvents = true;
}

void BaseWidget::SubscribeToEvents() {
  // An earlier subscription is dropped first, otherwise each event would reach the widget twice.
  if (_isSubscribedToEvents) UnSubscribeToEventsInternal();
  SubscribeToEventsInternal();
  _isSubscribedToEvents = true;
}

void BaseWidget::UnSubscribeToEvents() {
  if (!_isSubscribedToEvents) return;
  UnSubscribeToEventsInternal();
  _isSubscribedToEvents = false;
}

void BaseWidget::Dispose() {
  // Events come off before DisposeInternal takes the parts down. A second Dispose skips this step
  // thanks to the flag, but runs DisposeInternal again.
  UnSubscribeToEvents();
  DisposeInternal();
}

void BaseWidget::Tick(float deltaTime) {
  TimeElapsed += deltaTime;
  TickInternal(deltaTime);
}

// ---- LoadingScreen --------------------------------------------------------------------

float LoadingScreen::Progress() const { return _progressBar.Get() ? _progressBar.Get()->Value() : 0.0f; }

void LoadingScreen::SetProgressValue(float progress) {
  if (auto* bar = _progressBar.Get()) bar->SetValue(progress);
}

// Counts from the bar's own value, so 0.25 plus 0.5 gives 0.75. Without a bar Progress is 0 and
// setting it does nothing.
void LoadingScreen::AddProgress(float delta) { SetProgressValue(Progress() + delta); }

// Initialises on each show, and activates the object before Menu::Show runs.
void LoadingScreen::Show() {
  Initialize();
  GetGameObject().SetActive(true);
  Menu::Show();
}

void LoadingScreen::Hide() {
  Initialize();
  Menu::Hide();
}

// An empty sequence means no animation; PostShow sets the final alpha instead.
Sequence LoadingScreen::ShowInternal() { return engine::tween::TweenManager::Default().NewSequence(); }
Sequence LoadingScreen::HideInternal() { return engine::tween::TweenManager::Default().NewSequence(); }

void LoadingScreen::ShowInstantlyInternal() {
  if (auto* g = GetCanvasGroup()) g->alpha = 1.0f;
}

void LoadingScreen::HideInstantlyInternal() {
  if (auto* g = GetCanvasGroup()) g->alpha = 0.0f;
}

// Tells the kernel that the screen is up, after the alpha has made it fully visible.
void LoadingScreen::PostShow() {
  if (auto* g = GetCanvasGroup()) g->alpha = 1.0f;
  if (kernel) kernel->MarksLoadingScreenAsShown();
}

// ---- The popups -----------------------------------------------------------------------

void LoginErrorPopup::InitializeInternal() {
  if (auto* b = newPlayerButton.Get()) b->Initialize();
}

void LoginErrorPopup::SetData(int errorCode) {
  // Both the error and the button are needed. Code 400 with a button offers the new player and
  // puts the retry at -125; without a button the message is the same but the retry stays at 0.
  offersNewPlayer_ = errorCode == UnableToLoadUser && newPlayerButton.Get();
  const std::string key = errorCode == ProxyError          ? "UI_PROXY_ERROR"
                          : errorCode == UnableToLoadUser ? "UI_LOGIN_UNKNOWN_PLAYER"
                                                          : "UI_LOGIN_ERROR_MESSAGE";
  if (auto* message = errorMessageLabel.Get()) message->text = Texts::Get(key, "UI");
  if (auto* b = newPlayerButton.Get()) b->GetGameObject().SetActive(offersNewPlayer_);
  // The retry stands alone in the middle, or to the left of the new player's button.
  if (auto* retry = closeButton.Get())
    if (auto* rect = retry->GetGameObject().GetComponent<engine::ui::RectTransform>())
      rect->anchoredPosition.x = offersNewPlayer_ ? -125.0f : 0.0f;
  if (auto* code = errorCodeLabel.Get()) {
    const std::string format = Texts::Get("UI_LOGIN_ERROR_FORMAT", "UI");
    std::string text;
    try {
      // The format comes from the text table, so it can only be checked at run time, and a
      // malformed one throws.
      text = fmt::format(fmt::runtime(format), errorCode);
    } catch (const fmt::format_error&) {
      // A text that is no format shows as it stands.
      text = format;
    }
    code->text = text;
  }
}

namespace {
void PrepareHiddenMenu(Menu& menu) {
  menu.Initialize();
  menu.HideInstantly();
}
// Initialises again even after PrepareHidden, then gives the focus directly, because no UISystem
// does it for these popups.
void OpenMenu(Menu& menu) {
  menu.Initialize();
  menu.Show();
  menu.GainFocus();
}
}  // namespace

void LoginErrorPopup::PrepareHidden() { PrepareHiddenMenu(*this); }
void LoginErrorPopup::Open() { OpenMenu(*this); }
void NewVersionPopup::PrepareHidden() { PrepareHiddenMenu(*this); }
void NewVersionPopup::Open() { OpenMenu(*this); }

void NewVersionPopup::InitializeInternal() {
  if (auto* b = _downloadButton.Get()) b->Initialize();
}

void NewVersionPopup::DisposeInternal() {
  if (auto* b = _downloadButton.Get()) b->Dispose();
}

void NewVersionPopup::SubscribeToEventsInternal() {
  auto* b = _downloadButton.Get();
  if (!b) return;
  engine::WeakRef<NewVersionPopup> self(this);
  listener_ = b->onClick.AddListener([self] {
    NewVersionPopup* p = self.Get();
    // The settings and openUrl are read at the click, so they may be set after the subscription.
    if (!p || !p->_gameSettings) return;
    const std::string& url = p->_gameSettings->URL_GOOGLE_PLAY;
    if (p->openUrl)
      p->openUrl(url);
    else
      engine::OpenUrl(url);
  });
}

void NewVersionPopup::UnSubscribeToEventsInternal() {
  if (auto* b = _downloadButton.Get()) b->onClick.RemoveListener(listener_);
  listener_ = 0;
}

// ---- TextLocalize ---------------------------------------------------------------------

void TextLocalize::Localize() {
  auto* label = GetGameObject().GetComponent<engine::ui::Text>();
  // An object without a text component is left alone; an empty key clears the label without a
  // lookup.
  if (!label) return;
  if (key.empty())
    label->text.clear();
  else
    label->text = Texts::Get(key, sheet);
}

// The language is not passed on: the text is simply looked up again.
void TextLocalize::SwitchLanguage(engine::text::eLanguageCode) { Localize(); }

}  // namespace zentaro::core::ui
