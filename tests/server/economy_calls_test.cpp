#include <gtest/gtest.h>

#include "server/calls/CallFactory.h"
#include "server/calls/catalogue/GameCalls.h"
#include "server/economy/EconomyCalls.h"
#include "server/net/IWebCallEngine.h"
#include "server/settings/CoreServerSettings.h"
#include "tests/server/CapturedCalls.h"

namespace zentaro::core::networking {
namespace {

using Captured = testing::CapturedCalls;

TEST(ImprovementTierPrizeClaimServiceTest, TheClaimNamesTierOfficeAndPrizeInThatOrderAndPassesTheErrorOn) {
  CoreServerSettings settings(nullptr, true);
  Captured engine;
  CallServices services;
  services.serverSettings = &settings;
  services.engine = &engine;
  CallFactory factory;
  CallImprovementTierClaimPrize::Factory creator(factory, services);
  ImprovementTierPrizeClaimService claims(&factory);

  int ok = 0, failedWith = -1;
  claims.ClaimPrize(2, "OFFICE", 1, [&] { ++ok; }, [&](int code) { failedWith = code; });
  ASSERT_EQ(engine.calls.size(), 1u);
  const CallBase& call = *engine.calls[0];
  EXPECT_EQ(call.command, "/OfficeRoom/ClaimPrize");
  std::vector<std::string> keys;
  for (const auto& [key, value] : call.callParameters.items()) keys.push_back(key);
  ASSERT_GE(keys.size(), 4u);
  EXPECT_EQ((std::vector<std::string>(keys.begin(), keys.begin() + 4)),
            (std::vector<std::string>{"session", "office_tier", "office_name", "prize_index"}));
  EXPECT_EQ(call.callParameters.at("office_tier"), 2);
  EXPECT_EQ(call.callParameters.at("prize_index"), 1);

  // Without a creator the claim fails at once instead of hanging.
  CallFactory empty;
  ImprovementTierPrizeClaimService nowhere(&empty);
  nowhere.ClaimPrize(0, "OFFICE", 0, [&] { ++ok; }, [&](int code) { failedWith = code; });
  EXPECT_EQ(failedWith, 0);
  EXPECT_EQ(ok, 0);
}

}  // namespace
}  // namespace zentaro::core::networking
