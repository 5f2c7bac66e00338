#pragma once
// A call engine that keeps the calls it is given instead of sending them, and a way to end one
// as the server would.
#include <memory>
#include <vector>

#include "server/calls/CallBase.h"
#include "server/net/IWebCallEngine.h"

namespace zentaro::core::networking::testing {

struct CapturedCalls : IWebCallEngine {
  void AddNewCall(std::shared_ptr<CallBase> call) override { calls.push_back(std::move(call)); }
  void InitEngine() override {}
  void Stop() override {}

  // Ends the oldest call not yet ended with the reply's fields read in.
  void Answer(const nlohmann::ordered_json& reply, bool ok = true, int errorCode = -1) {
    for (auto& call : calls) {
      if (call->IsTerminated()) continue;
      if (ok) call->PopulateFromReply(reply);
      call->result = ok ? 1 : 0;
      call->errorCode = ok ? -1 : errorCode;
      call->ProcessResult();
      return;
    }
  }

  std::vector<std::shared_ptr<CallBase>> calls;
};

}  // namespace zentaro::core::networking::testing
