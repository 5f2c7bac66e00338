/*
 * Drives single calls by hand, without HTTP, and checks what a call sends, how it ends and whom it
 * tells. HeldCalls stands in for the engine and just keeps the calls, so a test sets the result
 * fields itself and then runs ProcessResult as the engine would. The bus, the analytics and an
 * optional listener record what comes out. Two further tests check the server clock, from which
 * the calls take their time zone parameter.
 */
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "server/net/IWebCallEngine.h"
#include "tests/server/ServerTestKit.h"

namespace zentaro::core::networking::testing {
namespace {

// Holds the calls it is given; the test plays the engine's part.
class HeldCalls final : public IWebCallEngine {
 public:
  void AddNewCall(std::shared_ptr<CallBase> call) override { calls.push_back(std::move(call)); }
  void InitEngine() override {}
  void Stop() override {}
  std::vector<std::shared_ptr<CallBase>> calls;
};

// Keeps starts and ends in one list, so a test can compare their order as well as their number.
class Listener final : public IServerCallEventsListener {
 public:
  void OnServerCallStart(CallBase& call) override { seen.push_back("start " + call.command); }
  void OnServerCallFinished(CallBase& call, bool ok) override {
    seen.push_back(std::string(ok ? "ok " : "fail ") + call.command);
  }
  std::vector<std::string> seen;
};

class CallBaseTest : public ::testing::Test {
 protected:
  CallBaseTest()
      : settings(nullptr, true), serverTime([] { return 0; }, [] { return 5 * 3600 + 2700; }) {
    services = WireServices(engine, bus.controller, analytics, serverTime, settings, 2.5f);
  }
  std::shared_ptr<TestCall> Make(const std::string& command) { return std::make_shared<TestCall>(services, command); }

  HeldCalls engine;
  RecordingBus bus;
  RecordingAnalytics analytics;
  CoreServerSettings settings;
  ServerTimeController serverTime;
  CallServices services;
};

TEST_F(CallBaseTest, CallAddsTheStandardParametersOverEarlierOnes) {
  auto call = Make("/Spin/Launch");
  call->AddParameter("version", "9.9");
  call->AddParameter("amount", int32_t{3});
  call->AddParameter("flag", true);
  call->AddParameter("ratio", 0.1f);
  call->AddParameter("nicks", std::vector<std::string>{"a", "b"});
  call->AddParameter("amount", "3");  // replaces, keeps its place
  call->Call();
  ASSERT_EQ(engine.calls.size(), 1u);
  EXPECT_EQ(call->callParameters.dump(),
            R"({"version":2.5,"amount":"3","flag":true,"ratio":0.1,"nicks":["a","b"],"protocol_version":2,)"
            R"("os":"ANDROID","time_zone_diff":5})");
}

TEST_F(CallBaseTest, SuccessPostsOkEvenWithoutCallbacks) {
  Listener listener;
  // Set before Make, so that the call built from these services has the listener from its start.
  services.listener = &listener;
  auto call = Make("/Quests/Claim");
  call->Call();
  call->result = 1;
  // The error code plays no part once the result is 1.
  call->errorCode = 55;
  call->ProcessResult();
  EXPECT_EQ(bus.Of<OnCallBaseOk>().size(), 1u);
  EXPECT_EQ(bus.Of<OnCallBaseOk>()[0].CallObject, call);
  EXPECT_TRUE(analytics.errors.empty());
  EXPECT_EQ(listener.seen, (std::vector<std::string>{"start /Quests/Claim", "ok /Quests/Claim"}));
}

// The result 0 set below is reported as 2, and the failure callback sees error code -1, which the
// test never sets. In the message all parameter values are text, for example "2.5" and "5", and
// the session is left out.
TEST_F(CallBaseTest, AFailureIsReportedWithTheParametersButNeverTheSession) {
  auto call = Make("/Quests/Claim");
  call->AddParameter("session", "SESSION-XYZ");
  call->AddParameter("quest_id", "Q1");
  int fail = 0;
  call->Call(nullptr, [&](CallBase& c) {
    ++fail;
    EXPECT_EQ(c.errorCode, -1);
  });
  call->result = 0;
  call->ProcessResult();
  EXPECT_EQ(fail, 1);
  ASSERT_EQ(analytics.errors.size(), 1u);
  EXPECT_EQ(analytics.errors[0].Name, "RESULT 2 ON CALL /Quests/Claim");
  EXPECT_EQ(analytics.errors[0].Message,
            R"({"quest_id":"Q1","version":"2.5","protocol_version":"2","os":"ANDROID","time_zone_diff":"5"})");
  EXPECT_TRUE(bus.Of<OnCallBaseOk>().empty());
}

// The first ProcessResult terminates the call, so the second one runs no callback even though the
// result now says failure.
TEST_F(CallBaseTest, ACallEndsOnceWhateverRunsItAgain) {
  auto call = Make("/x");
  int ok = 0, fail = 0;
  call->Call([&](CallBase&) { ++ok; }, [&](CallBase&) { ++fail; });
  call->result = 1;
  call->ProcessResult();
  call->result = 0;
  call->ProcessResult();
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(fail, 0);
  EXPECT_TRUE(call->IsTerminated());
}

TEST_F(CallBaseTest, ASessionBoundCallSendsTheSessionOfTheMomentItStarts) {
  class Bound : public CallSessionBinded {
   public:
    explicit Bound(const CallServices& s) : CallSessionBinded(s) { command = "Clan/JoinClan"; }
  };
  auto call = std::make_shared<Bound>(services);
  // Set after the call is made and before it starts, which tells a session read at start from one
  // read at creation.
  settings.session("S-AT-START");
  call->Call();
  EXPECT_EQ(call->callParameters.at("session"), "S-AT-START");
}

// The reply can't rename the call: its "command" member is ignored. A member of the wrong type
// throws, and there is no rollback of what was already read.
TEST_F(CallBaseTest, ReplyMembersFillOnlyTheReplyFields) {
  auto call = Make("echo");
  call->PopulateFromReply(nlohmann::ordered_json::parse(R"({"result":1,"errorCode":3,"message":"m","command":"x"})"));
  EXPECT_EQ(call->result, 1);
  EXPECT_EQ(call->errorCode, 3);
  EXPECT_EQ(call->message, "m");
  EXPECT_EQ(call->command, "echo");
  EXPECT_THROW(call->PopulateFromReply(nlohmann::ordered_json::parse(R"({"message":"n","result":"bad"})")),
               nlohmann::json::exception);
  EXPECT_EQ(call->message, "n");  // read before the bad member
}

TEST_F(CallBaseTest, ACallWithNoEngineStillEndsInItsFailureCallback) {
  // Without an engine nobody would run ProcessResult, so Call itself must end the call, before it
  // returns, with error code 4.
  services.engine = nullptr;
  auto call = Make("/x");
  int fail = 0;
  engine::LogCapture log;
  call->Call(nullptr, [&](CallBase& c) {
    ++fail;
    EXPECT_EQ(c.errorCode, 4);
  });
  EXPECT_EQ(fail, 1);
  EXPECT_TRUE(log.Contains("#networking# Call /x has no engine to run it"));
}

// Minus 3.5 hours gives -3, where rounding down would give -4, and minus half an hour gives 0.
TEST(ServerTimeController, HoursDifferenceIsCutTowardZero) {
  for (const auto& [offset, hours] : std::vector<std::pair<int, int>>{
           {-(3 * 3600 + 1800), -3}, {5 * 3600 + 2700, 5}, {0, 0}, {-1800, 0}, {14 * 3600, 14}}) {
    ServerTimeController clock([] { return 0; }, [offset = offset] { return offset; });
    EXPECT_EQ(clock.GetHoursDifferenceWithServer(), hours) << offset;
  }
  int32_t now = 1'699'999'000;
  ServerTimeController clock([&] { return now; }, [] { return 0; });
  // The server is 1000 seconds ahead of the local clock here, and that difference is added to
  // later local times.
  clock.ServerReferenceTime(1'700'000'000);
  now += 10;
  EXPECT_EQ(clock.GetServerTimestamp(), 1'700'000'010);
}

// With 0.4 s frames the sum reaches 1.2 in frame 2 and the event comes one frame later, in frame
// 3. A frame of 3.5 s is paid out as one event in each of the next three frames. In the last case
// the second that passes during the posting frame brings no event of its own.
TEST(ServerTimeController, PostsASecondAtMostOncePerFrame) {
  struct Case {
    std::vector<float> frames;
    std::vector<int> postedAt;  // frame indices
  };
  for (const Case& c : {Case{{0.4f, 0.4f, 0.4f, 0.4f, 0.4f}, {3}}, Case{{3.5f, 0.0f, 0.0f, 0.0f, 0.0f}, {1, 2, 3}},
                        Case{{1.0f, 1.0f, 0.0f}, {1}}}) {
    RecordingBus bus;
    std::vector<int> posted;
    int frame = 0;
    bus.controller.SubscribeToGlobalBus<SecondElapsedEvent>(&posted, [&](const SecondElapsedEvent& e) {
      EXPECT_EQ(e.Time, 1'700'000'000);
      posted.push_back(frame);
    });
    ServerTimeController clock([] { return 1'700'000'000; }, [] { return 0; }, &bus.controller);
    for (float dt : c.frames) {
      clock.Tick(dt);
      // Advanced after Tick, so an event posted inside Tick is recorded with the index of the
      // frame that caused it.
      ++frame;
    }
    EXPECT_EQ(posted, c.postedAt);
  }
}

}  // namespace
}  // namespace zentaro::core::networking::testing
