#pragma once
// A player of whole sessions, for tests, benchmarks and soak runs (not a part of the game): a
// press source of the headless player that plays on past the first minutes as a player would,
// only with presses at drawn positions. It builds the zones it can afford, buys improvements
// and the zones' next levels once their tier is complete, sends free detectives to the current
// case's scenes, opens the shop for its free prize draw, watches a rewarded video now and then
// (the income boost, a build's, a video draw, the welcome back's), and every so often leaves the
// game in the background and comes back later (the device clock moved on), which restarts the
// game and credits the time away.
//
//   SessionPlayer* session = AddSessionPresses(player, seed, [&] { return gameContainer; });
//   // ... frames; session->Figures() counts what it did.
//
// What it does next comes from a random source seeded by the caller: the same seed over the
// same game makes the same choices in the same states. It reads the game's state to choose (what
// a player reads off the screen: money, prices, which zone could build), never changes it but by
// a press. Each choice is a plan of presses, logged "#Session# " with what it pressed and why; a
// plan that can't go on (a control that never shows, or stays covered) is given up after a
// while, and the menus it opened are closed. Between plans the menu stack empties (the other
// sources continue the popups the game opens), and the player thinks a few seconds.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "ui/player/HeadlessPlayer.h"

namespace engine {
class DiContainer;
}
namespace zentaro::core::ui {
class FilteredInputModule;
class Menu;
}

namespace zentaro::vexmoor::zones::domain {
class VexmoorZoneController;
}

namespace zentaro::vexmoor::ui {

class VexmoorUISystem;

// Where a session stops by itself (a run's --seconds stops it otherwise).
enum class eSessionGoal {
  None,
  // Every zone of the bureau built.
  AllBuilt,
  // Every zone at its highest level with its tier's improvements all bought, and every case
  // of the game data solved at least once.
  AllHighest,
};

struct SessionFigures {
  int plans = 0;
  int plansDone = 0;
  int plansGivenUp = 0;
  int presses = 0;
  int buildsStarted = 0;
  int improvementsBought = 0;
  int detectivesSent = 0;
  int drawsOpened = 0;
  int videosWatched = 0;
  int returns = 0;
  double awaySeconds = 0.0;
  // The longest the menu stack stayed full between plans, in game seconds.
  double longestBusyStack = 0.0;
  // Presses by kind of plan ("build", "upgrade", ...).
  std::map<std::string, int> pressesByPlan;
  // The cases solved, by id (with the earlier sessions' of a record read).
  std::set<std::string> casesSolved;
};

// Where the bureau stands, as a session's record gives it.
struct SessionState {
  int zonesBuilt = 0;
  int zonesTotal = 0;
  // At the highest level, with the tier's improvements all bought.
  int zonesAtHighest = 0;
  int people = 0;
  int level = 0;
  int menusOpen = 0;
  std::vector<std::string> casesInData;
};

class SessionPlayer final : public IHeadlessPressSource {
 public:
  using GameContainer = std::function<engine::DiContainer*()>;

  // A step waited for longer (game seconds, while no popup of the game's own stood over it)
  // gives its plan up.
  static constexpr double kStepPatience = 30.0;
  // Thinking between plans.
  static constexpr double kShortestThought = 1.0;
  static constexpr double kLongestThought = 6.0;
  // Play between trips away: drawn between these, in game seconds (an idle game's player comes
  // back for a few minutes at a time).
  static constexpr double kShortestPlay = 5.0 * 60.0;
  static constexpr double kLongestPlay = 20.0 * 60.0;
  // The device clock moves on this much for one trip away.
  static constexpr int64_t kShortestAway = 10 * 60;
  static constexpr int64_t kLongestAway = 24 * 3600;
  // With nothing to build or buy, a player stays away at least this long.
  static constexpr int64_t kIdleAway = 2 * 3600;
  // Fewer clues left to the current stage keep the office's screens shut.
  static constexpr int kCluesLeftForOffice = 3;
  // A draw the shop did not have, or the server refused, is not looked for again for this long.
  static constexpr double kDrawBackOff = 600.0;
  // A new game's session starts its device clock this far behind the wall clock, so that its
  // trips away (which never pass the wall clock) leave a folder whose times are all past.
  static constexpr int64_t kClockBehindAtNewGame = 180 * 24 * 3600;
  static constexpr int64_t kNewGameHourOfDay = 9;

  SessionPlayer(uint64_t seed, GameContainer game);
  std::optional<HeadlessPress> NextPress(const engine::SceneManager& scenes, double gameSeconds) override;
  void OnPressed(const HeadlessPress& press, double gameSeconds) override;

  const SessionFigures& Figures() const { return figures_; }
  uint64_t Seed() const { return seed_; }
  // Trips away on (the default) or off: off, the session never leaves the game.
  void SetTripsAway(bool on) { tripsAway_ = on; }
  void SetGoal(eSessionGoal goal) { goal_ = goal; }
  // Whether the goal is reached (looked at once a game second); never without a goal.
  bool GoalReached();
  SessionState State() const;
  // The cases an earlier session of the same bureau solved.
  void AddSolvedCases(const std::set<std::string>& ids) { figures_.casesSolved.insert(ids.begin(), ids.end()); }
  // One line for a run's end: what the session did.
  std::string Describe() const;
  // Each zone's level, and what stands before its next one.
  std::string DescribeZones() const;

  // What a step wants this frame.
  struct Want {
    // Yield: nothing of the plan's this frame; the other sources may press (a popup of the
    // plan's own menus that only they continue).
    // End: the plan has nothing more to do (its menus close, as after its last step).
    enum class eKind { Wait, Press, Done, GiveUp, Yield, End };
    eKind kind = eKind::Wait;
    engine::GameObject* control = nullptr;
    // What it presses (for the log), or why the plan is given up.
    std::string what;
    // After the press the step is asked again (a row of presses), instead of the next.
    bool again = false;
    // Game seconds the control must have been offered before it goes down.
    double read = 0.5;
    // Once it went down.
    std::function<void()> pressed;
    // A swipe across the bureau instead of a control.
    std::optional<HeadlessSwipe> swipe = std::nullopt;
  };
  struct Step {
    // What the step waits for, for the log when it gives up.
    std::string waitingFor;
    std::function<Want()> next;
    double patience = kStepPatience;
  };
  struct Plan {
    std::string kind;
    std::string why;
    // The menus the plan opens (their objects' names): over them it holds the frame; any other
    // is a popup of the game's own, which the other sources take.
    std::vector<std::string> menus;
    std::deque<Step> steps;
  };

 private:
  bool Ready(const engine::SceneManager& scenes);
  core::ui::FilteredInputModule* Input(const engine::SceneManager& scenes);
  // What a choice is made between (SessionPlayer.cpp).
  struct Choices;
  void Choose(double gameSeconds);
  void OfferZones(Choices& choices);
  void OfferCases(Choices& choices);
  void OfferTheRest(Choices& choices, double gameSeconds);
  void OfferTripsAway(Choices& choices);
  void TakeOne(Choices& choices);
  Plan OpenZone(std::string kind, std::string why, const std::string& id, const std::string& menu,
                std::vector<std::string> menus = {});
  Plan PlanBuild(const zones::domain::VexmoorZoneController& zone, double money);
  Plan PlanUpgrade(const zones::domain::VexmoorZoneController& zone, double money);
  Plan PlanSpeedUp(const zones::domain::VexmoorZoneController& zone);
  Plan PlanLook(const zones::domain::VexmoorZoneController& zone);
  // With presses > 0, that many free detectives are sent; with 0, one is called back.
  Plan PlanCase(const std::string& sceneId, int presses, std::string why);
  Plan PlanDraw(const std::string& card);
  Plan PlanIncomeVideo();
  Plan PlanAway(int64_t seconds, std::string why);
  Plan PlanWatch();
  std::optional<HeadlessPress> Follow(const engine::SceneManager& scenes, double gameSeconds);
  void GiveUp(const std::string& why, double gameSeconds);
  void Finish(double gameSeconds);
  bool Ours(const core::ui::Menu* menu) const;
  VexmoorUISystem* UI() const;
  double Uniform(double low, double high);

  Step TapZone(const std::string& id);

  void WatchCases();

  uint64_t seed_;
  eSessionGoal goal_ = eSessionGoal::None;
  bool goalReached_ = false;
  double goalLookedAt_ = -1.0e9;
  int casesCompletedSeen_ = 0;
  std::string currentCase_;
  const engine::SceneManager* scenes_ = nullptr;
  engine::WeakRef<core::ui::FilteredInputModule> input_;
  double inputLookedAt_ = -1.0e9;
  std::mt19937_64 random_;
  GameContainer game_;
  bool tripsAway_ = true;
  std::optional<Plan> plan_;
  bool closing_ = false;
  bool offeredAgain_ = false;
  std::function<void()> offeredPressed_;
  double stepWaited_ = 0.0;
  double lastFrame_ = 0.0;
  double thinkUntil_ = 0.0;
  double playedSinceAway_ = 0.0;
  double playBeforeAway_ = 0.0;
  // A shop that showed no draw to claim is not opened again for a while.
  double noDrawUntil_ = 0.0;
  std::optional<double> busyStackSince_;
  SessionFigures figures_;
};

// What a session leaves beside the game's files in the data folder ("played-session.json"), for
// the next session of the same bureau and for whoever uses the folder: what the sessions did,
// summed over them, and where the bureau stands.
struct SessionRecord {
  static constexpr const char* kFileName = "played-session.json";
  uint64_t seed = 0;
  int runs = 0;
  double playedSeconds = 0.0;
  int presses = 0;
  int refused = 0;
  double longestRefusal = 0.0;
  int returns = 0;
  double awaySeconds = 0.0;
  int plansGivenUp = 0;
  // The longest the menu stack stayed full between plans, and the menus open as the last run ended.
  double longestBusyStack = 0.0;
  int menusOpenAtEnd = 0;
  std::set<std::string> casesSolved;
  SessionState state;
  std::string goal;
  bool goalReached = false;
  // The device clock as the last run ended (unix seconds); the next run goes on from it.
  int64_t deviceClock = 0;

  // Nothing (and a warning) for a file that is not there or not a record.
  static std::optional<SessionRecord> Read(const std::filesystem::path& file);
  bool Write(const std::filesystem::path& file) const;
};

// Before anything reads the device clock: a session on a folder it played goes on from the
// device time its record ended at, one on a new game starts well behind the wall clock, and one
// on a folder played otherwise starts at the wall clock (so it can't go away).
void StartSessionClock(const std::filesystem::path& data);

// The login's retry, what a script points at, the session, then the game's popups.
SessionPlayer* AddSessionPresses(HeadlessPlayer& player, uint64_t seed, SessionPlayer::GameContainer game);

}  // namespace zentaro::vexmoor::ui
