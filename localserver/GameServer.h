#pragma once
// The local game server: the game's protocol over HTTP on loopback, its state in SQLite.
// Calls arrive as form posts to "/<entryPoint>.php/<command>" with the request text in
// "data" and its signature in "data2"; downloads (the game data bundle, save copies) are
// plain GETs under the storage path.
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "localserver/Database.h"
#include "localserver/LocalServerSettings.h"
#include "localserver/Protocol.h"
#include "rules/gacha/GachaController.h"

namespace zentaro::localserver {

class HttpServer;

// A deliberate misbehaviour for tests, applied to the next `count` calls of `command`
// (every command when empty).
struct Fault {
  enum class eKind {
    Delay,          // apply the call, then wait `delayMs` before answering
    HtmlPage,       // answer a proxy-like HTML page, apply nothing
    CutJson,        // apply the call, then answer only the first half of the reply
    GivenResult,    // answer {"result": result, "errorCode": errorCode}, apply nothing
    AnotherDevice,  // answer the another-device code, apply nothing
  };
  eKind kind = eKind::Delay;
  std::string command;
  int count = 1;
  int delayMs = 0;
  int result = kResultCallError;
  int errorCode = ErrorCodes::BadParameters;
};

class TemplateCommands;

class GameServer {
 public:
  using Clock = std::function<int64_t()>;  // Unix seconds

  explicit GameServer(LocalServerSettings settings);
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  // Opens the database and reads the game data bundle; false with `error` set on failure.
  bool Open(std::string& error);
  // Calls and downloads that arrive before Open has ended then wait for it, so that the server
  // can listen first (its address known at once) and open beside its caller's own start; after
  // a failed Open they are answered 503. Called before Open and Start.
  void HoldRequestsUntilOpen();
  // Listens on 127.0.0.1 (port 0: any free port) on a thread of its own; true once it
  // accepts connections.
  bool Start(int port, std::string& error);
  void Stop();
  int Port() const { return port_; }
  // "http://127.0.0.1:PORT/"
  std::string BaseUrl() const;
  std::string StorageUrl() const { return BaseUrl() + settings_.storagePath; }

  // One call as it arrives: the command (without a leading "/") and the form body. Answers
  // the reply text. Thread-safe.
  std::string HandleCall(std::string_view command, std::string_view formBody);
  // A storage download by its path under the storage folder; nothing when there is none.
  std::optional<std::string> HandleDownload(std::string_view path);

  // A database file that is damaged is then kept aside at Open and a new one made, instead of
  // failing the Open: the game's own server, whose one player the game registers again.
  void KeepDamagedDatabaseAside() { keepDamagedAside_ = true; }
  // Where Open kept the damaged database; empty when it kept nothing.
  const std::string& DatabaseKeptAside() const { return databaseKeptAside_; }

  void SetClock(Clock clock) { clock_ = std::move(clock); }
  void AddFault(Fault fault);
  void ClearFaults();

  const LocalServerSettings& Settings() const { return settings_; }
  Database& Db() { return db_; }
  const std::string& BundleName() const { return bundleName_; }
  const std::string& BundleMd5() const { return bundleMd5_; }

 private:
  struct CallContext {
    std::string_view command;
    std::string_view rawData;
    Json params;
    std::string userId;  // the session's user, once checked
    // Of the "session" sent, for the commands that need one; made before the database is
    // taken, as every other call waits while one holds it. Empty when none was sent.
    std::string sessionDigest;
  };
  using Handler = Json (GameServer::*)(CallContext&);
  // The template systems' commands live apart (localserver/templates/).
  using ExternalHandler = Json (*)(GameServer&, CallContext&);
  struct Command {
    Handler handler;
    bool needsSession;
    bool changesState;
    ExternalHandler external = nullptr;
  };
  friend class TemplateCommands;

  bool OpenFiles(std::string& error);
  bool OpenDatabase(std::string& error);
  // False when the requests were held for an Open that failed.
  bool AwaitOpen() const;

  std::optional<Fault> TakeFault(std::string_view command);
  const Command* FindCommand(std::string_view command) const;
  Json Dispatch(const Command& command, CallContext& call);
  Json Run(const Command& command, CallContext& call) {
    return command.external ? command.external(*this, call) : (this->*command.handler)(call);
  }
  int64_t Now() const { return clock_(); }
  std::string NewSecret(std::size_t bytes) const;

  // Session and user records.
  int CheckSession(CallContext& call);
  Json PlayerRecord(const std::string& userId);
  std::string OpenSession(const std::string& userId);
  Json LoginReply(const std::string& userId, const std::string& session);

  // Commands.
  Json Register(CallContext& call);
  Json NewPlayer(CallContext& call);
  Json Login(CallContext& call);
  Json GameDataRefresh(CallContext& call);
  Json SaveData(CallContext& call);
  Json LoadData(CallContext& call);
  Json UpdateToken(CallContext& call);
  Json CheckLink(CallContext& call);
  Json UpdateLink(CallContext& call);
  Json Echo(CallContext& call);

  // The economy's records and commands (EconomyCommands.cpp).
  const Json* StaticRecord(const char* section, const std::string& id) const;
  int64_t Balance(const std::string& userId, const std::string& resource);
  void AddResource(const std::string& userId, const std::string& resource, int64_t delta);
  bool IsClaimed(const std::string& userId, const char* kind, const std::string& id);
  void MarkClaimed(const std::string& userId, const char* kind, const std::string& id);
  // The server time from which the user may launch a timed spin again (0: at once).
  int64_t SpinAvailableAt(const std::string& userId, const std::string& spinId);
  void SetSpinAvailableAt(const std::string& userId, const std::string& spinId, int64_t time);
  // The prizes of one draw as the replies carry them; nothing when there is no such draw.
  std::optional<Json> DrawPrizes(const std::string& gacha, const std::string& variant);
  void GrantPrizes(const std::string& userId, const Json& prizes);
  // Assigns the scheduled sales the player does not have yet, each running from now.
  void AssignSales(const std::string& userId);
  // The player's sales that have not ended, as the "sales" section of the dynamic data.
  Json LiveSales(const std::string& userId);
  void AutoLevelUp(const std::string& userId, const std::string& entityId);
  // Every resource of the game data the player does not hold yet, at its initial amount.
  void AddMissingResources(const std::string& userId);
  Json DynamicData(const std::string& userId);
  // The quests of a running group the player holds now: those not claimed, as many as the
  // group keeps active, in its order.
  std::vector<std::string> GivenQuests(const std::string& userId, const Json& group);
  bool QuestGoalsMet(const CallContext& call, const Json& quest);
  bool TierPrizeReached(const std::string& userId, const std::string& zoneId, int64_t tier, const Json& tierRecord,
                        int64_t index);
  Json PlayerReply(const std::string& userId, bool withDynamicData);
  Json TokenLevelUp(CallContext& call, bool withPremium);
  Json UsePremium(CallContext& call);
  Json SpinLaunch(CallContext& call);
  Json QuestsClaim(CallContext& call);
  Json TokenEntityLevelUp(CallContext& call);
  Json TokenEntityBuyLevelUp(CallContext& call);
  Json ClaimTierPrize(CallContext& call);
  Json BuyInGame(CallContext& call);
  Json SalesRefresh(CallContext& call);
  Json InAppPurchase(CallContext& call);

  LocalServerSettings settings_;
  Database db_;
  bool keepDamagedAside_ = false;
  std::string databaseKeptAside_;
  Clock clock_;
  std::string bundleName_;
  std::string bundleText_;
  std::string bundleMd5_;
  Json gameData_;
  Json initialResources_ = Json::object();
  gacha::GachaController prizeDraws_;

  std::mutex faultsMutex_;
  std::deque<Fault> faults_;
  std::atomic<bool> hasFaults_{false};

  std::unique_ptr<TemplateCommands> templates_;

  enum eRequests : int { kRequestsFree, kRequestsHeld, kRequestsOpened, kRequestsOpenFailed };
  std::atomic<int> requests_{kRequestsFree};

  std::unique_ptr<HttpServer> http_;
  int port_ = 0;
};

}  // namespace zentaro::localserver
