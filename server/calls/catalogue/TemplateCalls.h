/*
 * Echo, store, progress, ranking, chat, inbox, incremental sales and combat log requests all
 * follow one pattern: the constructor sets the path, session mode and flags and registers the
 * reply targets, then setters add the parameters. Replies land either in the call's own members or
 * in the shared records. The incremental sales calls go further and act on the shared records when
 * they succeed, through a template that both the refresh and the purchase build on.
 */
#pragma once
// Calls of the template, tutorial, debug and offer systems; most have no sender in this game.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/data/records/GachaPrizesModel.h"
#include "server/calls/catalogue/CatalogueCall.h"

namespace zentaro::core::networking {

// The one call in this file that passes eSession::None, and it touches no records; it sends
// "voice" and reads "message".
class CallEcho final : public CatalogueCall {
 public:
  static constexpr std::string_view ClassName = "CallEcho";
  using Factory = CallCreator<CallEcho>;

  explicit CallEcho(const CallServices& services) : CatalogueCall(services, "echo", eSession::None, kNoRecords) {
    ReplyField("message", message);
  }
  void Voice(const std::string& value) { AddParameter("voice", value); }

  std::string message;
};

class CallInGame final : public CatalogueCall {
 public:
  static constexpr std::string_view ClassName = "CallInGame";
  using Factory = CallCreator<CallInGame>;
  // Result codes for callers to compare against; nothing in this class tests them.
  static constexpr int ERROR_INGAME_NOT_FOUND = 2;
  static constexpr int ERROR_INGAME_INSUFFICIENT_RESOURCES = 3;

  // The session mode is AtStart here and in CallProgressSet, while most of this file uses
  // AtCreation.
  explicit CallInGame(const CallServices& services)
      : CatalogueCall(services, "Buy/InGame", eSession::AtStart, kPlayer | kDynamicData | kChangesState) {
    ReplyField("prizes", prizes);
  }
  void InGame(const std::string& value) { AddParameter("inGame", value); }

  std::vector<GachaPrizesModel> prizes;
};

class CallProgressSet final : public CatalogueCall {
 public:
  static constexpr std::string_view ClassName = "CallProgressSet";
  using Factory = CallCreator<CallProgressSet>;

  // Lists the dynamic data but not the player record, so this call does not ask for "player"
  // through its flags.
  explicit CallProgressSet(const CallServices& services)
      : CatalogueCall(services, "Progress/Set", eSession::AtStart, kDynamicData | kChangesState) {}
  void Chapter(const std::string& value) { AddParameter("chapter", value); }
  void CurrentLevel(int32_t value) { AddParameter("current_level", value); }
};

class CallRefreshRanking final : public CatalogueCall {
 public:
  static constexpr std::string_view ClassName = "CallRefreshRanking";
  using Factory = CallCreator<CallRefreshRanking>;

  explicit CallRefreshRanking(const CallServices& services)
      : CatalogueCall(services, "/User/RefreshRanking", eSession::AtCreation, kNoRecords) {
    // The flags name no records, so the ranking is taken from the reply only because of this
    // registration.
    ReplyRankingData();
  }
};

class CallCharacterEvolve final : public CatalogueCall {
 public:
  static constexpr std::string_view ClassName = "CallCharacterEvolve";
  using Factory = CallCreator<CallCharacterEvolve>;

  explicit CallCharacterEvolve(const CallServices& services)
      : CatalogueCall(services, "/CharacterService/EvolveCharacter", eSession::AtCreation,
                      kDynamicData | kChangesState) {
    ReplyField("message", message);
    // The same key is used in both directions: Id() adds the request parameter, and this line
    // reads the answer.
    ReplyField("id", id);
  }
  void Time(int64_t value) { AddParameter("time", std::to_string(value)); }
  void Id(const std::string& value) { AddParameter("id", value); }

  std::string message;
  // Holds the reply's id and stays empty until then; calling Id() does not change it.
  std::string id;
};

class CallAddMessage final : public CatalogueCall {
 public:
  static constexpr std::string_view ClassName = "CallAddMessage";
  using Factory = CallCreator<CallAddMessage>;

  // Passes kChangesState alone: posting a message changes state on the server but names no record
  // to be read back.
  explicit CallAddMessage(const CallServices& services)
      : CatalogueCall(services, "/ChatService/AddMessage", eSession::AtCreation, kChangesState) {}
  void Channel(const std::string& value) { AddParameter("channel", value); }
  void Message(const std::string& value) { AddParameter("message", value); }
};

class CallGetHistory final : public CatalogueCall {
 public:
  static constexpr std::string_view ClassName = "CallGetHistory";
  using Factory = CallCreator<CallGetHistory>;

  explicit CallGetHistory(const CallServices& services)
      : CatalogueCall(services, "/ChatService/GetHistory", eSession::AtCreation, kNoRecords) {
    ReplyField("chat_history", chat_history);
  }
  void Channel(const std::string& value) { AddParameter("channel", value); }

  // Kept in the call object and not in the shared records, so a caller has to take the history
  // from here on success.
  std::vector<std::string> chat_history;
};

using CallInBoxRefresh = PlainCall<"CallInBoxRefresh", "/InBox/Refresh", eSession::AtCreation, kPlayer | kDynamicData>;
using CallQuestsRefresh =
    PlainCall<"CallQuestsRefresh", "/Quests/Refresh", eSession::AtCreation, kPlayer | kDynamicData>;

class CallInBoxClaim final : public CatalogueCall {
 public:
  static constexpr std::string_view ClassName = "CallInBoxClaim";
  using Factory = CallCreator<CallInBoxClaim>;

  explicit CallInBoxClaim(const CallServices& services)
      : CatalogueCall(services, "/InBox/Claim", eSession::AtCreation, kPlayer | kDynamicData | kChangesState) {
    // The claimed prizes are left for the caller to read; this class publishes no bus event for
    // them.
    ReplyField("prizes", prizes);
  }
  void MessageId(const std::string& value) { AddParameter("message_id", value); }

  std::vector<GachaPrizesModel> prizes;
};

class CallInBoxDelete final : public CatalogueCall {
 public:
  static constexpr std::string_view ClassName = "CallInBoxDelete";
  using Factory = CallCreator<CallInBoxDelete>;

  explicit CallInBoxDelete(const CallServices& services)
      : CatalogueCall(services, "/InBox/Delete", eSession::AtCreation, kPlayer | kDynamicData | kChangesState) {}
  void MessageId(const std::string& value) { AddParameter("message_id", value); }
};

// The incremental-sales calls: when the server says none are left, the player's incremental
// sales are removed.
template <FixedString Name, FixedString Path>
class IncrementalSalesCall : public CatalogueCall {
 public:
  // CallPurchaseIncrementalSale inherits this, which is why its name is given as a template
  // argument and not declared in its body.
  static constexpr std::string_view ClassName = Name.View();
  using Factory = CallCreator<IncrementalSalesCall>;

  // Shared by the refresh and the purchase, so it leaves out kChangesState; the purchase adds that
  // mark itself.
  explicit IncrementalSalesCall(const CallServices& services)
      : CatalogueCall(services, std::string(Path.View()), eSession::AtCreation, kPlayer | kDynamicData) {
    ReplyField("noIncrementalSales", noIncrementalSales);
    ReplyField("characters_created", characters_created);
    ReplyField("items_created", items_created);
  }

  // Starts false, so a success that does not set it removes nothing.
  bool noIncrementalSales = false;
  std::map<std::string, std::string> characters_created;
  std::map<std::string, std::string> items_created;

 protected:
  // Runs for the purchase too: buying the last sale clears the incremental sales just as a refresh
  // does.
  void OnTerminatedOk() override {
    // Removal needs both the server's flag and an installed callback; with the flag true and no
    // callback the step is skipped. It comes before the base ending, so the sales are already gone
    // when that runs.
    if (noIncrementalSales && Services().records.removeIncrementalSales) Services().records.removeIncrementalSales();
    CatalogueCall::OnTerminatedOk();
  }
};

using CallRefreshIncrementalSales = IncrementalSalesCall<"CallRefreshIncrementalSales", "IncrementalSales/Refresh">;

// Factory is declared again because the inherited one names the base template, and creating
// through it would give an object without IncrementalSaleId.
class CallPurchaseIncrementalSale final
    : public IncrementalSalesCall<"CallPurchaseIncrementalSale", "IncrementalSales/Purchase"> {
 public:
  using Factory = CallCreator<CallPurchaseIncrementalSale>;

  explicit CallPurchaseIncrementalSale(const CallServices& services) : IncrementalSalesCall(services) {
    // Makes up for the flag missing from the shared constructor, so the purchase counts as state
    // changing and the refresh does not.
    MarkStateChanging();
  }
  void IncrementalSaleId(const std::string& value) { AddParameter("incrementalSaleId", value); }
};

// Bound to the session, so the server answers only the session's own player's log.
class CallRefreshCombatLog final : public CatalogueCall {
 public:
  static constexpr std::string_view ClassName = "CallRefreshCombatLog";
  using Factory = CallCreator<CallRefreshCombatLog>;

  // kDynamicData is not passed, since the dynamic model is mapped by hand from a different key.
  explicit CallRefreshCombatLog(const CallServices& services)
      : CatalogueCall(services, "CombatLog/RefreshData", eSession::AtCreation, kPlayer) {
    // Its "gameData" is the player's dynamic model.
    ReplyRecord("gameData", services.records.dynamicData);
  }
  void IdUser(const std::string& value) { AddParameter("id_user", value); }
  // A 32-bit number sent as it is, unlike the 64-bit "time" of CallCharacterEvolve, which goes out
  // as text.
  void Time(int32_t value) { AddParameter("time", value); }
};

}  // namespace zentaro::core::networking
