// The server decides what a player has earned: every claim, conversion and move below is sent
// over HTTP as a hostile or careless client would send it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/store/Store.h"
#include "rules/records/ErrorCodes.h"
#include "tests/localserver/LocalServerTestKit.h"

namespace zentaro::localserver::testing {
namespace {

class Authority : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    now = 1'710'000'000;  // inside the shipped quest groups' dates
    Listen();
    Register();
  }
  int Code(const Json& reply) { return reply.value("result", 0) == 1 ? 0 : reply.value("errorCode", -1); }
  int Code(const std::string& command, Json params) { return Code(SessionCall(command, std::move(params))); }
  int64_t Held(const std::string& resource) {
    return SessionCall("Quests/Refresh", Json::object())["player"]["resources"].value(resource, int64_t{-1});
  }
};

// Nothing converts for nothing: a resource without a price, gems into gems, an amount below the
// first step; the exact balance pays.
TEST_F(Authority, ConversionsChargeAPriceAboveNothingAndNoMoreThanIsHeld) {
  ASSERT_EQ(Held("gems"), 25);
  struct Case {
    const char* name;
    const char* resource;
    int64_t amount;
    int code;
    int64_t gemsAfter;
  };
  const Case cases[] = {
      {"money has no table", "money", 60, ErrorCodes::BadParameters, 25},
      {"gems into gems", "gems", 525, ErrorCodes::BadParameters, 25},
      {"no time at all", "time", 0, ErrorCodes::BadParameters, 25},
      {"more than is held", "time", 86400, ErrorCodes::UserFillWarehouseInsufficientPremium, 25},
      {"ten minutes for 5", "time", 600, 0, 20},
      {"the whole balance", "time", 3600, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Code("User/ConvertResource", {{"resource", c.resource}, {"amount", c.amount}}), c.code) << c.name;
    EXPECT_EQ(Held("gems"), c.gemsAfter) << c.name;
  }
  EXPECT_EQ(Held("money"), 60);
  EXPECT_EQ(Held("time"), 4200);
}

// A template quest pays once it was given to this player and the records the server holds meet
// its goals: gems held, a farm built.
TEST_F(Authority, ATemplateQuestIsPaidOnlyWhenGivenAndItsGoalIsMetOnTheServer) {
  const Json claimGems = {{"quest_group", "TPL_DAILY"}, {"quest_id", "TPL_SAVE_GEMS"}};
  const Json claimFarm = {{"quest_group", "TPL_DAILY"}, {"quest_id", "TPL_BUILD_FARM"}};
  EXPECT_EQ(Code("Quests/Claim", claimGems), ErrorCodes::QuestsNotFound) << "never given: no refresh yet";
  ASSERT_EQ(Held("money"), 60);  // the refresh gives the quests
  EXPECT_EQ(Code("Quests/Claim", claimGems), ErrorCodes::QuestsNotComplete) << "25 gems of 40";
  EXPECT_EQ(Code("Quests/Claim", claimFarm), ErrorCodes::QuestsNotComplete) << "no farm";
  EXPECT_EQ(Held("money"), 60);
  EXPECT_EQ(Held("gems"), 25);

  SetHeldResource(*server, userId, "gems", 40);
  EXPECT_EQ(Code("Quests/Claim", claimGems), 0);
  EXPECT_EQ(Held("money"), 160);
  EXPECT_EQ(Code("Quests/Claim", claimGems), ErrorCodes::QuestsAlreadyClaimed);

  ASSERT_EQ(Code("BuildingService/CreateMainBuilding", Json::object()), 0);
  ASSERT_EQ(Code("BuildingService/Create", {{"templateId", "FARM"}, {"Id", "farm"}}), 0);
  EXPECT_EQ(Code("Quests/Claim", claimFarm), ErrorCodes::QuestsNotComplete) << "still under construction";
  now += 15;
  ASSERT_EQ(Code("BuildingService/FinishLevelUp", {{"Id", "farm"}}), 0);
  EXPECT_EQ(Code("Quests/Claim", claimFarm), 0);
  EXPECT_EQ(Held("gems"), 43);
}

// The level prizes: the group's next quest only, for a level the claim reports reaching and the
// game has.
TEST_F(Authority, ALevelPrizeIsPaidForTheNextLevelReachedOnly) {
  struct Case {
    const char* name;
    const char* quest;
    Json variant;
    int code;
  };
  const Case cases[] = {
      {"level 1 for level 2's prize", "PLAYER_LEVEL_2", "1", ErrorCodes::QuestsNotComplete},
      {"no level", "PLAYER_LEVEL_2", nullptr, ErrorCodes::QuestsNotComplete},
      {"a level the game lacks", "PLAYER_LEVEL_2", "99", ErrorCodes::QuestsNotComplete},
      {"a later prize first", "PLAYER_LEVEL_4", "15", ErrorCodes::QuestsNotFound},
      {"level 2's prize", "PLAYER_LEVEL_2", "2", 0},
      {"level 2's prize again", "PLAYER_LEVEL_2", "2", ErrorCodes::QuestsAlreadyClaimed},
      {"level 3's at level 5", "PLAYER_LEVEL_3", "5", 0},
  };
  int64_t gems = Held("gems");
  for (const Case& c : cases) {
    Json params = {{"quest_group", "PLAYER_LEVEL"}, {"quest_id", c.quest}};
    if (!c.variant.is_null()) params["variant"] = c.variant;
    EXPECT_EQ(Code("Quests/Claim", params), c.code) << c.name;
    if (c.code == 0) gems += 5;
    EXPECT_EQ(Held("gems"), gems) << c.name;
  }
}

// The starter kit: wood in the bag's first slot, a sword in its second; the equipment takes
// equippable items only.
TEST_F(Authority, AMoveLeavesEveryItemInASlotOfItsGroup) {
  Json kit = SessionCall("Quests/Refresh", Json::object());
  ASSERT_EQ(kit["dynamicData"]["inventories"]["BAG"]["slots"].size(), 2u);
  const auto move = [&](const char* from, int source, const char* to, int target) {
    return Code("InventoryService/Move", {{"dynamicInventoryId", from}, {"sourceSlotId", std::to_string(source)},
                                          {"targetInventoryId", to}, {"targetSlotId", std::to_string(target)}});
  };
  EXPECT_EQ(move("BAG", 0, "EQUIPMENT", 0), ErrorCodes::InventoryInvalidSlot) << "wood in the equipment";
  EXPECT_EQ(move("BAG", 1, "EQUIPMENT", 0), 0) << "the sword";
  EXPECT_EQ(move("EQUIPMENT", 0, "BAG", 0), ErrorCodes::InventoryInvalidSlot) << "the wood it would displace";
  EXPECT_EQ(move("EQUIPMENT", 0, "BAG", 1), 0) << "back to its free slot";
  const Json slots = SessionCall("Quests/Refresh", Json::object())["dynamicData"]["inventories"];
  EXPECT_EQ(slots["EQUIPMENT"]["slots"], Json::array());
  EXPECT_EQ(slots["BAG"]["slots"], kit["dynamicData"]["inventories"]["BAG"]["slots"]);
}

// A pack is granted against a receipt the store signed for this pack and this player, once; the
// same receipt again, under a new call id, is answered with the first grant.
TEST_F(Authority, APackIsGrantedOnlyAgainstTheStoresReceiptAndOnlyOnce) {
  const auto receipt = [&](const std::string& product, const std::string& player, const std::string& id) {
    engine::store::Receipt r = StoreReceipt(product, id);
    r.player = player;
    r.signature = engine::store::DesktopReceiptSignature(server->Settings().receiptKey, r);
    return r;
  };
  const auto buy = [&](const std::string& pack, const engine::store::Receipt& r, const std::string& callId) {
    return SessionCall("InApps/Purchase", {{"in_app", pack}, {"receipt_id", r.id}, {"receipt_time", std::to_string(r.time)},
                                           {"receipt_signature", r.signature}, {"call_id", callId}});
  };
  engine::store::Receipt forged = receipt("zent1gems", userId, "r1");
  forged.signature[0] = forged.signature[0] == 'a' ? 'b' : 'a';
  engine::store::Receipt later = receipt("zent1gems", userId, "r1");
  later.time += 1;
  struct Case {
    const char* name;
    Json reply;
  };
  const Case refused[] = {
      {"no receipt", SessionCall("InApps/Purchase", {{"in_app", "zent1gems"}})},
      {"a forged signature", buy("zent1gems", forged, "c1")},
      {"another player's", buy("zent1gems", receipt("zent1gems", "someone-else", "r1"), "c2")},
      {"another pack's", buy("zent1gems", receipt("zent5gems", userId, "r1"), "c3")},
      {"a time not signed", buy("zent1gems", {later.product, later.player, later.id, later.time, receipt("zent1gems", userId, "r1").signature}, "c4")},
  };
  for (const Case& c : refused) EXPECT_EQ(Code(c.reply), 40203) << c.name;
  ASSERT_EQ(Held("gems"), 25);

  const Json first = buy("zent1gems", receipt("zent1gems", userId, "r1"), "c5");
  ASSERT_EQ(Code(first), 0) << first;
  const int64_t granted = first["player"]["resources"].value("gems", int64_t{0});
  EXPECT_GT(granted, 25);
  const Json again = buy("zent1gems", receipt("zent1gems", userId, "r1"), "c6");
  EXPECT_EQ(again, first);
  EXPECT_EQ(Held("gems"), granted);
  EXPECT_EQ(Code(buy("zent1gems", receipt("zent1gems", userId, "r2"), "c7")), 0) << "a second purchase";
  EXPECT_GT(Held("gems"), granted);
}

// A registration tried again after its reply was lost finds the player the first try made,
// with the same secret and session; a registration of its own is a new player.
TEST_F(Authority, ARegistrationSentAgainGetsItsFirstReply) {
  const Json params = {{"device", "Desk Top"}, {"call_id", "0123456789abcdef0123456789abcdef"}};
  const Json first = Call("User/Register", params);
  ASSERT_EQ(Code(first), 0);
  const int64_t users = Count("users");
  const Json again = Call("User/Register", params);
  EXPECT_EQ(again, first);
  EXPECT_EQ(Count("users"), users);
  Json other = params;
  other["call_id"] = "fedcba9876543210fedcba9876543210";
  EXPECT_NE(Call("User/Register", other)["player"]["id_user"], first["player"]["id_user"]);
  EXPECT_EQ(Count("users"), users + 1);
  EXPECT_EQ(Code(Call("User/Register", {{"call_id", "../x"}})), ErrorCodes::BadParameters);
  // The reply is kept enciphered: neither the secret nor the session is stored as it is.
  std::string stored;
  server->Db().Transaction([&] {
    auto query = server->Db().Prepare("SELECT reply FROM registrations");
    while (query.Next()) stored += query.Text(0);
    return true;
  });
  EXPECT_EQ(stored.find(first.value("install_secret", "?")), std::string::npos);
  EXPECT_EQ(stored.find(first.value("session", "?")), std::string::npos);
  // Once the player logs in, the reply has arrived: the same id no longer finds it.
  ASSERT_EQ(Code(Call("User/Login", {{"id_user", first["player"]["id_user"]}, {"install_secret", first["install_secret"]}})), 0);
  EXPECT_NE(Call("User/Register", params)["player"]["id_user"], first["player"]["id_user"]);
}

// A swap within an inventory of two groups: each item stays in a slot of its own group.
TEST(AuthorityOverOwnData, ASwapLeavesEveryItemInASlotOfItsGroup) {
  vexmoor_testing::TempDir dir;
  LocalServerSettings settings = TestSettings(dir.Path());
  std::ifstream in(settings.gameDataBundle.parent_path() / "templates.json");
  Json templates = Json::parse(in);
  templates["gameData"]["inventories"]["BELT"] = {{"id", "BELT"}, {"size", {2}}, {"slot_groups", {"CRAFTING", "EQUIPPABLE"}}};
  templates["gameData"]["starterKit"] = {{"inventories", {"BELT"}},
                                         {"items", {{{"templateId", "MATERIAL_WOOD"}, {"quantity", 2}, {"inventory", "BELT"}, {"slot", 0}},
                                                    {{"templateId", "SWORD"}, {"quantity", 1}, {"inventory", "BELT"}, {"slot", 1}}}}};
  std::filesystem::copy_file(settings.gameDataBundle, dir / "gamedata.json");
  std::ofstream(dir / "templates.json") << templates.dump();
  settings.gameDataBundle = dir / "gamedata.json";
  GameServer server(settings);
  std::string error;
  ASSERT_TRUE(server.Open(error)) << error;
  ASSERT_TRUE(server.Start(0, error)) << error;
  const auto call = [&](const std::string& command, const Json& params) {
    return PostCall(server.Port(), command, SignedForm(params.dump(), settings.signingHash));
  };
  const std::string session = call("User/Register", {{"device", "Desk Top"}}).value("session", "");
  const auto swap = [&](int source, int target) {
    return call("InventoryService/Swap", {{"session", session}, {"dynamicInventoryId", "BELT"},
                                          {"sourceSlotId", std::to_string(source)}, {"targetSlotId", std::to_string(target)}});
  };
  EXPECT_EQ(swap(0, 1).value("errorCode", 0), ErrorCodes::InventoryInvalidSlot) << "the wood into the sword's slot";
  EXPECT_EQ(swap(1, 0).value("errorCode", 0), ErrorCodes::InventoryInvalidSlot) << "the sword into the wood's";
  const Json reply = call("Quests/Refresh", {{"session", session}});
  EXPECT_EQ(reply["dynamicData"]["inventories"]["BELT"]["slots"],
            (Json{{{"position", 0}, {"itemId", "MATERIAL_WOOD-1"}}, {{"position", 1}, {"itemId", "SWORD-1"}}}));
}

// A tier prize is paid once the game the player saved on the server shows the tier bought to
// the prize's threshold (the office's first tier: 5 + 1 levels, 250 money at half, 2 gems at
// all), or the zone built past the tier. What the client claims proves nothing.
TEST_F(Authority, ATierPrizeIsPaidOnlyWhenTheSavedGameReachedItsThreshold) {
  const std::string firstPlayer = userId;
  ASSERT_EQ(SaveGame(SavedTier("OFFICE", "OFFICE_T01", {{"OFFICE_T01_INCOME", 5}, {"OFFICE_T01_HIRE", 1}}))["result"], 1);
  Register();  // another player: the first one's save is not this one's
  ASSERT_NE(userId, firstPlayer);
  const Json officeAt2 = {{"zones", {{"zones", {{"OFFICE", {{"id", "OFFICE"}, {"level", 2}}}}}}}};
  const Json officeAt3 = {{"zones", {{"zones", {{"OFFICE", {{"id", "OFFICE"}, {"level", 3}}}}}}}};
  struct Case {
    const char* name;
    Json save;  // null: nothing sent
    int tier, index, code;
    int64_t moneyAfter, gemsAfter;
  };
  const Case cases[] = {
      {"no save on the server", nullptr, 0, 0, ErrorCodes::QuestsNotComplete, 60, 25},
      {"a save that is no game", "not a game", 0, 0, ErrorCodes::QuestsNotComplete, 60, 25},
      {"2 of 6 levels", SavedTier("OFFICE", "OFFICE_T01", {{"OFFICE_T01_INCOME", 2}}), 0, 0,
       ErrorCodes::QuestsNotComplete, 60, 25},
      {"the tier of another zone", SavedTier("LAB_DNA", "OFFICE_T01", {{"OFFICE_T01_INCOME", 5}, {"OFFICE_T01_HIRE", 1}}),
       0, 0, ErrorCodes::QuestsNotComplete, 60, 25},
      {"3 of 6 reach the money", SavedTier("OFFICE", "OFFICE_T01", {{"OFFICE_T01_INCOME", 3}}), 0, 0, 0, 310, 25},
      {"but not the gems", nullptr, 0, 1, ErrorCodes::QuestsNotComplete, 310, 25},
      {"levels past the maximum count as the maximum",
       SavedTier("OFFICE", "OFFICE_T01", {{"OFFICE_T01_INCOME", 99}, {"OFFICE_T01_HIRE", 0}}), 0, 1,
       ErrorCodes::QuestsNotComplete, 310, 25},
      {"the whole tier pays the gems", SavedTier("OFFICE", "OFFICE_T01", {{"OFFICE_T01_INCOME", 5}, {"OFFICE_T01_HIRE", 1}}),
       0, 1, 0, 310, 27},
      {"once", nullptr, 0, 1, 50001, 310, 27},
      {"the next tier while the zone is on it", officeAt2, 1, 1, ErrorCodes::QuestsNotComplete, 310, 27},
      {"the zone built past it, so it was complete", officeAt3, 1, 1, 0, 310, 29},
  };
  for (const Case& c : cases) {
    if (!c.save.is_null()) {
      const Json saved = c.save.is_string()
                             ? SessionCall("Save/SaveData", {{"data_name", "save"}, {"data_time", "1"}, {"body", c.save}})
                             : SaveGame(c.save);
      ASSERT_EQ(saved["result"], 1) << c.name;
    }
    EXPECT_EQ(Code("OfficeRoom/ClaimPrize", {{"office_tier", c.tier}, {"office_name", "OFFICE"}, {"prize_index", c.index}}),
              c.code)
        << c.name;
    EXPECT_EQ(Held("money"), c.moneyAfter) << c.name;
    EXPECT_EQ(Held("gems"), c.gemsAfter) << c.name;
  }
}

}  // namespace
}  // namespace zentaro::localserver::testing
