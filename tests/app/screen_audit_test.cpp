// Every screen of the running game, opened as a player opens it (taps where the controls and
// the bureau are drawn) and looked over as a player sees it: no text cut or running out of its
// rectangle, nothing drawn outside its panel, no placeholder picture, and every button looking
// as before after a press (tests/app/ScreenAudit.h). A new game reaches the first hour's
// screens; a folder the session player played (the played_folders fixture) reaches, with a
// played bureau's figures, the free prize draw's reveal and a case's completion.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "cases/cases/CasesSystem.h"
#include "economy/currencies/Currencies.h"
#include "economy/improvements/Improvements.h"
#include "economy/playerlevel/PlayerLevel.h"
#include "kernel/data/static/GameStaticModel.h"
#include "platform/input/TouchInput.h"
#include "platform/log/Log.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/Preferences.h"
#include "scripts/dialog/DialogPopup.h"
#include "server/login/Login.h"
#include "tests/app/RunningGame.h"
#include "tests/app/ScreenAudit.h"
#include "ui/framework/game/VexmoorUISystem.h"
#include "zones/engine/system/ZonesSystem.h"
#include "zones/game/domain/Controllers.h"

namespace {

using vexmoor_testing::AuditScreen;
using vexmoor_testing::Joined;
using vexmoor_testing::RunningGame;
using vexmoor_testing::TempDir;
namespace ui = zentaro::vexmoor::ui;
using zentaro::vexmoor::zones::domain::VexmoorZoneController;

// Known exceptions, each drawn outside its parent picture by design: a fault naming one of
// these nodes as what lies outside is not counted. Everything else stays strict.
struct Exception {
  const char* screen;
  const char* node;  // the start of the fault: the node that lies outside
  const char* why;
};
constexpr Exception kExceptions[] = {
    {"DialogPopup", "UI/DialogPopup/DialogBox/Title ", "the speaker's name plate sits on the box's top edge"},
    {"OfficeMenu", "UI/MenusContainer/OfficeMenu/Panel/Tabs/", "the page tabs hang on the panel's edge"},
    {"OfficeMenu", "UI/MenusContainer/OfficeMenu/Panel/OfficePage/ImprovementTier/InProgress/Bar/Prizes/",
     "a prize's marker stands over the progress bar it marks"},
    {"InfoZoneMenu", "UI/MenusContainer/InfoZoneMenu/Panel/ImprovementTier/InProgress/Bar/Prizes/",
     "a prize's marker stands over the progress bar it marks"},
    {"GachaMenu", "UI/MenusContainer/GachaMenu/Folder/Tab ", "the case file's tab stands on the folder's top edge"},
};
bool Excepted(const std::string& screen, const std::string& fault) {
  for (const Exception& e : kExceptions)
    if (screen == e.screen && fault.rfind(e.node, 0) == 0 && fault.find(" lies outside its panel ") != std::string::npos)
      return true;
  return false;
}

// Plays one game and keeps what each screen showed wrong.
class ScreenTour {
 public:
  explicit ScreenTour(RunningGame& run) : run_(run) {}

  ui::VexmoorUISystem* UI() { return run_.InGame<ui::VexmoorUISystem>(); }
  zentaro::core::ui::Menu* Top() {
    auto* system = UI();
    return system ? system->CurrentMenuInStack() : nullptr;
  }
  bool TopShown(const std::string& name) {
    zentaro::core::ui::Menu* top = Top();
    return top && top->GetGameObject().Name() == name && top->IsVisible && !top->IsTransitioning &&
           UI()->RunningTransitions() == 0;
  }
  bool MainMenuShown() {
    auto* system = UI();
    auto* main = system ? system->MainMenu() : nullptr;
    return main && main->IsVisible && !main->IsTransitioning && system->MenusStack().empty();
  }

  // Steps game time until `done`, for at most `seconds` of it.
  bool Within(float seconds, const std::function<bool()>& done) {
    return run_.driver.StepUntil(done, static_cast<int>(seconds * 60.0f));
  }
  // Lets the bureau play, in the coarse frames a played session steps (the detectives work a
  // case for minutes of game time), until `done`, for at most `seconds`.
  bool PlayUntil(float seconds, const std::function<bool()>& done) {
    for (int frame = 0; frame < static_cast<int>(seconds * 10.0f); ++frame) {
      if (done()) return true;
      engine::input::TouchInput::Default().BeginFrame();
      run_.engine.Step(0.1f);
    }
    return done();
  }
  // The screen on top, once it has shown for a moment, looked over.
  bool Audit(const std::string& name) {
    if (!Within(10.0f, [&] { return TopShown(name); })) {
      Unreached(name + " (on top: " + (Top() ? Top()->GetGameObject().Name() : "nothing") + ")");
      return false;
    }
    run_.Seconds(0.5f);
    Record(name, Top()->GetGameObject());
    return true;
  }
  void Record(const std::string& name, engine::GameObject& root) {
    audited_.push_back(name);
    for (std::string& fault : AuditScreen(run_, root))
      if (!Excepted(name, fault)) faults_[name].push_back(std::move(fault));
  }
  // A tap a player makes to go on, once the control has been there for a moment; false (noted)
  // when it can't be made.
  bool Tap(const std::string& control) {
    if (TryTap(control)) return true;
    Unreached("tap on " + control + ": " + run_.driver.LastRefusal());
    return false;
  }
  bool TryTap(const std::string& control) {
    int steady = 0;
    Within(5.0f, [&] {
      steady = run_.driver.CanTap(control) ? steady + 1 : 0;
      return steady >= 20;
    });
    return run_.driver.Tap(control);
  }
  // Puts away what is on top, as a player does (its close, its continue, the prize's reveal),
  // until the main menu is back.
  void BackToTheBureau() {
    for (int i = 0; i < 12 && !MainMenuShown(); ++i) {
      Within(3.0f, [&] { return MainMenuShown() || (Top() && Top()->IsVisible && UI()->RunningTransitions() == 0); });
      zentaro::core::ui::Menu* top = Top();
      if (!top) continue;
      if (engine::Component* close = top->closeButton.Get(); close && run_.driver.CanTap(engine::ui::NodePath(&close->GetGameObject())))
        (void)run_.driver.Tap(close->GetGameObject());
      else if (run_.driver.CanTap("GachaMenu/ScreenButton"))
        (void)run_.driver.Tap("GachaMenu/ScreenButton");
      else if (run_.driver.CanTap("WelcomeBackMenu/ContinueButton"))
        (void)run_.driver.Tap("WelcomeBackMenu/ContinueButton");
      else
        run_.ContinueCasePopups();
      run_.Seconds(0.5f);
    }
    Within(3.0f, [&] { return MainMenuShown(); });
  }

  void Unreached(std::string what) { unopened_.push_back(std::move(what)); }
  const std::vector<std::string>& Unopened() const { return unopened_; }
  const std::vector<std::string>& Audited() const { return audited_; }
  std::string Faults() const {
    std::string out;
    for (const auto& [screen, faults] : faults_) out += "\n" + screen + ":" + Joined(faults);
    return out;
  }
  bool Clean() const { return faults_.empty(); }

 private:
  RunningGame& run_;
  std::vector<std::string> unopened_, audited_;
  std::map<std::string, std::vector<std::string>> faults_;
};

// A new game: the first tutorial opens the new case's popup and talks in the dialog, both
// looked over before the tutorial is played through.
bool Playing(RunningGame& run, ScreenTour& tour) {
  if (!run.started || !run.engine.Scenes().LoadScene("Kernel", engine::eLoadSceneMode::Single) ||
      !run.StepUntil([&] { return run.Playing(); }))
    return false;
  // The tutorial has the player start the case, then talks.
  if (tour.Audit("NewCasePopup") && tour.Tap("NewCasePopup/StartButton"))
    if (auto* dialog = run.engine.Scenes().FindObjectOfType<zentaro::dialog::DialogPopup>(true)) {
      run.driver.StepUntil([&] { return dialog->IsVisible() && !dialog->IsChangingVisibility(); }, 60 * 20);
      // Its first line, typed out.
      run.Seconds(3.0f);
      tour.Record("DialogPopup", dialog->GetGameObject());
    }
  if (!run.PlayFirstTutorial()) return false;
  tour.BackToTheBureau();
  return tour.MainMenuShown();
}

std::vector<VexmoorZoneController*> Zones(RunningGame& run, const std::function<bool(VexmoorZoneController&)>& keep) {
  std::vector<VexmoorZoneController*> out;
  if (auto* zones = run.InGame<zentaro::zones::IZonesSystem>())
    for (zentaro::zones::ZoneController* z : zones->All())
      if (auto* zone = dynamic_cast<VexmoorZoneController*>(z); zone && keep(*zone)) out.push_back(zone);
  return out;
}

bool HasTiers(const VexmoorZoneController& zone) {
  return zone.VexmoorStaticModel() && !zone.VexmoorStaticModel()->improvementTiers.empty() &&
         zone.Model().Template().zoneType != "office";
}

bool TapZone(RunningGame& run, VexmoorZoneController& zone) {
  auto* view = dynamic_cast<engine::Component*>(zone.VexmoorZoneView());
  return view && run.driver.TapWorld(view->GetGameObject(), engine::physics::LayerMask({"Gameplay"}));
}

// The tour of a new game, a part at a time.
void TourTheOffice(RunningGame& run, ScreenTour& tour) {
  // The office on both pages, a scene of the case and the scene's inspectors.
  if (tour.Tap("MainMenu/CaseButton") && tour.Audit("OfficeMenu") && tour.Tap("OfficeMenu/OfficeTab")) {
    run.Seconds(0.5f);
    tour.Audit("OfficeMenu");
    if (tour.TryTap("OfficePage/ItemsButton")) tour.Audit("ItemsMenu");
    tour.BackToTheBureau();
  }
  if (tour.Tap("MainMenu/CaseButton") && tour.Audit("OfficeMenu") && tour.Tap("OfficeMenu/GoButton") &&
      tour.Audit("InfoSceneMenu") && tour.Tap("InfoSceneMenu/PlaceInspectorButton"))
    tour.Audit("InspectorsMenu");
  tour.BackToTheBureau();
}

void TourTheLabs(RunningGame& run, ScreenTour& tour) {
  // A built lab, and the money to build and level what the bureau has.
  auto* wallet = run.InGame<zentaro::vexmoor::economy::currencies::ICurrenciesSystem>();
  ASSERT_TRUE(wallet && wallet->MoneyController());
  wallet->MoneyController()->AddAmount(1.0e6, "Test", "audit", "");
  for (VexmoorZoneController* lab : Zones(run, [](VexmoorZoneController& z) { return z.IsBuilt() && HasTiers(z); })) {
    if (!TapZone(run, *lab)) continue;
    tour.Audit("InfoZoneMenu");
    break;
  }
  tour.BackToTheBureau();
  // The labs still to build, each through its screen: the cases need them.
  for (VexmoorZoneController* plot : Zones(run, [](VexmoorZoneController& z) {
         return !z.IsBuilt() && HasTiers(z) && z.MeetsPlayerLevelForNextLevel();
       })) {
    if (!TapZone(run, *plot) || !tour.Audit("BuildZoneMenu")) continue;
    (void)tour.Tap("BuildZoneMenu/BuildButton");
    tour.Within(60.0f, [&] { return plot->IsBuilt(); });
    tour.BackToTheBureau();
  }
  tour.BackToTheBureau();
}

void TourTheBusyBuilders(RunningGame& run, ScreenTour& tour) {
  // A lab levelled up with its rank's improvements done, then another while the builder is at
  // work: the busy builders' popup.
  auto* improvements = run.InGame<zentaro::vexmoor::economy::improvements::IImprovementsSystem>();
  ASSERT_NE(improvements, nullptr);
  bool busy = false;
  for (VexmoorZoneController* lab : Zones(run, [](VexmoorZoneController& z) { return z.IsBuilt() && HasTiers(z); })) {
    if (auto* tier = improvements->GetImprovementTierController(lab->Id()))
      for (auto* improvement : tier->Model().ImprovementControllers())
        while (improvements->LevelUpImprovement(improvement->Model().StaticModel().Id(), lab->Id())) {
        }
    if (!TapZone(run, *lab) || !tour.Within(5.0f, [&] { return tour.TopShown("InfoZoneMenu"); })) continue;
    if (!tour.TryTap("InfoZoneMenu/BuildButton")) {
      tour.BackToTheBureau();
      continue;
    }
    run.Seconds(0.5f);
    if ((busy = tour.TopShown("BusyBuildersPopup"))) break;
    tour.BackToTheBureau();
  }
  if (busy) tour.Audit("BusyBuildersPopup");
  tour.BackToTheBureau();
}

void TourTheMainMenusScreens(RunningGame& run, ScreenTour& tour) {
  // The main menu's own screens.
  if (tour.Tap("MainMenu/SettingsButton")) tour.Audit("SettingsMenu");
  tour.BackToTheBureau();
  if (tour.Tap("MainMenu/IncomeMultiplierButton")) tour.Audit("IncomeBonusMenu");
  tour.BackToTheBureau();
  if (tour.Tap("MainMenu/ShopButton") && tour.Audit("ShopMenu")) {
    for (const char* tab : {"OffersTab", "ManagersTab", "BuildersTab", "GemsTab", "GachasTab"}) {
      if (!tour.Tap(std::string("ShopMenu/") + tab)) continue;
      run.Seconds(1.0f);
      tour.Audit("ShopMenu");
    }
  }
  tour.BackToTheBureau();
}

void TourALevelAndAStage(RunningGame& run, ScreenTour& tour) {
  // A level gained: its popup.
  auto* level = run.InGame<zentaro::vexmoor::economy::playerlevel::IPlayerLevelSystem>();
  ASSERT_NE(level, nullptr);
  level->AddExperience(level->ExperienceLeftForNextLevel());
  tour.Audit("LevelUpPopup");
  tour.BackToTheBureau();

  // The detectives play the case: a stage's popup, a money VIP's menu on the way.
  bool vip = false;
  for (int i = 0; i < 4 * 300 && !tour.TopShown("StageCompletionMenu"); ++i) {
    run.Seconds(0.25f);
    if (!vip && tour.MainMenuShown() && run.driver.CanTap("MainMenu/VipMoneyButton")) {
      vip = tour.Tap("MainMenu/VipMoneyButton") && tour.Audit("VipMenu");
      tour.BackToTheBureau();
    }
  }
  tour.Audit("StageCompletionMenu");
}

TEST(ScreenAudit, EveryScreenANewGameReachesShowsNoCutTextNothingOutsideItsPanelNoPlaceholderAndSteadyButtons) {
  engine::LogCapture log;
  RunningGame run;
  ScreenTour tour(run);
  ASSERT_TRUE(Playing(run, tour)) << run.driver.LastRefusal();
  auto* uiSystem = tour.UI();
  ASSERT_TRUE(uiSystem && uiSystem->MainMenu());
  tour.Record("MainMenu", uiSystem->MainMenu()->GetGameObject());
  if (engine::GameObject* topBar = run.driver.FindShown("TopBarArea")) tour.Record("TopBar", *topBar);

  ASSERT_NO_FATAL_FAILURE(TourTheOffice(run, tour));
  ASSERT_NO_FATAL_FAILURE(TourTheLabs(run, tour));
  ASSERT_NO_FATAL_FAILURE(TourTheBusyBuilders(run, tour));
  ASSERT_NO_FATAL_FAILURE(TourTheMainMenusScreens(run, tour));
  ASSERT_NO_FATAL_FAILURE(TourALevelAndAStage(run, tour));

  EXPECT_TRUE(tour.Unopened().empty()) << "screens not reached:" << Joined(tour.Unopened());
  EXPECT_TRUE(tour.Clean()) << tour.Faults();
  // The money VIP comes when it will.
  EXPECT_GE(tour.Audited().size(), 20u) << Joined(tour.Audited());
}

// A copy of a folder the session player played, with its preferences and account files as the
// game keeps them there (the server's data is in the folder itself).
struct PlayedCopy {
  explicit PlayedCopy(const std::string& stage) {
    std::filesystem::copy(std::filesystem::path(VEXMOOR_PLAYED_FOLDERS) / stage, folder.Path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(folder / "played-session.json");
  }
  TempDir folder;
  engine::JsonFilePreferences settings{folder / "prefs.json"};
  engine::JsonFilePreferences account{folder / "account.json"};
  engine::SplitPreferences preferences{settings, account,
                                       {zentaro::core::data::StaticModelCore::kLocalUserIdKey,
                                        zentaro::core::networking::CallUserRegisterLoginBase::kInstallSecretKey}};
};

// A return to the mid folder (every zone built, a level-9 player, a case under way): the
// welcome back and what follows it, the shop with a played bureau's figures, the free draw
// claimed and each of its cards as it rests on screen, and the case played out to its
// completion and the next case's popup.
TEST(PlayedScreenAudit, AReturnToAPlayedBureauFromTheFreeDrawToACaseSolvedShowsNoCutTextNothingOutsideItsPanelAndSteadyButtons) {
  PlayedCopy copy("mid");
  RunningGame run(&copy.folder, &copy.preferences);
  ScreenTour tour(run);
  ASSERT_TRUE(run.started && run.engine.Scenes().LoadScene("Kernel", engine::eLoadSceneMode::Single));
  // The start holds the game until the welcome back is put away.
  ASSERT_TRUE(run.StepUntil([&] { return tour.TopShown("WelcomeBackMenu"); })) << "the folder's return is welcomed";
  if (tour.Audit("WelcomeBackMenu")) (void)tour.Tap("WelcomeBackMenu/ContinueButton");
  ASSERT_TRUE(run.StepUntil([&] { return run.Playing(); }));
  // A level the time away brought, and its prizes' reveal, when it did.
  if (tour.Within(5.0f, [&] { return tour.TopShown("LevelUpPopup"); }) && tour.Audit("LevelUpPopup") &&
      tour.Tap("LevelUpPopup/ContinueButton"))
    (void)run.TapThroughReveal();
  tour.BackToTheBureau();
  ASSERT_TRUE(tour.MainMenuShown()) << "on top: " << (tour.Top() ? tour.Top()->GetGameObject().Name() : "nothing");
  tour.Record("MainMenu", tour.UI()->MainMenu()->GetGameObject());

  // The free draw, claimed where it is drawn: each card looked over as it rests on screen.
  int cards = 0;
  if (tour.Tap("MainMenu/ShopButton") && tour.Audit("ShopMenu") && tour.Tap("ShopMenu/GachasTab")) {
    run.Seconds(1.0f);
    tour.Audit("ShopMenu");
    // The audit's presses dragged the shop's scroll: back to the draws.
    if (tour.Tap("ShopMenu/GachasTab") && (run.Seconds(1.0f), tour.Tap("FreeGacha/ClaimButton"))) {
      const int taps = run.TapThroughReveal([&](zentaro::vexmoor::ui::GachaRewardWidget&) {
        ++cards;
        tour.Record("GachaMenu", run.Reveal()->GetGameObject());
      });
      EXPECT_GT(taps, 0) << "the reveal closed";
    }
  }
  EXPECT_GT(cards, 0) << "the free draw showed its prizes";
  tour.BackToTheBureau();

  // The detectives play the case out; its stages' popups and levels are continued on the way.
  auto* cases = run.InGame<zentaro::vexmoor::cases::cases::ICasesSystem>();
  ASSERT_NE(cases, nullptr);
  const bool solved = tour.PlayUntil(30.0f * 60.0f, [&] {
    if (cases->HasPendingCaseReward()) return true;
    if (tour.TopShown("StageCompletionMenu") || tour.TopShown("LevelUpPopup") || tour.TopShown("GachaMenu") ||
        tour.TopShown("VipMenu"))
      tour.BackToTheBureau();
    return false;
  });
  // A level gained on the way: its popup continued and its prizes' reveal tapped through.
  auto continueALevel = [&] {
    if (tour.TopShown("LevelUpPopup") && tour.TryTap("LevelUpPopup/ContinueButton"))
      (void)run.TapThroughReveal();
    else if (tour.TopShown("GachaMenu"))
      (void)run.TapThroughReveal();
  };
  // A stage's popup still to continue, or the level the case's experience brought, may come
  // first.
  for (int i = 0; solved && i < 6 && !tour.TopShown("CaseCompletionMenu"); ++i) {
    tour.Within(3.0f, [&] { return tour.TopShown("CaseCompletionMenu"); });
    if (tour.TopShown("StageCompletionMenu"))
      (void)tour.TryTap("StageCompletionMenu/ContinueButton");
    else
      continueALevel();
  }
  ASSERT_TRUE(solved) << "no case solved in half an hour of play: "
                      << zentaro::vexmoor::cases::cases::DescribeCurrentCase(*cases) << " at "
                      << run.engine.GetTime().TimeSinceStart() << " s; on top: "
                      << (tour.Top() ? tour.Top()->GetGameObject().Name() : "nothing");
  if (tour.Audit("CaseCompletionMenu") && tour.Tap("CaseCompletionMenu/ContinueButton") &&
      tour.PlayUntil(60.0f, [&] {
        continueALevel();
        return tour.TopShown("NewCasePopup");
      }))
    tour.Audit("NewCasePopup");

  EXPECT_TRUE(tour.Unopened().empty()) << "screens not reached:" << Joined(tour.Unopened());
  EXPECT_TRUE(tour.Clean()) << tour.Faults();
  for (const char* screen : {"ShopMenu", "GachaMenu", "CaseCompletionMenu", "NewCasePopup"})
    EXPECT_NE(std::find(tour.Audited().begin(), tour.Audited().end(), screen), tour.Audited().end()) << screen;
}

// A player back after a while: the welcome-back popup, then the starter sale.
TEST(ScreenAudit, TheScreensOfAStartAfterTimeAwayShowNoCutTextNothingOutsideItsPanelNoPlaceholderAndSteadyButtons) {
  TempDir folder;
  engine::MemoryPreferences preferences;
  {
    RunningGame first(&folder, &preferences);
    ScreenTour tour(first);
    ASSERT_TRUE(first.started && first.engine.Scenes().LoadScene("Kernel", engine::eLoadSceneMode::Single));
    ASSERT_TRUE(first.StepUntil([&] { return first.Playing(); }));
    ASSERT_TRUE(first.PlayFirstTutorial()) << first.driver.LastRefusal();
    ASSERT_TRUE(first.StepUntil([&] { return tour.MainMenuShown(); }));
    first.Seconds(5.0f);
  }
  RunningGame second(&folder, &preferences, 20 * 60);
  ScreenTour tour(second);
  ASSERT_TRUE(second.started && second.engine.Scenes().LoadScene("Kernel", engine::eLoadSceneMode::Single));
  if (tour.Audit("WelcomeBackMenu")) (void)tour.Tap("WelcomeBackMenu/ContinueButton");
  tour.Audit("SaleMenu");
  EXPECT_TRUE(tour.Unopened().empty()) << "screens not reached:" << Joined(tour.Unopened());
  EXPECT_TRUE(tour.Clean()) << tour.Faults();
}

}  // namespace
