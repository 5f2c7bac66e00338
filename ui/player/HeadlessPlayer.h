#pragma once
// A headless run has nobody at the screen, and the popups that wait for a player would hold it
// for ever. The headless player presses for them what a player would, and only as a player
// could: with the pointer the window feeds, at the control's drawn position, and only while
// the control is the topmost tap target there (a control under the splash or another popup
// waits until it is uncovered).
//
//   HeadlessPlayer player(engine.Scenes());
//   AddDefaultHeadlessPresses(player);
//   // every frame of a headless run, after the devices' frames began, before the event system:
//   player.Poll(gameSeconds);
//
// What to press next comes from its sources, asked every frame in the order they were added;
// the first that answers wins the frame: its control, or nothing at all when it answers a press
// without one (it holds the frame, waiting for what it is about to press). A control is
// pressed once it has been offered, and could be tapped, for the source's wait (a player reads
// a popup before pressing it); the press goes down in one frame and up in the next. A control
// of the interface is pressed where it is drawn, an object of the bureau where the camera shows
// it. A press the input kept from its control (a lock taken in the frame the finger went
// down) is logged, and the control is pressed again once it is offered again. To teach the
// player something new to press, add a source.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas/Taps.h"
#include "platform/math/Vector.h"
#include "platform/scene/Object.h"

namespace engine {
class GameObject;
class SceneManager;
}  // namespace engine
namespace engine::input {
class TouchInput;
}
namespace zentaro::core::ui {
class FilteredInputModule;
class LoginErrorPopup;
class UISystem;
}  // namespace zentaro::core::ui

namespace zentaro::vexmoor::ui {

// A finger's move across the bureau, from where it goes down to where it goes up (the camera
// follows it).
struct HeadlessSwipe {
  engine::Vector2 from;
  engine::Vector2 to;
};

struct HeadlessPress {
  // Null (and no swipe): nothing to press this frame, and no later source's turn either.
  engine::GameObject* control = nullptr;
  // For the log: "the continue of LevelUpPopup".
  std::string what;
  // Game seconds it must have been offered before it is pressed.
  double waitSeconds = 0.5;
  // Instead of a control: a swipe, refused while the interface covers where it starts.
  std::optional<HeadlessSwipe> swipe = std::nullopt;
};

class IHeadlessPressSource {
 public:
  virtual ~IHeadlessPressSource() = default;
  // What a player would press now, if anything.
  virtual std::optional<HeadlessPress> NextPress(const engine::SceneManager& scenes, double gameSeconds) = 0;
  // The press went down.
  virtual void OnPressed(const HeadlessPress& press, double gameSeconds) {
    (void)press;
    (void)gameSeconds;
  }
};

// Where a player's finger goes to press the control: a node of the interface where it is
// drawn, an object of the bureau where the camera shows it (on the selection's layers).
engine::ui::TapPoint HeadlessTapPoint(const engine::SceneManager& scenes, const engine::GameObject& control);

class HeadlessPlayer {
 public:
  // A swipe's finger moves over this many frames.
  static constexpr int kSwipeFrames = 12;
  explicit HeadlessPlayer(engine::SceneManager& scenes, engine::input::TouchInput* input = nullptr);
  void AddSource(std::unique_ptr<IHeadlessPressSource> source);
  // Answers what went down this frame, empty when nothing did.
  std::string Poll(double gameSeconds);

  int Presses() const { return presses_; }
  // Offers that were refused at least once (covered, not shown), and the longest game time one
  // stayed refused before it went down or was given up.
  int Refused() const { return refused_; }
  double LongestRefusal() const { return longestRefusal_; }

 private:
  void EndRefusal(double gameSeconds);
  std::string Swipe(IHeadlessPressSource& from, const HeadlessPress& press, double gameSeconds);
  engine::input::TouchInput& Input() const;
  engine::SceneManager& scenes_;
  engine::input::TouchInput* input_;
  std::vector<std::unique_ptr<IHeadlessPressSource>> sources_;
  engine::WeakRef<engine::GameObject> offered_;
  double offeredSince_ = 0.0;
  std::string refusalLogged_;
  std::optional<engine::Vector2> fingerDown_;
  uint64_t KeptPresses() const;
  // The tap that went down and up: whether the input kept it is known the frame after the up.
  std::string tapped_;
  uint64_t keptBeforeTap_ = 0;
  bool released_ = false;
  // A swipe under way: where the finger goes, and the frames it still moves.
  std::optional<HeadlessSwipe> swiping_;
  int swipeFramesLeft_ = 0;
  std::string swipeOffered_;
  int presses_ = 0;
  int refused_ = 0;
  double longestRefusal_ = 0.0;
  std::optional<double> refusedSince_;
};

// The menu on top of the game's stack, once it has shown and nothing moves: its continue
// (the level-up and welcome-back popups), the prize reveal's screen, else its close button
// (the start-up sale popup).
class TopMenuPresses final : public IHeadlessPressSource {
 public:
  std::optional<HeadlessPress> NextPress(const engine::SceneManager& scenes, double gameSeconds) override;

 private:
  engine::WeakRef<core::ui::UISystem> ui_;
  double lookedAt_ = -1.0e9;
};

// The login-error popup's retry, after a back-off that doubles with each retry (from
// `kFirstWait` up to `kLongestWait`); once the popup has stayed away for `kLongestWait` the
// next failure starts from the first wait again.
class LoginRetryPresses final : public IHeadlessPressSource {
 public:
  static constexpr double kFirstWait = 2.0;
  static constexpr double kLongestWait = 60.0;
  std::optional<HeadlessPress> NextPress(const engine::SceneManager& scenes, double gameSeconds) override;
  void OnPressed(const HeadlessPress& press, double gameSeconds) override;
  int Retries() const { return retries_; }

 private:
  engine::WeakRef<core::ui::LoginErrorPopup> popup_;
  double lookedAt_ = -1.0e9;
  double lastSeen_ = -1.0e9;
  int retries_ = 0;
};

// While a script lets only one object be pressed (a tutorial's CLICK target, the dialog's
// background while a line waits for its tap), that object: the first active one of that
// name, a control of the interface or an object of the bureau. Nothing while input is open
// or locked to nothing.
class ScriptTargetPresses final : public IHeadlessPressSource {
 public:
  static constexpr double kReadSeconds = 0.8;
  std::optional<HeadlessPress> NextPress(const engine::SceneManager& scenes, double gameSeconds) override;

 private:
  engine::WeakRef<core::ui::FilteredInputModule> input_;
  double lookedAt_ = -1.0e9;
};

// The login's retry first, then what a script points at, then the game's menus.
void AddDefaultHeadlessPresses(HeadlessPlayer& player);

}  // namespace zentaro::vexmoor::ui
