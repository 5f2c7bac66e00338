/*
 * Fetches a sheet's feed, checks its shape and hands its row entries to the converters. ReadFeed
 * builds the address, gets the reply through the caller's fetcher or a temporary HttpFeedFetcher,
 * parses it, renames the members and only then looks for the entries. CellText depends on that
 * renaming, because it looks for "_t" where the feed has "$t". HttpFeedFetcher turns the polled
 * client into a blocking call by driving Poll on the calling thread until the callback has run.
 */
#include "rules/parsers/SheetFeed.h"

#include <thread>

#include "platform/json/JsonLimits.h"
#include "platform/log/Log.h"

namespace zentaro {
namespace {

constexpr std::chrono::milliseconds kPollInterval{100};
// The client enforces the time-out itself; this only guards against a transport that never ends.
constexpr std::chrono::milliseconds kGrace{5000};

// The search resumes after the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would not end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// Only member names are renamed: cell texts keep their "$" and "ç".
nlohmann::ordered_json RenameMembers(const nlohmann::ordered_json& value, bool renameCedilla) {
  if (value.is_array()) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const auto& item : value) out.push_back(RenameMembers(item, renameCedilla));
    return out;
  }
  if (!value.is_object()) return value;
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& [key, item] : value.items()) {
    std::string name = key;
    ReplaceAll(name, "$", "_");
    // The two UTF-8 bytes of "ç" become a single underscore.
    if (renameCedilla) ReplaceAll(name, "\xC3\xA7", "_");
    // If two members end up with the same name, the later value wins and keeps the place of the
    // first.
    out[name] = RenameMembers(item, renameCedilla);
  }
  return out;
}

}  // namespace

// The client is held by reference and must outlive the fetcher. Passing another wait and clock
// lets a caller run Get without real delays.
HttpFeedFetcher::HttpFeedFetcher(engine::http::IHttpClient& client, Wait wait, Clock now)
    : client_(client), wait_(std::move(wait)), now_(std::move(now)) {
  if (!wait_) wait_ = [] { std::this_thread::sleep_for(kPollInterval); };
  if (!now_) now_ = [] { return std::chrono::steady_clock::now(); };
}

FeedReply HttpFeedFetcher::Get(const std::string& address, std::chrono::milliseconds timeout) {
  FeedReply reply;
  bool done = false;
  engine::http::RequestOptions options;
  options.totalTimeout = timeout;
  // Connecting may not take longer than the whole request is allowed to.
  options.connectTimeout = std::min(options.connectTimeout, timeout);
  const engine::http::RequestId id = client_.Get(
      address,
      [&](const engine::http::Response& response) {
        done = true;
        reply.status = response.status;
        reply.body = response.body;
        reply.error = response.error;
        reply.ok = response.TransportOk() && response.status >= 200 && response.status < 300;
        // A 404 arrives without a transport error, so the text is made from its status; a failed
        // transport keeps the client's own error.
        if (response.TransportOk() && !reply.ok) reply.error = "status " + std::to_string(response.status);
      },
      options);
  // With the default time-out of 15 s, the loop gives up after 20 s.
  const auto deadline = now_() + timeout + kGrace;
  // Polls once before the loop, so a reply that is ready at once costs no wait.
  client_.Poll();
  while (!done) {
    if (now_() >= deadline) {
      client_.Cancel(id);
      reply.error = "timed out";
      return reply;
    }
    wait_();
    client_.Poll();
  }
  return reply;
}

namespace {

// One escaped segment of the path. A segment of dots alone ("." or "..") would be read
// as a step up or across the path, so its dots are escaped too.
std::string PathSegment(std::string_view text) {
  // ".." gives "%2E%2E", while "a.b" goes to UrlEncode as it is.
  if (!text.empty() && text.find_first_not_of('.') == std::string_view::npos) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) out += "%2E";
    return out;
  }
  return engine::http::UrlEncode(text);
}

}  // namespace

std::string FeedAddress(const FeedOptions& options, std::string_view spreadsheetId, std::string_view sheet) {
  return options.baseAddress + "feeds/list/" + PathSegment(spreadsheetId) + "/" + PathSegment(sheet) +
         "/public/values?alt=json";
}

FeedEntries ReadFeed(const FeedOptions& options, std::string_view spreadsheetId, std::string_view sheet,
                     bool renameCedilla, std::string_view tag) {
  FeedEntries result;
  const std::string address = FeedAddress(options, spreadsheetId, sheet);
  FeedReply reply;
  if (options.fetcher) {
    reply = options.fetcher->Get(address, options.timeout);
  } else {
    engine::http::CurlHttpClient client;
    HttpFeedFetcher fetcher(client);
    reply = fetcher.Get(address, options.timeout);
  }
  const std::string where = "sheet " + std::string(sheet) + " of \"" + std::string(spreadsheetId) + "\"";
  if (!reply.ok) {
    engine::Log::Error(std::string(tag) + "could not fetch " + where + ": " + reply.error);
    result.status = eFeedStatus::FetchFailed;
    return result;
  }
  // Set ahead of the checks, so that each early return below reports Malformed; Ok is set only
  // after the last one.
  result.status = eFeedStatus::Malformed;
  nlohmann::ordered_json document = engine::json_limits::ParseOrDiscard<nlohmann::ordered_json>(reply.body);
  if (document.is_discarded()) {
    engine::Log::Error(std::string(tag) + "the reply for " + where + " is not JSON or nests deeper than " +
                       std::to_string(engine::json_limits::kMaxDepth) + " levels");
    return result;
  }
  document = RenameMembers(document, renameCedilla);
  // Each contains test comes before the operator[] that relies on it, since operator[] would add a
  // null member for a missing name. An empty entry array passes as a sheet without rows, but a
  // feed with no "entry" member does not.
  if (!document.is_object() || !document.contains("feed") || !document["feed"].is_object() ||
      !document["feed"].contains("entry") || !document["feed"]["entry"].is_array()) {
    engine::Log::Error(std::string(tag) + "the reply for " + where + " has no feed entries");
    return result;
  }
  // The converters look up and walk members of each entry, which needs objects, so a single other
  // value rejects the whole sheet.
  for (const auto& entry : document["feed"]["entry"]) {
    if (!entry.is_object()) {
      engine::Log::Error(std::string(tag) + "the reply for " + where + " holds an entry that is not an object");
      return result;
    }
  }
  result.status = eFeedStatus::Ok;
  result.entries = std::move(document["feed"]["entry"]);
  return result;
}

std::optional<std::string> CellText(const nlohmann::ordered_json& entry, const std::string& member) {
  auto column = entry.find(member);
  // find gives end() for a missing member without adding it, and the object test must come before
  // the search for "_t" inside the column.
  if (column == entry.end() || !column->is_object()) return std::nullopt;
  auto text = column->find("_t");
  if (text == column->end() || !text->is_string()) return std::nullopt;
  return text->get<std::string>();
}

}  // namespace zentaro
