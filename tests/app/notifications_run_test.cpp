// Reminders in the built game: quitting while a zone is being built leaves the build-done
// reminder among the pending ones in the data folder, and the next start cancels what the last
// run left.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/engine/ApplicationPause.h"
#include "platform/notifications/LocalNotifications.h"
#include "tests/app/GameRun.h"
#include "tests/app/RunningGame.h"
#include "zones/engine/system/ZonesSystem.h"
#include "zones/engine/zone/Zone.h"

namespace {

using vexmoor_testing::RunningGame;

nlohmann::json Pending(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str(), nullptr, false);
}

// The scheduled reminder that announces a build's end, or null.
const nlohmann::json* BuildDone(const nlohmann::json& pending) {
  if (!pending.is_object() || !pending.contains("scheduled")) return nullptr;
  for (const auto& n : pending["scheduled"])
    if (n.value("data", "") == R"({"TrackingType":"ZONE_BUILDING_ENDED"})") return &n;
  return nullptr;
}

TEST(NotificationsRun, QuittingDuringABuildLeavesItsReminderAndTheNextStartCancelsIt) {
  vexmoor_testing::TempDir next;
  {
    RunningGame run;
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(run.engine.Scenes().LoadScene("Kernel", engine::eLoadSceneMode::Single));
    ASSERT_TRUE(run.StepUntil([&] { return run.Playing(); })) << "the game never started";
    auto* zones = run.InGame<zentaro::zones::IZonesSystem>();
    ASSERT_NE(zones, nullptr);
    zentaro::zones::ZoneController* zone = nullptr;
    for (zentaro::zones::ZoneController* z : zones->All())
      if (z->Build() && z->Build()->CanLevelUp() && !z->Build()->IsBuilding()) zone = z;
    ASSERT_NE(zone, nullptr) << "no zone to build";
    // Early levels build in seconds: a reminder needs more than a minute left.
    while (zone->GetCurrentBuildDuration() < 600 && zone->Build()->CanLevelUp()) zone->Build()->LevelUpInstantly();
    zone->Build()->LevelUp();
    ASSERT_GT(zone->Build()->RemainingTime(), 60.0f) << zone->Id();

    engine::ApplicationQuit::Default().Notify();
    const auto file = run.data / "notifications" / "pending.json";
    engine::notifications::DesktopNotificationScheduler::WaitForWrites(file);
    const nlohmann::json pending = Pending(file);
    const nlohmann::json* reminder = BuildDone(pending);
    ASSERT_NE(reminder, nullptr) << pending.dump(1);
    EXPECT_EQ((*reminder)["title"], "Construction finished");
    std::filesystem::create_directories(next / "notifications");
    std::filesystem::copy_file(file, next / "notifications" / "pending.json");
  }

  // The next run over that folder: its start cancels the reminder; quitting schedules anew.
  const int old = (*BuildDone(Pending(next / "notifications" / "pending.json")))["id"];
  const auto run = vexmoor_testing::RunGame("--headless --seconds 3 --data-dir " + vexmoor_testing::Quoted(next.Path()));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("#LocalPush# Canceling previous scheduled notifications."), std::string::npos);
  const nlohmann::json after = Pending(next / "notifications" / "pending.json");
  for (const auto& n : after.value("scheduled", nlohmann::json::array())) EXPECT_NE(n["id"], old) << n.dump();
}

}  // namespace
