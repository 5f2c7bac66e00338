// Sheet-feed replies through the converters: every sheet the converters fetch is answered
// with the input, so "calc-" cells lead back into it up to their depth limit.
#include "rules/parsers/GachaParser.h"
#include "rules/parsers/GenericParser.h"
#include "rules/parsers/SheetFeed.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

class EchoFetcher final : public zentaro::IFeedFetcher {
 public:
  explicit EchoFetcher(std::string body) : body_(std::move(body)) {}
  zentaro::FeedReply Get(const std::string&, std::chrono::milliseconds) override {
    zentaro::FeedReply reply;
    reply.ok = true;
    reply.status = 200;
    reply.body = body_;
    return reply;
  }

 private:
  std::string body_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vexmoor_fuzz::QuietLog();
  EchoFetcher fetcher{std::string(vexmoor_fuzz::Text(data, size))};
  zentaro::FeedOptions options;
  options.fetcher = &fetcher;
  options.baseAddress = "http://feeds.invalid/";
  options.utcOffsetSeconds = 0;
  zentaro::ReadFeed(options, "sheet", "1", true, "#Fuzz# ");
  zentaro::genericparser::GenericParser::ParseSheetToString("sheet", 1, options);
  zentaro::gachaparser::GachaParser::ParseExcelToJsonString("sheet", "1", "2", options);
  return 0;
}
