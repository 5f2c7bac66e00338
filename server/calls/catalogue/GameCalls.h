/*
 * Spins, purchases, claims, level-ups and account changes are each described by a request class:
 * the constructor gives CatalogueCall the path, the session mode and the flags, the setters add
 * named parameters, and public members receive the parts of the reply that belong to the call. The
 * parameters have to be set before the call is issued, and the reply members mean something once
 * it has succeeded. CallSpinLaunch also announces its result on the bus. The two token entity
 * calls are sent through TokenEntityCalls.
 */
#pragma once
// The calls on the game's road, and the account calls of the user controller.
#include <string>
#include <string_view>
#include <vector>

#include "kernel/data/records/GachaPrizesModel.h"
#include "server/calls/catalogue/CatalogueCall.h"

namespace zentaro::core::networking {

// The one call in this file that names the player, dynamic and game data records together.
class CallSpinLaunch final : public CatalogueCall {
 public:
  static constexpr std::string_view ClassName = "CallSpinLaunch";
  using Factory = CallCreator<CallSpinLaunch>;

  explicit CallSpinLaunch(const CallServices& services)
      : CatalogueCall(services, "/Spin/Launch", eSession::AtCreation,
                      kPlayer | kDynamicData | kGameData | kChangesState) {
    // Registered in the constructor body because members are built after the base class; prizes
    // does not exist yet while CatalogueCall is being constructed.
    ReplyField("prizes", prizes);
  }
  void Spin(const std::string& value) { AddParameter("spin", value); }
  void Variant(const std::string& value) { AddParameter("variant", value); }

  // Filled from the reply's "prizes" and handed to the bus event, so it has to stay a member for
  // as long as the call runs.
  std::vector<GachaPrizesModel> prizes;

 protected:
  // Adds the announcement to the ordinary successful ending; an override that left out the base
  // call would drop whatever CatalogueCall does there.
  void OnTerminatedOk() override {
    // The bus is optional, and without one the prizes can still be read from the call. Notifying
    // comes first, so listeners get the prizes before the base class runs its own ending.
    if (Services().bus) Services().bus->Notify(EventGachaCallSuccessful(prizes));
    CatalogueCall::OnTerminatedOk();
  }
};

// A pack bought in the store, granted by the server: its resources are credited there and
// come back in "player" and as "prizes"; a sale's purchase names the sale too.
class CallPurchaseInApp final : public CatalogueCall {
 public:
  static constexpr std::string_view ClassName = "CallPurchaseInApp";
  using Factory = CallCreator<CallPurchaseInApp>;

  // Reports its prizes through the member below alone; unlike CallSpinLaunch it publishes no event
  // from this class.
  explicit CallPurchaseInApp(const CallServices& services)
      : CatalogueCall(services, "/InApps/Purchase", eSession::AtCreation, kPlayer | kDynamicData | kChangesState) {
    ReplyField("prizes", prizes);
  }
  void InApp(const std::string& value) { AddParameter("in_app", value); }
  void Sale(const std::string& value) { AddParameter("sale", value); }
  // The store's receipt of the purchase; the pack and the session name its product and player.
  void Receipt(const std::string& id, int64_t time, const std::string& signature) {
    // The three receipt parameters are added together, so a request carries the whole receipt or,
    // when this is not called, none of it.
    AddParameter("receipt_id", id);
    // The 64-bit time travels as decimal text: 5000000000, which does not fit in 32 bits, goes out
    // as "5000000000".
    AddParameter("receipt_time", std::to_string(time));
    AddParameter("receipt_signature", signature);
  }

  std::vector<GachaPrizesModel> prizes;
};

class CallQuestsClaim final : public CatalogueCall {
 public:
  static constexpr std::string_view ClassName = "CallQuestsClaim";
  using Factory = CallCreator<CallQuestsClaim>;

  explicit CallQuestsClaim(const CallServices& services)
      : CatalogueCall(services, "/Quests/Claim", eSession::AtCreation, kPlayer | kDynamicData | kChangesState) {
    // The reward is one structure under its own key, not the "prizes" list that the spin and the
    // purchase read.
    ReplyField("questGachaReward", questGachaReward);
  }
  void QuestGroup(const std::string& value) { AddParameter("quest_group", value); }
  void QuestId(const std::string& value) { AddParameter("quest_id", value); }
  void Variant(const std::string& value) { AddParameter("variant", value); }

  QuestClaimCallData questGachaReward;
};

class CallRefreshSales final : public CatalogueCall {
 public:
  static constexpr std::string_view ClassName = "CallRefreshSales";
  using Factory = CallCreator<CallRefreshSales>;

  // Passed without kChangesState, as a refresh; the claims and purchases in this file do pass it.
  explicit CallRefreshSales(const CallServices& services)
      : CatalogueCall(services, "Sales/Refresh", eSession::AtCreation, kPlayer | kDynamicData) {
    ReplyField("noSales", noSales);
  }

  // Reads false until a reply sets it, so it tells nothing before the call has succeeded.
  bool noSales = false;
};

class CallImprovementTierClaimPrize final : public CatalogueCall {
 public:
  static constexpr std::string_view ClassName = "CallImprovementTierClaimPrize";
  using Factory = CallCreator<CallImprovementTierClaimPrize>;
  // These codes are for callers to compare with a failed call's result; the class itself does not
  // test them.
  static constexpr int ERROR_CLAIM_NOT_POSSIBLE = 50001;
  static constexpr int ERROR_PRIZE_NOT_FOUND = 50002;

  explicit CallImprovementTierClaimPrize(const CallServices& services)
      : CatalogueCall(services, "/OfficeRoom/ClaimPrize", eSession::AtCreation, kPlayer | kChangesState) {}
  void OfficeName(const std::string& value) { AddParameter("office_name", value); }
  // Tier and index are sent as given, with no range check here, so a bad pair shows up as a failed
  // call.
  void OfficeTier(int32_t value) { AddParameter("office_tier", value); }
  void PrizeIndex(int32_t value) { AddParameter("prize_index", value); }
};

// Sent by TokenEntityCalls::LevelUp, which sets the static id and nothing else.
class CallLevelUpTokenEntity final : public CatalogueCall {
 public:
  static constexpr std::string_view ClassName = "CallLevelUpTokenEntity";
  using Factory = CallCreator<CallLevelUpTokenEntity>;
  // TokenEntityCalls reports every failure alike, so a sender that needs to tell these codes apart
  // has to issue the call itself.
  static constexpr int INVALID_STATIC_ID = 2401;
  static constexpr int MAX_LEVEL = 2403;
  static constexpr int NOT_ENOUGH_RESOURCES = 2404;

  explicit CallLevelUpTokenEntity(const CallServices& services)
      : CatalogueCall(services, "/TokenEntity/LevelUp", eSession::AtCreation,
                      kPlayer | kDynamicData | kChangesState) {}
  // The shared sender in CasesCalls.cpp calls this by name on both token entity calls, so the two
  // setters must keep the same name and a compatible parameter.
  void StaticId(const std::string& value) { AddParameter("staticId", value); }
};

class CallBuyLevelUpTokenEntity final : public CatalogueCall {
 public:
  static constexpr std::string_view ClassName = "CallBuyLevelUpTokenEntity";
  using Factory = CallCreator<CallBuyLevelUpTokenEntity>;

  explicit CallBuyLevelUpTokenEntity(const CallServices& services)
      : CatalogueCall(services, "/TokenEntity/BuyLevelUp", eSession::AtCreation,
                      kPlayer | kDynamicData | kChangesState) {}
  void StaticId(const std::string& value) { AddParameter("staticId", value); }
  // TokenEntityCalls::BuyLevelUp leaves this unset, so its requests carry no "price" at all.
  void Price(int32_t value) { AddParameter("price", value); }
};

class CallUsePremium final : public CatalogueCall {
 public:
  static constexpr std::string_view ClassName = "CallUsePremium";
  using Factory = CallCreator<CallUsePremium>;

  explicit CallUsePremium(const CallServices& services)
      : CatalogueCall(services, "/User/UsePremium", eSession::AtCreation, kPlayer | kChangesState) {}
  void Amount(int32_t value) { AddParameter("amount", value); }
};

class CallGameDataRefresh final : public CatalogueCall {
 public:
  static constexpr std::string_view ClassName = "CallGameDataRefresh";
  using Factory = CallCreator<CallGameDataRefresh>;

  // Names the game data record alone and does not pass kChangesState, so neither the player nor
  // the dynamic data is listed for this reply.
  explicit CallGameDataRefresh(const CallServices& services)
      : CatalogueCall(services, "GameData/Refresh", eSession::AtCreation, kGameData) {}
  void IdUser(const std::string& value) { AddParameter("id_user", value); }
};

class CallUpdateNick final : public CatalogueCall {
 public:
  static constexpr std::string_view ClassName = "CallUpdateNick";
  using Factory = CallCreator<CallUpdateNick>;

  explicit CallUpdateNick(const CallServices& services)
      : CatalogueCall(services, "User/UpdateNick", eSession::AtCreation, kPlayer | kChangesState) {}
  void Nick(const std::string& value) { AddParameter("nick", value); }
};

class CallChangeAvatar final : public CatalogueCall {
 public:
  static constexpr std::string_view ClassName = "CallChangeAvatar";
  using Factory = CallCreator<CallChangeAvatar>;

  explicit CallChangeAvatar(const CallServices& services)
      : CatalogueCall(services, "User/ChangeAvatar", eSession::AtCreation, kPlayer | kChangesState) {}
  void Avatar(const std::string& value) { AddParameter("avatar", value); }
};

class CallUserConvertResource final : public CatalogueCall {
 public:
  static constexpr std::string_view ClassName = "CallUserConvertResource";
  using Factory = CallCreator<CallUserConvertResource>;

  // Passes eSession::AtStart, as CallUserFillWarehouse does; the other calls in this file pass
  // AtCreation.
  explicit CallUserConvertResource(const CallServices& services)
      : CatalogueCall(services, "User/ConvertResource", eSession::AtStart, kPlayer | kChangesState) {}
  void Resource(const std::string& value) { AddParameter("resource", value); }
  void Amount(int32_t value) { AddParameter("amount", value); }
};

class CallUserFillWarehouse final : public CatalogueCall {
 public:
  static constexpr std::string_view ClassName = "CallUserFillWarehouse";
  using Factory = CallCreator<CallUserFillWarehouse>;

  explicit CallUserFillWarehouse(const CallServices& services)
      : CatalogueCall(services, "User/FillWarehouse", eSession::AtStart, kPlayer | kChangesState) {}
  void Resource(const std::string& value) { AddParameter("resource", value); }
  // The value goes out unscaled, so 0.5 and 50 are different requests.
  void Percentage(float value) { AddParameter("percentage", value); }
};

}  // namespace zentaro::core::networking
