#pragma once
// The clan calls of the template; they send the session in force when they start. Their
// replies fill the dynamic model's clans (and, for those that change membership, the player).
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "server/calls/catalogue/CatalogueCall.h"

namespace zentaro::core::networking {

// The parameter setters every clan call may use; each call sets only those it sends.
class ClanCall : public CatalogueCall {
 public:
  void ClanId(const std::string& value) { AddParameter("clanId", value); }
  void ClanName(const std::string& value) { AddParameter("name", value); }
  void ClanDescription(const std::string& value) { AddParameter("description", value); }
  void ClanVisuals(const std::map<std::string, std::string>& value) { callParameters["visuals"] = value; }
  void FuzzyName(const std::string& value) { AddParameter("fuzzyName", value); }
  void MemberId(const std::string& value) { AddParameter("memberId", value); }
  void Description(const std::string& value) { ClanDescription(value); }
  void Visuals(const std::map<std::string, std::string>& value) { ClanVisuals(value); }

  // The clans a search answered with, in the server's order.
  std::vector<std::string> clanIds;

 protected:
  ClanCall(const CallServices& services, std::string path, unsigned records, bool listsClans)
      : CatalogueCall(services, std::move(path), eSession::AtStart, records) {
    if (listsClans) ReplyField("clanIds", clanIds);
  }
};

template <FixedString Name, FixedString Path, unsigned Records, bool ListsClans>
class ClanOperationCall final : public ClanCall {
 public:
  static constexpr std::string_view ClassName = Name.View();
  using Factory = CallCreator<ClanOperationCall>;

  explicit ClanOperationCall(const CallServices& services)
      : ClanCall(services, std::string(Path.View()), Records, ListsClans) {}
};

using CallCreateClan = ClanOperationCall<"CallCreateClan", "Clan/CreateClan", kDynamicData | kPlayer | kChangesState, false>;
using CallFindClan = ClanOperationCall<"CallFindClan", "Clan/FindClan", kDynamicData, true>;
using CallFindClanSuggestions = ClanOperationCall<"CallFindClanSuggestions", "Clan/FindSuggestions", kDynamicData, true>;
using CallGetClanInfo = ClanOperationCall<"CallGetClanInfo", "Clan/GetClanInfo", kDynamicData, false>;
using CallJoinClan = ClanOperationCall<"CallJoinClan", "Clan/JoinClan", kDynamicData | kPlayer | kChangesState, false>;
using CallKickPlayerFromClan = ClanOperationCall<"CallKickPlayerFromClan", "Clan/KickPlayer", kDynamicData | kChangesState, false>;
using CallLeaveClan = ClanOperationCall<"CallLeaveClan", "Clan/LeaveClan", kDynamicData | kPlayer | kChangesState, false>;
using CallUpdateClanDetails =
    ClanOperationCall<"CallUpdateClanDetails", "Clan/UpdateClanVisuals", kDynamicData | kChangesState, false>;

}  // namespace zentaro::core::networking
