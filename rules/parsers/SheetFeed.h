#pragma once
// Reading one sheet of an outside spreadsheet service through its JSON list feed. The
// converters block their caller; the fetch itself goes through IFeedFetcher so that callers
// choose the transport (and tests never reach the network).
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/http/HttpClient.h"

namespace zentaro {

struct FeedReply {
  bool ok = false;  // a reply with a 2xx status arrived
  long status = 0;
  std::string body;
  std::string error;
};

class IFeedFetcher {
 public:
  virtual ~IFeedFetcher() = default;
  // Blocks until the reply has arrived, the fetch has failed or the time-out has passed.
  virtual FeedReply Get(const std::string& address, std::chrono::milliseconds timeout) = 0;
};

// A blocking fetch over the engine's polled HTTP client: starts the request and polls it,
// waiting between polls, until it ends or the time-out (plus a grace period) has passed.
class HttpFeedFetcher final : public IFeedFetcher {
 public:
  using Wait = std::function<void()>;
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  // wait defaults to a 100 ms sleep of the calling thread, now to the steady clock.
  explicit HttpFeedFetcher(engine::http::IHttpClient& client, Wait wait = {}, Clock now = {});
  FeedReply Get(const std::string& address, std::chrono::milliseconds timeout) override;

 private:
  engine::http::IHttpClient& client_;
  Wait wait_;
  Clock now_;
};

struct FeedOptions {
  // The transport; null: a fresh HttpFeedFetcher over the real HTTP client for each call.
  IFeedFetcher* fetcher = nullptr;
  // Scheme and host of the spreadsheet service, ending in "/".
  std::string baseAddress = "https://spreadsheets.google.com/";
  std::chrono::milliseconds timeout{15000};
  // How many sheets deep "calc-" cells may lead from the sheet asked for.
  int maxCalcDepth = 4;
  // The most one conversion may do in all: sheets fetched, and bytes of cells written (each
  // sheet a "calc-" cell takes in counts again), since a few sheets that name each other can
  // ask for exponentially many fetches and copies within the depth.
  int maxFetches = 256;
  std::size_t maxOutputBytes = 16u << 20;
  // Offset of local time from UTC for "date-" cells; unset: the device's time zone.
  std::optional<int32_t> utcOffsetSeconds;
};

// base + "feeds/list/" + id + "/" + sheet + "/public/values?alt=json", the ids escaped.
std::string FeedAddress(const FeedOptions& options, std::string_view spreadsheetId, std::string_view sheet);

enum class eFeedStatus { Ok, FetchFailed, Malformed };

struct FeedEntries {
  eFeedStatus status = eFeedStatus::FetchFailed;
  // The row entries, member names with "$" (and, when asked, "ç") turned into "_".
  nlohmann::ordered_json entries;
};

// Fetches one sheet and returns its entries; failures are logged under the given tag.
FeedEntries ReadFeed(const FeedOptions& options, std::string_view spreadsheetId, std::string_view sheet,
                     bool renameCedilla, std::string_view tag);

// The text of a column's cell ("_t" of the member); no value when the entry has no such column
// or the cell holds no text.
std::optional<std::string> CellText(const nlohmann::ordered_json& entry, const std::string& member);

}  // namespace zentaro
