/*
 * Tests fetching a sheet feed over HTTP and building its address, without a network or real
 * waiting. The fetcher polls for its reply through a wait function and a clock supplied by the
 * fixture, so time passes only when it waits. A callback run during a wait answers, fails or
 * ignores the pending request, which decides the outcome. The address test needs none of this and
 * compares strings.
 */
#include <gtest/gtest.h>

#include "platform/http/HttpClient.h"
#include "rules/parsers/SheetFeed.h"

namespace zentaro {
namespace {

using namespace std::chrono_literals;

// A fake transport and clock; each wait of the fetcher moves the clock on by a step and then
// lets the test act on the pending request.
class HttpFeedFetcherTest : public ::testing::Test {
 protected:
  // The returned fetcher calls back into this fixture through captured pointers, so it must not
  // outlive the test.
  HttpFeedFetcher Fetcher(std::chrono::milliseconds step, std::function<void()> onWait = {}) {
    return HttpFeedFetcher(
        client,
        [this, step, onWait] {
          // The counter and the clock move before the callback runs, so a callback that checks for
          // waits == 3 acts during the third wait.
          ++waits;
          now += step;
          if (onWait) onWait();
        },
        [this] { return now; });
  }

  engine::http::FakeHttpClient client;
  // Starts at the clock's zero point and moves only by the chosen step, which makes timeouts exact
  // and repeatable.
  std::chrono::steady_clock::time_point now{};
  int waits = 0;
};

TEST_F(HttpFeedFetcherTest, WaitsForTheReplyByPolling) {
  // The reply arrives after 300 ms of fake time, well inside the 2000 ms limit.
  HttpFeedFetcher fetcher = Fetcher(100ms, [&] {
    if (waits == 3) client.Respond(client.Pending().at(0).id, 200, "{\"feed\":{}}");
  });
  FeedReply reply = fetcher.Get("https://sheets.test/x", 2000ms);
  EXPECT_TRUE(reply.ok);
  EXPECT_EQ(reply.body, "{\"feed\":{}}");
  EXPECT_EQ(waits, 3);
  ASSERT_EQ(client.History().size(), 1u);
  EXPECT_EQ(client.History()[0].method, "GET");
  EXPECT_EQ(client.History()[0].options.totalTimeout, 2000ms);
}

TEST_F(HttpFeedFetcherTest, ErrorStatusesAreFailures) {
  // The callback expects a pending request each time it runs, so the fetcher must stop waiting
  // once the first reply is in.
  HttpFeedFetcher fetcher = Fetcher(10ms, [&] { client.Respond(client.Pending().at(0).id, 500, "oops"); });
  FeedReply reply = fetcher.Get("https://sheets.test/x", 1000ms);
  EXPECT_FALSE(reply.ok);
  EXPECT_EQ(reply.error, "status 500");
}

TEST_F(HttpFeedFetcherTest, TransportFailuresAreFailures) {
  HttpFeedFetcher fetcher = Fetcher(10ms, [&] { client.Fail(client.Pending().at(0).id, "refused"); });
  FeedReply reply = fetcher.Get("https://sheets.test/x", 1000ms);
  EXPECT_FALSE(reply.ok);
  EXPECT_EQ(reply.error, "refused");
}

TEST_F(HttpFeedFetcherTest, GivesUpWhenNoReplyComes) {
  // No callback is given, so nothing ever answers. Steps of one second pass the 3000 ms limit
  // after a few waits, and the bound of 10 catches a fetcher that keeps polling.
  HttpFeedFetcher fetcher = Fetcher(1s);
  FeedReply reply = fetcher.Get("https://sheets.test/x", 3000ms);
  EXPECT_FALSE(reply.ok);
  EXPECT_EQ(reply.error, "timed out");
  EXPECT_EQ(client.PendingCount(), 0u) << "the request is cancelled";
  EXPECT_LE(waits, 10);
}

TEST(FeedAddress, EscapesTheIds) {
  FeedOptions options;
  options.baseAddress = "https://sheets.test/";
  EXPECT_EQ(FeedAddress(options, "1AbC-_x", "od6"), "https://sheets.test/feeds/list/1AbC-_x/od6/public/values?alt=json");
  // The slashes inside the id are escaped, so it stays one path segment and its dots can remain as
  // they are.
  EXPECT_EQ(FeedAddress(options, "x/../y?z", "1 2"),
            "https://sheets.test/feeds/list/x%2F..%2Fy%3Fz/1%202/public/values?alt=json");
  // Ids of dots alone (from a "calc-" cell, say) must not climb the path.
  struct Case {
    const char* id;
    const char* sheet;
    const char* address;
  };
  // Dots are escaped only when the id consists of nothing else: "..." changes completely, while
  // "a.b" is kept.
  for (const Case& c : {Case{"..", "1", "https://sheets.test/feeds/list/%2E%2E/1/public/values?alt=json"},
                        Case{".", "..", "https://sheets.test/feeds/list/%2E/%2E%2E/public/values?alt=json"},
                        Case{"a.b", "...", "https://sheets.test/feeds/list/a.b/%2E%2E%2E/public/values?alt=json"}}) {
    EXPECT_EQ(FeedAddress(options, c.id, c.sheet), c.address) << c.id << " " << c.sheet;
  }
}

}  // namespace
}  // namespace zentaro
