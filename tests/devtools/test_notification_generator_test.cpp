// The test reminders: two, due 5 and 10 seconds after each generation, beside the others.
#include <gtest/gtest.h>

#include <chrono>

#include "devtools/notifications/TestNotificationGenerator.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/LocalClock.h"
#include "services/notifications/LocalPushNotifications.h"

namespace {

using namespace zentaro;
using std::chrono::seconds;

TEST(TestNotificationGenerator, TwoRemindersDueFiveAndTenSecondsAfterEachGeneration) {
  engine::Engine engine;
  engine::Scene& scene = engine.Scenes().CreateScene("Game");
  // Midday, so no reminder is moved out of the night.
  engine::FixedOffsetLocalClock clock(engine::FixedOffsetLocalClock({}, 0).FromLocal({2026, 3, 6, 12, 0, 0}), 0);
  // The clock is given to the push system alone, and the due dates below are measured from that
  // same clock.
  auto& api = scene.CreateObject("LocalPush").AddComponent<core::notifications::LocalPushNotificationApi>();
  api.SetClock(&clock);
  auto& generator = scene.CreateObject("Test").AddComponent<game::test::TestNotificationGenerator>();
  // value() throws on an empty optional, so this also checks that the result is present: an empty
  // list, not a missing one.
  EXPECT_TRUE(generator.GenerateNotifications().value().empty()) << "without the notification system it asks nothing";
  generator.InjectDependencies(&api);

  for (int round = 0; round < 2; ++round) {
    const engine::WallTime now = clock.Now();
    const auto pending = generator.GenerateNotifications();
    ASSERT_TRUE(pending.has_value()) << "the generators after it are asked too";
    ASSERT_EQ(pending->size(), 2u);
    for (int i = 0; i < 2; ++i) {
      const core::notifications::PendingNotification& n = (*pending)[static_cast<size_t>(i)];
      const std::string k = std::to_string(i);
      EXPECT_EQ(n.title, "TITLE_" + k);
      EXPECT_EQ(n.subTitle, "SUBTITLE_" + k);
      EXPECT_EQ(n.tickerText, "DESCRIPTION_" + k);
      EXPECT_EQ(n.trackingType, "TEST_" + k);
      EXPECT_EQ(n.imageUrl, "IMAGEURL_" + k);
      // The offset is 5 * (i + 1): 5 seconds for the first and 10 for the second. In the second
      // round, which starts at 12:10:00, they fall due at 12:10:05 and 12:10:10.
      EXPECT_EQ(n.date, now + seconds(5 * (i + 1)));
      EXPECT_EQ(n.dictionaryId, -1);
      EXPECT_FALSE(n.isInDictionary);
    }
    // Ten minutes takes the clock past both reminders, so dates kept from the first round would
    // fail the second. It is still daytime.
    clock.Set(now + seconds(600));
  }
}

}  // namespace
