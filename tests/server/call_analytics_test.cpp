/*
 * Runs single calls against a scripted HTTP server and checks which analytics events they leave
 * behind. AnalyticsRig joins the engine, its bus and the handler under test: a call posts to the
 * bus, the handler turns that into design and error events, and the rig's recording analytics
 * keeps them in order for the checks. The handler hears calls only between Initialize and Dispose,
 * so the rig pairs the two in its constructor and destructor. The last test needs no server and
 * checks the handler's static text helpers directly.
 */
#include <gtest/gtest.h>

#include "kernel/assertions/AssertionSystem.h"
#include "platform/log/Log.h"
#include "server/analytics/WebCallJsonEngineEventsHandler.h"
#include "tests/server/ServerTestKit.h"

namespace zentaro::core::networking::testing {
namespace {

using Categories = std::vector<std::string>;

// The engine over real HTTP, with the call analytics listening on its bus.
struct AnalyticsRig {
  // Members are built in declaration order, so rig must stay first: assertions and handler take
  // its analytics and bus.
  explicit AnalyticsRig(const std::string& baseUrl)
      : rig(baseUrl), assertions({}, rig.analytics), handler(rig.bus.controller, rig.analytics, assertions) {
    handler.Initialize();
  }
  // Runs before the members are destroyed, so the handler leaves the bus while the bus still
  // exists.
  ~AnalyticsRig() { handler.Dispose(); }

  // Runs one call to its end and a few frames more.
  void Run(const std::string& command, const std::string& session = "") {
    auto call = rig.MakeCall(command);
    if (!session.empty()) call->AddParameter("session", session);
    bool ended = false;
    // Both outcomes set the same flag, so a failing call ends the wait as well as a successful
    // one.
    call->Call([&](CallBase&) { ended = true; }, [&](CallBase&) { ended = true; });
    ASSERT_TRUE(rig.StepUntil([&] { return ended; }));
    // Whatever is reported in the frames right after the callback is recorded before the caller
    // looks at the events.
    for (int i = 0; i < 3; ++i) rig.Step();
  }
  std::vector<std::string> DesignNames() const {
    std::vector<std::string> names;
    for (const auto& d : rig.analytics.designs) names.push_back(d.Name);
    return names;
  }
  size_t FailedAssertions() const {
    size_t n = 0;
    // The comparison adds 1 or 0. Only failed assertions count here, so other errors, such as
    // client errors, don't disturb the number.
    for (const auto& e : rig.analytics.errors) n += e.Name == "ASSERTION_FAILED";
    return n;
  }

  Rig rig;
  AssertionSystem assertions;
  WebCallJsonEngineEventsHandler handler;
};

// A result of 1 makes the call a success whatever the errorCode, here 99.
TEST(CallAnalytics, ReportsTheStartAndTheSuccessOfACall) {
  ScriptedServer server([](const ReceivedRequest&, int) { return Answer::Json(R"({"result":1,"errorCode":99})"); });
  AnalyticsRig a(server.BaseUrl());
  a.Run("/Quests/Claim", "SESSION-1");
  const auto& designs = a.rig.analytics.designs;
  ASSERT_EQ(designs.size(), 2u);
  EXPECT_EQ(designs[0].Name, "QUESTS_CLAIM");
  EXPECT_EQ(designs[0].Categories, (Categories{"Server", "Calls", "Started"}));
  // The call was run with a session, yet the reported parameters hold only the standard ones.
  EXPECT_EQ(designs[0].Parameters.at("Sent"),
            R"({"version":1.1,"protocol_version":2,"os":"ANDROID","time_zone_diff":-3})");
  EXPECT_FALSE(designs[0].Value.has_value());
  EXPECT_EQ(designs[1].Name, "QUESTS_CLAIM");
  EXPECT_EQ(designs[1].Categories, (Categories{"Server", "Calls", "Success"}));
  EXPECT_EQ(designs[1].Parameters.at("Received"), R"({"result":1,"errorCode":99})");
}

// Codes 1900 to 1902 on the link calls leave neither a failure event nor a failed assertion, while
// 1903 on the same command gives both. In the other cases the event is named after the error, and
// the command id moves to the last category.
TEST(CallAnalytics, ServerFailuresByCode) {
  struct Case {
    const char* command;
    Answer answer;
    std::vector<std::string> names;  // after the started event
    Categories categories;
    size_t failedAssertions;
  };
  const Case cases[] = {
      {"User/CheckLink", Answer::Json(R"({"result":2,"errorCode":1902})"), {}, {}, 0},
      {"User/UpdateLink", Answer::Json(R"({"result":2,"errorCode":1900})"), {}, {}, 0},
      {"User/UpdateLink", Answer::Json(R"({"result":2,"errorCode":1901})"), {}, {}, 0},
      // Just past the link codes: an ordinary failure again.
      {"User/UpdateLink", Answer::Json(R"({"result":2,"errorCode":1903})"), {"Unknown"},
       {"Server", "Calls", "Server Failure", "USER_UPDATELINK"}, 1},
      {"User/Login", Answer::Json(R"({"result":2,"errorCode":13})"), {"ServerUnderMaintenance"},
       {"Server", "Calls", "Server Failure", "USER_LOGIN"}, 1},
      {"/OfficeRoom/ClaimPrize", Answer::Json(R"({"result":2,"errorCode":50001})"), {"Unknown"},
       {"Server", "Calls", "Server Failure", "OFFICEROOM_CLAIMPRIZE"}, 1},
      {"/Spin/Launch", Answer::Abort(), {"ConnectionError"}, {"Server", "Calls", "Server Failure", "SPIN_LAUNCH"}, 1},
      {"Sales/Refresh", Answer::Text("<html>blocked</html>", 200, "text/html"), {"PROXY_ERROR"},
       {"Server", "Calls", "Proxy Error", "SALES_REFRESH"}, 1},
  };
  for (const Case& c : cases) {
    // Each case has its own server and rig, so the events and failed assertions of one case are
    // not counted in the next.
    ScriptedServer server([&](const ReceivedRequest&, int) { return c.answer; });
    AnalyticsRig a(server.BaseUrl());
    a.Run(c.command);
    auto names = a.DesignNames();
    // The started event is named after the command, so "/Spin/Launch" drops each "SPIN_LAUNCH" and
    // leaves just "ConnectionError" to compare.
    std::erase(names, WebCallJsonEngineEventsHandler::CommandId(c.command));  // the started events
    EXPECT_EQ(names, c.names) << c.command;
    // Where no failure event is expected, the last design is the started event, whose categories
    // say nothing about the failure.
    if (!c.names.empty()) {
      EXPECT_EQ(a.rig.analytics.designs.back().Categories, c.categories) << c.command;
    }
    EXPECT_EQ(a.FailedAssertions(), c.failedAssertions) << c.command;
  }
}

TEST(CallAnalytics, AClientErrorSendsACriticalErrorAndItsDesignEvent) {
  // The request itself succeeds with a reply cut off in mid-key, so the failure arises while the
  // client parses it.
  ScriptedServer server([](const ReceivedRequest&, int) { return Answer::Json(R"({"result":1,"sess)"); });
  AnalyticsRig a(server.BaseUrl());
  a.Run("/User/UsePremium");
  const auto& errors = a.rig.analytics.errors;
  const auto critical = std::find_if(errors.begin(), errors.end(),
                                     [](const auto& e) { return e.Name == "CLIENT_ERROR_/User/UsePremium"; });
  // Stops the test here if no such error was sent, because the lines below dereference the
  // iterator.
  ASSERT_NE(critical, errors.end());
  EXPECT_EQ(critical->Severity, analytics::ErrorEvent::ESeverity::Critical);
  // A result of 0 from rfind with start position 0 means "begins with". The exception's own text
  // lies between the two checked parts and is left open.
  EXPECT_EQ(critical->Message.rfind("Client failed to process reply for call /User/UsePremium.\nException:", 0), 0u);
  EXPECT_NE(critical->Message.find("\nReply:\n{\"result\":1,\"sess"), std::string::npos);
  EXPECT_EQ(a.rig.analytics.designs.back().Name, "USER_USEPREMIUM");
  EXPECT_EQ(a.rig.analytics.designs.back().Categories, (Categories{"Server", "Calls", "Client Critical Failure"}));
}

// Three calls carry the session: one is answered with it in full, one with a broken reply that
// ends inside it, and one with a failure. The checks search for the first nine characters,
// "SESSION-7", so a partly removed session is found too.
TEST(CallAnalytics, NoSessionNoHashInAnyLogOrEvent) {
  const std::string session = "SESSION-7f3a9c";
  ScriptedServer server([&](const ReceivedRequest& request, int) {
    if (request.path == "/index.php/User/Login")
      return Answer::Json(R"({"result":1,"errorCode":99,"session":")" + session + R"("})");
    if (request.path == "/index.php/User/Broken")
      return Answer::Json(R"({"result":1,"session":")" + session.substr(0, 9));
    return Answer::Json(R"({"result":2,"errorCode":1302})");
  });
  // Set up before the rig, so lines logged while the rig is built are searched as well.
  engine::LogCapture log;
  AnalyticsRig a(server.BaseUrl());
  a.Run("User/Login", session);
  a.Run("/Sales/Purchase", session);
  a.Run("User/Broken", session);
  const std::string sent = a.rig.analytics.AllText();
  EXPECT_EQ(sent.find(session.substr(0, 9)), std::string::npos) << sent;
  EXPECT_EQ(sent.find(kTestHash), std::string::npos);
  for (const auto& line : log.Lines()) {
    EXPECT_EQ(line.text.find(session.substr(0, 9)), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(kTestHash), std::string::npos) << line.text;
  }
  // Index 0 is the login's started event and index 1 its success: the reply is still reported,
  // without its session member.
  EXPECT_EQ(a.rig.analytics.designs[1].Parameters.at("Received"), R"({"result":1,"errorCode":99})");
}

TEST(CallAnalytics, DisposeLeavesTheBus) {
  ScriptedServer server([](const ReceivedRequest&, int) { return Answer::Json(R"({"result":1})"); });
  AnalyticsRig a(server.BaseUrl());
  a.handler.Dispose();
  a.Run("echo");
  EXPECT_TRUE(a.rig.analytics.designs.empty());
  // Listens again so that the Dispose in the rig's destructor has a matching Initialize.
  a.handler.Initialize();
}

// A command id loses one leading slash, turns the remaining slashes into underscores and is
// upper-cased, so "//Double" keeps one underscore at its front.
TEST(CallAnalytics, CommandIdsAndSessionCuts) {
  for (const auto& [command, id] : std::vector<std::pair<std::string, std::string>>{
           {"/Spin/Launch", "SPIN_LAUNCH"}, {"User/Login", "USER_LOGIN"}, {"echo", "ECHO"},
           {"//Double", "_DOUBLE"}}) {
    EXPECT_EQ(WebCallJsonEngineEventsHandler::CommandId(command), id);
  }
  using H = WebCallJsonEngineEventsHandler;
  // In a whole JSON reply the session member goes completely, together with its comma.
  EXPECT_EQ(H::ReplyWithoutSession(R"({"a":1,"session":"S","b":2})"), R"({"a":1,"b":2})");
  // Text that doesn't parse keeps the key with an empty value. The escaped quote belongs to the
  // value, so the cut runs on to the real closing quote and the rest of the text stays.
  EXPECT_EQ(H::ReplyWithoutSession(R"({"a":1,"session":"S\"x","b)"), R"({"a":1,"session":"","b)");
  // A value with no closing quote is dropped up to the end of the text.
  EXPECT_EQ(H::ReplyWithoutSession(R"({"session":"cut-off)"), R"({"session":"")");
  EXPECT_EQ(H::ReplyWithoutSession("plain"), "plain");
}

}  // namespace
}  // namespace zentaro::core::networking::testing
