// The script engine: filters by lock type, one command after another, the end of a script,
// replacing a running script, and script files from the resources folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/scripts/ScriptFixture.h"

namespace zentaro::txtcommands {
namespace {

using testing::Journal;
using testing::RecordingListener;

// SetUp already makes an engine. A test that wants a listener or macros calls MakeEngine again,
// and txt then points to the newer one.
class CommandEngineTest : public testing::ScriptFixture {};

TEST_F(CommandEngineTest, AnEmptyScriptEndsBeforeLaunchReturnsAndLeavesTheFilter) {
  RecordingListener listener;
  MakeEngine(std::nullopt, &listener);
  int calls = 0;
  txt->Launch("", [&] { ++calls; }, "empty");
  EXPECT_EQ(calls, 1);
  // No "step" entry comes before the end, as there was no command to complete.
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"end empty"}));
  // Checks the recorded calls and not just the filter's value, so locking with an unchanged name
  // would also show.
  EXPECT_TRUE(select.locks.empty());
  EXPECT_FALSE(txt->IsRunning());
}

TEST_F(CommandEngineTest, EachCommandsLockTypeSetsTheFilterBeforeItRuns) {
  struct Case {
    const char* line;
    std::string filter;
  } cases[] = {
      {"PROBE a Lock 1", TxtCommandEngine::LockAllFilter()},
      {"PROBE a Background 1", TxtCommandEngine::BACKGROUND_FILTER},
      {"PROBE a None 1", "CALLER"},
  };
  for (const auto& c : cases) {
    // Put back each time, since the None case must show the caller's own filter and not one left
    // by the case before.
    select.filter = "CALLER";
    txt->Launch(c.line, nullptr, "t");
    EXPECT_EQ(select.filter, c.filter) << c.line;
    // Each probe asks for one frame and none is stepped, so it is still waiting here; the next
    // Launch replaces it.
    EXPECT_EQ(journal.lines.back(), "process a") << c.line;
  }
}

TEST_F(CommandEngineTest, CommandsRunInOrderAndAllFinishAtTheEnd) {
  RecordingListener listener;
  MakeEngine(std::nullopt, &listener);
  int calls = 0;
  txt->Launch("PROBE a Lock 2\nPROBE b None 0\nPROBE c Lock 1", [&] { ++calls; }, "three");
  // The whole script is parsed before its first command runs.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"parse a", "parse b", "parse c", "process a"}));
  // Command a ends in the second frame. In that same frame b, which needs none, runs through and c
  // starts, so c's single frame is the third.
  Frames(2);
  EXPECT_EQ(calls, 0);
  Frames(1);
  EXPECT_EQ(calls, 1);
  // OnFinish comes for all commands together once the last has ended, not after each one's own
  // end.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"parse a", "parse b", "parse c", "process a", "end a", "process b",
                                                     "end b", "process c", "end c", "finish a", "finish b", "finish c"}));
  // Steps count from 1 and carry the id given to Launch.
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"step 1 three", "step 2 three", "step 3 three", "end three"}));
  // The engine never gives input back: the last command's filter stays.
  EXPECT_EQ(select.filter, TxtCommandEngine::LockAllFilter());
}

TEST_F(CommandEngineTest, ALaunchEndsTheRunningScriptWithoutItsCallback) {
  int first = 0, second = 0;
  txt->Launch("PROBE a Lock 5\nPROBE b Lock 5", [&] { ++first; }, "first");
  Frames(1);
  txt->Launch("PROBE c Lock 2", [&] { ++second; }, "second");
  // Both finishes are there before another frame is stepped, so the second Launch makes them
  // itself. Command b gets its finish too, although it was parsed but never started.
  EXPECT_EQ(journal.Count("finish a"), 1u);
  EXPECT_EQ(journal.Count("finish b"), 1u);
  // Far more than the 5 frames a asked for, so a would have journalled its end if it were still
  // being stepped.
  Frames(20);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(journal.Count("end a"), 0u);
  EXPECT_EQ(journal.Count("process b"), 0u);
  EXPECT_EQ(journal.Count("finish a"), 1u);
  EXPECT_EQ(journal.Count("finish c"), 1u);
}

TEST_F(CommandEngineTest, TheCallbackMayLaunchTheNextScriptWhichALaterLaunchStillEnds) {
  int ends = 0;
  // The first script ends inside Launch and its callback starts a long one.
  txt->Launch("PROBE a None 0", [&] { txt->Launch("PROBE long Lock 100", [&] { ++ends; }, "next"); }, "first");
  // The outer Launch returns after its callback has started "next", and must not clear that newer
  // script's state on its way out.
  EXPECT_TRUE(txt->IsRunning());
  EXPECT_EQ(txt->RunningId(), "next");
  txt->Launch("PROBE last Lock 1", [&] { ++ends; }, "last");
  // Longer than the 100 frames of the replaced script, so the single end counted below can only
  // come from "last".
  Frames(200);
  EXPECT_EQ(journal.Count("end long"), 0u);
  EXPECT_EQ(journal.Count("finish long"), 1u);
  EXPECT_EQ(ends, 1);
}

// A command whose work launches another script (a tutorial that completes from inside).
class LaunchingCommand final : public TxtCommandBase {
 public:
  // Resolves the engine from the container, so a test has to bind it before launching a script
  // with this command.
  explicit LaunchingCommand(engine::Injector& in) : engine_(in.Resolve<TxtCommandEngine>()), journal_(in.Resolve<Journal>()) {}
  engine::Routine Process() override {
    // This ends the script the command itself belongs to while its coroutine is still executing.
    // The coroutine has to stay alive up to its next suspension, and is not resumed after that.
    engine_->Launch("PROBE replacement Lock 1", nullptr, "replacement");
    journal_->Add("launcher carries on");
    co_await engine::NextFrame{};
    journal_->Add("launcher resumed");
  }
  void OnFinish() override { journal_->Add("finish launcher"); }

 private:
  TxtCommandEngine* engine_;
  Journal* journal_;
};

TEST_F(CommandEngineTest, ACommandThatLaunchesAScriptIsEndedSafely) {
  container.Bind<TxtCommandEngine>().FromInstance(txt);
  container.BindFactory<TxtCommandBase>().To<LaunchingCommand>().WithId("LAUNCH");
  int first = 0;
  // The second line would run only if the engine went on with the replaced script.
  txt->Launch("LAUNCH\nPROBE never", [&] { ++first; }, "first");
  Frames(5);
  EXPECT_EQ(journal.Count("launcher carries on"), 1u);
  EXPECT_EQ(journal.Count("launcher resumed"), 0u);
  EXPECT_EQ(journal.Count("finish launcher"), 1u);
  EXPECT_EQ(journal.Count("process never"), 0u);
  EXPECT_EQ(journal.Count("end replacement"), 1u);
  EXPECT_EQ(first, 0);
}

TEST_F(CommandEngineTest, TheMacrosTextComesFirstAndCountsInLineNumbers) {
  MakeEngine("MACRO TWO\nPROBE $1 None 0\nPROBE $2 None 0\nEND MACRO");
  txt->Launch("TWO x y\nPROBE z None 3", nullptr, "m");
  // The three frames of z keep the script running, so its command list can still be read.
  ASSERT_TRUE(txt->IsRunning());
  std::vector<int> lines;
  for (const auto& c : *txt->Commands()) lines.push_back(c->LineNumber);
  EXPECT_EQ(lines, (std::vector<int>{5, 5, 6}));
  EXPECT_EQ(journal.lines.back(), "process z");
}

TEST_F(CommandEngineTest, CarriageReturnsAndTabsAreDeleted) {
  // A tab is removed, not turned into a space, so "PROBE\tb" becomes one word. The last line break
  // leaves an empty string at the end.
  EXPECT_EQ(TxtCommandEngine::SplitLines("\tPROBE a\r\nPROBE\tb\r\n"),
            (std::vector<std::string>{"PROBE a", "PROBEb", ""}));
  // The empty last line makes no command: only a and b are parsed.
  txt->Launch("PROBE a None 0\r\n\tPROBE b None 0\r\n", nullptr, "crlf");
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"parse a", "parse b", "process a", "end a", "process b", "end b",
                                                     "finish a", "finish b"}));
}

class ScriptFilesTest : public testing::ScriptFixture {
 protected:
  static std::filesystem::path Root() {
    static const std::filesystem::path root = [] {
      auto dir = std::filesystem::temp_directory_path() / ("vexmoor-scripts-" + std::to_string(::getpid()));
      std::filesystem::create_directories(dir / "Vexmoor/Dialogs/DialogFiles");
      std::ofstream(dir / "Vexmoor/Dialogs/DialogFiles/Hello.txt") << "PROBE hello None 0\n";
      // Stands beside the root folder, so "../outside" names a file that really exists and would
      // be journalled if it were run.
      std::ofstream(dir.parent_path() / "outside.txt") << "PROBE outside None 0\n";
      return dir;
    }();
    return root;
  }
  ScriptFilesTest() : ScriptFixture(Root()) {}
  static void TearDownTestSuite() { std::filesystem::remove_all(Root()); }
};

TEST_F(ScriptFilesTest, AFileRunsUnderItsPathAndAMissingOrRefusedOneRunsEmpty) {
  RecordingListener listener;
  MakeEngine(std::nullopt, &listener);
  int calls = 0;
  // The path is given without ".txt", and as written it becomes the script's id.
  txt->LaunchFromFile("Vexmoor/Dialogs/DialogFiles/Hello", [&] { ++calls; });
  EXPECT_EQ(journal.Count("end hello"), 1u);
  EXPECT_EQ(listener.calls.back(), "end Vexmoor/Dialogs/DialogFiles/Hello");

  // A missing file, a path climbing out of the root, an absolute path and one with backslashes.
  // Each still calls back once, so a caller waiting for the end is not left hanging.
  for (const char* path : {"Vexmoor/Dialogs/DialogFiles/Nobody", "../outside", "/etc/passwd", "Vexmoor\\Dialogs\\x"}) {
    // A new capture for each path, so a message from an earlier one cannot satisfy the check.
    engine::LogCapture log;
    const int before = calls;
    txt->LaunchFromFile(path, [&] { ++calls; });
    EXPECT_EQ(calls, before + 1) << path;
    EXPECT_TRUE(log.Contains(std::string("ERROR LOADING DIALOG FROM FILE ") + path)) << path;
  }
  EXPECT_EQ(journal.Count("process outside"), 0u);
}

}  // namespace
}  // namespace zentaro::txtcommands
