// The template commands of the local server as a hostile or careless client would send them.
#include <gtest/gtest.h>

#include "rules/records/ErrorCodes.h"
#include "tests/localserver/LocalServerTestKit.h"

namespace zentaro::localserver::testing {
namespace {

// Registers a player before each test, so that calls can go out under an open session.
class TemplateCommandsTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    Register();
  }
  // Gives 0 for a reply whose result is 1, otherwise its error code, or -1 when it carries none,
  // so a refusal without a code can't pass for success.
  int Code(const Json& reply) { return reply.value("result", 0) == 1 ? 0 : reply.value("errorCode", -1); }
  int Code(const std::string& command, Json params) { return Code(SessionCall(command, std::move(params))); }
};

TEST_F(TemplateCommandsTest, RefusalsFollowTheRulesTheClientKeeps) {
  struct Case {
    const char* name;
    std::string command;
    Json params;
    int code;
  };
  // Built at run time because some rows need the id of the player just registered. The rows share
  // one session and run in order; the farm row counts on no main building having been made.
  const std::vector<Case> cases = {
      {"another player's combat log", "CombatLog/RefreshData", {{"id_user", "someone-else"}}, ErrorCodes::BadParameters},
      {"a clan id in another's name", "Clan/CreateClan", {{"clanId", "CLAN_other_1"}, {"name", "Owls"}},
       ErrorCodes::BadParameters},
      {"a clan name too short", "Clan/CreateClan", {{"clanId", "CLAN_" + userId + "_1"}, {"name", " ab "}},
       ErrorCodes::ClanCreateInvalidName},
      {"a farm before the main building", "BuildingService/Create", {{"templateId", "FARM"}, {"Id", "f1"}},
       ErrorCodes::BuildingsMainBuildingMissing},
      {"a building id without a letter", "BuildingService/Create", {{"templateId", "FARM"}, {"Id", "123"}},
       ErrorCodes::BuildingsInvalidId},
      {"a path for a building id", "BuildingService/Create", {{"templateId", "FARM"}, {"Id", "../x"}},
       ErrorCodes::BadParameters},
      {"an unknown friend", "Friends/Invite", {{"nick", "x' OR '1'='1"}}, ErrorCodes::FriendsInvalidUser},
      {"oneself as a friend", "Friends/Invite", {{"nick", userId}}, ErrorCodes::FriendsInvalidUser},
      {"a message never sent", "InBox/Claim", {{"message_id", "NOPE"}}, ErrorCodes::InBoxMessageNotFound},
      {"a chest never given", "ChestsService/StartOpen", {{"id", "NOPE"}}, ErrorCodes::ChestsInvalidInstanceId},
      {"removing more than held", "InventoryService/Remove",
       {{"dynamicInventoryId", "BAG"}, {"dynamicItemId", "MATERIAL_WOOD-1"}, {"quantity", "6"}}, ErrorCodes::ItemsNoQuantity},
      {"a negative removal", "InventoryService/Remove",
       {{"dynamicInventoryId", "BAG"}, {"dynamicItemId", "MATERIAL_WOOD-1"}, {"quantity", "-3"}}, ErrorCodes::ItemsNoQuantity},
  };
  for (const Case& c : cases) EXPECT_EQ(Code(c.command, c.params), c.code) << c.name;
}

TEST_F(TemplateCommandsTest, ChestsOpenOnTheServersClock) {
  // The refresh reply carries the player's state; the chests in it are keyed by instance id, which
  // the later calls need.
  Json reply = SessionCall("Quests/Refresh", Json::object());
  const std::string chest = reply["dynamicData"]["playerChests"].begin().key();
  EXPECT_EQ(Code("ChestsService/StartOpen", {{"id", chest}}), 0);
  now += 3599;
  // 3599 seconds after the start is one too few. The same request at 3600 is carried out, so the
  // earlier refusal isn't repeated to it.
  EXPECT_EQ(Code("ChestsService/FinishOpen", {{"id", chest}}), ErrorCodes::ChestsInvalidTime);
  now += 1;
  reply = SessionCall("ChestsService/FinishOpen", {{"id", chest}});
  EXPECT_EQ(Code(reply), 0);
  EXPECT_FALSE(reply["prizes"].empty());
  EXPECT_FALSE(reply["dynamicData"]["playerChests"].contains(chest));
}

TEST_F(TemplateCommandsTest, ASearchMatchesTheTextAsItIs) {
  ASSERT_EQ(Code("Clan/CreateClan", {{"clanId", "CLAN_" + userId + "_1"}, {"name", "Night_Owls"}}), 0);
  EXPECT_EQ(Code("Clan/CreateClan", {{"clanId", "CLAN_" + userId + "_2"}, {"name", "NIGHT_OWLS"}}),
            ErrorCodes::ClanUserAlreadyBelongsToAClan);
  struct Case {
    const char* text;
    size_t found;
  };
  // The text is no pattern: as a wildcard % would find the clan, but the name holds no such sign.
  // The underscore is in Night_Owls, and owl matches Owls whatever the case.
  for (const Case& c : {Case{"%", 0}, Case{"_", 1}, Case{"owl", 1}, Case{"x", 0}}) {
    const Json reply = SessionCall("Clan/FindClan", {{"fuzzyName", c.text}});
    EXPECT_EQ(reply["clanIds"].size(), c.found) << c.text;
  }
  // The creation price was taken by the server.
  const Json player = SessionCall("Clan/GetClanInfo", {{"clanId", "CLAN_" + userId + "_1"}})["player"];
  // 25 gems at the start, 5 for the clan; the refused second creation cost nothing.
  EXPECT_EQ(player["resources"]["gems"], 25 - 5);
  EXPECT_EQ(player["clanId"], "CLAN_" + userId + "_1");
}

// A build holds a builder; cancelled, it hands the builder back, so every builder the player has
// can build again, over and over.
TEST_F(TemplateCommandsTest, ACancelledBuildHandsItsBuilderBack) {
  // A farm is refused with BuildingsMainBuildingMissing until the main building stands, so this
  // comes first.
  ASSERT_EQ(Code("BuildingService/CreateMainBuilding", Json::object()), 0);
  const int64_t builders = SessionCall("Quests/Refresh", Json::object())["player"]["resources"]["builder"].get<int64_t>();
  // With no builder the loops below would be empty and prove nothing.
  ASSERT_GE(builders, 1);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    // Takes up the builders one by one. Later rounds use the same ids again, so a cancelled farm
    // must also free its id.
    for (int64_t b = 0; b < builders; ++b)
      ASSERT_EQ(Code("BuildingService/Create", {{"templateId", "FARM"}, {"Id", "farm" + std::to_string(b)}}), 0);
    EXPECT_EQ(Code("BuildingService/Create", {{"templateId", "FARM"}, {"Id", "farmx"}}),
              ErrorCodes::BuildingsWorkerNotAvailable);
    // Declared outside the loop because the count is read from the last cancel's reply, once the
    // builders are all back.
    Json reply;
    for (int64_t b = 0; b < builders; ++b) {
      reply = SessionCall("BuildingService/CancelLevelUp", {{"Id", "farm" + std::to_string(b)}});
      ASSERT_EQ(Code(reply), 0);
    }
    EXPECT_EQ(reply["player"]["resources"]["builder"].get<int64_t>(), builders);
  }
}

TEST_F(TemplateCommandsTest, CraftingTakesItsMaterialsFromTheInventoryNamedAndSpendsNothingWhenShort) {
  const int64_t money = SessionCall("Quests/Refresh", Json::object())["player"]["resources"]["money"].get<int64_t>();
  // dynamic_id is the id the client picks for the new sword; the reply below lists the item under
  // it.
  const Json craft = {{"item", "SWORD"}, {"dynamic_id", "ID1-1"}, {"craft_inventory", "STASH"}, {"quantity", 1}};
  EXPECT_EQ(Code("Item/Craft", craft), ErrorCodes::ItemsSourceItemNotFound);  // the wood is in the bag
  // Slot 0 of the bag holds the wood. Slots count from 0, so 3 is the last one in the stash and 4
  // is refused below.
  ASSERT_EQ(Code("InventoryService/Move", {{"dynamicInventoryId", "BAG"}, {"sourceSlotId", "0"},
                                           {"targetInventoryId", "STASH"}, {"targetSlotId", "3"}}),
            0);
  EXPECT_EQ(Code("InventoryService/Move", {{"dynamicInventoryId", "BAG"}, {"sourceSlotId", "1"},
                                           {"targetInventoryId", "STASH"}, {"targetSlotId", "4"}}),
            ErrorCodes::InventoryInvalidSlot);  // the stash has four slots
  const Json reply = SessionCall("Item/Craft", craft);
  ASSERT_EQ(Code(reply), 0);
  // The price of 10 is taken once: the attempt that found no wood took no money.
  EXPECT_EQ(reply["player"]["resources"]["money"].get<int64_t>(), money - 10);
  EXPECT_EQ(reply["dynamicData"]["items"]["ID1-1"]["inventory"], "STASH");
  EXPECT_EQ(reply["dynamicData"]["items"]["MATERIAL_WOOD-1"]["quantity"], 2);
  // Two pieces of wood are left, fewer than a second sword needs.
  EXPECT_EQ(Code("Item/Craft", {{"item", "SWORD"}, {"dynamic_id", "ID1-2"}, {"craft_inventory", "STASH"}, {"quantity", 1}}),
            ErrorCodes::ItemsCraftingInsufficientItems);
}

TEST_F(TemplateCommandsTest, FriendsGiveOneGiftADay) {
  // Register overwrites the fixture's user, secret and session, so the first player's are kept
  // here to act as them again later.
  const std::string first = userId, firstSecret = secret, firstSession = session;
  Register();
  const std::string second = userId;
  ASSERT_EQ(Code("Friends/Invite", {{"nick", first}}), 0);
  now += 100;  // a repeat within the replay window would be answered as the first was
  EXPECT_EQ(Code("Friends/Invite", {{"nick", first}}), ErrorCodes::FriendsUserAlreadyPending);
  // Calls go out under the session held here, so from this line on the first player is speaking.
  session = firstSession;
  EXPECT_EQ(Code("Friends/SendGift", {{"nick", second}}), ErrorCodes::FriendsNotFriends);
  // The request's message id is FRIEND_ followed by the id of the player who asked.
  ASSERT_EQ(Code("Friends/Accept", {{"nick", second}, {"message_id", "FRIEND_" + second}}), 0);
  EXPECT_EQ(Code("Friends/SendGift", {{"nick", second}}), 0);
  now += 100;  // past the replay window, the same day
  EXPECT_EQ(Code("Friends/SendGift", {{"nick", second}}), ErrorCodes::FriendsTodayMaxFriendsReached);
  now += 86400;  // the next day, after a new login
  // Login uses the fixture's user and secret, which still belong to the second player.
  userId = first;
  secret = firstSecret;
  ASSERT_EQ(Login()["result"], 1);
  EXPECT_EQ(Code("Friends/SendGift", {{"nick", second}}), 0);
  EXPECT_EQ(Code("Friends/Delete", {{"nicks", {second}}}), 0);
  now += 100;
  // A repeat inside the window could not show that the friendship is gone; after it the server
  // looks again.
  EXPECT_EQ(Code("Friends/Delete", {{"nicks", {second}}}), ErrorCodes::FriendsNotFriends);
}

}  // namespace
}  // namespace zentaro::localserver::testing
