#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "server/analytics/WebCallJsonEngineEventsHandler.h"
#include "tests/support/ReplyRig.h"

namespace zentaro::core::networking::testing {
namespace {

std::string Nested(size_t levels, const std::string& inner = "1") {
  return std::string(levels, '[') + inner + std::string(levels, ']');
}

// Replies a broken or hostile server could send: each ends the call in its failure
// callback, hands nothing deep on to the shared records and keeps the session out of the
// analytics.
TEST(HostileReplies, EndTheCallInItsFailureCallback) {
  struct Case {
    const char* name;
    std::string reply;
    const char* reason;  // in the log line
  };
  const char* deep = "nested deeper than 256 levels";
  const char* wide = "does not fit an integer of 32 bits";
  const Case cases[] = {
      {"deep dynamicData", R"({"result":1,"session":"SESSION-SECRET","dynamicData":)" + Nested(70000) + "}", deep},
      {"deep gameData", R"({"result":1,"gameData":)" + Nested(70000) + "}", deep},
      {"deep and broken, with a session", R"({"session":"SESSION-SECRET","x":)" + Nested(70000) + ",", deep},
      {"a float result far out of range", R"({"result":1e300,"errorCode":99})", wide},
      {"a result of 2^31", R"({"result":2147483648,"errorCode":99})", wide},
      {"a production value of -1e20", R"({"result":1,"productionValue":-1e20})", wide},
      {"a prize value of 1e300", R"({"result":1,"prizes":[{"type":"RESOURCES","value":1e300}]})", wide},
      {"a quest prize of 2^40", R"({"result":1,"questGachaReward":{"gacha":[{"extraGems":1099511627776}]}})", wide},
  };
  for (const Case& c : cases) {
    ReplyRig rig;
    engine::LogCapture capture;
    const ReplyOutcome outcome = rig.Answer(c.reply);
    EXPECT_EQ(outcome.ok, 0) << c.name;
    EXPECT_EQ(outcome.fail, 1) << c.name;
    EXPECT_EQ(outcome.records, 0) << c.name;
    EXPECT_TRUE(capture.Contains("#networking# Client failed to process reply for call /Hostile/Reply: ")) << c.name;
    EXPECT_TRUE(capture.Contains(c.reason)) << c.name;
    EXPECT_EQ(rig.AnalyticsSent().find("SESSION-SECRET"), std::string::npos) << c.name;
  }
}

TEST(HostileReplies, NumbersInsideTheirRangeStillRead) {
  ReplyRig rig;
  const ReplyOutcome outcome =
      rig.Answer(R"({"result":1.0,"productionValue":-2147483648,"prizes":[{"value":2147483647,"extraGems":3.7}]})");
  EXPECT_EQ(outcome.ok, 1);
  EXPECT_EQ(outcome.fail, 0);
}

TEST(HostileReplies, ARecordAtTheDepthLimitIsHandedOn) {
  ReplyRig rig;
  // The reply object is one level, so its member may nest one less than the limit.
  const ReplyOutcome outcome = rig.Answer(R"({"result":1,"dynamicData":)" + Nested(engine::json_limits::kMaxDepth - 1) + "}");
  EXPECT_EQ(outcome.ok, 1);
  EXPECT_EQ(outcome.records, 1);
}

TEST(HostileReplies, TheSessionIsCutFromBrokenTextInOnePass) {
  using H = WebCallJsonEngineEventsHandler;
  const std::string longSession(20000, 'S');
  EXPECT_EQ(H::ReplyWithoutSession(R"({"a":1,"session":")" + longSession + R"(","b)"), R"({"a":1,"session":"","b)");
  EXPECT_EQ(H::ReplyWithoutSession(R"({"session":")" + longSession), R"({"session":"")");
  // Escapes in the value, spaces around the colon, several sessions, a key that only looks
  // like one, and a value that is not a text.
  EXPECT_EQ(H::ReplyWithoutSession(R"({"session" : "a\\\"b","x":"session","session":"c","y)"),
            R"({"session" : "","x":"session","session":"","y)");
  EXPECT_EQ(H::ReplyWithoutSession(R"({"session":12,"b)"), R"({"session":12,"b)");
  const std::string deep = R"({"session":"SESSION-SECRET","x":)" + Nested(70000) + "}";
  EXPECT_EQ(H::ReplyWithoutSession(deep).find("SESSION-SECRET"), std::string::npos);
}

}  // namespace
}  // namespace zentaro::core::networking::testing
