// A player who presses anything, anywhere: seeded random presses at the controls drawn, the
// objects of the bureau and raw points of the screen, for thirty minutes of game time over one
// data folder, quit and started again twice (after minutes and after half an hour away). The
// sanitiser tree runs it, so a crash or a sanitiser's report ends it; and the game must never
// leave the player a whole minute with nothing that takes a press.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/input/TouchInput.h"
#include "platform/log/Log.h"
#include "platform/prefs/Preferences.h"
#include "tests/app/RandomPresses.h"
#include "tests/app/RunningGame.h"
#include "ui/framework/game/VexmoorUISystem.h"

namespace {

using vexmoor_testing::RandomPresses;
using vexmoor_testing::RunningGame;
using vexmoor_testing::TempDir;

// Frames of a tenth of a second: the game plays the same, in far less time.
constexpr float kFrame = 0.1f;
constexpr double kPressEvery = 1.0;
constexpr double kLongestWithNothingToPress = 60.0;

// VEXMOOR_PRESS_SEED replays another sequence.
uint32_t Seed() {
  const char* given = std::getenv("VEXMOOR_PRESS_SEED");
  return given ? static_cast<uint32_t>(std::strtoul(given, nullptr, 10)) : 20261229u;
}

std::string Stack(RunningGame& run) {
  auto* ui = run.InGame<zentaro::vexmoor::ui::VexmoorUISystem>();
  std::string names;
  if (ui)
    for (auto* m : ui->MenusStack()) names += m->GetGameObject().Name() + " ";
  return names.empty() ? "no menu" : names;
}

TEST(RandomPressRun, ThirtyGameMinutesOfRandomPressesAcrossRestartsNeverCrashNorLeaveNothingToPress) {
  TempDir folder;
  engine::MemoryPreferences preferences;
  const uint32_t seed = Seed();
  struct Session {
    double minutes;
    int64_t secondsAway;
  };
  const Session sessions[] = {{12.0, 0}, {9.0, 4 * 60}, {9.0, 30 * 60}};
  int64_t away = 0;
  int presses = 0;
  for (size_t s = 0; s < std::size(sessions); ++s) {
    away += sessions[s].secondsAway;
    RunningGame run(&folder, &preferences, away);
    ASSERT_TRUE(run.started && run.engine.Scenes().LoadScene("Kernel", engine::eLoadSceneMode::Single));
    RandomPresses player(run, seed + static_cast<uint32_t>(s));
    double t = 0.0, nextPress = 0.0;
    while (t < sessions[s].minutes * 60.0) {
      engine::input::TouchInput::Default().BeginFrame();
      run.engine.Step(kFrame);
      t += kFrame;
      if (t < nextPress) continue;
      nextPress = t + kPressEvery;
      player.PressOne(t);
      ASSERT_LT(player.SecondsRefused(t), kLongestWithNothingToPress)
          << "session " << s + 1 << " (seed " << seed << "), " << static_cast<int>(t)
          << " s in: nothing took a press for a minute; menus: " << Stack(run)
          << "; last refusal: " << run.driver.LastRefusal();
    }
    EXPECT_TRUE(run.Playing()) << "session " << s + 1 << " ended playing; menus: " << Stack(run);
    presses += player.Presses();
  }
  EXPECT_GT(presses, 1500);
}

}  // namespace
