// The game's tutorials in the running game: a new player is led through the first one by the
// hand and the dialog, pressed as a player would through the window's input path, and the
// game goes on after it; a second start does not run it again. The shipped scripts use only
// commands the game has and lines its dialog sheets hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <sstream>

#include "game/root/Select.h"
#include "platform/log/Log.h"
#include "scripts/domain/Primary.h"
#include "scripts/tutorials/Tutorials.h"
#include "tests/app/RunningGame.h"
#include "tests/app/ShippedFiles.h"
#include "ui/framework/core/FilteredInput.h"
#include "ui/framework/game/VexmoorUISystem.h"

namespace {

using vexmoor_testing::RunningGame;
using vexmoor_testing::TempDir;

bool Start(RunningGame& run) {
  return run.started && run.engine.Scenes().LoadScene("Kernel", engine::eLoadSceneMode::Single) &&
         run.StepUntil([&] { return run.Playing(); });
}

using vexmoor_testing::shipped::kData;
using vexmoor_testing::shipped::ReadText;

TEST(TutorialsRun, ANewPlayerIsLedThroughTheFirstTutorialAndTheGameGoesOnAfterIt) {
  engine::LogCapture log;
  RunningGame run;
  ASSERT_TRUE(Start(run));
  auto* tutorials = run.InGame<zentaro::tutorial::ITutorialsSystem>();
  ASSERT_NE(tutorials, nullptr);
  ASSERT_TRUE(run.StepUntil([&] { return tutorials->IsAnyTutorialRunning(); })) << "it starts on its own";
  EXPECT_EQ(tutorials->ActiveTutorialId(), "TUTORIAL1");
  EXPECT_EQ(log.Count("#Tutorials# TUTORIAL1-START"), 1u);
  auto* input = run.InGame<zentaro::core::ui::FilteredInputModule>();
  ASSERT_NE(input, nullptr);
  EXPECT_TRUE(input->isFilterEnabled()) << "only what the tutorial points at can be pressed";
  auto* ui = run.InGame<zentaro::vexmoor::ui::VexmoorUISystem>();
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(log.Count("#Sales# Offered: SALE_STARTER"), 0u) << "no sale before the first tutorial is done";

  ASSERT_TRUE(run.PlayFirstTutorial()) << "the hand and the dialog lead through it";
  EXPECT_EQ(log.Count("#Tutorials# TUTORIAL1-FINISH"), 1u);
  EXPECT_EQ(log.Count("is not available in this build"), 0u) << "every command of the script exists";
  EXPECT_EQ(log.Count("Not recognized command"), 0u);
  auto* events = run.InGame<zentaro::txtcommands::ITxtEventService>();
  ASSERT_NE(events, nullptr);
  EXPECT_TRUE(events->HasBeenFired("UI/OPEN/InfoZoneMenu")) << "the lab's screen was opened from the bureau";
  EXPECT_TRUE(events->HasBeenFired("UI/BUTTON_CLICKED/LevelUpButton")) << "an improvement was bought";

  // Play is handed back: nothing filters the taps, and the game plays on.
  auto* select = run.InGame<zentaro::vexmoor::game::ISelectService>();
  ASSERT_NE(select, nullptr);
  EXPECT_TRUE(select->ObjectNameFilter().empty());
  EXPECT_FALSE(input->isFilterEnabled());
  run.Seconds(2.0f);
  EXPECT_TRUE(run.Playing());
  EXPECT_TRUE(run.driver.CanTap("IncomeMultiplierButton")) << "the main menu takes presses again";
}

TEST(TutorialsRun, ACompletedFirstTutorialIsSavedAndNotRunAgainAtTheNextStart) {
  TempDir folder;
  engine::MemoryPreferences prefs;
  {
    engine::LogCapture log;
    RunningGame first(&folder, &prefs);
    ASSERT_TRUE(Start(first));
    ASSERT_TRUE(first.PlayFirstTutorial());
    auto* tutorials = first.InGame<zentaro::tutorial::ITutorialsSystem>();
    ASSERT_NE(tutorials, nullptr);
    first.Seconds(1.0f);
    ASSERT_GE(log.Count("#Save# Saved save data to local file"), 1u);
  }
  engine::LogCapture log;
  RunningGame second(&folder, &prefs);
  ASSERT_TRUE(Start(second));
  second.Seconds(3.0f);
  EXPECT_EQ(log.Count("#Tutorials# TUTORIAL1-START"), 0u) << "a completed tutorial never runs again";
  auto* progress = second.InGame<zentaro::tutorial::ITutorialProgressService>();
  ASSERT_NE(progress, nullptr);
  EXPECT_TRUE(progress->IsCompleted("TUTORIAL1"));
  auto* tutorials = second.InGame<zentaro::tutorial::ITutorialsSystem>();
  ASSERT_NE(tutorials, nullptr);
  EXPECT_NE(tutorials->ActiveTutorialId(), "TUTORIAL1");
}

std::set<std::string> ShippedScripts() {
  const std::string scene = ReadText(kData / "scenes/Game.json");
  const std::regex asset("\"_textAsset\": \"([^\"]+)\"");
  std::set<std::string> scripts;
  for (auto it = std::sregex_iterator(scene.begin(), scene.end(), asset); it != std::sregex_iterator(); ++it)
    scripts.insert((*it)[1]);
  return scripts;
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Every tutorial of the scene has its script, and every line a script says is in both dialog
// sheets: a missing one would show its key to the player.
TEST(TutorialsRun, EveryTutorialOfTheSceneHasItsScriptAndItsLinesInEveryLanguage) {
  const std::set<std::string> scripts = ShippedScripts();
  EXPECT_EQ(scripts.size(), 9u) << "TUTORIAL1 to 4, 5A, 5B, 6A, 6B and 7";
  for (const char* language : {"EN", "ES"}) {
    const std::string sheet = ReadText(kData / "texts" / language / "DIALOG.json");
    for (const std::string& path : scripts) {
      std::istringstream lines(ReadText(kData / "resources" / (path + ".txt")));
      int said = 0;
      for (std::string line; std::getline(lines, line);) {
        if (line.rfind("SAY ", 0) != 0) continue;
        const std::string key = line.substr(4, line.find(' ', 4) - 4);
        ++said;
        EXPECT_NE(sheet.find("\"" + key + "\":"), std::string::npos) << language << " " << path << " " << key;
      }
      EXPECT_GT(said, 0) << path << " says nothing";
    }
  }
}

// As the player sees a script: every line is said with its speaker on the dialog (which takes
// its portraits away when it hides), on the left where the box's name tag is; and a hand (or a
// tap the script waits for) on a zone of the bureau comes once the camera is centred on it,
// wherever the player had moved the camera.
TEST(TutorialsRun, EveryLineHasItsSpeakerBesideTheNameTagAndEveryHandOnTheBureauIsInView) {
  const auto zones = vexmoor_testing::shipped::ReadJson(kData / "gamedata/gamedata.json")["gameData"]["zones"];
  ASSERT_TRUE(zones.is_object());
  for (const std::string& path : ShippedScripts()) {
    std::istringstream lines(ReadText(kData / "resources" / (path + ".txt")));
    bool shown = false;
    std::set<std::string> present;
    std::string speaker, centred;
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
      ++number;
      const std::vector<std::string> w = Words(line);
      if (w.empty() || w[0].rfind("//", 0) == 0) continue;
      const std::string at = path + ":" + std::to_string(number) + " " + line;
      if (w[0] == "DIALOG" && w.size() > 1) {
        shown = w[1] == "SHOW";
        if (!shown) present.clear();
      } else if (w[0] == "CHARACTER" && w.size() > 1) {
        speaker = w[1];
        if (std::find(w.begin(), w.end(), "EXIT") != w.end()) {
          present.erase(speaker);
          continue;
        }
        present.insert(speaker);
        for (const char* away : {"RIGHT", "CENTER"}) EXPECT_EQ(std::find(w.begin(), w.end(), away), w.end()) << at;
      } else if (w[0] == "SAY") {
        EXPECT_TRUE(shown) << at;
        EXPECT_TRUE(speaker == "NONE" || present.count(speaker)) << at << ": " << speaker << " is not on the dialog";
      } else if (w[0] == "CAMERA" && w.size() > 2 && w[1] == "CENTER") {
        centred = w[2];
      } else if (w[0] == "CAMERA" || w[0] == "CAMERA_ON_CLUE" || w[0] == "SCENE_CAMERA_CENTER") {
        centred.clear();
      } else if ((w[0] == "SHOW_HAND" || w[0] == "CLICK") && w.size() > 1 && zones.contains(w[1])) {
        EXPECT_EQ(centred, w[1]) << at << ": the camera may not show it";
      }
    }
  }
}

}  // namespace
