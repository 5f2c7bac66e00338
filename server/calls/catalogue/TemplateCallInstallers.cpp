/*
 * Each installer hands one service's call types to BindCreators, which registers their creators in
 * the container it is given. The lists decide what gets bound: a new call for one of these
 * services has to be added to its list as well as declared in its header.
 */
#include "server/calls/catalogue/TemplateCallInstallers.h"

#include "server/calls/catalogue/BuildingCalls.h"
#include "server/calls/catalogue/ClanCalls.h"
#include "server/calls/catalogue/FriendsCalls.h"
#include "server/calls/catalogue/TemplateCalls.h"

namespace zentaro::core::networking {

void DIBuildingServiceInstaller::InstallBindings(engine::DiContainer& container) {
  BindCreators<CallCreate, CallCreateInstantly, CallCreateMainBuilding, CallLevelUp, CallLevelUpInstantly,
               CallFinishLevelUp, CallFinishLevelUpInstantly, CallCancelLevelUp, CallProduce, CallCollect, CallBoost>(
      container);
}

void DIFriendSystemInstaller::InstallBindings(engine::DiContainer& container) {
  // The qualifier is needed because these types live in the nested friends namespace, and the
  // inventory namespace also has a CallRemove.
  BindCreators<friends::CallInvite, friends::CallAccept, friends::CallCancel, friends::CallRefresh, friends::CallRemove,
               friends::CallSendGift>(container);
}

void DiClanSystemInstaller::InstallBindings(engine::DiContainer& container) {
  BindCreators<CallCreateClan, CallFindClan, CallFindClanSuggestions, CallGetClanInfo, CallJoinClan,
               CallKickPlayerFromClan, CallLeaveClan, CallUpdateClanDetails>(container);
}

void DiCombatLogInstaller::InstallBindings(engine::DiContainer& container) {
  BindCreators<CallRefreshCombatLog>(container);
}

void DICharacterServiceInstaller::InstallBindings(engine::DiContainer& container) {
  // The evolve call is declared among the template calls, not in a header of its own.
  BindCreators<CallCharacterEvolve>(container);
}

}  // namespace zentaro::core::networking
