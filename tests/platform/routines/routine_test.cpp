/*
 * Drives routines, which are coroutines run by the engine, frame by frame on a manual clock and
 * checks when and in what order they resume. Most tests start routines on a component, step the
 * engine by a fixed time, and compare a shared journal of entries such as "done@4", where the
 * number is the frame count. Starting runs a body up to its first wait; later steps resume it
 * according to what it awaits. The other tests cover stopping, host lifetime, exceptions and
 * handles that outlast the engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/time/Clock.h"

namespace engine {
namespace {

// A quarter is exact in binary floating point, so four frames add up to precisely 1.0 and the
// waits below end on a known frame.
constexpr float kDt = 0.25f;

// The journal is declared before the engine and so destroyed after it, which keeps it valid for
// routines that still exist when the engine goes.
class RoutineTest : public ::testing::Test {
 protected:
  std::vector<std::string> journal;
  Engine engine{EngineOptions{std::make_shared<ManualClock>()}};
  Scene& scene = engine.Scenes().CreateScene("Main");
  void Frame() { engine.Step(kDt); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // The count is 0 until the first step, so whatever runs inside StartRoutine before any frame is
  // tagged "@0".
  std::string FrameTag() const { return std::to_string(engine.GetTime().FrameCount()); }
  // Waits on the signal, then notes its name and the frame it resumed in.
  Routine NoteAfter(RoutineSignal& signal, std::string name) {
    // The name is a by-value parameter and lives in the coroutine's frame; the signal is a
    // reference, so its owner must keep it alive while it is used.
    co_await WaitFor{signal};
    journal.push_back(name + "@" + FrameTag());
  }
};

struct Host : Component {};

TEST_F(RoutineTest, RunsAtOnceThenOncePerFrame) {
  Host& host = scene.CreateObject("h").AddComponent<Host>();
  // A coroutine lambda reads its captures from the closure object and not from its own frame, so
  // body has to outlive the resumptions of what it started. The same holds for the capturing
  // lambdas below.
  auto body = [this]() -> Routine {
    for (int i = 0; i < 3; ++i) {
      journal.push_back("step@" + FrameTag());
      co_await NextFrame{};
    }
    journal.push_back("end@" + FrameTag());
  };
  RoutineHandle handle = host.StartRoutine(body());
  EXPECT_EQ(journal, (std::vector<std::string>{"step@0"}));
  Frames(3);
  // The first step is noted during StartRoutine, then one entry per frame; the loop ends after its
  // third wait, on frame 3.
  EXPECT_EQ(journal, (std::vector<std::string>{"step@0", "step@1", "step@2", "end@3"}));
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, WaitSecondsCountsScaledTime) {
  Host& host = scene.CreateObject("h").AddComponent<Host>();
  auto body = [this]() -> Routine {
    co_await WaitSeconds{1.0f};
    journal.push_back("done@" + FrameTag());
  };
  host.StartRoutine(body());
  Frames(3);  // 0.75 s
  EXPECT_TRUE(journal.empty());
  Frame();  // 1.0 s
  EXPECT_EQ(journal, (std::vector<std::string>{"done@4"}));

  journal.clear();
  engine.GetTime().SetTimeScale(0.5f);
  host.StartRoutine(body());
  // At half scale a frame adds 0.125 s: seven give 0.875 and the eighth reaches 1.0.
  Frames(7);  // 0.875 scaled seconds
  EXPECT_TRUE(journal.empty());
  Frame();
  EXPECT_EQ(journal.size(), 1u);

  journal.clear();
  engine.GetTime().SetTimeScale(0.0f);
  host.StartRoutine(body());
  Frames(50);
  EXPECT_TRUE(journal.empty()) << "paused time never reaches the wait";
}

TEST_F(RoutineTest, WaitUntilChecksEveryLaterFrame) {
  Host& host = scene.CreateObject("h").AddComponent<Host>();
  bool open = true;  // already true: still waits for the next frame
  int checks = 0;
  auto body = [&]() -> Routine {
    co_await WaitUntil{[&] {
      ++checks;
      return open;
    }};
    journal.push_back("through@" + FrameTag());
  };
  host.StartRoutine(body());
  // The condition isn't even called at the start; its first check falls in the next frame.
  EXPECT_EQ(checks, 0);
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"through@1"}));
}

TEST_F(RoutineTest, WaitForResumesInTheFirstStepAfterTheRaise) {
  Host& host = scene.CreateObject("h").AddComponent<Host>();
  RoutineSignal signal;
  // A plain function that returns the routine made by NoteAfter, not a coroutine itself, so the
  // running routine doesn't depend on this closure.
  auto body = [&, this](std::string name) { return NoteAfter(signal, std::move(name)); };
  host.StartRoutine(body("a"));
  Frames(3);
  EXPECT_TRUE(journal.empty());
  signal.Raise();
  signal.Reset();  // a raise is kept by its waiters
  host.StartRoutine(body("b"));  // waits on a reset signal: not woken by the earlier raise
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"a@4"}));
  signal.Raise();
  host.StartRoutine(body("c"));  // already raised: the next frame, as with WaitUntil
  // Awaiting a raised signal still suspends: c has not run inside StartRoutine.
  EXPECT_EQ(journal.size(), 1u);
  Frame();
  // b was released by the second raise and c found the signal raised; both resume on frame 5, in
  // start order.
  EXPECT_EQ(journal, (std::vector<std::string>{"a@4", "b@5", "c@5"}));
}

// Routines resume in the order they were started whatever they wait for, and a signal raised
// by a routine wakes a later one in the same step and an earlier one in the next, as a
// condition looked at in turn would.
TEST_F(RoutineTest, WaitsOfEveryKindResumeInStartOrder) {
  Host& host = scene.CreateObject("h").AddComponent<Host>();
  RoutineSignal early, late;
  auto waitSignal = [this](std::string name, RoutineSignal& signal) { return NoteAfter(signal, std::move(name)); };
  auto raiser = [this](RoutineSignal& a, RoutineSignal& b) -> Routine {
    // Two frames of 0.25 s, so the raise falls on frame 2, the same frame in which waitFrame
    // finishes its two waits.
    co_await WaitSeconds{0.5f};
    journal.push_back("raise@" + FrameTag());
    a.Raise();
    b.Raise();
  };
  auto waitFrame = [this]() -> Routine {
    co_await NextFrame{};
    co_await NextFrame{};
    journal.push_back("frame@" + FrameTag());
  };
  host.StartRoutine(waitSignal("early", early));
  host.StartRoutine(raiser(early, late));
  host.StartRoutine(waitFrame());
  host.StartRoutine(waitSignal("late", late));
  Frames(3);
  // In step 2 the turn of "early" had passed before the raiser ran, so it wakes in step 3. "late"
  // stands after the raiser and still gets its turn in step 2, behind "frame".
  EXPECT_EQ(journal, (std::vector<std::string>{"raise@2", "frame@2", "late@2", "early@3"}));
}

// Ended routines are swept away while others still wait on every kind of wait: those left
// resume when and in the order they would have, and nothing looks at a swept routine.
TEST_F(RoutineTest, RoutinesLeftWhenEndedOnesAreSweptResumeAsBefore) {
  Host& host = scene.CreateObject("h").AddComponent<Host>();
  RoutineSignal signal;
  bool open = false;
  // Captured by value in the lambdas below, so each carries its own copy.
  auto note = [this](const std::string& name) { journal.push_back(name + "@" + FrameTag()); };
  auto seconds = [note](std::string name, float s) -> Routine {
    co_await WaitSeconds{s};
    note(name);
  };
  auto frames = [note](std::string name) -> Routine {
    co_await NextFrame{};
    co_await NextFrame{};
    note(name);
  };
  auto until = [note, &open](std::string name) -> Routine {
    co_await WaitUntil{[&open] { return open; }};
    // The second wait starts only when the condition is met: open is seen on frame 2, and 0.25 s
    // later is frame 3.
    co_await WaitSeconds{0.25f};
    note(name);
  };
  auto signalled = [note, &signal](std::string name) -> Routine {
    co_await WaitFor{signal};
    note(name);
  };
  auto ending = [note](std::string name) -> Routine {
    co_await NextFrame{};
    // The first wait resumes in frame 1 and this one ends at the close of that same frame.
    co_await EndOfFrame{};
    note(name);
  };
  std::vector<RoutineHandle> ended;
  // Each round starts 35 routines to be stopped and then 5 to be kept, so the live ones lie
  // between long runs of ended ones.
  for (int round = 0; round < 2; ++round) {
    const std::string r = std::to_string(round);
    for (int i = 0; i < 7; ++i) {
      ended.push_back(host.StartRoutine(seconds("x", 0.25f)));
      ended.push_back(host.StartRoutine(frames("x")));
      ended.push_back(host.StartRoutine(until("x")));
      ended.push_back(host.StartRoutine(signalled("x")));
      ended.push_back(host.StartRoutine(ending("x")));
    }
    // Round 0 waits 0.75 s and ends on frame 3, round 1 waits 0.5 s and ends on frame 2, so the
    // later start finishes first.
    host.StartRoutine(seconds("s" + r, 0.75f - 0.25f * round));
    host.StartRoutine(frames("f" + r));
    host.StartRoutine(until("u" + r));
    host.StartRoutine(signalled("w" + r));
    host.StartRoutine(ending("e" + r));
  }
  // Stopped only after both rounds have started, so the ended ones have live neighbours. Their
  // name "x" must never show up in the journal.
  for (const RoutineHandle& handle : ended) host.StopRoutine(handle);
  EXPECT_EQ(engine.Routines().RunningCount(), 10u);
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"e0@1", "e1@1"}));
  journal.clear();
  open = true;
  signal.Raise();
  Frames(3);
  // Within a frame the order is that of starting: round 0 before round 1, and inside a round s, f,
  // u, w, e. On frame 3 this puts s0 ahead of u0 and u1.
  EXPECT_EQ(journal, (std::vector<std::string>{"f0@2", "w0@2", "s1@2", "f1@2", "w1@2", "s0@3", "u0@3", "u1@3"}));
  EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, AStoppedWaiterOrAGoneSignalWakesNothing) {
  Host& host = scene.CreateObject("h").AddComponent<Host>();
  int resumed = 0;
  auto body = [&](RoutineSignal& signal) -> Routine {
    co_await WaitFor{signal};
    ++resumed;
  };
  RoutineSignal kept;
  RoutineHandle stopped = host.StartRoutine(body(kept));
  // Stopped before the raise, while the signal has already been given a waiter.
  stopped.Stop();
  kept.Raise();
  Frame();
  EXPECT_EQ(resumed, 0);

  RoutineHandle orphan;
  {
    RoutineSignal gone;
    // The signal ends with this block while its waiter is suspended. Nothing can raise it any
    // more, so the routine counts as running until it is stopped.
    orphan = host.StartRoutine(body(gone));
  }
  Frames(2);
  EXPECT_TRUE(orphan.IsRunning()) << "waits until stopped";
  EXPECT_EQ(resumed, 0);
  orphan.Stop();
  EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

// A signal keeps its first waiter apart from the rest: a stopped first waiter must leave its
// place to the next one without waking it twice or dropping a later one.
TEST_F(RoutineTest, EveryLiveWaiterOfASignalWakesOnceWhateverStoppedBefore) {
  Host& host = scene.CreateObject("h").AddComponent<Host>();
  RoutineSignal signal;
  auto body = [&, this](std::string name) { return NoteAfter(signal, std::move(name)); };
  RoutineHandle a = host.StartRoutine(body("a"));
  host.StartRoutine(body("b"));
  RoutineHandle c = host.StartRoutine(body("c"));
  a.Stop();
  c.Stop();
  host.StartRoutine(body("d"));  // drops the stopped ones, takes the first place
  host.StartRoutine(body("e"));
  signal.Raise();
  // The second frame would show a waiter that is woken twice.
  Frames(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"b@1", "d@1", "e@1"}));
  signal.Reset();
  host.StartRoutine(body("f"));  // waits anew after everyone was let go
  Frame();
  // Frame 3 passes with the signal reset and f still waiting, so the journal keeps its three
  // entries.
  EXPECT_EQ(journal.size(), 3u);
  signal.Raise();
  Frame();
  EXPECT_EQ(journal.back(), "f@4");
}

TEST_F(RoutineTest, EndOfFrameRunsAfterUpdatesAndRendering) {
  // Notes when rendering happens, so that its place among updates and routines can be read from
  // the journal.
  struct Recorder : IRenderer {
    std::vector<std::string>* journal;
    void Render(Engine&) override { journal->push_back("render"); }
  } renderer;
  renderer.journal = &journal;
  engine.SetRenderer(&renderer);
  struct Updater : Component {
    std::vector<std::string>* journal;
    void Update(float) override { journal->push_back("update"); }
  };
  Updater& updater = scene.CreateObject("u").AddComponent<Updater>();
  updater.journal = &journal;
  auto body = [this]() -> Routine {
    co_await EndOfFrame{};
    journal.push_back("end-of-frame");
    co_await NextFrame{};
    journal.push_back("next-frame");
  };
  updater.StartRoutine(body());
  Frame();
  Frame();
  // The routine's resumption after NextFrame comes between the updates and the rendering of the
  // second frame, while EndOfFrame comes after both in the first.
  EXPECT_EQ(journal, (std::vector<std::string>{"update", "render", "end-of-frame", "update", "next-frame", "render"}));
}

TEST_F(RoutineTest, AwaitingARoutineRunsItInlineUnderTheSameHost) {
  Host& host = scene.CreateObject("h").AddComponent<Host>();
  auto child = [this](std::string name) -> Routine {
    journal.push_back(name + "@" + FrameTag());
    co_await NextFrame{};
    journal.push_back(name + "-done@" + FrameTag());
  };
  auto parent = [&, this]() -> Routine {
    // The child's first part runs without giving up the frame, so "a@0" is noted while
    // StartRoutine is still under way.
    co_await child("a");
    co_await child("b");
    journal.push_back("parent@" + FrameTag());
  };
  RoutineHandle handle = host.StartRoutine(parent());
  // Parent and awaited child count as one running routine for the host.
  EXPECT_EQ(engine.Routines().RunningCount(&host), 1u);
  Frames(2);
  // When a child ends, its parent goes on in the same step: a finishes and b begins on frame 1, b
  // and the parent finish on frame 2.
  EXPECT_EQ(journal, (std::vector<std::string>{"a@0", "a-done@1", "b@1", "b-done@2", "parent@2"}));
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, StoppingOneHostLeavesAnotherRunning) {
  Host& first = scene.CreateObject("first").AddComponent<Host>();
  Host& second = scene.CreateObject("second").AddComponent<Host>();
  int firstTicks = 0, secondTicks = 0;
  // Captures nothing and takes its counter by reference, so one lambda serves both hosts.
  auto ticker = [](int& ticks) -> Routine {
    while (true) {
      ++ticks;
      co_await NextFrame{};
    }
  };
  first.StartRoutine(ticker(firstTicks));
  first.StartRoutine(ticker(firstTicks));
  RoutineHandle other = second.StartRoutine(ticker(secondTicks));
  Frame();
  first.StopAllRoutines();
  Frames(3);
  // Two routines ticked once at the start and once in frame 1, 2 x 2 = 4. The second host's one
  // ticked at the start and in four frames, which makes 5.
  EXPECT_EQ(firstTicks, 4);
  EXPECT_EQ(secondTicks, 5);
  EXPECT_TRUE(other.IsRunning());
  EXPECT_EQ(engine.Routines().RunningCount(&first), 0u);
}

TEST_F(RoutineTest, StoppingDestroysTheFrameAndItsLocals) {
  Host& host = scene.CreateObject("h").AddComponent<Host>();
  auto guarded = [](bool& destroyed) -> Routine {
    struct Guard {
      bool* flag;
      // Runs when the coroutine's frame is destroyed, as the wait below never lapses in this test.
      ~Guard() { *flag = true; }
    } guard{&destroyed};
    co_await WaitSeconds{100.0f};
  };
  bool destroyed = false;
  RoutineHandle handle = host.StartRoutine(guarded(destroyed));
  EXPECT_FALSE(destroyed);
  handle.Stop();
  // Checked with no frame in between: Stop destroys the locals at once and doesn't leave them to
  // the next step.
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, ARoutineCanStopItsOwnHostFromInside) {
  Host& host = scene.CreateObject("h").AddComponent<Host>();
  int ranAfterStop = 0;
  auto body = [&]() -> Routine {
    co_await NextFrame{};
    // The body is executing here, so its frame can't be destroyed yet; the stop takes effect when
    // it next suspends.
    host.StopAllRoutines();
    ++ranAfterStop;  // runs on to the next await
    co_await NextFrame{};
    ++ranAfterStop;  // never reached
  };
  RoutineHandle h = host.StartRoutine(body());
  Frames(3);
  EXPECT_EQ(ranAfterStop, 1);
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, ARoutineThatStopsItselfDoesNotEnterAChild) {
  Host& host = scene.CreateObject("h").AddComponent<Host>();
  bool childRan = false;
  RoutineHandle self;
  auto child = [&]() -> Routine {
    childRan = true;
    co_return;
  };
  auto body = [&]() -> Routine {
    // This wait lets StartRoutine return first, so that self holds the routine's handle by the
    // time it is stopped.
    co_await NextFrame{};
    self.Stop();
    // Calling child() creates the routine without running its body. The stopped parent suspends at
    // this await and the child is never entered.
    co_await child();
  };
  self = host.StartRoutine(body());
  Frames(2);
  EXPECT_FALSE(childRan);
}

TEST_F(RoutineTest, DestroyingOrDeactivatingTheHostStopsItsRoutines) {
  GameObject& a = scene.CreateObject("a");
  GameObject& b = scene.CreateObject("b");
  Host& ha = a.AddComponent<Host>();
  // The host sits on a child object, so deactivating b has to reach down the hierarchy.
  Host& hb = b.CreateChild("child").AddComponent<Host>();
  int ticks = 0;
  auto ticker = [&]() -> Routine {
    while (true) {
      ++ticks;
      co_await NextFrame{};
    }
  };
  RoutineHandle ra = ha.StartRoutine(ticker());
  RoutineHandle rb = hb.StartRoutine(ticker());
  a.Destroy();
  b.SetActive(false);  // the parent goes inactive: the child's routines stop
  // Deactivation stops routines at once, which is checked before any frame. For the destroyed
  // object the check comes after the frame.
  EXPECT_FALSE(rb.IsRunning());
  Frame();
  EXPECT_FALSE(ra.IsRunning());
  EXPECT_EQ(engine.Routines().RunningCount(), 0u);

  LogCapture logs;
  // An inactive host gives back an empty handle and logs the reason; nothing is started.
  EXPECT_TRUE(hb.StartRoutine(ticker()).Empty());
  EXPECT_TRUE(logs.Contains("inactive"));
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutine) {
  LogCapture logs;
  Host& host = scene.CreateObject("h").AddComponent<Host>();
  int ticks = 0;
  auto failing = [&]() -> Routine {
    co_await NextFrame{};
    throw std::runtime_error("routine broke");
  };
  auto ticker = [&]() -> Routine {
    while (true) {
      ++ticks;
      co_await NextFrame{};
    }
  };
  auto parent = [&]() -> Routine {
    // The child's exception comes out of this await in the parent, which doesn't catch it and so
    // ends too, before its journal entry.
    co_await failing();
    journal.push_back("parent carried on");
  };
  RoutineHandle bad = host.StartRoutine(parent());
  host.StartRoutine(ticker());
  Frames(3);
  EXPECT_FALSE(bad.IsRunning());
  EXPECT_TRUE(journal.empty());
  // The neighbour was not disturbed: one tick at the start and one in each of three frames.
  EXPECT_EQ(ticks, 4);
  EXPECT_TRUE(logs.Contains("routine broke"));
}

TEST_F(RoutineTest, HandlesOutliveTheirScheduler) {
  RoutineHandle handle;
  {
    Engine other{EngineOptions{std::make_shared<ManualClock>()}};
    auto forever = []() -> Routine {
      while (true) co_await NextFrame{};
    };
    // Started directly on the scheduler with the engine's address as the host, so no component is
    // needed.
    handle = other.Routines().Start(&other, forever());
    EXPECT_TRUE(handle.IsRunning());
  }
  EXPECT_FALSE(handle.IsRunning());
  // A handle whose scheduler is gone must take Stop as a call with nothing to do.
  handle.Stop();
}

}  // namespace
}  // namespace engine
