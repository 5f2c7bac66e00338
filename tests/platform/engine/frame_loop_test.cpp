/*
 * Drives the engine through Step with a given delta, or Run with limits, and checks the times it
 * reports and the calls it makes. A ManualClock stands behind each engine, so results do not
 * depend on how fast the machine is. Components, an input pump and a renderer hook into the frames
 * and leave counts or an order to compare.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/time/Clock.h"

namespace engine {
namespace {

TEST(FrameLoop, ScaledAndUnscaledTime) {
  auto clock = std::make_shared<ManualClock>(100.0);
  Engine engine{EngineOptions{clock}};
  Time& time = engine.GetTime();
  engine.Step(0.5f);
  // The scale touches only later frames: 0.5 at scale 1 plus 0.5 at scale 2 gives 1.5 scaled
  // seconds against 1.0 unscaled.
  time.SetTimeScale(2.0f);
  engine.Step(0.5f);
  EXPECT_FLOAT_EQ(time.DeltaTime(), 1.0f);
  EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 0.5f);
  EXPECT_DOUBLE_EQ(time.TimeSinceStart(), 1.5);
  EXPECT_DOUBLE_EQ(time.UnscaledTimeSinceStart(), 1.0);
  EXPECT_EQ(time.FrameCount(), 2);
  // Real time follows the clock, not the frames.
  EXPECT_DOUBLE_EQ(time.RealTimeSinceStart(), 0.0);
  clock->Advance(3.0);
  EXPECT_DOUBLE_EQ(time.RealTimeSinceStart(), 3.0);
  // A negative scale is clamped to zero, so time can stand still but never run backwards.
  time.SetTimeScale(-1.0f);
  EXPECT_FLOAT_EQ(time.TimeScale(), 0.0f);
}

struct Counter : Component {
  int updates = 0;
  float last = 0.0f;
  void Update(float dt) override {
    ++updates;
    last = dt;
  }
};

TEST(FrameLoop, HeadlessRunStepsTheFixedFrameTimeUpToItsLimits) {
  Engine engine{EngineOptions{std::make_shared<ManualClock>()}};
  Counter& counter = engine.Scenes().CreateScene("S").CreateObject("c").AddComponent<Counter>();
  RunOptions byFrames;
  byFrames.maxFrames = 10;
  byFrames.fixedDeltaTime = 0.1f;
  EXPECT_EQ(engine.Run(byFrames), 10);
  EXPECT_EQ(counter.updates, 10);
  EXPECT_FLOAT_EQ(counter.last, 0.1f);

  engine.GetTime().SetTargetFrameRate(60);
  RunOptions bySeconds;
  // With no fixed delta set, the frame time follows the target rate: 2 s at 60 a second makes 120
  // frames.
  bySeconds.maxSeconds = 2.0;
  EXPECT_EQ(engine.Run(bySeconds), 120);
  EXPECT_FLOAT_EQ(counter.last, 1.0f / 60.0f);
}

TEST(FrameLoop, RequestStopEndsTheRunAfterTheCurrentFrame) {
  Engine engine{EngineOptions{std::make_shared<ManualClock>()}};
  struct Stopper : Component {
    int frames = 0;
    void Update(float) override {
      // Asked for in the middle of the third frame, which still completes and is counted.
      if (++frames == 3) GetEngine().RequestStop();
    }
  };
  Stopper& stopper = engine.Scenes().CreateScene("S").CreateObject("s").AddComponent<Stopper>();
  EXPECT_EQ(engine.Run(RunOptions{}), 3);
  EXPECT_EQ(stopper.frames, 3);
}

TEST(FrameLoop, RealTimeRunPacesToTheTargetFrameRateOnItsClock) {
  auto clock = std::make_shared<ManualClock>();
  Engine engine{EngineOptions{clock}};
  engine.GetTime().SetTargetFrameRate(20);
  RunOptions options;
  // Makes Run wait between frames on the engine's clock; five waits of 1/20 s bring it to 0.25.
  options.headless = false;
  options.maxFrames = 5;
  engine.Run(options);
  // Frames take no clock time here, so each one sleeps a whole 1/20 s.
  EXPECT_NEAR(clock->Now(), 0.25, 1e-9);
  EXPECT_NEAR(engine.GetTime().UnscaledDeltaTime(), 0.05f, 1e-6f);
}

TEST(FrameLoop, InputPumpAndRendererRunEveryFrameInOrder) {
  Engine engine{EngineOptions{std::make_shared<ManualClock>()}};
  std::vector<std::string> order;
  struct Renderer : IRenderer {
    // A local struct can't use the function's locals, so the list comes by pointer, which must be
    // set before the first Step.
    std::vector<std::string>* order;
    void Render(Engine&) override { order->push_back("render"); }
  } renderer;
  renderer.order = &order;
  engine.SetRenderer(&renderer);
  engine.SetInputPump([&](Engine&) { order.push_back("input"); });
  struct Updater : Component {
    std::vector<std::string>* order;
    void Update(float) override { order->push_back("update"); }
  };
  engine.Scenes().CreateScene("S").CreateObject("u").AddComponent<Updater>().order = &order;
  engine.Step(0.1f);
  engine.Step(0.1f);
  EXPECT_EQ(order, (std::vector<std::string>{"input", "update", "render", "input", "update", "render"}));
}

}  // namespace
}  // namespace engine
