// A server that listens before it opens: what arrives in between waits for the open.
#include <gtest/gtest.h>

#include <string>

#include "tests/localserver/LocalServerTestKit.h"

namespace zentaro::localserver::testing {
namespace {

using std::chrono::milliseconds;

TEST(HeldRequests, ARequestSentBeforeTheOpenIsAnsweredAsTheOpenTurnsOut) {
  struct Case {
    const char* name;
    bool bundleThere;
    const char* answered;
  };
  for (const Case& c : {Case{"opened", true, "HTTP/1.1 200 OK"}, Case{"the open failed", false, "HTTP/1.1 503"}}) {
    vexmoor_testing::TempDir dir;
    LocalServerSettings settings = TestSettings(dir.Path());
    const std::string bundleName = settings.gameDataBundle.filename().string();
    if (!c.bundleThere) settings.gameDataBundle = dir / "no-bundle.json";
    GameServer server(settings);
    server.HoldRequestsUntilOpen();
    std::string error;
    ASSERT_TRUE(server.Start(0, error)) << c.name << ": " << error;
    RawConnection early("127.0.0.1", server.Port());
    ASSERT_TRUE(early.Open()) << c.name;
    // Before the open the bundle is not known: unheld, this would be a 404.
    ASSERT_TRUE(early.Send("GET /" + settings.storagePath + bundleName +
                           " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n"))
        << c.name;
    EXPECT_EQ(server.Open(error), c.bundleThere) << c.name << ": " << error;
    const std::string got = early.Receive(milliseconds(5000));
    EXPECT_EQ(got.rfind(c.answered, 0), 0u) << c.name << ": " << got.substr(0, 40);
  }
}

// A server stopped before its open came lets its held requests go instead of hanging.
TEST(HeldRequests, AStopWithoutAnOpenReleasesWhatWasHeld) {
  vexmoor_testing::TempDir dir;
  GameServer server(TestSettings(dir.Path()));
  server.HoldRequestsUntilOpen();
  std::string error;
  ASSERT_TRUE(server.Start(0, error)) << error;
  RawConnection early("127.0.0.1", server.Port());
  ASSERT_TRUE(early.Open());
  ASSERT_TRUE(early.Send("GET /nothing HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
  server.Stop();  // returns: the worker holding the request was let go
  EXPECT_TRUE(early.ClosedWithin(milliseconds(5000)));
}

}  // namespace
}  // namespace zentaro::localserver::testing
