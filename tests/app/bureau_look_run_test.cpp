// The bureau's look in the running game: the time of day and the world camera's grading
// change the picture of the same bureau.
#include <gtest/gtest.h>

#include "game/world/effects/RenderEffects.h"
#include "platform/canvas/Canvas.h"
#include "platform/render/Backends.h"
#include "tests/app/RunningGame.h"

namespace {

using vexmoor_testing::RunningGame;

// The channels of two pictures summed over the pixels where they differ: the canvases over
// the world are the same in both and drop out.
struct Change {
  int pixels = 0;
  double r[2] = {0, 0}, g[2] = {0, 0}, b[2] = {0, 0};
};

Change Compare(const engine::RenderImage& first, const engine::RenderImage& second) {
  Change c;
  for (size_t i = 0; i < first.pixels.size() && i < second.pixels.size(); ++i) {
    if (first.pixels[i] == second.pixels[i]) continue;
    ++c.pixels;
    const uint32_t p[2] = {first.pixels[i], second.pixels[i]};
    for (int k = 0; k < 2; ++k) {
      c.r[k] += (p[k] >> 16) & 0xFF;
      c.g[k] += (p[k] >> 8) & 0xFF;
      c.b[k] += p[k] & 0xFF;
    }
  }
  return c;
}

template <class T>
T* OnlyOne(RunningGame& run) {
  auto found = run.engine.Scenes().FindObjectsOfType<T>();
  return found.size() == 1 ? found.front() : nullptr;
}

TEST(BureauLook, TheTimeOfDayAndTheCamerasGradingChangeThePicture) {
  RunningGame run;
  ASSERT_TRUE(run.started);
  ASSERT_TRUE(run.engine.Scenes().LoadScene("Kernel", engine::eLoadSceneMode::Single));
  ASSERT_TRUE(run.StepUntil([&] { return run.Playing(); }));
  run.Seconds(2.0f);
  auto* day = OnlyOne<zentaro::core::shaders::SetDayCycleTime>(run);
  auto* grading = OnlyOne<zentaro::imageeffects::CameraImageEffect>(run);
  ASSERT_TRUE(day && grading) << "the bureau places one day cycle and one grading pass";
  ASSERT_GT(day->secondsPerDay, 0);
  day->isAnimated = false;
  // A new game's popups and tutorial cover much of the world; only the world is compared.
  for (auto* canvas : run.engine.Scenes().FindObjectsOfType<engine::ui::Canvas>()) canvas->SetEnabled(false);
  engine::OffscreenRenderer renderer;
  auto frame = [&] {
    renderer.Render(run.engine);
    return renderer.LastFrame();
  };
  const size_t quarter = static_cast<size_t>(renderer.LastFrame().width) * renderer.LastFrame().height / 4;

  day->SetDayCycle(0.0f);
  const engine::RenderImage morning = frame();
  day->SetDayCycle(0.5f);
  const Change night = Compare(morning, frame());
  EXPECT_GT(static_cast<size_t>(night.pixels), quarter) << "the time of day lights the whole bureau";
  EXPECT_LT(night.r[1], night.r[0] * 0.85) << "half a day on, the bureau is darker";
  EXPECT_GT(night.b[1] / night.b[0], night.r[1] / night.r[0]) << "and bluer";

  day->SetDayCycle(0.0f);
  grading->SetEnabled(false);
  const Change graded = Compare(frame(), morning);
  EXPECT_GT(static_cast<size_t>(graded.pixels), quarter) << "the grading passes over the whole picture";
  EXPECT_LT(graded.b[1], graded.b[0] * 0.97) << "and warms it";
  EXPECT_GT(graded.r[1], graded.r[0] * 0.99);
}

}  // namespace
