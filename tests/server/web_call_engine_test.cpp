/*
 * Runs the web call engine against a scripted server or a fake HTTP client and checks what is
 * sent, what the reply leaves in the call, which callback runs and which events are posted. Most
 * tests build a ScriptedServer, a Rig on its address and an Outcome, queue calls with Start and
 * step frames until Ended holds; only then do they read the outcome, the bus and the requests.
 * Tests that need exact times or the form fields of each try use ScriptedEngine, where the test
 * answers pending requests itself. There the order of calls matters: one Update starts an
 * exchange, Poll delivers its answer and a further Update ends it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/crypto/Crypto.h"
#include "platform/log/Log.h"
#include "platform/time/Clock.h"
#include "server/calls/catalogue/GameCalls.h"
#include "server/errors/ErrorCodes.h"
#include "tests/server/ServerTestKit.h"

namespace zentaro::core::networking::testing {
namespace {

// Result 1 makes the call succeed. The code 99 differs from Outcome's starting -100 and from the 4
// expected when every try fails, so a test can tell that it was read from this reply.
const char* kOk = R"({"result":1,"errorCode":99})";

// What the callbacks of one call left behind. Counts are kept rather than a flag, so a callback
// that runs twice, or both callbacks running, shows up. -100 marks a number no callback has
// written; -1 would not do for the code, because it is the expected code of some replies.
struct Outcome {
  int ok = 0;
  int fail = 0;
  int result = -100;
  int errorCode = -100;
  int endedFrame = -1;
};

// Starts the call with callbacks that count into `outcome`.
void Start(Rig& rig, const std::shared_ptr<TestCall>& call, Outcome& outcome) {
  // The lambda holds references and is copied into both callbacks, so the rig and the outcome must
  // stay alive for as long as the engine may still end the call.
  auto record = [&rig, &outcome](CallBase& c, bool ok) {
    (ok ? outcome.ok : outcome.fail) += 1;
    outcome.result = c.result;
    outcome.errorCode = c.errorCode;
    // The frame is read from the bus, so it can be compared with the frames that FramesOf gives
    // for posted events.
    outcome.endedFrame = rig.bus.frame;
  };
  call->Call([record](CallBase& c) { record(c, true); }, [record](CallBase& c) { record(c, false); });
}

// True once either callback has run. It stays false for a call dropped by Stop, which is how that
// test shows that neither callback was called.
bool Ended(const Outcome& o) { return o.ok + o.fail > 0; }

TEST(WebCallJsonEngine, PostsTheSignedFormToTheEntryPointAndCommand) {
  struct Case {
    std::string command;
    std::string path;
  };
  // Commands come with and without a leading slash, and both forms must give exactly one slash
  // after index.php.
  for (const Case& c : {Case{"/Spin/Launch", "/index.php/Spin/Launch"}, Case{"User/Login", "/index.php/User/Login"},
                        Case{"BuildingService/Create", "/index.php/BuildingService/Create"}}) {
    ScriptedServer server([](const ReceivedRequest&, int) { return Answer::Json(kOk); });
    Rig rig(server.BaseUrl());
    auto call = rig.MakeCall(c.command);
    call->AddParameter("spin", "SPIN_1");
    Outcome outcome;
    Start(rig, call, outcome);
    ASSERT_TRUE(rig.StepUntil([&] { return Ended(outcome); })) << c.command;

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, c.path);
    EXPECT_EQ(requests[0].contentType, "application/x-www-form-urlencoded");
    // The body is compared as text, so the order of the keys counts too: the call's own parameter
    // comes first, then the fields this test did not add itself.
    EXPECT_EQ(requests[0].data,
              R"({"spin":"SPIN_1","version":1.1,"protocol_version":2,"os":"ANDROID","time_zone_diff":-3})");
    // The signature is the MD5 of the data text with the hash appended directly, so it must be
    // taken over the very text that is sent; a change of spacing or key order after signing would
    // break it.
    EXPECT_EQ(requests[0].data2, engine::crypto::Md5Hex(requests[0].data + kTestHash));
    EXPECT_EQ(outcome.ok, 1);
  }
}

// The engine over a scripted HTTP client, against "http://h/"; its tries are timed on a clock
// the test moves.
struct ScriptedEngine {
  // Fills in the address and the hash, starts the engine, then points the call services at this
  // engine and this bus, so that a call built from `services` is sent here and reports here.
  ScriptedEngine() {
    settings.serverList[eSelectedServer::development] = "http://h/";
    settings.serverHashStored = kTestHash;
    callEngine.InitEngine();
    services.engine = &callEngine;
    services.bus = &bus.controller;
  }
  // The function hands the cipher text back unchanged and ignores its second argument, so
  // kTestHash can be stored as it is and the signature checks can append it directly.
  CoreServerSettings settings{[](const std::string& cipher, const std::string&) { return cipher; }, true};
  CallSecuritySigner signer{settings};
  WebCallDefaultScheduler scheduler;
  RecordingBus bus;
  engine::http::FakeHttpClient http;
  engine::ManualClock clock;
  // Members are built in the order of their declaration and destroyed in reverse, so the engine
  // has to stay below the scheduler, signer, settings, bus, client and clock that it is given.
  WebCallJsonEngine callEngine{scheduler, signer, settings, bus.controller, http, &clock};
  CallServices services;
};

TEST(WebCallJsonEngine, TheAddressIsTheEnvironmentTheEntryPointAndTheCommand) {
  ScriptedEngine rig;
  auto& http = rig.http;
  auto& callEngine = rig.callEngine;
  auto& services = rig.services;
  for (const char* command : {"/Spin/Launch", "User/Login"}) {
    // The shared pointer is a temporary that is gone after this line, while the request goes out
    // in the Update below, so the queued call has to be kept alive by whoever queues it.
    std::make_shared<TestCall>(services, command)->Call();
    // This Update starts the request, which makes exactly one pending. After the answer and Poll,
    // the second Update ends the call and leaves the queue free for the next command.
    callEngine.Update();
    ASSERT_EQ(http.Pending().size(), 1u);
    http.Respond(http.Pending()[0].id, 200, kOk);
    http.Poll();
    callEngine.Update();
  }
  const auto& history = http.History();
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(history[0].url, "http://h/index.php/Spin/Launch");
  EXPECT_EQ(history[1].url, "http://h/index.php/User/Login");
  ASSERT_EQ(history[0].fields.size(), 2u);
  EXPECT_EQ(history[0].fields[0].first, "data");
  EXPECT_EQ(history[0].fields[1].first, "data2");
  EXPECT_EQ(history[0].fields[1].second, engine::crypto::Md5Hex(history[0].fields[0].second + kTestHash));
  // Both limits are 10 s for each request; the bound of about 30 s for three tries in the next
  // test rests on this figure.
  EXPECT_EQ(history[0].options.connectTimeout, std::chrono::milliseconds(10000));
  EXPECT_EQ(history[0].options.totalTimeout, std::chrono::milliseconds(10000));
}

// A server that never answers: each try ends at the request time-out on the engine's clock, the
// player is told which try is waiting, and the call fails after three tries, well within 35 s.
TEST(WebCallJsonEngine, AServerThatNeverAnswersFailsTheCallAfterThreeBoundedTries) {
  ScriptedEngine rig;  // its client answers nothing
  auto& http = rig.http;
  auto& callEngine = rig.callEngine;
  auto& clock = rig.clock;
  Outcome outcome;
  // Negative means that the call has not ended; the frame loop below uses it as its stop
  // condition.
  double endedAt = -1;
  std::make_shared<TestCall>(rig.services, "User/Login")
      ->Call([&](CallBase&) { ++outcome.ok; },
             [&](CallBase& c) {
               ++outcome.fail;
               outcome.errorCode = c.errorCode;
               endedAt = clock.Now();
             });
  engine::LogCapture log;
  // Starts with the value before any frame, and the loop appends a value only when it changes, so
  // hundreds of frames shrink to the short sequence compared at the end.
  std::vector<int> attempts{callEngine.WaitingTry()};
  // 600 frames of 0.1 s move the clock by 60 s at most, about twice what is needed. An engine that
  // never gave up would therefore fail the checks below instead of hanging the test.
  for (int frame = 0; frame < 600 && endedAt < 0; ++frame) {
    clock.Advance(0.1);
    http.Poll();
    callEngine.Update();
    if (callEngine.WaitingTry() != attempts.back()) attempts.push_back(callEngine.WaitingTry());
  }
  EXPECT_EQ(outcome.fail, 1);
  EXPECT_EQ(outcome.errorCode, ErrorCodes::ConnectionError);
  // Three tries of 10 s make 30 s. The lower bound leaves one frame of slack for the rounding of
  // summed tenths, the upper one leaves room for frames spent between tries.
  EXPECT_GT(endedAt, 29.9);
  EXPECT_LT(endedAt, 35.0);
  EXPECT_EQ(http.History().size(), 3u);
  EXPECT_TRUE(http.Pending().empty()) << "each late request is dropped";
  EXPECT_EQ(attempts, (std::vector<int>{0, 1, 2, 3, 0})) << "the try that waits, then none";
  EXPECT_EQ(callEngine.Tries(), 3);
  EXPECT_TRUE(log.Contains("#networking# User/Login: no reply (no reply within 10 s) on try 3 of 3"));
}

// What went wrong is logged as it was: a refused connection apart from a server that answered
// with an error status or with something that is no reply.
TEST(WebCallJsonEngine, TheLogTellsANoReplyFromAnHttpErrorAndFromGarbage) {
  struct Case {
    Answer answer;
    const char* logged;
  };
  // The first text stops at the bracket, so the transport's own reason is left open. The last
  // reply is readable JSON with an error status, and its expected text ends at the status, without
  // the words about unreadable or missing text.
  const Case cases[] = {
      {Answer::Abort(), "#networking# /Spin/Launch: no reply ("},
      {Answer::Text("Internal Server Error", 500, "text/plain"),
       "#networking# /Spin/Launch: the server answered HTTP 500 with text that is no reply"},
      {Answer::Text("", 502, "text/plain"), "#networking# /Spin/Launch: the server answered HTTP 502 with nothing"},
      {Answer::Json(R"({"result":0,"errorCode":3})", 500), "#networking# /Spin/Launch: the server answered HTTP 500"},
  };
  for (const Case& c : cases) {
    // Every request gets the same answer, so the aborted case uses up its tries before the call
    // fails.
    ScriptedServer server([&](const ReceivedRequest&, int) { return c.answer; });
    Rig rig(server.BaseUrl());
    engine::LogCapture log;
    Outcome outcome;
    Start(rig, rig.MakeCall("/Spin/Launch"), outcome);
    ASSERT_TRUE(rig.StepUntil([&] { return Ended(outcome); })) << c.logged;
    EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
    EXPECT_EQ(outcome.fail, 1) << c.logged;
  }
}

// A state-changing call names itself with one id on every try; each call has its own, and a
// call that only reads carries none.
TEST(WebCallJsonEngine, AStateChangingCallKeepsItsIdAcrossItsTries) {
  ScriptedEngine rig;
  auto& http = rig.http;
  auto& callEngine = rig.callEngine;
  auto& services = rig.services;
  // Sends the call; its first `failures` tries fail in transport. Answers each try's "call_id".
  auto tries = [&](const std::shared_ptr<CallBase>& call, int failures) {
    // The client's history grows over all uses of this lambda, so this marks where the tries of
    // the present call begin.
    const size_t first = http.History().size();
    call->Call();
    // Runs one round more than there are failures: with 2 failures, rounds 0 and 1 are refused and
    // round 2 is answered.
    for (int attempt = 0; attempt <= failures; ++attempt) {
      callEngine.Update();  // the exchange starts
      // Leaves the loop instead of indexing an empty list; the size check on the returned ids then
      // reports the missing try.
      if (http.Pending().size() != 1u) break;
      if (attempt < failures) {
        http.Fail(http.Pending()[0].id, "connection refused");
      } else {
        http.Respond(http.Pending()[0].id, 200, kOk);
      }
      http.Poll();
      callEngine.Update();  // the exchange ends
    }
    // The id is read from the JSON in the first form field. A body without "call_id" gives a null
    // entry, so the list still has one entry for each try.
    std::vector<nlohmann::json> ids;
    for (size_t i = first; i < http.History().size(); ++i)
      ids.push_back(nlohmann::json::parse(http.History()[i].fields[0].second).value("call_id", nlohmann::json()));
    return ids;
  };
  auto spend = std::make_shared<CallUsePremium>(services);
  spend->Amount(5);
  // Two failures are the most that a call survives, so this covers all three tries and still ends
  // in success.
  const auto spendIds = tries(spend, 2);
  ASSERT_EQ(spendIds.size(), 3u);
  ASSERT_TRUE(spendIds[0].is_string());
  EXPECT_EQ(spendIds[0].get<std::string>().size(), 32u);
  EXPECT_EQ(spendIds[1], spendIds[0]);
  EXPECT_EQ(spendIds[2], spendIds[0]);
  EXPECT_TRUE(spend->IsTerminated());

  // The amount is the same as before on purpose: the ids must differ although the two calls ask
  // for the same thing, so an id made from the parameters alone would fail here.
  auto again = std::make_shared<CallUsePremium>(services);
  again->Amount(5);
  const auto againIds = tries(again, 0);
  ASSERT_EQ(againIds.size(), 1u);
  EXPECT_NE(againIds[0], spendIds[0]);

  // One failure forces a second try, which shows that the retry adds no id either.
  const auto readIds = tries(std::make_shared<CallRefreshSales>(services), 1);
  ASSERT_EQ(readIds.size(), 2u);
  EXPECT_TRUE(readIds[0].is_null());
  EXPECT_TRUE(readIds[1].is_null());
}

TEST(WebCallJsonEngine, TriesThreeTimesOnTransportFailures) {
  struct Case {
    int failures;
    int started;
    int ok;
    int fail;
    int errorCode;
  };
  // With 2 failures, requests 0 and 1 are aborted and request 2 is answered, giving three starts,
  // one success and code 99. With 3 failures there is no fourth try, so the good answer is not
  // reached and the call fails with code 4.
  for (const Case& c : {Case{0, 1, 1, 0, 99}, Case{1, 2, 1, 0, 99}, Case{2, 3, 1, 0, 99}, Case{3, 3, 0, 1, 4}}) {
    // `index` counts the server's requests from 0; with a single call in this test it is also the
    // number of the try.
    ScriptedServer server([&](const ReceivedRequest&, int index) {
      return index < c.failures ? Answer::Abort() : Answer::Json(kOk);
    });
    Rig rig(server.BaseUrl());
    Outcome outcome;
    Start(rig, rig.MakeCall("/Spin/Launch"), outcome);
    ASSERT_TRUE(rig.StepUntil([&] { return Ended(outcome); })) << c.failures;
    // Steps on after the end, so that a surplus try or a second callback has a chance to show in
    // the counts below.
    for (int i = 0; i < 5; ++i) rig.Step();

    // The started event is posted once for each try, not once for each call.
    EXPECT_EQ(rig.bus.Of<CallStartedEvent>().size(), static_cast<size_t>(c.started)) << c.failures;
    EXPECT_EQ(outcome.ok, c.ok) << c.failures;
    EXPECT_EQ(outcome.fail, c.fail) << c.failures;
    EXPECT_EQ(outcome.errorCode, c.errorCode) << c.failures;
    if (c.fail) {
      // Without any reply the engine still writes a result: 0, not the -100 that the outcome began
      // with.
      EXPECT_EQ(outcome.result, 0);
      const auto errors = rig.bus.Of<CallServerErrorEvent>();
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_EQ(errors[0].ErrorId, "4");
      EXPECT_TRUE(rig.bus.Of<CallSuccessEvent>().empty());
    } else {
      EXPECT_EQ(rig.bus.Of<CallSuccessEvent>().size(), 1u);
    }
  }
}

TEST(WebCallJsonEngine, AClosedPortFailsAfterThreeTries) {
  std::string base;
  {
    // Destroying this server at the end of the block leaves an address on which nothing listens
    // any more, so the tries are refused; the address is copied out first because it is needed
    // afterwards.
    ScriptedServer gone([](const ReceivedRequest&, int) { return Answer::Json(kOk); });
    base = gone.BaseUrl();
  }
  Rig rig(base);
  Outcome outcome;
  Start(rig, rig.MakeCall("User/Login"), outcome);
  ASSERT_TRUE(rig.StepUntil([&] { return Ended(outcome); }));
  EXPECT_EQ(outcome.fail, 1);
  EXPECT_EQ(outcome.errorCode, ErrorCodes::ConnectionError);
  EXPECT_EQ(rig.bus.Of<CallStartedEvent>().size(), 3u);
}

// What a reply makes of the call, and which engine event reports it.
TEST(WebCallJsonEngine, ClassifiesEveryKindOfReply) {
  enum class eEvent { Success, ServerError, ClientError, ProxyError };
  // `ok` and `event` are separate because they can disagree: a reply may fail the call and still
  // be reported by the success event.
  struct Case {
    const char* name;
    Answer answer;
    bool ok;
    int result;
    int errorCode;
    eEvent event;
  };
  // Code 300 with result 2 fails the call but posts the success event, since such codes do not
  // count as server errors. JSON that is cut off or has a wrong type is a client error with -1.
  // Words, an empty body or a JSON array give 4 and a server error, while an object that merely
  // lacks its code keeps -1 and is a server error too.
  const Case cases[] = {
      {"success whatever its code", Answer::Json(R"({"result":1,"errorCode":55})"), true, 1, 55, eEvent::Success},
      {"success with an error status", Answer::Json(R"({"result":1,"errorCode":99})", 500), true, 1, 99,
       eEvent::Success},
      {"no-error code of a range", Answer::Json(R"({"result":2,"errorCode":300})"), false, 2, 300, eEvent::Success},
      {"server error", Answer::Json(R"({"result":2,"errorCode":1302})"), false, 2, 1302, eEvent::ServerError},
      {"no errorCode", Answer::Json(R"({"result":0})"), false, 0, -1, eEvent::ServerError},
      {"html page", Answer::Text("<HTML><BODY>Access denied</BODY></HTML>", 403, "text/html"), false, 0, 7,
       eEvent::ProxyError},
      {"html page, lower case", Answer::Text("  <html><body>x</body></html>\n", 200, "text/html"), false, 0, 7,
       eEvent::ProxyError},
      {"cut-off json", Answer::Json(R"({"result":1,"errorCo)"), false, 0, -1, eEvent::ClientError},
      {"json of the wrong shape", Answer::Json(R"({"result":"yes","errorCode":99})"), false, 0, -1,
       eEvent::ClientError},
      {"plain words", Answer::Text("Service Unavailable", 503, "text/plain"), false, 0, 4, eEvent::ServerError},
      {"empty body", Answer::Text("", 502, "text/plain"), false, 0, 4, eEvent::ServerError},
      {"json that is not an object", Answer::Json("[1,2]"), false, 0, 4, eEvent::ServerError},
  };
  for (const Case& c : cases) {
    ScriptedServer server([&](const ReceivedRequest&, int) { return c.answer; });
    Rig rig(server.BaseUrl());
    Outcome outcome;
    Start(rig, rig.MakeCall("/Quests/Claim"), outcome);
    ASSERT_TRUE(rig.StepUntil([&] { return Ended(outcome); })) << c.name;
    // Gives a retry the time to start, so that the check for a single started event below means
    // something.
    for (int i = 0; i < 3; ++i) rig.Step();

    EXPECT_EQ(outcome.ok, c.ok ? 1 : 0) << c.name;
    EXPECT_EQ(outcome.fail, c.ok ? 0 : 1) << c.name;
    EXPECT_EQ(outcome.result, c.result) << c.name;
    EXPECT_EQ(outcome.errorCode, c.errorCode) << c.name;
    EXPECT_EQ(rig.bus.Of<CallSuccessEvent>().size(), c.event == eEvent::Success ? 1u : 0u) << c.name;
    EXPECT_EQ(rig.bus.Of<CallServerErrorEvent>().size(), c.event == eEvent::ServerError ? 1u : 0u) << c.name;
    EXPECT_EQ(rig.bus.Of<CallClientErrorEvent>().size(), c.event == eEvent::ClientError ? 1u : 0u) << c.name;
    EXPECT_EQ(rig.bus.Of<CallProxyErrorEvent>().size(), c.event == eEvent::ProxyError ? 1u : 0u) << c.name;
    // Any of these replies ends the call on its first try, even an empty 502; an answer that
    // arrived is not treated like a broken connection.
    EXPECT_EQ(rig.bus.Of<CallStartedEvent>().size(), 1u) << c.name;
    if (c.event == eEvent::ServerError) {
      EXPECT_EQ(rig.bus.Of<CallServerErrorEvent>()[0].ErrorId, std::to_string(c.errorCode)) << c.name;
      EXPECT_EQ(rig.bus.Of<CallServerErrorEvent>()[0].Reply, c.answer.body) << c.name;
    }
    if (c.event == eEvent::ProxyError) {
      const auto proxy = rig.bus.Of<CallProxyErrorEvent>()[0];
      EXPECT_EQ(proxy.ErrorId, "PROXY_ERROR");
      // The event carries 4 while the call itself ends with 7, so the two codes cannot be used for
      // one another.
      EXPECT_EQ(proxy.ErrorCode, 4);
      EXPECT_EQ(proxy.Reply, "Your ISP or proxy is blocking the connection to the game servers.");
    }
  }
}

TEST(WebCallJsonEngine, ReadsReplyFieldsIntoTheCall) {
  ScriptedServer server(
      [](const ReceivedRequest&, int) { return Answer::Json(R"({"result":1,"errorCode":99,"message":"pong"})"); });
  Rig rig(server.BaseUrl());
  // The call is kept in a variable because its own `message` field is read after the reply.
  auto call = rig.MakeCall("echo");
  Outcome outcome;
  Start(rig, call, outcome);
  ASSERT_TRUE(rig.StepUntil([&] { return Ended(outcome); }));
  EXPECT_EQ(call->message, "pong");
}

TEST(WebCallJsonEngine, SendsOneCallAtATimeWithAFrameBetween) {
  ScriptedServer server([](const ReceivedRequest&, int) { return Answer::Json(kOk); });
  Rig rig(server.BaseUrl());
  Outcome first, second;
  // Both calls are queued before the first step, so their order comes from the queue and not from
  // the timing of the frames.
  Start(rig, rig.MakeCall("/First"), first);
  Start(rig, rig.MakeCall("/Second"), second);
  ASSERT_TRUE(rig.StepUntil([&] { return Ended(first) && Ended(second); }));

  const auto started = rig.bus.FramesOf<CallStartedEvent>();
  ASSERT_EQ(started.size(), 2u);
  // The next call starts one frame after the previous one ended: if the first ends in frame 7, the
  // second starts in frame 8, not in 7.
  EXPECT_EQ(started[1], first.endedFrame + 1);
  EXPECT_LT(first.endedFrame, second.endedFrame);
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].path, "/index.php/First");
  EXPECT_EQ(requests[1].path, "/index.php/Second");
}

// A call class that sends its calls in another queue.
class PriorityCall final : public TestCall {
 public:
  PriorityCall(const CallServices& services, std::string path, ePriority priority)
      : TestCall(services, std::move(path)) {
    // Set in the constructor, so the priority is in place before Call hands the call to the
    // engine.
    SetPriority(priority);
  }
};

TEST(WebCallJsonEngine, UrgentCallsGoBeforeNormalOnesAndNowCallsDoNotQueue) {
  ScriptedServer server([](const ReceivedRequest&, int) { return Answer::Json(kOk); });
  Rig rig(server.BaseUrl());
  Outcome normal1, urgent, normal2, now;
  // No frame runs between these three starts, so the urgent call can still overtake the normal one
  // queued before it.
  Start(rig, rig.MakeCall("/Normal1"), normal1);
  Start(rig, std::make_shared<PriorityCall>(rig.services, "/Urgent", ePriority::PRIORITY_URGENT), urgent);
  Start(rig, rig.MakeCall("/Normal2"), normal2);
  rig.Step();  // the urgent call is in flight, the normal ones wait
  // Taken before the start, to show that the started event falls in this same frame without a step
  // in between.
  const int nowFrame = rig.bus.frame;
  Start(rig, std::make_shared<PriorityCall>(rig.services, "/Now", ePriority::PRIORITY_NOW), now);
  // Posted at once, beside the call in flight.
  ASSERT_EQ(rig.bus.Of<CallStartedEvent>().size(), 2u);
  EXPECT_EQ(rig.bus.Of<CallStartedEvent>()[1].Call->command, "/Now");
  EXPECT_EQ(rig.bus.FramesOf<CallStartedEvent>()[1], nowFrame);
  EXPECT_FALSE(Ended(urgent));
  ASSERT_TRUE(rig.StepUntil([&] { return Ended(normal1) && Ended(urgent) && Ended(normal2) && Ended(now); }));

  // The immediate call is left out because it takes no place in the queue; the remaining order
  // shows the urgent call first and the normal ones in the order they were started.
  std::vector<std::string> queued;
  for (const auto& started : rig.bus.Of<CallStartedEvent>()) {
    if (started.Call->command != "/Now") queued.push_back(started.Call->command);
  }
  EXPECT_EQ(queued, (std::vector<std::string>{"/Urgent", "/Normal1", "/Normal2"}));
  EXPECT_EQ(normal1.ok + urgent.ok + normal2.ok + now.ok, 4);
}

TEST(WebCallJsonEngine, ARetriedCallGoesBehindCallsStartedMeanwhile) {
  ScriptedServer server([](const ReceivedRequest& request, int index) {
    // Only the very first request is aborted, so the second try of /First is answered and both
    // calls can succeed.
    return index == 0 && request.path == "/index.php/First" ? Answer::Abort() : Answer::Json(kOk);
  });
  Rig rig(server.BaseUrl());
  Outcome first, second;
  Start(rig, rig.MakeCall("/First"), first);
  rig.Step();  // the first is in flight
  // Has to be queued while /First is in flight. When the abort is handled, /Second is already
  // waiting and the retry lines up behind it, giving First, Second, First.
  Start(rig, rig.MakeCall("/Second"), second);
  ASSERT_TRUE(rig.StepUntil([&] { return Ended(first) && Ended(second); }));

  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].path, "/index.php/First");
  EXPECT_EQ(requests[1].path, "/index.php/Second");
  EXPECT_EQ(requests[2].path, "/index.php/First");
  EXPECT_EQ(first.ok, 1);
  EXPECT_EQ(second.ok, 1);
}

TEST(WebCallJsonEngine, AHungRequestTimesOutAndLaterCallsStillGo) {
  ScriptedServer server([](const ReceivedRequest& request, int) {
    return request.path == "/index.php/Hung" ? Answer::Hang() : Answer::Json(kOk);
  });
  Rig rig(server.BaseUrl(), 0.2);
  Outcome hung, save;
  // The hanging call is queued first, so the save has to get past it. As a retried call goes to
  // the back, the save need not wait for all of its tries.
  Start(rig, rig.MakeCall("/Hung"), hung);
  Start(rig, rig.MakeCall("/Save/SaveData"), save);
  ASSERT_TRUE(rig.StepUntil([&] { return Ended(hung) && Ended(save); }));
  EXPECT_EQ(hung.fail, 1);
  EXPECT_EQ(hung.errorCode, ErrorCodes::ConnectionError);
  EXPECT_EQ(save.ok, 1);
}

TEST(WebCallJsonEngine, StopDropsQueuedAndInFlightCallsAndStaysUsable) {
  ScriptedServer server([](const ReceivedRequest&, int) { return Answer::Json(kOk); });
  Rig rig(server.BaseUrl());
  Outcome inFlight, queued, after;
  Start(rig, rig.MakeCall("/First"), inFlight);
  Start(rig, rig.MakeCall("/Second"), queued);
  rig.Step();
  ASSERT_EQ(rig.bus.Of<CallStartedEvent>().size(), 1u);
  // At this point /First is in flight and /Second is waiting, so a single Stop has to deal with
  // both kinds.
  rig.engine.Stop();
  // Leaves time for a late reply to /First, or for /Second to start, so that a call that was not
  // really dropped would be noticed.
  for (int i = 0; i < 20; ++i) rig.Step();
  Start(rig, rig.MakeCall("/Third"), after);
  ASSERT_TRUE(rig.StepUntil([&] { return Ended(after); }));
  for (int i = 0; i < 5; ++i) rig.Step();

  // Stop runs not even the failure callback, so code that waits for a call's end gets no notice
  // from it.
  EXPECT_FALSE(Ended(inFlight));
  EXPECT_FALSE(Ended(queued));
  EXPECT_EQ(after.ok, 1);
}

TEST(WebCallJsonEngine, AnotherDeviceSessionStillEndsInTheFailureCallback) {
  ScriptedServer server([](const ReceivedRequest&, int) { return Answer::Json(R"({"result":2,"errorCode":101})"); });
  Rig rig(server.BaseUrl());
  auto call = rig.MakeCall("/Spin/Launch");
  // A recognisable text, which the last check of this test looks for in the analytics message: the
  // session must not be passed on.
  call->AddParameter("session", "SESSION-OF-THIS-PHONE");
  Outcome outcome;
  Start(rig, call, outcome);
  ASSERT_TRUE(rig.StepUntil([&] { return Ended(outcome); }));
  for (int i = 0; i < 3; ++i) rig.Step();

  EXPECT_EQ(outcome.fail, 1);
  EXPECT_EQ(outcome.ok, 0);
  // Code 101 adds this event and an analytics warning to the usual failure callback; it does not
  // replace the callback.
  EXPECT_EQ(rig.bus.Of<OnCallAnotherDeviceError>().size(), 1u);
  ASSERT_EQ(rig.analytics.errors.size(), 1u);
  EXPECT_EQ(rig.analytics.errors[0].Name, "RESULT 2 ANOTHER DEVICE SESSION");
  EXPECT_EQ(rig.analytics.errors[0].Severity, analytics::ErrorEvent::ESeverity::Warning);
  EXPECT_EQ(rig.analytics.errors[0].Message.find("SESSION-OF-THIS-PHONE"), std::string::npos);
}

TEST(WebCallJsonEngine, AFailingSuccessCallbackIsAClientErrorNotAServerRefusal) {
  ScriptedServer server([](const ReceivedRequest&, int) { return Answer::Json(kOk); });
  Rig rig(server.BaseUrl());
  int ok = 0, fail = 0;
  rig.MakeCall("/First")->Call(
      [&](CallBase&) {
        // Counted before the throw, so the test can tell that the callback ran once and that the
        // exception came from inside it.
        ++ok;
        throw std::runtime_error("screen is gone");
      },
      [&](CallBase&) { ++fail; });
  Outcome next;
  Start(rig, rig.MakeCall("/Second"), next);
  engine::LogCapture log;
  ASSERT_TRUE(rig.StepUntil([&] { return Ended(next); }));

  EXPECT_EQ(ok, 1);
  // The server accepted the call, so the failure callback must not run; the fault lies on the
  // client's side and is reported by its own event.
  EXPECT_EQ(fail, 0);
  const auto clientErrors = rig.bus.Of<CallClientErrorEvent>();
  ASSERT_EQ(clientErrors.size(), 1u);
  EXPECT_EQ(clientErrors[0].Exception, "screen is gone");
  // The reply said 1, but after the throw the call reads 0, so handlers of the event do not see a
  // successful call.
  EXPECT_EQ(clientErrors[0].Call->result, 0);
  EXPECT_EQ(rig.bus.Of<CallSuccessEvent>().size(), 1u);  // the second call's only
  EXPECT_EQ(next.ok, 1);
  EXPECT_TRUE(log.Contains("#networking# Client failed to process reply for call /First"));
}

TEST(WebCallJsonEngine, AFailingFailureCallbackIsLoggedAndTheLoopGoesOn) {
  ScriptedServer server([](const ReceivedRequest& request, int) {
    return request.path == "/index.php/First" ? Answer::Text("down", 503, "text/plain") : Answer::Json(kOk);
  });
  Rig rig(server.BaseUrl());
  int fail = 0;
  // The success callback is null, which a caller may pass here because this call fails; the
  // failure callback is the one that throws.
  rig.MakeCall("/First")->Call(nullptr, [&](CallBase&) {
    ++fail;
    throw std::runtime_error("popup is gone");
  });
  Outcome next;
  Start(rig, rig.MakeCall("/Second"), next);
  engine::LogCapture log;
  ASSERT_TRUE(rig.StepUntil([&] { return Ended(next); }));
  EXPECT_EQ(fail, 1);
  EXPECT_EQ(next.ok, 1);
  EXPECT_TRUE(log.Contains("#networking# Handling the reply of /First failed: popup is gone"));
}

TEST(WebCallJsonEngine, WithoutAnAddressACallFailsAtOnceAndSaysWhy) {
  Rig rig("unused");
  // Removes every address after the rig is built, so the given text plays no part and no server is
  // needed.
  rig.settings.serverList.clear();
  engine::LogCapture log;
  Outcome outcome;
  Start(rig, rig.MakeCall("User/Login"), outcome);
  ASSERT_TRUE(rig.StepUntil([&] { return Ended(outcome); }));
  EXPECT_EQ(outcome.fail, 1);
  EXPECT_EQ(outcome.errorCode, ErrorCodes::ConnectionError);
  EXPECT_TRUE(log.Contains("#networking# No server address is configured for the environment localhost"));
}

TEST(WebCallJsonEngine, IsServerReplyErrorSparesTheNoErrorCodes) {
  // Empty services are enough, because the call is not sent: the check reads only its result and
  // error code.
  CallServices services;
  TestCall call(services, "x");
  struct Case {
    int result;
    int errorCode;
    bool error;
  };
  // Result 1 is no error whatever the code, as with 1302. With result 2, the code 99 and the
  // listed codes ending in 00 are spared, while 1902, 4 and 101 count as errors.
  for (const Case& c : {Case{1, 1302, false}, Case{2, 99, false}, Case{2, 200, false}, Case{2, 1700, false},
                        Case{2, 20400, false}, Case{2, 30100, false}, Case{2, 1902, true}, Case{2, 4, true},
                        Case{0, -1, true}, Case{2, 101, true}}) {
    call.result = c.result;
    call.errorCode = c.errorCode;
    EXPECT_EQ(WebCallJsonEngine::IsServerReplyError(call), c.error) << c.result << "/" << c.errorCode;
  }
  // Leading white space is skipped. Together with the lower-case page further up, this shows that
  // the tag is matched in all capitals or all small letters, but not mixed.
  EXPECT_TRUE(WebCallJsonEngine::IsProxyError("\n <HTML>"));
  EXPECT_FALSE(WebCallJsonEngine::IsProxyError("<Html>"));
}

}  // namespace
}  // namespace zentaro::core::networking::testing
