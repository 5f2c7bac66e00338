// Saves the running game makes on its own, in a real start-up over the embedded game server.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/ApplicationPause.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "server/save/SaveController.h"
#include "server/save/VexmoorSave.h"
#include "tests/app/RunningGame.h"
#include "ui/framework/game/SaveProblemBanner.h"

namespace {

using vexmoor_testing::RunningGame;

// Idle play triggers no save of its own, yet a run killed at any moment must have lost at most a
// minute: the game saves a minute after its last save, and at once when the window loses the
// focus.
TEST(AutoSaveRun, IdlePlaySavesEveryMinuteAndWhenTheWindowLosesTheFocus) {
  RunningGame run;
  ASSERT_TRUE(run.started);
  std::vector<double> saves;
  const int sink = engine::Log::AddSink([&](engine::eLogLevel, std::string_view text) {
    if (text.find("#Save# Saved save data to local file") != std::string_view::npos)
      saves.push_back(run.engine.GetTime().UnscaledTimeSinceStart());
  });
  ASSERT_TRUE(run.engine.Scenes().LoadScene("Kernel", engine::eLoadSceneMode::Single));
  ASSERT_TRUE(run.StepUntil([&] { return run.Playing(); })) << "the game never started";
  // A save is told written once the file is on disk, which its own thread sees to: each frame
  // here waits for that, so the save is told in the frame that made it.
  auto* files = run.InGame<zentaro::core::save::SaveFileWriter>();
  ASSERT_NE(files, nullptr);
  const double start = run.engine.GetTime().UnscaledTimeSinceStart();
  constexpr float kFrame = 0.1f;
  auto step = [&] {
    run.engine.Step(kFrame);
    files->Writer().Finish();
  };
  while (run.engine.GetTime().UnscaledTimeSinceStart() < start + 150.0) step();
  const double end = run.engine.GetTime().UnscaledTimeSinceStart();
  double last = start;
  for (double at : saves) {
    if (at < start) continue;
    EXPECT_LE(at - last, 60.0 + 2 * kFrame) << "a gap between saves at " << at;
    last = at;
  }
  EXPECT_LE(end - last, 60.0 + 2 * kFrame) << "the last save was too long before the end";

  // A frame of play that did not itself end in a save.
  size_t before = 0;
  do {
    before = saves.size();
    step();
  } while (saves.size() != before);
  engine::ApplicationPause::Focus().Notify(true);
  EXPECT_EQ(files->Writer().Pending(), 1) << "the focus loss saves at once";
  files->Writer().Finish();
  EXPECT_EQ(saves.size(), before + 1) << "told once on disk";
  engine::ApplicationPause::Focus().Notify(true);
  files->Writer().Finish();
  EXPECT_EQ(saves.size(), before + 1) << "nothing played since";
  engine::ApplicationPause::Focus().Notify(false);
  engine::Log::RemoveSink(sink);
}

// A disk that fills up mid-game: the player is told in the window, the game keeps trying, and
// the message goes once a save is written again.
TEST(AutoSaveRun, ASaveThatCannotBeWrittenIsShownAndTriedAgainUntilItIs) {
  RunningGame run;
  ASSERT_TRUE(run.started);
  ASSERT_TRUE(run.engine.Scenes().LoadScene("Kernel", engine::eLoadSceneMode::Single));
  ASSERT_TRUE(run.StepUntil([&] { return run.Playing(); })) << "the game never started";
  auto* saves = run.InGame<zentaro::vexmoor::save::VexmoorSaveService>();
  ASSERT_NE(saves, nullptr);
  ASSERT_NE(saves->Controller(), nullptr);
  auto* files = run.InGame<zentaro::core::save::SaveFileWriter>();
  ASSERT_NE(files, nullptr);
  auto* banner = run.engine.Scenes().FindObjectOfType<zentaro::vexmoor::ui::SaveProblemBanner>();
  ASSERT_NE(banner, nullptr);
  EXPECT_FALSE(banner->Showing());

  bool diskFull = true;
  int failedWrites = 0;
  saves->Controller()->SetWriteFault([&](engine::eWriteStep step) {
    if (!diskFull || step != engine::eWriteStep::Write) return false;
    ++failedWrites;
    return true;
  });
  constexpr float kFrame = 0.1f;
  auto play = [&](double seconds) {
    const double until = run.engine.GetTime().UnscaledTimeSinceStart() + seconds;
    while (run.engine.GetTime().UnscaledTimeSinceStart() < until) {
      run.engine.Step(kFrame);
      files->Writer().Finish();
    }
  };
  play(61);
  ASSERT_GE(failedWrites, 1) << "the minute's save was tried";
  EXPECT_TRUE(banner->Showing());
  EXPECT_NE(banner->label.Get()->text.find("the disk is full"), std::string::npos) << banner->label.Get()->text;
  const int tries = failedWrites;
  play(21);
  EXPECT_GE(failedWrites, tries + 2) << "tried again every ten seconds";
  diskFull = false;
  play(11);
  EXPECT_FALSE(banner->Showing()) << "a written save takes the message away";
  EXPECT_EQ(saves->LocalSaveProblem(), "");
}

}  // namespace
