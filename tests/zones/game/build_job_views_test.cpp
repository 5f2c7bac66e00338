/*
 * Takes one build-job marker through its whole life: spawned from a pool, given progress and a
 * remaining time, hidden, returned and spawned again. The fixture's template builds a marker with
 * a bar whose renderer shares the fill material, so the test reads the shown progress straight
 * from that material.
 */
#include "zones/game/services/BuildJobViews.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Clock.h"
#include "tests/kernel/util/FakeLocalization.h"

namespace zentaro::vexmoor::zones::services {
namespace {

class BuildJobViewsTest : public ::testing::Test {
 protected:
  engine::Engine engine{engine::EngineOptions{std::make_shared<engine::ManualClock>()}};
  engine::Scene& scene = engine.Scenes().CreateScene("Main");
  engine::GameObject& container = scene.CreateObject("Markers");
  std::shared_ptr<engine::Material> fill = std::make_shared<engine::Material>("fill");
  core::PoolObjectTemplate marker = [this](engine::GameObject& parent) {
    engine::GameObject& object = parent.CreateChild("Marker");
    auto& bar = object.CreateChild("Bar").AddComponent<engine::Renderer>();
    bar.SetSharedMaterial(fill);
    object.AddComponent<VexmoorZoneBuildJobView>()._fillRenderer = engine::WeakRef<engine::Renderer>(&bar);
    return &object;
  };
};

TEST_F(BuildJobViewsTest, MarkersShowProgressAndTimeAndGoBackToThePool) {
  core::testing::FakeLocalization texts(
      {{{"CM_DAY_SHORT", "COMMON"}, "d"}, {{"CM_HOUR_SHORT", "COMMON"}, "h"}, {{"CM_MINUTE_SHORT", "COMMON"}, "m"}});
  VexmoorZoneBuildJobViewsPool pool(marker, container.GetTransform(), nullptr);
  EXPECT_EQ(pool.Pool().Size(), 4);
  auto* view = dynamic_cast<VexmoorZoneBuildJobView*>(pool.Spawn());
  ASSERT_NE(view, nullptr);
  view->ShowProgress(0.25f);
  EXPECT_FLOAT_EQ(fill->GetFloat("_Fill"), 0.25f);
  view->ShowRemainingTime(90061.7f);
  // 90061.7 s is 86400 + 3600 + 60 + 1.7: one day, one hour and one minute, with the leftover
  // seconds not shown.
  EXPECT_EQ(view->_remainingTimeLabel, "1d 1h 1m");
  view->Hide();
  EXPECT_FALSE(view->GetGameObject().ActiveSelf());
  pool.Despawn(view);
  // The view just returned must be the next one handed out.
  EXPECT_EQ(pool.Spawn(), view);
  // A view that did not come from this pool must not join it, so the size stays 4.
  zentaro::zones::ZoneBuildJobDefaultView foreign;
  pool.Despawn(&foreign);
  EXPECT_EQ(pool.Pool().Size(), 4);
}

}  // namespace
}  // namespace zentaro::vexmoor::zones::services
