/*
 * Plays the game as a seeded random player. Each frame NextPress either follows the current plan
 * or, when the game is idle, weighs what the game offers and picks a new one. A plan is a queue of
 * steps; the front step answers with a Want, Follow turns that into a press, a wait or a move to
 * the next step, and OnPressed reports the press back. Steps look the game up afresh through its
 * container, because a trip away can restart it. The rest sums up the bureau, keeps the session's
 * record and sets the device clock before play.
 */
#include "ui/player/SessionPlayer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "cases/cases/CasesSystem.h"
#include "cases/detectives/Detectives.h"
#include "cases/cases/Cases.h"
#include "cases/scenes/Scenes.h"
#include "economy/playerlevel/PlayerLevel.h"
#include "people/runtime/People.h"
#include "economy/currencies/Currencies.h"
#include "economy/improvements/Improvements.h"
#include "game/root/GameSystem.h"
#include "platform/canvas/CanvasRenderer.h"
#include "platform/canvas/Controls.h"
#include "platform/physics/Camera.h"
#include "platform/physics/Physics.h"
#include "platform/render/Screen.h"
#include "platform/render/WorldView.h"
#include "platform/di/DiContainer.h"
#include "platform/engine/ApplicationPause.h"
#include "platform/files/Files.h"
#include "platform/json/Nlohmann.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/LocalClock.h"
#include "server/economy/Spins.h"
#include "ui/framework/core/Buttons.h"
#include "ui/framework/core/FilteredInput.h"
#include "ui/framework/core/Menu.h"
#include "ui/framework/game/GameButtons.h"
#include "ui/framework/game/VexmoorUISystem.h"
#include "ui/screens/cases/OfficeMenu.h"
#include "ui/screens/offers/WelcomeBackMenu.h"
#include "zones/engine/builders/Builders.h"
#include "zones/engine/system/ZonesSystem.h"
#include "zones/engine/zone/Zone.h"
#include "zones/game/domain/Controllers.h"
#include "zones/game/usecases/ZoneUseCases.h"

namespace zentaro::vexmoor::ui {

namespace {

using Want = SessionPlayer::Want;
using Step = SessionPlayer::Step;
using Plan = SessionPlayer::Plan;
using zones::domain::VexmoorZoneController;
using CanLevelUp = zones::usecases::BuildZonesUseCases::eCanLevelUpResponse;

constexpr const char* kOfficeType = "office";
constexpr const char* kFreeSpin = "FREE_SPIN";
constexpr const char* kVideoSpin = "VIDEO_SPIN";
// At most this many steps are passed in one frame (steps that are done at once).
constexpr int kStepsPerFrame = 8;

// Rounds down before formatting, because the format alone would round to nearest: 1999.7 reads as
// 1999, not as 2000 that the wallet does not hold.
std::string SessionMoney(double amount) { return fmt::format("{:.0f}", std::floor(amount)); }

// A ButtonBase decides first, a plain Selectable only when there is none. An active object with
// neither counts as clickable, so a caller that needs a real button must find it as one.
bool SessionClickable(const engine::GameObject& control) {
  if (!control.ActiveInHierarchy()) return false;
  if (auto* kit = control.GetComponent<core::ui::ButtonBase>()) return kit->Interactable();
  if (auto* plain = control.GetComponent<engine::ui::Selectable>()) return plain->IsInteractable();
  return true;
}

// The shown buttons of that name under the node.
std::vector<engine::GameObject*> SessionButtons(const engine::GameObject& root, const std::string& name) {
  // The pointers are borrowed from the scene. They serve within the frame that asked; a step that
  // keeps one for longer holds it in a WeakRef, as PlanUpgrade does.
  std::vector<engine::GameObject*> found;
  for (core::ui::ButtonBase* button : root.GetComponentsInChildren<core::ui::ButtonBase>())
    if (button->GetGameObject().Name() == name) found.push_back(&button->GetGameObject());
  return found;
}

engine::GameObject* SessionButton(const engine::GameObject& root, const std::string& name) {
  auto found = SessionButtons(root, name);
  return found.empty() ? nullptr : found.front();
}

// A default Want. Follow treats a Want with neither control nor swipe as waiting in any case, so
// nothing is pressed and the step's patience keeps running.
Want Wait() { return {}; }
// Ends the plan early but in good order: Follow drops the remaining steps and closes the menus,
// without counting the plan as given up.
Want End() {
  Want want;
  want.kind = Want::eKind::End;
  return want;
}
// Leaves the frame to the other press sources. Follow returns before it checks the step's
// patience, so a step that yields does not time out on that frame.
Want Yield() {
  Want want;
  want.kind = Want::eKind::Yield;
  return want;
}
// Passes the step without a press. Follow goes on with the next step in the same frame, up to
// kStepsPerFrame.
Want Done() {
  Want want;
  want.kind = Want::eKind::Done;
  return want;
}
// Counts the plan as given up, and its menus are still closed afterwards. Coming from the closing
// step itself, it drops the plan as it stands.
Want GiveUpBecause(std::string why) {
  Want want;
  want.kind = Want::eKind::GiveUp;
  want.what = std::move(why);
  return want;
}
// With again set, the step stays at the front after the press and is asked once more; otherwise
// the press completes it. The pressed callback runs from OnPressed, so counters raised in it count
// presses made, not presses offered.
Want Press(engine::GameObject* control, std::string what, bool again = false, std::function<void()> pressed = nullptr) {
  Want want;
  want.kind = Want::eKind::Press;
  want.control = control;
  want.what = std::move(what);
  want.again = again;
  want.pressed = std::move(pressed);
  return want;
}

// The menus are the names of the game objects that belong to the plan. Ours compares against them:
// a menu missing here pauses the plan while it is on top, and is not closed at the end.
Plan MakePlan(std::string kind, std::string why, std::vector<std::string> menus) {
  Plan plan;
  plan.kind = std::move(kind);
  plan.why = std::move(why);
  plan.menus = std::move(menus);
  return plan;
}

// Gives null for a null container, as between two runs of the game, so each caller has to test the
// result.
template <class T>
T* SessionIn(engine::DiContainer* container) {
  return container ? container->TryResolve<T>() : nullptr;
}

}  // namespace

// game_ is a function called at each use rather than a stored container, so a restart is picked up
// by itself. The first draw from the seeded generator happens here; another draw before it would
// shift the whole session of a seed.
SessionPlayer::SessionPlayer(uint64_t seed, GameContainer game) : seed_(seed), random_(seed), game_(std::move(game)) {
  playBeforeAway_ = Uniform(kShortestPlay, kLongestPlay);
}

double SessionPlayer::Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }

VexmoorUISystem* SessionPlayer::UI() const { return SessionIn<VexmoorUISystem>(game_()); }

core::ui::FilteredInputModule* SessionPlayer::Input(const engine::SceneManager& scenes) {
  if (auto* input = input_.Get()) return input;
  if (lastFrame_ - inputLookedAt_ < 1.0 && lastFrame_ >= inputLookedAt_) return nullptr;
  inputLookedAt_ = lastFrame_;
  input_ = engine::WeakRef<core::ui::FilteredInputModule>(scenes.FindObjectOfType<core::ui::FilteredInputModule>(true));
  return input_.Get();
}

bool SessionPlayer::Ready(const engine::SceneManager& scenes) {
  auto* root = SessionIn<game::GameSystem>(game_());
  if (!root || !root->IsPlaying() || !UI()) return false;
  // A script that holds the input plays on first.
  auto* input = Input(scenes);
  // A module that was not found counts as no filter, so the session can play in a scene without
  // one.
  return !(input && input->isFilterEnabled());
}

// Matches by the game object's name, not by type. Without a plan, no menu is ours.
bool SessionPlayer::Ours(const core::ui::Menu* menu) const {
  if (!menu || !plan_) return false;
  const std::string& name = menu->GetGameObject().Name();
  return std::find(plan_->menus.begin(), plan_->menus.end(), name) != plan_->menus.end();
}

// ---- what the plans read of the game ----

namespace {

// A short-lived view of the game, built anew on each call. The steps make one through their get
// lambda every time they are asked, since pointers kept across a restart would dangle. Its readers
// answer with null, zero or an empty list when a system is not there.
struct SessionGame {
  engine::DiContainer* container = nullptr;
  VexmoorUISystem* ui = nullptr;

  template <class T>
  T* Get() const {
    return SessionIn<T>(container);
  }
  double Money() const {
    auto* wallet = Get<economy::currencies::ICurrenciesSystem>();
    auto* money = wallet ? wallet->MoneyController() : nullptr;
    return money ? money->GetAmount() : 0.0;
  }
  // Leaves out zones of another controller type and those whose model has no improvement tiers, so
  // no plan is offered for them. State still counts the latter in its totals.
  std::vector<VexmoorZoneController*> Zones() const {
    std::vector<VexmoorZoneController*> zones;
    if (auto* system = Get<zentaro::zones::IZonesSystem>())
      for (zentaro::zones::ZoneController* zone : system->All())
        if (auto* game = dynamic_cast<VexmoorZoneController*>(zone);
            game && game->VexmoorStaticModel() && !game->VexmoorStaticModel()->improvementTiers.empty())
          zones.push_back(game);
    return zones;
  }
  VexmoorZoneController* Zone(const std::string& id) const {
    auto* system = Get<zentaro::zones::IZonesSystem>();
    return system ? dynamic_cast<VexmoorZoneController*>(system->Find(id)) : nullptr;
  }
  engine::GameObject* ZoneOnBureau(const std::string& id) const {
    VexmoorZoneController* zone = Zone(id);
    auto* view = zone ? dynamic_cast<engine::Component*>(zone->VexmoorZoneView()) : nullptr;
    return view ? &view->GetGameObject() : nullptr;
  }
  // Without the use case the answer is MAX_LEVEL, which the callers read as "can't build", since
  // they test for SUCCESS.
  CanLevelUp CanBuild(const VexmoorZoneController& zone) const {
    auto* build = Get<zones::usecases::BuildZonesUseCases>();
    return build ? build->CanLevelUpZoneInternal(zone) : CanLevelUp::MAX_LEVEL;
  }
  // The cheapest improvement of the zone's current tier that money pays for now; 0 when none.
  double CheapestImprovement(const VexmoorZoneController& zone) const {
    auto* improvements = Get<economy::improvements::IImprovementsSystem>();
    auto* tier = improvements ? improvements->GetImprovementTierController(zone.Id()) : nullptr;
    if (!tier) return 0.0;
    double cheapest = 0.0;
    const double money = Money();
    for (auto* improvement : tier->Model().ImprovementControllers()) {
      if (!improvement->CanLevelUp()) continue;
      const double price = improvement->GetLevelUpPrice();
      // Zero means "none found yet", so a free improvement is raised to 0.01 to stay distinct from
      // it. With 60 in the wallet and prices 50, 30 and 80, cheapest goes to 50, then 30, and 80
      // is passed over as too dear.
      if (price <= money && (cheapest == 0.0 || price < cheapest)) cheapest = std::max(price, 0.01);
    }
    return cheapest;
  }
  // The menu on top of the stack, once it has shown and nothing moves.
  core::ui::Menu* Settled() const {
    // Null while any transition runs anywhere in the interface, not only on the top menu. That
    // keeps steps from pressing a button that is still sliding in.
    if (!ui || ui->RunningTransitions() > 0) return nullptr;
    core::ui::Menu* top = ui->CurrentMenuInStack();
    return top && top->IsVisible && !top->IsTransitioning ? top : nullptr;
  }
  core::ui::Menu* Shown(const std::string& name) const {
    core::ui::Menu* top = Settled();
    return top && top->GetGameObject().Name() == name ? top : nullptr;
  }
  // Unlike Shown, this is also true for a menu that is moving or lies under another. Steps combine
  // the two: in the stack but not shown means wait, gone from the stack means the menu was closed.
  bool InStack(const std::string& name) const {
    if (!ui) return false;
    for (core::ui::Menu* menu : ui->MenusStack())
      if (menu->GetGameObject().Name() == name) return true;
    return false;
  }
  // The clues the current stage still waits for; 0 without a case.
  int CluesLeft() const {
    auto* cases = Get<cases::cases::ICasesSystem>();
    cases::cases::ICaseController* current = cases ? cases->CurrentCase() : nullptr;
    cases::cases::IStageController* stage = current ? current->CurrentStage() : nullptr;
    return stage ? stage->Model().CluesLeft() : 0;
  }
  // Needs an empty stack, so any open menu hides the main menu's buttons from the plans. A null
  // here also keeps an option from being offered at all.
  engine::GameObject* MainMenuButton(const std::string& name) const {
    core::ui::Menu* main = ui ? ui->MainMenu() : nullptr;
    if (!main || !main->IsVisible || main->IsTransitioning || !ui->MenusStack().empty()) return nullptr;
    return SessionButton(main->GetGameObject(), name);
  }
};

// Presses the control once it is there and takes a press; gives up at once when it is there
// but takes none (the price went up, the level is not reached).
Step SessionTap(std::string waitingFor, std::function<engine::GameObject*()> find, std::string what,
                std::function<void()> pressed = nullptr) {
  // waitingFor is copied because it is used twice, as the step's label and in the refusal's
  // message. The lambda may be asked on many frames before the press happens, so it copies what
  // and pressed into each Want instead of moving them out.
  return {waitingFor, [waitingFor, find = std::move(find), what = std::move(what), pressed]() {
            engine::GameObject* control = find();
            if (!control) return Wait();
            if (!SessionClickable(*control)) return GiveUpBecause(waitingFor + " takes no press");
            return Press(control, what, false, pressed);
          }};
}

// A step with no press of its own. If the condition does not come true, the step's patience ends
// it and Follow gives the plan up.
Step SessionUntil(std::string waitingFor, std::function<bool()> done) {
  return {std::move(waitingFor), [done = std::move(done)] { return done() ? Done() : Wait(); }};
}

}  // namespace

// ---- the plans ----

namespace {

// The office opens a screen of its own; the other zones share one. OfferZones also uses the name
// to leave the office out while it must stay shut.
std::string SessionZoneMenu(const VexmoorZoneController& zone) {
  return zone.Model().Template().zoneType == kOfficeType ? "OfficeMenu" : "InfoZoneMenu";
}

// After a while, once.
std::function<bool()> SessionAfter(const double& now, double seconds) {
  // The time runs from the first question, not from the making of the plan: first asked at 40.0
  // with 1 second, it turns true at 41.0. The start sits in a shared_ptr so that copies of the
  // function agree on it. now is held by reference, so it has to be a variable that outlives the
  // plan and moves on, such as lastFrame_.
  return [&now, seconds, start = std::make_shared<double>(-1.0)] {
    if (*start < 0) *start = now;
    return now - *start >= seconds;
  };
}

}  // namespace

// The common start of the zone plans: tap the zone, wait for its screen. The caller appends its
// own steps. Screens that may open later are passed in menus, so that the plan counts them as its
// own.
SessionPlayer::Plan SessionPlayer::OpenZone(std::string kind, std::string why, const std::string& id,
                                            const std::string& menu, std::vector<std::string> menus) {
  auto get = [this] { return SessionGame{game_(), UI()}; };
  // The zone's screen itself must be among the plan's menus, or Follow would take it for a foreign
  // popup and hold the plan as soon as it opened.
  menus.insert(menus.begin(), menu);
  Plan plan = MakePlan(std::move(kind), std::move(why), std::move(menus));
  plan.steps.push_back(TapZone(id));
  plan.steps.push_back(SessionUntil("the screen of " + id, [get, menu] { return get().Shown(menu); }));
  return plan;
}

// The zone where the bureau shows it; off the screen, a swipe brings it nearer first.
SessionPlayer::Step SessionPlayer::TapZone(const std::string& id) {
  // The zone is looked up by id each time, and the step waits while it has no view. A swipe leaves
  // the step in place, so the position is worked out again until the zone is on the screen and
  // gets a real tap.
  return {"the zone " + id + " on the bureau", [this, id]() -> Want {
            engine::GameObject* zone = SessionGame{game_(), UI()}.ZoneOnBureau(id);
            if (!zone || !scenes_) return Wait();
            // Where the camera shows the zone's middle; on the screen the headless player finds
            // where to tap it.
            engine::Camera* camera = engine::FindMainCamera(*scenes_);
            auto* collider = zone->GetComponentInChildren<engine::physics::BoxCollider>();
            if (!camera || !collider) return Press(zone, id + " on the bureau");
            const engine::Transform& t = collider->GetGameObject().GetTransform();
            const engine::Vector3 shown = camera->WorldToScreenPoint(t.TransformPoint(collider->center));
            const engine::Vector2 centre{static_cast<float>(engine::Screen::Width()) * 0.5f,
                                         static_cast<float>(engine::Screen::Height()) * 0.5f};
            // A point behind the camera has z of zero or less and can still project inside the
            // screen's bounds, so x and y alone would not do.
            const bool onScreen = shown.z > 0 && shown.x >= 0 && shown.y >= 0 && shown.x < centre.x * 2.0f &&
                                  shown.y < centre.y * 2.0f;
            if (onScreen) return Press(zone, id + " on the bureau");
            const engine::Vector2 away = engine::Vector2{shown.x, shown.y} - centre;
            const float distance = away.Length();
            // Only a point that failed the z test can come this close to the centre. Dividing by
            // such a small distance would give a useless direction, so the choice of where to tap
            // is left to the player.
            if (distance < 1.0f) return Press(zone, id + " on the bureau");
            const engine::Vector2 towards = away / distance;
            // At most 0.3 of the shorter screen side. On a 1080 by 1920 screen with the zone at
            // (1500, 960), the centre is (540, 960), the distance 960 and the length 324. The
            // swipe runs from (702, 960) to (378, 960), dragging the bureau left so that the zone
            // comes nearer.
            const float length = std::min(distance, 0.3f * static_cast<float>(std::min(engine::Screen::Width(), engine::Screen::Height())));
            // The swipe starts on the bureau, not on the interface: the first of a few starts
            // along its line that nothing covers.
            for (float shift : {0.0f, 0.25f, -0.25f, 0.5f, -0.5f}) {
              // Moves the whole swipe sideways, at right angles to its direction. With a length of
              // 324, a shift of 0.25 is 81 pixels to one side and -0.25 the same to the other.
              const engine::Vector2 middle = centre + engine::Vector2{-towards.y, towards.x} * (shift * length);
              const engine::Vector2 from = middle + towards * (length * 0.5f);
              if (!engine::ui::CanvasRenderer::Raycast(*scenes_, from).empty()) continue;
              Want want;
              want.kind = Want::eKind::Press;
              want.what = "the bureau towards " + id + ", off the screen";
              // The swipe does not finish the step: afterwards the step looks where the zone is
              // now and swipes again or taps.
              want.again = true;
              want.read = 0.3;
              want.swipe = HeadlessSwipe{from, middle - towards * (length * 0.5f)};
              return want;
            }
            // All five starts are covered by interface, so the zone is offered for a plain press
            // instead of leaving the step without an answer.
            return Press(zone, id + " on the bureau");
          }};
}

// The zone reference is used only while the plan is put together. The steps keep the id and find
// the zone again, as they run on later frames. BusyBuildersPopup is listed as the plan's own, so
// it does not pause the plan and is closed at the end.
SessionPlayer::Plan SessionPlayer::PlanBuild(const VexmoorZoneController& zone, double money) {
  auto get = [this] { return SessionGame{game_(), UI()}; };
  const std::string id = zone.Id();
  Plan plan = OpenZone("build",
                       fmt::format("{} costs {} and the wallet holds {}", id, SessionMoney(zone.GetCurrentBuildCost()),
                                   SessionMoney(money)),
                       id, "BuildZoneMenu", {"BusyBuildersPopup"});
  plan.steps.push_back(SessionTap(
      "the build button of " + id,
      [get] {
        core::ui::Menu* menu = get().Shown("BuildZoneMenu");
        return menu ? SessionButton(menu->GetGameObject(), "BuildButton") : nullptr;
      },
      "the build button of " + id, [this] { ++figures_.buildsStarted; }));
  // Three ends are accepted: the zone is built already, its build is running, or the popup about
  // busy builders came up instead. Without the last, the step would wait in vain until its
  // patience ran out.
  plan.steps.push_back(SessionUntil("the build of " + id, [get, id] {
    SessionGame g = get();
    VexmoorZoneController* z = g.Zone(id);
    return (z && (z->IsBuilt() || (z->Build() && z->Build()->IsBuilding()))) || g.InStack("BusyBuildersPopup");
  }));
  return plan;
}

// Buys up to most things from one zone's screen, a number from 1 to 6 drawn as the plan is made.
// It ends sooner when nothing payable is left or the screen is gone.
SessionPlayer::Plan SessionPlayer::PlanUpgrade(const VexmoorZoneController& zone, double money) {
  auto get = [this] { return SessionGame{game_(), UI()}; };
  const std::string id = zone.Id();
  const std::string menuName = SessionZoneMenu(zone);
  const int most = std::uniform_int_distribution<int>(1, 6)(random_);
  Plan plan = OpenZone("upgrade", fmt::format("{} has something the wallet's {} pays for", id, SessionMoney(money)), id,
                       menuName, {"BusyBuildersPopup"});
  // What the step remembers between frames. It is shared, because both the step's lambda and the
  // callback of the press need the same copy.
  struct Row {
    int presses = 0;
    engine::WeakRef<engine::GameObject> chosen;
    std::string what;
    int* counter = nullptr;
  };
  auto row = std::make_shared<Row>();
  plan.steps.push_back({"a price the wallet pays", [this, get, menuName, id, most, row]() -> Want {
                          SessionGame g = get();
                          core::ui::Menu* menu = g.Shown(menuName);
                          // Still in the stack means the screen is moving or covered, so wait.
                          // Gone from it means there is nothing more to buy here, and the step
                          // ends without giving the plan up.
                          if (!menu) return g.InStack(menuName) ? Wait() : Done();
                          if (row->presses >= most) return Done();
                          engine::GameObject* chosen = row->chosen.Get();
                          // A choice stands until it is pressed or stops taking presses. Choosing
                          // anew on every frame would draw from random_ each time, and the session
                          // of a seed would then depend on how many frames pass before a press.
                          if (!chosen || !SessionClickable(*chosen)) {
                            struct Choice {
                              engine::GameObject* control;
                              std::string what;
                              int* counter;
                            };
                            std::vector<Choice> choices;
                            for (engine::GameObject* button : SessionButtons(menu->GetGameObject(), "LevelUpButton"))
                              if (SessionClickable(*button)) {
                                auto* buy = button->GetComponent<RepeatableBuyButton>();
                                choices.push_back({button,
                                                   fmt::format("an improvement of {} for {}", id, SessionMoney(buy ? buy->price : 0.0)),
                                                   &figures_.improvementsBought});
                              }
                            // Both kinds of button go into one list and each has the same chance:
                            // with three improvements and one next level to pay for, the level is
                            // picked one time in four.
                            for (engine::GameObject* button : SessionButtons(menu->GetGameObject(), "BuildButton"))
                              if (SessionClickable(*button)) {
                                auto* buy = button->GetComponent<BuyButton>();
                                choices.push_back({button,
                                                   fmt::format("the next level of {} for {}", id, SessionMoney(buy ? buy->price : 0.0)),
                                                   &figures_.buildsStarted});
                              }
                            if (choices.empty()) return Done();
                            const Choice& choice = choices[std::uniform_int_distribution<size_t>(0, choices.size() - 1)(random_)];
                            row->chosen = engine::WeakRef<engine::GameObject>(choice.control);
                            row->what = choice.what + fmt::format(", with {} in the wallet", SessionMoney(g.Money()));
                            row->counter = choice.counter;
                            chosen = choice.control;
                          }
                          // Clearing chosen makes the next frame gather the buttons again, since a
                          // purchase changes both the prices and the wallet. The counter points
                          // into figures_, which belongs to the player and so outlives the row.
                          return Press(chosen, row->what, /*again=*/true, [row] {
                            ++row->presses;
                            row->chosen = {};
                            if (row->counter) ++*row->counter;
                          });
                        }});
  return plan;
}

// A build under way: its video (a few minutes less, then a cooldown), or its end for gems when
// they are few.
SessionPlayer::Plan SessionPlayer::PlanSpeedUp(const VexmoorZoneController& zone) {
  auto get = [this] { return SessionGame{game_(), UI()}; };
  const std::string id = zone.Id();
  const std::string menuName = SessionZoneMenu(zone);
  // One plan in five tries to finish the build for gems. This is drawn once, so the plan does not
  // change its mind between frames.
  const bool gems = Uniform(0.0, 1.0) < 0.2;
  Plan plan = OpenZone("speed-up",
                       fmt::format("{} builds for {:.0f} s more", id, zone.Build() ? zone.Build()->RemainingTime() : 0.0f),
                       id, menuName);
  plan.steps.push_back({"the build's video", [this, get, menuName, id, gems]() -> Want {
                          core::ui::Menu* menu = get().Shown(menuName);
                          if (!menu) return Wait();
                          // If the button for gems is not there or takes no press, the step falls
                          // through to the video. With no video either, it ends the plan through
                          // End, so a cooldown does not count as giving up.
                          if (gems)
                            if (engine::GameObject* finish = SessionButton(menu->GetGameObject(), "Accelerate");
                                finish && SessionClickable(*finish)) {
                              auto* buy = finish->GetComponent<BuyButton>();
                              return Press(finish, fmt::format("the finish of {} for {:.0f} gems", id, buy ? buy->price : 0.0));
                            }
                          engine::GameObject* video = SessionButton(menu->GetGameObject(), "BuildVideoButton");
                          if (!video || !SessionClickable(*video)) return End();
                          return Press(video, "the build video of " + id, false, [this] { ++figures_.videosWatched; });
                        }});
  plan.steps.push_back(SessionUntil("the video's end", SessionAfter(lastFrame_, 1.0)));
  return plan;
}

// Has no steps beyond opening the screen: when these are done, Finish closes it again.
SessionPlayer::Plan SessionPlayer::PlanLook(const VexmoorZoneController& zone) {
  return OpenZone("look", "a look at " + zone.Id(), zone.Id(), SessionZoneMenu(zone));
}

// The office's case page, a scene's card and its screen: a free detective sent there, or now
// and then one called back (the bureau sends it on to where there is room).
SessionPlayer::Plan SessionPlayer::PlanCase(const std::string& sceneId, int presses, std::string why) {
  // presses carries two meanings: above zero it is the highest number of detectives to send, and
  // zero asks for one to be called back.
  const bool assign = presses > 0;
  auto get = [this] { return SessionGame{game_(), UI()}; };
  Plan plan = MakePlan("case", std::move(why), {"OfficeMenu", "InfoSceneMenu"});
  plan.steps.push_back(SessionTap("the case button", [get] { return get().MainMenuButton("CaseButton"); },
                                  "the case button of the main menu"));
  // The office showing is not enough; it must stand on its case page, because the next step reads
  // the scene cards from that page.
  plan.steps.push_back(SessionUntil("the office's case page", [get] {
    auto* office = dynamic_cast<OfficeMenu*>(get().Shown("OfficeMenu"));
    return office && office->CurrentSubMenuIndex() == OfficeMenuController::CASE_SUB_MENU;
  }));
  plan.steps.push_back(SessionTap(
      "the card of " + sceneId,
      [get, sceneId]() -> engine::GameObject* {
        auto* office = dynamic_cast<OfficeMenu*>(get().Shown("OfficeMenu"));
        CaseSubMenu* page = office ? office->_caseSubMenu.Get() : nullptr;
        SceneInfoWidgetDisplayer* cards = page ? page->_sceneInfoWidgetDisplayer.Get() : nullptr;
        if (!cards) return nullptr;
        // The cards are matched by the scene's id. A card without data or without a go button is
        // passed over, which leaves the step waiting rather than giving up.
        for (SceneInfoWidget* card : cards->Widgets())
          if (card->Data() && card->Data()->SceneId() == sceneId && card->_goButton.Get())
            return &card->_goButton.Get()->GetGameObject();
        return nullptr;
      },
      "the go button of the scene " + sceneId));
  plan.steps.push_back(SessionUntil("the scene's screen", [get] { return get().Shown("InfoSceneMenu"); }));
  const std::string button = assign ? "AssignDetectiveButton" : "UnassignDetectiveButton";
  const std::string what = assign ? "the assign button of " + sceneId + ", a detective is free"
                                  : "the call-back button of " + sceneId;
  // Presses the same button until the count is used up or it takes no more. With 3 free detectives
  // and a button that goes dead after 2, the step ends after two presses as done. A call-back
  // starts at std::max(0, 1), so it makes one press.
  plan.steps.push_back({"the detectives' buttons", [this, get, button, what, assign,
                                                 left = std::make_shared<int>(std::max(presses, 1))]() -> Want {
                          SessionGame g = get();
                          core::ui::Menu* menu = g.Shown("InfoSceneMenu");
                          if (!menu) return g.InStack("InfoSceneMenu") ? Wait() : Done();
                          engine::GameObject* control = SessionButton(menu->GetGameObject(), button);
                          if (*left <= 0 || !control || !SessionClickable(*control)) return Done();
                          return Press(control, what, /*again=*/true, [this, assign, left] {
                            --*left;
                            if (assign) ++figures_.detectivesSent;
                          });
                        }});
  return plan;
}

// card is the name of the shop entry's object, FreeGacha or VideoGacha, and is compared with the
// claim button's surroundings below.
SessionPlayer::Plan SessionPlayer::PlanDraw(const std::string& card) {
  auto get = [this] { return SessionGame{game_(), UI()}; };
  Plan plan = MakePlan("draw", card == "FreeGacha" ? "the free draw is ready" : "the video draw is ready",
                       {"ShopMenu", "GachaMenu"});
  plan.steps.push_back(SessionTap("the shop button", [get] { return get().MainMenuButton("ShopButton"); },
                                  "the shop button of the main menu"));
  plan.steps.push_back(SessionUntil("the shop", [get] { return get().Shown("ShopMenu"); }));
  plan.steps.push_back(SessionTap(
      "the draws' tab",
      [get] {
        core::ui::Menu* shop = get().Shown("ShopMenu");
        return shop ? SessionButton(shop->GetGameObject(), "GachasTab") : nullptr;
      },
      "the draws' tab of the shop"));
  // The list scrolls to the draws first.
  plan.steps.push_back(SessionUntil("the list's scroll", SessionAfter(lastFrame_, 1.0)));
  plan.steps.push_back({"the draw's claim button", [this, get, card]() -> Want {
                          core::ui::Menu* shop = get().Shown("ShopMenu");
                          if (!shop) return Wait();
                          engine::GameObject* claim = nullptr;
                          // The claim buttons all bear the same name, so the entry is told by the
                          // name of the object two levels above the button.
                          for (engine::GameObject* button : SessionButtons(shop->GetGameObject(), "ClaimButton"))
                            if (button->Parent() && button->Parent()->Parent() && button->Parent()->Parent()->Name() == card)
                              claim = button;
                          if (!claim || !SessionClickable(*claim)) {
                            engine::Log::Info("#Session# The shop shows no " + card + " to claim yet");
                            // OfferTheRest offers no draw before this time. Without the back-off,
                            // the same plan could be chosen again straight away and end the same
                            // way.
                            noDrawUntil_ = lastFrame_ + kDrawBackOff;
                            return End();
                          }
                          return Press(claim, "the claim button of " + card, false, [this, card] {
                            ++figures_.drawsOpened;
                            if (card == "VideoGacha") ++figures_.videosWatched;
                          });
                        }});
  // Waits for the screen of the draw after the claim was pressed. First asked at 100.0, it takes
  // the draw as refused from 103.0 on, but not while a LoadingPopup is in the stack, since the
  // answer is then still under way.
  plan.steps.push_back({"the draw's screen", [this, get, since = std::make_shared<double>(-1.0)]() -> Want {
                          SessionGame g = get();
                          if (g.InStack("GachaMenu")) return Done();
                          if (*since < 0) *since = lastFrame_;
                          if (g.InStack("LoadingPopup") || lastFrame_ - *since < 3.0) return Wait();
                          // The game counts the draw's wait down in game time, the server on its
                          // clock: a headless run's frames get there first, and the server says no.
                          engine::Log::Info("#Session# The server refused the draw; the shop is left for a while");
                          noDrawUntil_ = lastFrame_ + kDrawBackOff;
                          return End();
                        }});
  // Presses on until the screen has left the stack, so the number of cards need not be known.
  // While the screen moves, or its button is missing, it waits.
  plan.steps.push_back({"the draw's cards", [get]() -> Want {
                          SessionGame g = get();
                          if (!g.InStack("GachaMenu")) return Done();
                          core::ui::Menu* draw = g.Shown("GachaMenu");
                          engine::GameObject* screen = draw ? SessionButton(draw->GetGameObject(), "ScreenButton") : nullptr;
                          if (!screen) return Wait();
                          return Press(screen, "the draw's screen for the next card", /*again=*/true);
                        }});
  return plan;
}

SessionPlayer::Plan SessionPlayer::PlanIncomeVideo() {
  auto get = [this] { return SessionGame{game_(), UI()}; };
  Plan plan = MakePlan("video", "the income boost's video", {"IncomeBonusMenu"});
  plan.steps.push_back(SessionTap("the income boost button", [get] { return get().MainMenuButton("IncomeMultiplierButton"); },
                                  "the income boost button of the main menu"));
  plan.steps.push_back(SessionUntil("the income boost's screen", [get] { return get().Shown("IncomeBonusMenu"); }));
  plan.steps.push_back({"the boost's video button", [this, get]() -> Want {
                          core::ui::Menu* menu = get().Shown("IncomeBonusMenu");
                          engine::GameObject* video = menu ? SessionButton(menu->GetGameObject(), "BoostVideoButton") : nullptr;
                          if (!video) return Wait();
                          // A video that can't be watched now ends the step as done, not as a
                          // failure, and videosWatched stays as it is.
                          if (!SessionClickable(*video)) return Done();
                          return Press(video, "the boost's video button", false, [this] { ++figures_.videosWatched; });
                        }});
  plan.steps.push_back(SessionUntil("the video's end", SessionAfter(lastFrame_, 1.0)));
  return plan;
}

// The game goes to the background, the device clock moves on, the game comes back: after a
// long absence it restarts on the same scene and welcomes the player back.
SessionPlayer::Plan SessionPlayer::PlanAway(int64_t away, std::string why) {
  // DeviceClockAhead is negative while the device clock is behind. At 7200 s behind, an absence of
  // 10000 s is cut to 7200, so the clock lands on the wall clock and not past it.
  away = std::min(away, -engine::DeviceClockAhead());
  auto get = [this] { return SessionGame{game_(), UI()}; };
  Plan plan = MakePlan("away", std::move(why), {"WelcomeBackMenu"});
  auto since = std::make_shared<double>(-1.0);
  // The pause is sent from inside the step, so the step must return Done the first time it is
  // asked; a Wait would pause the game again on the next frame. The same holds for the return,
  // which would move the clock twice.
  plan.steps.push_back({"the background", [this, since, away]() -> Want {
                          *since = lastFrame_;
                          engine::Log::Info(fmt::format("#Session# Leaves the game for {} s", away));
                          engine::ApplicationPause::Default().Notify(true);
                          return Done();
                        }});
  // The save the pause asks for goes out before the clock moves on.
  plan.steps.push_back(SessionUntil("the save before leaving", SessionAfter(lastFrame_, 2.0)));
  plan.steps.push_back({"the return", [this, away, since]() -> Want {
                          // The clock has to jump before the game is told that it is back, or the
                          // game would measure no absence.
                          engine::AdvanceDeviceClock(std::chrono::seconds(away));
                          engine::ApplicationPause::Default().Notify(false);
                          ++figures_.returns;
                          figures_.awaySeconds += static_cast<double>(away);
                          // Play time starts again from zero, with a newly drawn limit for the
                          // next trip. OfferTripsAway compares the two.
                          playedSinceAway_ = 0.0;
                          playBeforeAway_ = Uniform(kShortestPlay, kLongestPlay);
                          *since = lastFrame_;
                          engine::Log::Info(fmt::format("#Session# Comes back after {} s", away));
                          return Done();
                        }});
  // A game system that is missing or not playing shows that the restart has begun. If the game
  // still plays after 10 s, the absence was too short for one. NextPress goes on following an
  // "away" plan through the restart, while Ready is false.
  plan.steps.push_back({"the restart", [this, get, since]() -> Want {
                          auto* root = get().Get<game::GameSystem>();
                          if (!root || !root->IsPlaying()) return Done();
                          if (lastFrame_ - *since < 10.0) return Wait();
                          engine::Log::Info("#Session# The game went on without a restart");
                          return Done();
                        },
                        90.0});
  // Whether to take the video is decided as the plan is made, with a chance of 0.35. The flag is
  // shared with the callback, which clears it on the press, so the video is asked for once and the
  // step then moves on to the continue button.
  plan.steps.push_back({"the welcome back", [this, get, video = std::make_shared<bool>(Uniform(0.0, 1.0) < 0.35)]() -> Want {
                          SessionGame g = get();
                          auto* welcome = dynamic_cast<WelcomeBackMenu*>(g.Shown("WelcomeBackMenu"));
                          if (!welcome) {
                            // The game plays once the welcome back is continued; too short an
                            // absence has none.
                            auto* root = g.Get<game::GameSystem>();
                            // Done needs all three: the screen is not in the stack, the game
                            // system exists and it plays. Otherwise the restart or the screen's
                            // opening is still under way.
                            return g.InStack("WelcomeBackMenu") || !root || !root->IsPlaying() ? Wait() : Done();
                          }
                          if (*video)
                            if (engine::GameObject* button = SessionButton(welcome->GetGameObject(), "VideoButton");
                                button && SessionClickable(*button))
                              return Press(button, "the welcome back's video for twice the earnings", true, [this, video] {
                                *video = false;
                                ++figures_.videosWatched;
                              });
                          core::ui::ButtonBase* next = welcome->ContinueButton();
                          if (!next) return Wait();
                          // The step stays after the press and ends through the check above, once
                          // the screen has really gone.
                          return Press(&next->GetGameObject(), "the continue of the welcome back", true);
                        },
                        90.0});
  return plan;
}

SessionPlayer::Plan SessionPlayer::PlanWatch() {
  // Follow would give the plan up if this time went past the step's patience, so the upper bound
  // has to stay within it.
  const double seconds = Uniform(5.0, 30.0);
  Plan plan = MakePlan("watch", fmt::format("the bureau for {:.0f} s", seconds), {});
  plan.steps.push_back(SessionUntil("the time to pass", SessionAfter(lastFrame_, seconds)));
  return plan;
}

// ---- choosing ----

// What a choice is made between: the game as it stands and the plans it offers, each with its
// weight.
struct SessionPlayer::Choices {
  // make runs only for the option taken, so random draws inside a plan's making happen for that
  // one alone. Picks made while the options are gathered are drawn for every option offered. Both
  // belong to the sequence of a seed.
  struct Option {
    double weight;
    std::function<Plan()> make;
  };
  explicit Choices(SessionGame game) : game(game), money(game.Money()) {}
  SessionGame game;
  double money = 0.0;
  // The office's screens stay shut while a stage is about to end: a stage that ends under them
  // is not safe yet.
  bool officeSafe = false;
  std::vector<Option> options;
  std::vector<VexmoorZoneController*> buildable, upgradable, building, built;
  // The time left of the build that ends first; 0 when nothing is building.
  float soonest = 0.0f;

  // The list must not be empty: size() - 1 would wrap round. The callers check this before they
  // add the option.
  template <class T>
  T Pick(SessionPlayer& player, const std::vector<T>& from) const {
    return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(player.random_)];
  }
};

// Fills the options, then takes one. OfferTripsAway comes last of the offers, as it reads the zone
// lists that OfferZones filled and may replace everything offered before it.
void SessionPlayer::Choose(double gameSeconds) {
  Choices choices(SessionGame{game_(), UI()});
  choices.officeSafe = choices.game.CluesLeft() > kCluesLeftForOffice;
  // The options draw from the same random numbers in this order: a seed plays the same session.
  OfferZones(choices);
  OfferCases(choices);
  OfferTheRest(choices, gameSeconds);
  OfferTripsAway(choices);
  TakeOne(choices);
}

void SessionPlayer::OfferZones(Choices& choices) {
  const SessionGame& game = choices.game;
  for (VexmoorZoneController* zone : game.Zones()) {
    if (!choices.officeSafe && SessionZoneMenu(*zone) == "OfficeMenu") continue;
    const CanLevelUp can = game.CanBuild(*zone);
    if (zone->Level() == 0 && can == CanLevelUp::SUCCESS) choices.buildable.push_back(zone);
    // Zones at level 0 go no further, so built, upgradable, building and soonest are about zones
    // of level 1 and up.
    if (zone->Level() == 0) continue;
    choices.built.push_back(zone);
    if (can == CanLevelUp::SUCCESS || game.CheapestImprovement(*zone) > 0.0) choices.upgradable.push_back(zone);
    if (zone->Build() && zone->Build()->IsBuilding()) {
      choices.building.push_back(zone);
      const float left = zone->Build()->RemainingTime();
      // Zero stands for "no build seen yet", so the first build sets the value and later ones can
      // only lower it: 300 and then 120 leave 120.
      choices.soonest = choices.soonest == 0.0f ? left : std::min(choices.soonest, left);
    }
  }
  auto& options = choices.options;
  const double money = choices.money;
  // Pick runs here, as the lambda is made, not when the plan is. The captured zone pointer is used
  // within the same Choose call, before the game can replace the zone.
  if (!choices.buildable.empty())
    options.push_back({10.0, [this, zone = choices.Pick(*this, choices.buildable), money] { return PlanBuild(*zone, money); }});
  if (!choices.upgradable.empty())
    options.push_back({8.0, [this, zone = choices.Pick(*this, choices.upgradable), money] { return PlanUpgrade(*zone, money); }});
  if (!choices.building.empty())
    options.push_back({3.0, [this, zone = choices.Pick(*this, choices.building)] { return PlanSpeedUp(*zone); }});
}

// The current case's scenes: a free detective sent where there is room, else one called back
// now and then.
void SessionPlayer::OfferCases(Choices& choices) {
  const SessionGame& game = choices.game;
  auto* scenes = game.Get<cases::scenes::IScenesSystem>();
  auto* detectives = game.Get<cases::detectives::IDetectivesSystem>();
  if (!scenes || !detectives || !choices.officeSafe || !game.MainMenuButton("CaseButton")) return;
  const auto free = detectives->FindDetectives([](const cases::detectives::IDetectiveController& d) { return !d.HasSceneAssigned(); });
  const auto open = scenes->FindScenes([](const cases::scenes::ISceneController& s) { return s.HasRoomForDetective(); });
  const auto worked = scenes->FindScenes([](const cases::scenes::ISceneController& s) { return s.AssignedDetectivesCount() > 0; });
  // The count of free detectives becomes the limit of presses in PlanCase; whether the scene has
  // room for so many is left to the button there. If detectives are free but no scene has room,
  // the branch below may call one back from a scene that is worked.
  if (!free.empty() && !open.empty())
    choices.options.push_back({6.0, [this, scene = choices.Pick(*this, open)->Model().Id(), count = static_cast<int>(free.size())] {
                                 return PlanCase(scene, count, fmt::format("{} free detectives and room at {}", count, scene));
                               }});
  else if (!worked.empty())
    choices.options.push_back({1.0, [this, scene = choices.Pick(*this, worked)->Model().Id()] {
                                 return PlanCase(scene, 0, "a detective of " + scene + " is wanted elsewhere");
                               }});
}

// A draw in the shop, the income video, a look at a zone, or a while watching the bureau.
void SessionPlayer::OfferTheRest(Choices& choices, double gameSeconds) {
  const SessionGame& game = choices.game;
  auto& options = choices.options;
  auto* spins = game.Get<spins::ISpinsSystem>();
  auto available = [spins](const char* id) {
    const spins::ISpinController* spin = spins ? spins->GetSpin(id) : nullptr;
    return spin && spin->IsAvailable();
  };
  // A free draw goes before one for a video. After a draw that failed, noDrawUntil_ keeps this
  // option away for a while even if the spins say they are available.
  if (game.MainMenuButton("ShopButton") && gameSeconds >= noDrawUntil_ && (available(kFreeSpin) || available(kVideoSpin)))
    options.push_back({6.0, [this, card = std::string(available(kFreeSpin) ? "FreeGacha" : "VideoGacha")] { return PlanDraw(card); }});
  if (engine::GameObject* boost = game.MainMenuButton("IncomeMultiplierButton"); boost && SessionClickable(*boost))
    options.push_back({1.0, [this] { return PlanIncomeVideo(); }});
  if (!choices.built.empty()) options.push_back({1.0, [this, zone = choices.Pick(*this, choices.built)] { return PlanLook(*zone); }});
  // Offered without any condition, so the list has at least one entry. TakeOne relies on that when
  // it reads options.back().
  options.push_back({2.0, [this] { return PlanWatch(); }});
}

// A player leaves after a while of play, and when there is nothing to do but wait for a build,
// for about as long as it takes.
// Trips away never take the device clock past the wall clock: the folder's times stay past.
void SessionPlayer::OfferTripsAway(Choices& choices) {
  const int64_t room = -engine::DeviceClockAhead();
  if (!tripsAway_ || room < kShortestAway) return;
  // Even on a logarithmic scale, so short absences are as well represented as long ones: between
  // 100 and 10000 s, half of the draws fall below 1000. low must be above zero and not above high.
  auto away = [this](double low, double high) {
    return static_cast<int64_t>(std::exp(Uniform(std::log(low), std::log(high))));
  };
  auto& options = choices.options;
  const bool nothingToDo = choices.buildable.empty() && choices.upgradable.empty();
  // Never back before a while of play; with nothing to do it leaves sooner than it would.
  const bool played = playedSinceAway_ >= kShortestPlay;
  if (playedSinceAway_ >= playBeforeAway_) {
    // Once the play time is up, leaving replaces the other options instead of competing with them
    // by weight.
    options = {{1.0, [this, seconds = away(kShortestAway, kLongestAway)] {
                  return PlanAway(seconds, fmt::format("{:.0f} s of play since the last return", playedSinceAway_));
                }}};
  } else if (played && nothingToDo && choices.soonest > static_cast<float>(kShortestAway)) {
    const float soonest = choices.soonest;
    const double until = std::min<double>(soonest, static_cast<double>(kLongestAway));
    // Comes back between the build's end and half as long again: a build with 3600 s left gives
    // 3600 to 5401 s, if kLongestAway allows. When until is already kLongestAway, the extra second
    // keeps the upper bound above the lower one.
    options.push_back({6.0, [this, seconds = away(until, std::min<double>(until * 1.5, kLongestAway) + 1.0), soonest] {
                         return PlanAway(seconds, fmt::format("nothing to do until a build ends in {:.0f} s", soonest));
                       }});
  } else if (played && nothingToDo && choices.building.empty()) {
    options.push_back({2.0, [this, seconds = away(kIdleAway, kLongestAway)] {
                         return PlanAway(seconds, "nothing to build or buy");
                       }});
  }
}

// One of the options, by weight, becomes the plan.
void SessionPlayer::TakeOne(Choices& choices) {
  const auto& options = choices.options;
  double total = 0.0;
  for (const auto& option : options) total += option.weight;
  // Walks the weights with a random point. With weights 10, 8 and 2 and a point at 12.5, the first
  // takes 10 off, and the remaining 2.5 falls within the second. The last option stands as the
  // choice in case rounding carries the point past the end.
  double at = Uniform(0.0, total);
  const auto* chosen = &options.back();
  for (const auto& option : options) {
    if (at < option.weight) {
      chosen = &option;
      break;
    }
    at -= option.weight;
  }
  plan_ = chosen->make();
  // Both must be reset with each new plan: a closing_ left true would make Finish skip the closing
  // step, and an old stepWaited_ would eat into the first step's patience.
  closing_ = false;
  stepWaited_ = 0.0;
  ++figures_.plans;
  engine::Log::Info("#Session# Plans " + plan_->kind + ": " + plan_->why);
}

// ---- following a plan ----

void SessionPlayer::GiveUp(const std::string& why, double gameSeconds) {
  if (!plan_) return;
  engine::Log::Warning("#Session# Gives " + plan_->kind + " up: " + why);
  ++figures_.plansGivenUp;
  // The steps are dropped first, so that the closing step which Finish adds becomes the front one.
  plan_->steps.clear();
  Finish(gameSeconds);
}

// What is left of a plan: its menus closed, one at a time from the top.
void SessionPlayer::Finish(double gameSeconds) {
  (void)gameSeconds;
  // closing_ lets the closing step be added once per plan. After that, an empty queue tells Follow
  // that the plan is over.
  if (!plan_ || closing_) return;
  closing_ = true;
  stepWaited_ = 0.0;
  // Closing is an ordinary step, with patience like the others. It looks through the whole stack,
  // as an own menu may lie under another, but presses only on a settled top menu that belongs to
  // the plan. It stays in place until none of the plan's menus is open.
  plan_->steps.push_back({"its menus to close", [this]() -> Want {
                            SessionGame g{game_(), UI()};
                            if (!g.ui) return Done();
                            bool open = false;
                            for (core::ui::Menu* menu : g.ui->MenusStack()) open = open || Ours(menu);
                            if (!open) return Done();
                            core::ui::Menu* top = g.Settled();
                            if (!top || !Ours(top)) return Wait();
                            engine::Component* close = top->closeButton.Get();
                            // The popups' continues are the other sources'.
                            if (!close) return Yield();
                            return Press(&close->GetGameObject(), "the close of " + top->GetGameObject().Name(), true);
                          }});
}

// Returns the next press, an empty press while the plan waits, or nullopt when it leaves the frame
// to other sources. Steps that are done at once are passed in the same call.
std::optional<HeadlessPress> SessionPlayer::Follow(const engine::SceneManager& scenes, double gameSeconds) {
  // lastFrame_ still holds the previous frame's time, as NextPress updates it last. A game time
  // that jumps back counts as no time passed.
  const double dt = std::max(0.0, gameSeconds - lastFrame_);
  for (int i = 0; i < kStepsPerFrame && plan_; ++i) {
    // An empty queue is met twice in a plan's life: first the closing step is added, and after
    // that step the plan is finished and a pause for thought begins. A plan that was given up goes
    // through its closing in the same way.
    if (plan_->steps.empty()) {
      if (!closing_) {
        Finish(gameSeconds);
        continue;
      }
      engine::Log::Info("#Session# Done with " + plan_->kind);
      ++figures_.plansDone;
      plan_.reset();
      thinkUntil_ = gameSeconds + Uniform(kShortestThought, kLongestThought);
      return std::nullopt;
    }
    // A popup of the game's own over the plan is the other sources'; the plan waits for it.
    SessionGame g{game_(), UI()};
    core::ui::Menu* top = g.ui ? g.ui->CurrentMenuInStack() : nullptr;
    auto* input = Input(scenes);
    // Returns before any waiting time is added, so a long popup or a script that holds the input
    // does not use up the step's patience.
    if ((top && !Ours(top)) || (input && input->isFilterEnabled())) return std::nullopt;
    // Only the first step asked in a frame is charged with the frame's time; steps reached later
    // in the loop start from zero.
    if (i == 0) stepWaited_ += dt;
    Step& step = plan_->steps.front();
    // The cases below that remove steps leave the switch by continue or return, so step is not
    // touched after its element is gone.
    Want want = step.next();
    switch (want.kind) {
      case Want::eKind::Done:
        plan_->steps.pop_front();
        stepWaited_ = 0.0;
        continue;
      case Want::eKind::GiveUp:
        // Giving up while already closing would add no further step, so the plan is dropped here
        // and its menus stay as they are.
        if (closing_) {
          engine::Log::Warning("#Session# Leaves " + plan_->kind + " as it stands: " + want.what);
          plan_.reset();
          return std::nullopt;
        }
        GiveUp(want.what, gameSeconds);
        continue;
      case Want::eKind::Yield:
        return std::nullopt;
      case Want::eKind::End:
        if (closing_) {
          plan_->steps.pop_front();
        } else {
          plan_->steps.clear();
          Finish(gameSeconds);
        }
        continue;
      case Want::eKind::Wait:
      case Want::eKind::Press:
        break;
    }
    // This covers presses as well as waits: a press that is offered but not carried out for too
    // long ends the plan too. OnPressed sets the time back to zero after each press that was made.
    if (stepWaited_ > step.patience) {
      // The text is built before GiveUp, which clears the queue and the step's label with it.
      const std::string why = fmt::format("waited {:.0f} s for {}", stepWaited_, step.waitingFor);
      if (closing_) {
        engine::Log::Warning("#Session# Leaves " + plan_->kind + " as it stands: " + why);
        plan_.reset();
        return std::nullopt;
      }
      GiveUp(why, gameSeconds);
      continue;
    }
    if (want.kind == Want::eKind::Wait || (!want.control && !want.swipe)) return HeadlessPress{};
    // Kept for OnPressed, which is given the press but not the Want it came from.
    offeredAgain_ = want.again;
    offeredPressed_ = want.pressed;
    HeadlessPress press{want.control, want.what + " (" + plan_->kind + ": " + plan_->why + ")", want.read};
    press.swipe = want.swipe;
    return press;
  }
  // The frame's allowance of steps is used up. An empty press shows that the plan is still going,
  // and the next frame carries on from here.
  return plan_ ? std::optional<HeadlessPress>(HeadlessPress{}) : std::nullopt;
}

// A case solved shows as the count of solved cases going up; the case then current is the one.
void SessionPlayer::WatchCases() {
  auto* cases = SessionIn<cases::cases::ICasesSystem>(game_());
  if (!cases) return;
  const int solved = cases->Counters().casesCompleted;
  // A restart starts the count again.
  if (solved < casesCompletedSeen_) casesCompletedSeen_ = 0;
  // On the first call no case is remembered yet, so cases solved before this session started are
  // not credited to the wrong id.
  if (solved > casesCompletedSeen_ && !currentCase_.empty()) figures_.casesSolved.insert(currentCase_);
  casesCompletedSeen_ = solved;
  if (const cases::cases::ICaseController* current = cases->CurrentCase()) currentCase_ = current->Id();
}

SessionState SessionPlayer::State() const {
  SessionGame game{game_(), UI()};
  SessionState state;
  if (auto* system = game.Get<zentaro::zones::IZonesSystem>())
    for (zentaro::zones::ZoneController* zone : system->All()) {
      auto* vexmoor = dynamic_cast<VexmoorZoneController*>(zone);
      if (!vexmoor) continue;
      ++state.zonesTotal;
      if (zone->Level() > 0) ++state.zonesBuilt;
      // A zone counts as highest when it is at its top level, has no build running and no
      // improvement of its current tier can go further. Without a tier there is nothing left to
      // buy.
      if (!zone->IsAtMaxLevel() || (zone->Build() && zone->Build()->IsBuilding())) continue;
      auto* improvements = game.Get<economy::improvements::IImprovementsSystem>();
      auto* tier = improvements ? improvements->GetImprovementTierController(zone->Id()) : nullptr;
      bool bought = true;
      if (tier)
        for (auto* improvement : tier->Model().ImprovementControllers()) bought = bought && !improvement->CanLevelUp();
      if (bought) ++state.zonesAtHighest;
    }
  if (auto* people = game.Get<zentaro::people::IPeopleSystem>())
    state.people = static_cast<int>(people->Find([](zentaro::people::PeopleController&) { return true; }).size());
  if (auto* level = game.Get<economy::playerlevel::IPlayerLevelSystem>()) state.level = level->CurrentLevel();
  if (game.ui) state.menusOpen = static_cast<int>(game.ui->MenusStack().size());
  if (auto* repository = game.Get<cases::cases::ICasesRepositoryService>())
    for (const cases::cases::ICaseStaticModel* record : repository->GetAllCases()) state.casesInData.push_back(record->Id());
  return state;
}

// Once reached, the goal stays reached. Until then the bureau is looked at no more than once per
// second of game time, as State goes through the zones, the people and the cases.
bool SessionPlayer::GoalReached() {
  if (goal_ == eSessionGoal::None || goalReached_) return goalReached_;
  if (lastFrame_ - goalLookedAt_ < 1.0 && lastFrame_ >= goalLookedAt_) return false;
  goalLookedAt_ = lastFrame_;
  // The goal is looked at between plans, with the menus closed, as the record will be read.
  auto* root = SessionIn<game::GameSystem>(game_());
  VexmoorUISystem* ui = UI();
  if (plan_ || !root || !root->IsPlaying() || !ui || !ui->MenusStack().empty()) return false;
  const SessionState state = State();
  // Before the zones are loaded both counts are 0 and would compare as equal, which would look
  // like a bureau fully built.
  if (state.zonesTotal == 0) return false;
  bool reached = state.zonesBuilt == state.zonesTotal;
  if (goal_ == eSessionGoal::AllHighest) {
    // The case list must not be empty, since the loop below would pass over nothing and leave
    // reached true.
    reached = reached && state.zonesAtHighest == state.zonesTotal && !state.casesInData.empty();
    for (const std::string& id : state.casesInData) reached = reached && figures_.casesSolved.count(id) > 0;
  }
  if (reached) engine::Log::Info("#Session# The goal is reached");
  goalReached_ = reached;
  return reached;
}

// Called once per frame. A plan goes on only while the game is ready, except for a trip away,
// which has to run through the pause and restart that make it unready. A new plan needs an empty
// menu stack and the end of the pause for thought.
std::optional<HeadlessPress> SessionPlayer::NextPress(const engine::SceneManager& scenes, double gameSeconds) {
  scenes_ = &scenes;
  WatchCases();
  std::optional<HeadlessPress> next;
  const bool away = plan_ && plan_->kind == "away";
  const bool ready = Ready(scenes);
  // Only ready frames count as play, so time spent in a restart or under a script does not bring
  // the next trip away closer.
  if (ready) playedSinceAway_ += std::max(0.0, gameSeconds - lastFrame_);
  if (plan_ && (away || ready)) {
    next = Follow(scenes, gameSeconds);
  } else if (!plan_ && ready) {
    VexmoorUISystem* ui = UI();
    if (!ui->MenusStack().empty()) {
      // The other sources empty it; a stack that stays full is stuck.
      if (!busyStackSince_) busyStackSince_ = gameSeconds;
      const double busy = gameSeconds - *busyStackSince_;
      // Has to come before the maximum is updated: the old value of 60 or less shows that this is
      // the first time past the limit, so the warning is logged once per session.
      if (busy > 60.0 && figures_.longestBusyStack <= 60.0)
        engine::Log::Warning("#Session# The menu stack stays full: " + ui->MenusStack().back()->GetGameObject().Name());
      figures_.longestBusyStack = std::max(figures_.longestBusyStack, busy);
    } else {
      busyStackSince_.reset();
      if (gameSeconds >= thinkUntil_) {
        Choose(gameSeconds);
        next = Follow(scenes, gameSeconds);
      }
    }
  }
  // Must stay last: Follow, the play time above and the timed steps all measure against the
  // previous frame.
  lastFrame_ = gameSeconds;
  return next;
}

// Completes the press that Follow offered last. The counters rise here, the callback runs once,
// and a step without again leaves the queue. Presses that close the plan's menus count as well.
void SessionPlayer::OnPressed(const HeadlessPress& press, double gameSeconds) {
  (void)press;
  (void)gameSeconds;
  if (!plan_) return;
  ++figures_.presses;
  ++figures_.pressesByPlan[plan_->kind];
  if (offeredPressed_) offeredPressed_();
  offeredPressed_ = nullptr;
  if (!offeredAgain_ && !plan_->steps.empty()) plan_->steps.pop_front();
  stepWaited_ = 0.0;
}

std::string SessionPlayer::Describe() const {
  std::string byPlan;
  for (const auto& [kind, count] : figures_.pressesByPlan) byPlan += fmt::format("{}{} {}", byPlan.empty() ? "" : ", ", kind, count);
  return fmt::format(
      "seed {}: {} plans ({} done, {} given up), {} presses ({}), {} builds, {} improvements, {} detectives sent, {} draws, "
      "{} videos, {} returns after {:.0f} s away, the menu stack full for {:.0f} s at most, cases solved: {}",
      seed_, figures_.plans, figures_.plansDone, figures_.plansGivenUp, figures_.presses, byPlan, figures_.buildsStarted,
      figures_.improvementsBought,
      figures_.detectivesSent, figures_.drawsOpened, figures_.videosWatched, figures_.returns, figures_.awaySeconds,
      figures_.longestBusyStack, fmt::join(figures_.casesSolved.begin(), figures_.casesSolved.end(), " "));
}

std::string SessionPlayer::DescribeZones() const {
  SessionGame game{game_(), UI()};
  auto* system = game.Get<zentaro::zones::IZonesSystem>();
  if (!system) return "no zones";
  // Indexed by the value of eCanLevelUpResponse, so the texts must follow the order of its
  // enumerators. A new enumerator needs its text at the same place, or the lookup gives a wrong
  // text or reads past the end.
  static const char* const kWhy[] = {"at its highest level", "building", "the player's level is short",
                                     "its tier's improvements are not all bought", "the money is short",
                                     "no builder is idle", "ready"};
  std::string text;
  for (zentaro::zones::ZoneController* zone : system->All()) {
    auto* game_zone = dynamic_cast<VexmoorZoneController*>(zone);
    if (!game_zone) continue;
    std::string state;
    if (game_zone->VexmoorStaticModel() && game_zone->VexmoorStaticModel()->improvementTiers.empty())
      state = game_zone->IsBuilt() ? "" : "built by an improvement of its lab's tier";
    else
      state = kWhy[static_cast<int>(game.CanBuild(*game_zone))];
    // Each zone gives its id, its level and, if there is one, the reason in brackets, as in "x 2
    // (building)". An empty state drops the brackets.
    text += fmt::format("{}{} {}{}", text.empty() ? "" : ", ", zone->Id(), zone->Level(), state.empty() ? "" : " (" + state + ")");
  }
  return text;
}

std::optional<SessionRecord> SessionRecord::Read(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  std::string text;
  // Parsing is told not to throw. Broken text gives a discarded value and an unreadable file a
  // null one; neither is an object, so both end in the check below. A file that does not exist
  // returns earlier, without a warning.
  nlohmann::json json = engine::ReadFile(file, text) ? nlohmann::json::parse(text, nullptr, false) : nlohmann::json();
  if (!json.is_object()) {
    engine::Log::Warning("#Session# " + file.string() + " is no session record; the session starts a new one");
    return std::nullopt;
  }
  SessionRecord record;
  // The second argument stands in for a key that is missing, so a record with fewer keys still
  // loads.
  record.seed = json.value("seed", uint64_t{0});
  record.runs = json.value("runs", 0);
  record.playedSeconds = json.value("playedSeconds", 0.0);
  record.presses = json.value("presses", 0);
  record.refused = json.value("refused", 0);
  record.longestRefusal = json.value("longestRefusal", 0.0);
  record.returns = json.value("returns", 0);
  record.awaySeconds = json.value("awaySeconds", 0.0);
  record.plansGivenUp = json.value("plansGivenUp", 0);
  record.longestBusyStack = json.value("longestBusyStack", 0.0);
  record.menusOpenAtEnd = json.value("menusOpenAtEnd", 0);
  if (json.contains("casesSolved") && json["casesSolved"].is_array())
    for (const auto& id : json["casesSolved"])
      if (id.is_string()) record.casesSolved.insert(id.get<std::string>());
  // The bureau's figures sit in an object of their own. Only these five are stored; the other
  // fields of state keep their defaults after reading.
  if (const auto bureau = json.find("bureau"); bureau != json.end() && bureau->is_object()) {
    record.state.zonesBuilt = bureau->value("zonesBuilt", 0);
    record.state.zonesTotal = bureau->value("zonesTotal", 0);
    record.state.zonesAtHighest = bureau->value("zonesAtHighest", 0);
    record.state.people = bureau->value("people", 0);
    record.state.level = bureau->value("level", 0);
  }
  record.deviceClock = json.value("deviceClock", int64_t{0});
  record.goal = json.value("goal", std::string());
  record.goalReached = json.value("goalReached", false);
  return record;
}

bool SessionRecord::Write(const std::filesystem::path& file) const {
  // The keys must match those in Read. A name changed on one side only would not fail, but would
  // read back as the default.
  nlohmann::json json = {{"seed", seed},
                         {"runs", runs},
                         {"playedSeconds", playedSeconds},
                         {"presses", presses},
                         {"refused", refused},
                         {"longestRefusal", longestRefusal},
                         {"returns", returns},
                         {"awaySeconds", awaySeconds},
                         {"plansGivenUp", plansGivenUp},
                         {"longestBusyStack", longestBusyStack},
                         {"menusOpenAtEnd", menusOpenAtEnd},
                         {"casesSolved", std::vector<std::string>(casesSolved.begin(), casesSolved.end())},
                         {"bureau",
                          {{"zonesBuilt", state.zonesBuilt},
                           {"zonesTotal", state.zonesTotal},
                           {"zonesAtHighest", state.zonesAtHighest},
                           {"people", state.people},
                           {"level", state.level}}},
                         {"deviceClock", deviceClock},
                         {"goal", goal},
                         {"goalReached", goalReached}};
  if (engine::AtomicWriteFile(file, json.dump(2) + "\n")) return true;
  engine::Log::Warning("#Session# The session record " + file.string() + " can't be written");
  return false;
}

// Sets the clock in one of three ways: from the record, behind the wall clock for a new game, or
// not at all for a folder already played without a record. It has to run before the game reads the
// time.
void StartSessionClock(const std::filesystem::path& data) {
  const int64_t wall = engine::UnixSeconds(std::chrono::system_clock::now());
  std::error_code ec;
  if (auto record = SessionRecord::Read(data / SessionRecord::kFileName); record && record->deviceClock > 0) {
    // The last session's clock is taken up where it stopped, but no later than the wall clock, for
    // instance after the wall clock was set back.
    engine::SetDeviceClock(std::min(record->deviceClock, wall));
  } else if (!std::filesystem::exists(data / "vexmoor.sav", ec) && !std::filesystem::exists(data / "server", ec)) {
    // At a set hour of its day: what a day's turn renews (free draws, video caps) falls at the
    // same game times in every run of a seed.
    constexpr int64_t kDay = 24 * 3600;
    const int64_t behind = wall - SessionPlayer::kClockBehindAtNewGame;
    // Cuts the time down to the start of its UTC day and adds the hour. With behind at 1000000,
    // the remainder is 49600 and the day starts at 950400; an hour of 9 would give 982800.
    engine::SetDeviceClock(behind - behind % kDay + SessionPlayer::kNewGameHourOfDay * 3600);
  } else {
    engine::Log::Info("#Session# A folder played without a session: the device clock is the wall clock, so no trips away");
    engine::StepDeviceClockWithFrames();
    return;
  }
  engine::Log::Info(fmt::format("#Session# The device clock starts {} s behind the wall clock", -engine::DeviceClockAhead()));
  engine::StepDeviceClockWithFrames();
}

SessionPlayer* AddSessionPresses(HeadlessPlayer& player, uint64_t seed, SessionPlayer::GameContainer game) {
  auto session = std::make_unique<SessionPlayer>(seed, std::move(game));
  // The raw pointer is taken before the session is moved into the player, which owns it from then
  // on. The caller must not delete it or use it after the player is gone.
  SessionPlayer* handle = session.get();
  player.AddSource(std::make_unique<LoginRetryPresses>());
  player.AddSource(std::make_unique<ScriptTargetPresses>());
  player.AddSource(std::move(session));
  player.AddSource(std::make_unique<TopMenuPresses>());
  return handle;
}

}  // namespace zentaro::vexmoor::ui
