/*
 * Turns what the press sources ask for into injected touches, so a headless run gets past popups
 * that wait for a player. Poll is a small state machine: it first moves or lifts a finger that is
 * down, then checks whether the input kept the last tap, and only then asks the sources for
 * something new. Taps and swipes share the offer timer and the refusal record, and both must stay
 * uncovered for their wait before the finger goes down. The sources only find a target and name
 * its wait; Poll does the timing and the touching.
 */
#include "ui/player/HeadlessPlayer.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/canvas/Controls.h"
#include "platform/canvas/Events.h"
#include "platform/canvas/Taps.h"
#include "platform/input/TouchInput.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasRenderer.h"
#include "platform/log/Log.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "game/root/Select.h"
#include "ui/framework/core/Buttons.h"
#include "ui/framework/core/FilteredInput.h"
#include "ui/framework/core/UISystem.h"
#include "ui/framework/core/Widgets.h"
#include "ui/screens/cases/CasePopups.h"
#include "ui/screens/offers/LevelUpPopup.h"
#include "ui/screens/offers/WelcomeBackMenu.h"
#include "ui/screens/shop/GachaMenu.h"

namespace zentaro::vexmoor::ui {

namespace {

// Down, move and up must carry the same finger, or they wouldn't form one touch.
constexpr int kFinger = 0;
// A missing UI is looked for again this often, not every frame.
constexpr double kLookAgainSeconds = 1.0;

// Whether a player pressing it would get a click: kit buttons and the engine's alike.
bool Clickable(engine::GameObject& control) {
  // The kit's button is asked first and decides alone when present. A control with neither
  // component, such as an object of the bureau, counts as clickable.
  if (auto* kit = control.GetComponent<core::ui::ButtonBase>()) return kit->Interactable();
  if (auto* plain = control.GetComponent<engine::ui::Selectable>()) return plain->IsInteractable();
  return true;
}

// Returns the cached object while it lives; otherwise searches at most once per interval of game
// time. After a miss at 10.0 s, a call at 10.5 s returns null and one at 11.0 s searches again.
// The sources start `lookedAt` far in the past, so their first call searches at once.
template <class T>
T* Looked(engine::WeakRef<T>& cached, double& lookedAt, const engine::SceneManager& scenes, double now) {
  if (T* found = cached.Get()) return found;
  if (now - lookedAt < kLookAgainSeconds) return nullptr;
  lookedAt = now;
  cached = engine::WeakRef<T>(scenes.FindObjectOfType<T>(true));
  return cached.Get();
}

}  // namespace

HeadlessPlayer::HeadlessPlayer(engine::SceneManager& scenes, engine::input::TouchInput* input)
    : scenes_(scenes), input_(input) {}

engine::input::TouchInput& HeadlessPlayer::Input() const {
  return input_ ? *input_ : engine::input::TouchInput::Default();
}

void HeadlessPlayer::AddSource(std::unique_ptr<IHeadlessPressSource> source) {
  if (source) sources_.push_back(std::move(source));
}

engine::ui::TapPoint HeadlessTapPoint(const engine::SceneManager& scenes, const engine::GameObject& control) {
  return control.GetComponent<engine::ui::RectTransform>()
             ? engine::ui::CanvasTapPoint(scenes, control)
             : engine::ui::WorldTapPoint(scenes, control,
                                         engine::physics::LayerMask({game::SelectService::LAYER_MASK_NAME}));
}

// Does nothing when no refusal is open, so callers may call it on every path where an offer ends
// or gets through.
void HeadlessPlayer::EndRefusal(double gameSeconds) {
  if (!refusedSince_) return;
  longestRefusal_ = std::max(longestRefusal_, gameSeconds - *refusedSince_);
  refusedSince_.reset();
}

// Only the difference between two readings matters, so 0 serves when there is no event system or
// input module.
uint64_t HeadlessPlayer::KeptPresses() const {
  const auto* events = scenes_.FindObjectOfType<engine::ui::EventSystem>();
  const engine::ui::BaseInputModule* input = events ? events->CurrentInputModule() : nullptr;
  return input ? input->KeptPresses() : 0;
}

std::string HeadlessPlayer::Poll(double gameSeconds) {
  if (swiping_ && fingerDown_) {
    const HeadlessSwipe& swipe = *swiping_;
    // The counter drops before the division: the first move gives 1 - 11/12, about 0.08 of the
    // way, and the twelfth gives 1, exactly the end point. The finger stays down there, and the
    // next call lifts it.
    const float done = 1.0f - static_cast<float>(--swipeFramesLeft_) / static_cast<float>(kSwipeFrames);
    fingerDown_ = swipe.from + (swipe.to - swipe.from) * done;
    Input().InjectTouchMove(kFinger, *fingerDown_);
    if (swipeFramesLeft_ <= 0) swiping_.reset();
    return {};
  }
  if (fingerDown_) {
    Input().InjectTouchUp(kFinger, *fingerDown_);
    fingerDown_.reset();
    // A swipe leaves `tapped_` empty, so only a tap has its outcome checked.
    released_ = !tapped_.empty();
    return {};
  }
  if (released_) {
    released_ = false;
    // A changed count means the input kept the press. Either way the poll goes on to the sources
    // in the same frame.
    if (KeptPresses() != keptBeforeTap_)
      engine::Log::Info("#UI# No player at the screen: the input was locked while " + tapped_ +
                        " was pressed, nothing was clicked; it is pressed again once it can be");
    tapped_.clear();
  }
  std::optional<HeadlessPress> next;
  IHeadlessPressSource* from = nullptr;
  // Later sources aren't asked once one answers, so the order of adding is the priority.
  for (auto& source : sources_)
    if ((next = source->NextPress(scenes_, gameSeconds))) {
      from = source.get();
      break;
    }
  if (from && !next->control && next->swipe) return Swipe(*from, *next, gameSeconds);
  swipeOffered_.clear();
  // A control that can't be clicked is treated like no offer: its wait starts over, and it isn't
  // counted as refused.
  if (!from || !next->control || !Clickable(*next->control)) {
    offered_ = {};
    EndRefusal(gameSeconds);
    return {};
  }
  // Offers are told apart by control, not by their text, so a reworded offer for the same control
  // keeps its wait.
  if (offered_.Get() != next->control) {
    EndRefusal(gameSeconds);
    offered_ = engine::WeakRef<engine::GameObject>(next->control);
    offeredSince_ = gameSeconds;
    refusalLogged_.clear();
  }
  const engine::ui::TapPoint at = HeadlessTapPoint(scenes_, *next->control);
  if (!at) {
    // Covered: the wait starts again once it is uncovered.
    offeredSince_ = gameSeconds;
    // A refusal is counted once when it begins, however many frames it lasts; the log below
    // repeats only when the reason changes.
    if (!refusedSince_) {
      refusedSince_ = gameSeconds;
      ++refused_;
    }
    if (refusalLogged_ != at.refusal)
      engine::Log::Info("#UI# No player at the screen: " + next->what + " can't be pressed yet, " + at.refusal);
    refusalLogged_ = at.refusal;
    return {};
  }
  EndRefusal(gameSeconds);
  // With a wait of 0.5 s, a control last seen covered at 10.2 s is pressed by the first poll at or
  // after 10.7 s.
  if (gameSeconds - offeredSince_ < next->waitSeconds) return {};
  // Forgetting the offer makes the same control wait in full again before another press.
  offered_ = {};
  engine::Log::Info("#UI# No player at the screen: pressed " + next->what);
  tapped_ = next->what;
  // Read before the touch goes in, so that a press kept by the input shows up as a difference
  // after the release.
  keptBeforeTap_ = KeptPresses();
  Input().InjectTouchDown(kFinger, *at.point);
  fingerDown_ = at.point;
  ++presses_;
  from->OnPressed(*next, gameSeconds);
  return next->what;
}

// A swipe has no control to compare, so its text identifies the offer: a source must keep the text
// unchanged while it waits, or the wait restarts.
std::string HeadlessPlayer::Swipe(IHeadlessPressSource& from, const HeadlessPress& press, double gameSeconds) {
  offered_ = {};
  if (swipeOffered_ != press.what) {
    EndRefusal(gameSeconds);
    swipeOffered_ = press.what;
    offeredSince_ = gameSeconds;
    refusalLogged_.clear();
  }
  // The camera takes no swipe that starts on the interface.
  const std::vector<engine::ui::RaycastResult> hits = engine::ui::CanvasRenderer::Raycast(scenes_, press.swipe->from);
  if (!hits.empty()) {
    offeredSince_ = gameSeconds;
    if (!refusedSince_) {
      refusedSince_ = gameSeconds;
      ++refused_;
    }
    const std::string refusal = "covered by " + engine::ui::NodePath(hits.front().gameObject);
    if (refusalLogged_ != refusal)
      engine::Log::Info("#UI# No player at the screen: " + press.what + " can't be made yet, " + refusal);
    refusalLogged_ = refusal;
    return {};
  }
  EndRefusal(gameSeconds);
  if (gameSeconds - offeredSince_ < press.waitSeconds) return {};
  swipeOffered_.clear();
  engine::Log::Info("#UI# No player at the screen: swiped " + press.what);
  Input().InjectTouchDown(kFinger, press.swipe->from);
  // With both `fingerDown_` and `swiping_` set, the next Poll goes straight to the moves without
  // asking the sources.
  fingerDown_ = press.swipe->from;
  swiping_ = press.swipe;
  swipeFramesLeft_ = kSwipeFrames;
  ++presses_;
  from.OnPressed(press, gameSeconds);
  return press.what;
}

std::optional<HeadlessPress> TopMenuPresses::NextPress(const engine::SceneManager& scenes, double gameSeconds) {
  core::ui::UISystem* ui = Looked(ui_, lookedAt_, scenes, gameSeconds);
  if (!ui || ui->MenusStack().empty() || ui->RunningTransitions() > 0) return std::nullopt;
  core::ui::Menu* top = ui->MenusStack().back();
  if (!top->IsVisible || top->IsTransitioning) return std::nullopt;
  const std::string menu = top->GetGameObject().Name();
  core::ui::ButtonBase* next = nullptr;
  if (auto* levelUp = dynamic_cast<LevelUpPopup*>(top)) next = levelUp->ContinueButton();
  if (auto* welcome = dynamic_cast<WelcomeBackMenu*>(top)) next = welcome->ContinueButton();
  if (auto* popup = dynamic_cast<ICaseProgressPopup*>(top)) next = popup->ContinueButton();
  // A popup whose continue button is null isn't answered here and falls through to its close
  // button.
  if (next) return HeadlessPress{&next->GetGameObject(), "the continue of " + menu};
  // The prize reveal takes a tap anywhere: the folder opens, each card shows, the last closes.
  if (auto* reveal = dynamic_cast<GachaMenu*>(top))
    if (core::ui::ButtonBase* screen = reveal->_screenButton.Get())
      return HeadlessPress{&screen->GetGameObject(), "the screen of " + menu};
  if (engine::Component* close = top->closeButton.Get()) return HeadlessPress{&close->GetGameObject(), "the close of " + menu};
  return std::nullopt;
}

std::optional<HeadlessPress> LoginRetryPresses::NextPress(const engine::SceneManager& scenes, double gameSeconds) {
  core::ui::LoginErrorPopup* popup = Looked(popup_, lookedAt_, scenes, gameSeconds);
  if (!popup || !popup->IsVisible || popup->IsTransitioning) return std::nullopt;
  // Tested before `lastSeen_` is renewed, since afterwards the gap would be zero. While the popup
  // is up each call renews it, so a long wait doesn't reset the count.
  if (gameSeconds - lastSeen_ > kLongestWait) retries_ = 0;
  lastSeen_ = gameSeconds;
  engine::Component* retry = popup->closeButton.Get();
  if (!retry) return std::nullopt;
  // Successive waits are 2, 4, 8, 16 and 32 s; the next would be 64 and is capped at 60, as are
  // all later ones.
  const double wait = std::min(kFirstWait * std::pow(2.0, retries_), kLongestWait);
  return HeadlessPress{&retry->GetGameObject(),
                       fmt::format("the retry of {} after {:g} s", popup->GetGameObject().Name(), wait), wait};
}

// Counts the press going down, whether or not the click gets through.
void LoginRetryPresses::OnPressed(const HeadlessPress&, double gameSeconds) {
  ++retries_;
  lastSeen_ = gameSeconds;
}

std::optional<HeadlessPress> ScriptTargetPresses::NextPress(const engine::SceneManager& scenes, double gameSeconds) {
  core::ui::FilteredInputModule* input = Looked(input_, lookedAt_, scenes, gameSeconds);
  if (!input || !input->isFilterEnabled() || *input->clickableObject == core::ui::InputConstants::LOCK_ALL_FILTER)
    return std::nullopt;
  // When no object has that name, the null answer lets the later sources have the frame.
  engine::GameObject* target = scenes.FindObject(*input->clickableObject);
  if (!target) return std::nullopt;
  return HeadlessPress{target, "what the script points at, " + target->Name(), kReadSeconds};
}

void AddDefaultHeadlessPresses(HeadlessPlayer& player) {
  // First, so a visible login error is answered ahead of a script's target or a stacked menu.
  player.AddSource(std::make_unique<LoginRetryPresses>());
  // Before the menus: while a script holds the input, a menu's own button would be refused.
  player.AddSource(std::make_unique<ScriptTargetPresses>());
  player.AddSource(std::make_unique<TopMenuPresses>());
}

}  // namespace zentaro::vexmoor::ui
