// Platform achievements over the desktop stand-in: nobody is signed in on a desktop, so every
// answer is false, 0 or none; with a test account, unlocks and progress reach the platform and
// are announced on the bus.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "kernel/bus/MessageBus.h"
#include "platform/signin/SignIn.h"
#include "services/achievements/Achievements.h"

namespace zentaro::frameworks::achievements {
namespace {

// Translates the game's ids into the platform's. An id without an entry gives an empty string, and
// the system has to refuse it before it makes a request.
struct Ids final : model::IAchievementsContainer {
  std::string GetAchivementNativeId(const std::string& id) override {
    const auto it = ids.find(id);
    return it == ids.end() ? std::string() : it->second;
  }
  std::map<std::string, std::string> ids = {{"FIRST_CASE", "native-1"}, {"TEN_LABS", "native-10"}};
};

// The desktop platform, counting what reaches it.
struct Counting final : engine::achievements::ISocialPlatform, engine::achievements::IGameServiceAchievements {
  // Keeps a reference, so the wrapped platform must outlive it. A request is counted before it is
  // passed on, so one that the platform turns down counts too; asking whether a player is signed
  // in is not counted.
  explicit Counting(engine::achievements::DesktopAchievements& real) : real(real) {}
  bool IsAuthenticated() const override { return real.IsAuthenticated(); }
  void LoadAchievements(std::function<void(std::optional<std::vector<engine::achievements::AchievementRecord>>)> done) override {
    ++requests;
    real.LoadAchievements(std::move(done));
  }
  void ReportProgress(const std::string& id, double percent, std::function<void(bool)> done) override {
    ++requests;
    real.ReportProgress(id, percent, std::move(done));
  }
  void IncrementAchievement(const std::string& id, int steps, std::function<void(bool)> done) override {
    ++requests;
    real.IncrementAchievement(id, steps, std::move(done));
  }
  engine::achievements::DesktopAchievements& real;
  int requests = 0;
};

struct Rig {
  Rig() {
    // The number is the count of steps to completion: one for FIRST_CASE, ten for TEN_LABS, so
    // four steps of the latter are 40 percent.
    desktop.Define("native-1", 1);
    desktop.Define("native-10", 10);
    bus.Subscribe<events::AchievementUnlockedEvent>(this, [this](const events::AchievementUnlockedEvent& e) {
      posted.push_back("unlocked " + e.Id + " " + e.NativeId);
    });
    bus.Subscribe<events::AchievementProgressUpdatedEvent>(this, [this](const events::AchievementProgressUpdatedEvent& e) {
      posted.push_back("progress " + e.Id + " " + std::to_string(e.ProgressDelta));
    });
  }
  void SignIn() {
    // The account has to be set before the sign-in that uses it. Tests that load achievements call
    // this before Initialize, so that the load finds a player.
    signIn.SetFakeAccount("player");
    signIn.SignIn(nullptr, nullptr);
  }

  engine::signin::DesktopSignInService signIn;
  engine::achievements::DesktopAchievements desktop{signIn};
  Counting platform{desktop};
  Ids ids;
  core::MessageBus bus;
  std::vector<std::string> posted;
  // The counting platform is passed twice because it implements both interfaces. The system comes
  // last, as it is given pointers to members declared above it.
  systems::AndroidAchievementSystem system{&ids, &bus, &platform, &platform};
};

TEST(Achievements, WithoutASignedInPlayerNothingReachesThePlatform) {
  Rig rig;
  rig.system.Initialize();
  EXPECT_FALSE(rig.system.Unlock("FIRST_CASE"));
  EXPECT_FALSE(rig.system.AddProgress("TEN_LABS", 1));
  EXPECT_FALSE(rig.system.IsUnlocked("FIRST_CASE"));
  EXPECT_EQ(rig.system.GetProgress("TEN_LABS"), 0.0);
  EXPECT_EQ(rig.system.FindAchievement("FIRST_CASE"), nullptr);
  EXPECT_EQ(rig.platform.requests, 0);
  EXPECT_TRUE(rig.posted.empty());
}

TEST(Achievements, AnIdTheGameDoesNotMapIsRefused) {
  Rig rig;
  // Signed in on purpose, so the missing mapping is the reason left for the refusal.
  rig.SignIn();
  EXPECT_FALSE(rig.system.Unlock("UNKNOWN"));
  EXPECT_FALSE(rig.system.AddProgress("UNKNOWN", 1));
  EXPECT_FALSE(rig.system.Unlock(""));
  EXPECT_EQ(rig.platform.requests, 0);
}

TEST(Achievements, NothingIsUnlockedBeforeTheFirstLoad) {
  Rig rig;
  rig.SignIn();
  // The player is signed in but nothing is loaded yet, so the answer is false for want of a
  // record. After Initialize the record exists and is still locked.
  EXPECT_FALSE(rig.system.IsUnlocked("FIRST_CASE"));
  rig.system.Initialize();
  ASSERT_NE(rig.system.FindAchievement("FIRST_CASE"), nullptr);
  EXPECT_FALSE(rig.system.IsUnlocked("FIRST_CASE"));
}

TEST(Achievements, ProgressThatCompletesAnAchievementUnlocksIt) {
  Rig rig;
  rig.SignIn();
  rig.system.Initialize();
  // 4 of 10 steps give 40 percent and no unlock; 6 more reach 10 and unlock it without a call to
  // Unlock.
  ASSERT_TRUE(rig.system.AddProgress("TEN_LABS", 4));
  EXPECT_DOUBLE_EQ(rig.system.GetProgress("TEN_LABS"), 40.0);
  EXPECT_FALSE(rig.system.IsUnlocked("TEN_LABS"));
  ASSERT_TRUE(rig.system.AddProgress("TEN_LABS", 6));
  EXPECT_TRUE(rig.system.IsUnlocked("TEN_LABS"));
  // The order is part of the check: the progress is announced first, then the unlock that it
  // caused.
  EXPECT_EQ(rig.posted, (std::vector<std::string>{"progress TEN_LABS 4", "progress TEN_LABS 6",
                                                   "unlocked TEN_LABS native-10"}));
  ASSERT_TRUE(rig.system.Unlock("FIRST_CASE"));
  EXPECT_TRUE(rig.system.IsUnlocked("FIRST_CASE"));
  EXPECT_EQ(rig.posted.back(), "unlocked FIRST_CASE native-1");
}

}  // namespace
}  // namespace zentaro::frameworks::achievements
