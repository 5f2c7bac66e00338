#pragma once
// The base of every server call: command path, request parameters, the two reply fields
// every reply has, each class's own reply fields and the caller's callbacks. One object per
// request.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "kernel/bus/MessageBus.h"
#include "platform/json/JsonLimits.h"

namespace zentaro::core::analytics {
class IAnalyticsProvider;
}

namespace zentaro::core::networking {

class CallBase;
class CoreServerSettings;
class IWebCallEngine;
class ServerTimeController;

enum class ePriority : int { PRIORITY_NORMAL = 0, PRIORITY_URGENT = 1, PRIORITY_NOW = 2 };
enum class eResult : int { RESULT_FATAL_ERROR = 0, RESULT_OK = 1, RESULT_CALL_ERROR = 2 };

using CallAction = std::function<void(CallBase&)>;
// Fills a shared record (the player, the dynamic or the static game model) in place from the
// JSON text of a reply member; false when the text doesn't fit the record.
using SharedRecordPopulate = std::function<bool(const std::string& memberJson)>;

class IServerCallEventsListener {
 public:
  virtual ~IServerCallEventsListener() = default;
  virtual void OnServerCallStart(CallBase& call) = 0;
  virtual void OnServerCallFinished(CallBase& call, bool ok) = 0;
};

// Modules after this one bring shared records of their own as a SharedRecordPopulate bound
// under the reply member's name (a template game's dynamic model, the ranking controller).
inline constexpr const char* kDynamicDataRecord = "dynamicData";
inline constexpr const char* kRankingDataRecord = "rankingData";

// The shared records that replies fill in place; an unset one is skipped.
struct SharedCallRecords {
  SharedRecordPopulate player;
  SharedRecordPopulate dynamicData;
  SharedRecordPopulate gameData;
  SharedRecordPopulate rankingData;
  // Removes every incremental sale from the dynamic model and its warehouse.
  std::function<void()> removeIncrementalSales;
};

// What every call is given when it is made.
struct CallServices {
  IWebCallEngine* engine = nullptr;
  IMessageBusGlobalSubscriber* bus = nullptr;
  analytics::IAnalyticsProvider* analytics = nullptr;
  ServerTimeController* serverTime = nullptr;
  CoreServerSettings* serverSettings = nullptr;
  float appVersion = 0.0f;  // the game version every call sends
  IServerCallEventsListener* listener = nullptr;
  SharedCallRecords records;
};

class CallBase : public std::enable_shared_from_this<CallBase> {
 public:
  // The parameter that names one state-changing call: the server applies a call once per id
  // and answers a re-sent one with the first reply.
  static constexpr const char* kCallIdParameter = "call_id";

  explicit CallBase(const CallServices& services);
  virtual ~CallBase() = default;
  CallBase(const CallBase&) = delete;
  CallBase& operator=(const CallBase&) = delete;

  std::string command;
  int32_t leftTries = 0;
  int32_t result = 0;
  int32_t errorCode = -1;
  nlohmann::ordered_json callParameters = nlohmann::ordered_json::object();

  ePriority priority() const { return priority_; }

  void AddParameter(const std::string& name, const std::string& value);
  void AddParameter(const std::string& name, const char* value);
  void AddParameter(const std::string& name, bool value);
  void AddParameter(const std::string& name, int32_t value);
  void AddParameter(const std::string& name, float value);
  void AddParameter(const std::string& name, const std::vector<std::string>& value);

  // Adds the standard parameters and hands the call to the engine.
  virtual void Call(CallAction onOk = nullptr, CallAction onFail = nullptr);

  // Run by the engine once the reply (or a local failure) is written into the call.
  void ProcessResult();

  // Writes the reply members that are this call's reply fields, member by member; others are
  // ignored. Throws nlohmann::json::exception when a member doesn't fit its field (the fields
  // read so far stay set).
  void PopulateFromReply(const nlohmann::ordered_json& reply);

  // True once the call took its success or failure path; it never takes another.
  bool IsTerminated() const { return terminated_; }

  // Whether the call changes the player's state on the server, and so carries an id.
  bool ChangesState() const { return changesState_; }

  // The parameters for reports, without the session and the user's login keys ("id_user",
  // "idUser", "install_secret"): as they are sent, as their JSON text, and with every value
  // written as text. Bytes that are not UTF-8 are replaced.
  nlohmann::ordered_json ParametersWithoutSession() const;
  std::string ParametersTextForReports() const;
  std::string ParametersTextWithoutSession() const;

  // Forgets the caller's callbacks without running them (the call was dropped).
  void Abandon();

  const CallServices& Services() const { return services_; }

 protected:
  virtual void OnTerminatedOk();
  virtual void OnTerminatedFail();

  // Registers a reply member read into a field of the call.
  template <typename T>
  void ReplyField(const std::string& name, T& field) {
    replyFields_[name] = [&field](const nlohmann::ordered_json& value) {
      if (value.is_null()) {
        field = T{};
      } else {
        engine::json_limits::GetTo(value, field);
      }
    };
  }
  void ReplyRecord(const std::string& name, const SharedRecordPopulate& populate);
  void ReplyPlayer() { ReplyRecord("player", services_.records.player); }
  void ReplyDynamicData() { ReplyRecord("dynamicData", services_.records.dynamicData); }
  void ReplyGameData() { ReplyRecord("gameData", services_.records.gameData); }
  void ReplyRankingData() { ReplyRecord("rankingData", services_.records.rankingData); }

  // Sets "session" to the session in force now.
  void SetSessionParameter();

  // Callers can't change the queue a call goes to; a call class may.
  void SetPriority(ePriority priority) { priority_ = priority; }

  // A call class that changes the player's state says so: `Call` gives it its id.
  void MarkStateChanging() { changesState_ = true; }

 private:
  CallServices services_;
  ePriority priority_ = ePriority::PRIORITY_NORMAL;
  CallAction actionOnOk_;
  CallAction actionOnFail_;
  bool terminated_ = false;
  bool changesState_ = false;
  std::map<std::string, std::function<void(const nlohmann::ordered_json&)>> replyFields_;
};

// A call that sends the session in force when it is started.
class CallSessionBinded : public CallBase {
 public:
  using CallBase::CallBase;
  void Call(CallAction onOk = nullptr, CallAction onFail = nullptr) override;
};

// Message-bus events of the call base.
struct OnCallBaseOk : IMessageBusEvent {
  explicit OnCallBaseOk(std::shared_ptr<CallBase> call) : CallObject(std::move(call)) {}
  std::shared_ptr<CallBase> CallObject;
};
struct OnCallAnotherDeviceError : IMessageBusEvent {
  explicit OnCallAnotherDeviceError(std::shared_ptr<CallBase> call) : CallObject(std::move(call)) {}
  std::shared_ptr<CallBase> CallObject;
};

}  // namespace zentaro::core::networking
