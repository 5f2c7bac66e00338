// Server replies through the call engine: the reply fields of every kind, the shared records,
// the failure paths and the call analytics (with the session cut from the text).
#include "server/analytics/WebCallJsonEngineEventsHandler.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/support/ReplyRig.h"

using zentaro::core::networking::WebCallJsonEngineEventsHandler;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vexmoor_fuzz::QuietLog();
  const std::string reply(vexmoor_fuzz::Text(data, size));
  zentaro::core::networking::testing::ReplyRig rig;
  const auto outcome = rig.Answer(reply);
  // A call ends exactly once, whatever the reply.
  vexmoor_fuzz::Require(outcome.ok + outcome.fail == 1);
  // The session sent with the call never reaches the analytics (unless the reply itself says it).
  if (reply.find("SECRET") == std::string::npos)
    vexmoor_fuzz::Require(rig.AnalyticsSent().find("SESSION-SECRET") == std::string::npos);
  WebCallJsonEngineEventsHandler::TextWithoutSession(reply);
  return 0;
}
