#pragma once
// One server call answered with a reply of the caller's choosing, through the real call
// engine over the scripted HTTP client, with the call analytics listening on the bus. Used by
// the hostile-reply tests and the reply fuzz target; no gtest in here.
#include <memory>
#include <string>
#include <vector>

#include "kernel/assertions/AssertionSystem.h"
#include "kernel/bus/MessageBus.h"
#include "platform/http/HttpClient.h"
#include "server/analytics/WebCallJsonEngineEventsHandler.h"
#include "server/calls/CallBase.h"
#include "kernel/data/records/GachaPrizesModel.h"
#include "server/net/WebCallDefaultScheduler.h"
#include "server/net/WebCallJsonEngine.h"
#include "server/security/CallSecuritySigner.h"
#include "server/settings/CoreServerSettings.h"
#include "tests/support/RecordingAnalytics.h"

namespace zentaro::core::networking::testing {

// A call with reply fields of every kind the catalogue uses and two shared records.
class ReplyCall final : public CallBase {
 public:
  explicit ReplyCall(const CallServices& services) : CallBase(services) {
    command = "/Hostile/Reply";
    ReplyField("message", message);
    ReplyField("productionValue", productionValue);
    ReplyField("noSales", noSales);
    ReplyField("prizes", prizes);
    ReplyField("questGachaReward", questGachaReward);
    ReplyField("items_created", itemsCreated);
    ReplyDynamicData();
    ReplyGameData();
  }
  std::string message;
  int32_t productionValue = 0;
  bool noSales = false;
  std::vector<GachaPrizesModel> prizes;
  QuestClaimCallData questGachaReward;
  std::map<std::string, std::string> itemsCreated;
};

struct ReplyOutcome {
  int ok = 0;
  int fail = 0;
  int records = 0;  // shared-record texts handed on
};

class ReplyRig {
 public:
  ReplyRig()
      : settings_([](const std::string& cipher, const std::string&) { return cipher; }, true),
        signer_(settings_),
        bus_(&local_),
        engine_(scheduler_, signer_, settings_, bus_, http_),
        assertions_({false, true}, analytics_),
        handler_(bus_, analytics_, assertions_) {
    settings_.serverList[eSelectedServer::development] = "http://h/";
    settings_.serverHashStored = "hash";
    engine_.InitEngine();
    handler_.Initialize();
    services_.engine = &engine_;
    services_.bus = &bus_;
    services_.analytics = &analytics_;
    services_.serverSettings = &settings_;
    services_.records.dynamicData = [this](const std::string& text) { return Handed(text); };
    services_.records.gameData = [this](const std::string& text) { return Handed(text); };
  }
  ~ReplyRig() { handler_.Dispose(); }

  // Sends one call with a session and answers it with `reply`.
  ReplyOutcome Answer(const std::string& reply) {
    outcome_ = {};
    auto call = std::make_shared<ReplyCall>(services_);
    call->AddParameter("session", "SESSION-SECRET");
    call->Call([this](CallBase&) { ++outcome_.ok; }, [this](CallBase&) { ++outcome_.fail; });
    engine_.Update();
    for (const auto& request : http_.Pending()) http_.Respond(request.id, 200, reply);
    for (int frame = 0; frame < 3; ++frame) {
      http_.Poll();
      engine_.Update();
    }
    return outcome_;
  }

  std::string AnalyticsSent() const { return analytics_.AllText(); }

 private:
  bool Handed(const std::string& text) {
    ++outcome_.records;
    return !text.empty();
  }

  CoreServerSettings settings_;
  CallSecuritySigner signer_;
  WebCallDefaultScheduler scheduler_;
  MessageBus local_;
  MessageBusController bus_;
  engine::http::FakeHttpClient http_;
  WebCallJsonEngine engine_;
  RecordingAnalytics analytics_;
  AssertionSystem assertions_;
  WebCallJsonEngineEventsHandler handler_;
  CallServices services_;
  ReplyOutcome outcome_;
};

}  // namespace zentaro::core::networking::testing
