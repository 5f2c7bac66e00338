/*
 * Stands in for the network when sheet feeds are read: replies are looked up by exact address and
 * each request is recorded. The helpers build matching parts, namely a JSON body from rows of
 * cells, the address of a sheet, and options that point at the stub. A test serves a body under
 * such an address and then passes the options to the code that reads feeds.
 */
#pragma once
// A feed transport that answers from a table of addresses and records what was asked for.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "rules/parsers/SheetFeed.h"

namespace zentaro::testing {

class StubFeed final : public IFeedFetcher {
 public:
  FeedReply Get(const std::string& address, std::chrono::milliseconds timeout) override {
    // Recorded before the lookup, so addresses without a reply show up too; the entry at the same
    // index in timeouts belongs to the same request.
    requested.push_back(address);
    timeouts.push_back(timeout);
    auto it = replies.find(address);
    if (it == replies.end()) return FeedReply{false, 404, "", "status 404"};
    return it->second;
  }

  void Serve(const std::string& address, std::string body) { replies[address] = FeedReply{true, 200, std::move(body), ""}; }

  std::map<std::string, FeedReply> replies;
  std::vector<std::string> requested;
  std::vector<std::chrono::milliseconds> timeouts;
};

using Cells = std::vector<std::pair<std::string, std::string>>;

// A list-feed reply with one entry per row; each cell becomes "gsx$<column>": {"$t": text}.
inline std::string FeedBody(const std::vector<Cells>& rows) {
  // The ordered variant keeps the columns in the order given, where the default json type would
  // sort them by name.
  nlohmann::ordered_json entries = nlohmann::ordered_json::array();
  for (const Cells& row : rows) {
    nlohmann::ordered_json entry;
    entry["id"] = {{"$t", "row"}};
    for (const auto& [column, text] : row) entry["gsx$" + column] = {{"$t", text}};
    entries.push_back(std::move(entry));
  }
  nlohmann::ordered_json body;
  body["version"] = "1.0";
  body["feed"] = {{"openSearch$totalResults", {{"$t", std::to_string(rows.size())}}}, {"entry", entries}};
  return body.dump();
}

// The parts are inserted without escaping, so ids that need it would not match the address
// requested.
inline std::string Address(const std::string& id, const std::string& sheet) {
  return "https://sheets.test/feeds/list/" + id + "/" + sheet + "/public/values?alt=json";
}

inline FeedOptions StubOptions(StubFeed& stub) {
  FeedOptions options;
  // Only a pointer is kept, so the stub must outlive the options and whatever uses them.
  options.fetcher = &stub;
  options.baseAddress = "https://sheets.test/";
  return options;
}

}  // namespace zentaro::testing
