#pragma once
// The clan calls of the template; they send the session in force when they start.
#include "server/calls/catalogue/CatalogueCall.h"

namespace zentaro::core::networking {

using CallCreateClan = PlainCall<"CallCreateClan", "Clan/CreateClan", eSession::AtStart, kChangesState>;
using CallFindClan = PlainCall<"CallFindClan", "Clan/FindClan", eSession::AtStart, kNoRecords>;
using CallFindClanSuggestions =
    PlainCall<"CallFindClanSuggestions", "Clan/FindSuggestions", eSession::AtStart, kNoRecords>;
using CallGetClanInfo = PlainCall<"CallGetClanInfo", "Clan/GetClanInfo", eSession::AtStart, kNoRecords>;
using CallJoinClan = PlainCall<"CallJoinClan", "Clan/JoinClan", eSession::AtStart, kChangesState>;
using CallKickPlayerFromClan = PlainCall<"CallKickPlayerFromClan", "Clan/KickPlayer", eSession::AtStart, kChangesState>;
using CallLeaveClan = PlainCall<"CallLeaveClan", "Clan/LeaveClan", eSession::AtStart, kChangesState>;
using CallUpdateClanDetails =
    PlainCall<"CallUpdateClanDetails", "Clan/UpdateClanVisuals", eSession::AtStart, kChangesState>;

}  // namespace zentaro::core::networking
