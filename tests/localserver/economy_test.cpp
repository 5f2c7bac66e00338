/*
 * Plays the server's economy as a client would: it sends calls for gems, spins, token entities,
 * quests, sales and packs, then compares the replies with the player's balances. A fixture
 * registers a fresh player before each test and holds the clock in `now`, so a test moves time by
 * assigning to it. Balances are usually read through a new login rather than from the reply under
 * test, which shows what the server kept. Tests that need a state the calls don't give them write
 * it straight into the database. Two further fixtures build the server over a small bundle of
 * their own.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "tests/localserver/LocalServerTestKit.h"

namespace zentaro::localserver::testing {
namespace {

class EconomyTest : public ServerFixture {
 protected:
  // The clock is set before the player registers, so the registration and what follows from it,
  // such as a sale's start time, fall on this second.
  void SetUp() override {
    ServerFixture::SetUp();
    now = 1'710'000'000;  // inside the shipped spins' dates
    Register();
  }
  // Logs in anew on each use, so the answer is the server's own balance even after a refused call.
  // A missing field gives -1, which can't be mistaken for an empty purse.
  int64_t Gems() { return Login()["player"]["resources"].value("gems", int64_t{-1}); }
  // Writes the level and the token count past the game's rules, replacing the row the player
  // already has for this entity. A test can so start at level 5 or 10 without paying for the
  // levels below.
  void SetTokens(const std::string& id, int64_t level, int64_t tokens) {
    server->Db().Transaction([&] {
      return server->Db()
          .Prepare("INSERT OR REPLACE INTO entities (user_id, kind, entity_id, level, amount) VALUES (?1, 'token', ?2, ?3, ?4)")
          .Bind(1, userId)
          .Bind(2, id)
          .Bind(3, level)
          .Bind(4, tokens)
          .Run();
    });
  }
  // Gives null when the reply has no record of this entity. The reply itself must hold dynamicData
  // and tokenEntities: operator[] on a const Json neither creates nor checks a missing key.
  Json Token(const Json& reply, const std::string& id) { return reply["dynamicData"]["tokenEntities"].value(id, Json()); }
};

// The cases share one player and run in order, so each starts from the balance the one before it
// left.
TEST_F(EconomyTest, PremiumIsSpentOnlyFromWhatThePlayerHas) {
  ASSERT_EQ(Gems(), 25);
  struct Case {
    Json amount;
    int result;
    int errorCode;
    int64_t gemsAfter;
  };
  // From 25 gems, 10 leaves 15. Then 16 is one too many, a negative or non-numeric amount is a bad
  // parameter, and 0 is accepted and takes nothing. Spending exactly 15 empties the purse, after
  // which even 1 is refused.
  const Case cases[] = {
      {10, 1, ErrorCodes::None, 15},
      {16, 2, ErrorCodes::UserFillWarehouseInsufficientPremium, 15},
      {-5, 2, ErrorCodes::BadParameters, 15},
      {"x", 2, ErrorCodes::BadParameters, 15},
      {0, 1, ErrorCodes::None, 15},
      {15, 1, ErrorCodes::None, 0},
      {1, 2, ErrorCodes::UserFillWarehouseInsufficientPremium, 0},
  };
  for (const Case& c : cases) {
    const Json reply = SessionCall("User/UsePremium", {{"amount", c.amount}});
    EXPECT_EQ(reply["result"], c.result) << c.amount;
    EXPECT_EQ(reply["errorCode"], c.errorCode) << c.amount;
    // The reply's player is looked at on success only; the login below checks the balance after
    // refusals too.
    if (c.result == 1) {
      EXPECT_EQ(reply["player"]["resources"]["gems"], c.gemsAfter) << c.amount;
    }
    EXPECT_EQ(Gems(), c.gemsAfter) << c.amount;
  }
}

// Only the call's own id makes a re-send: the same text under two ids (or none) is two spends.
TEST_F(EconomyTest, ASpendIsTakenOncePerCallId) {
  struct Case {
    const char* what;
    Json first;   // the call id of each spend of 5 gems; null: none
    Json second;
    // Counted as if the case began with 25 gems; the checks shift it to the real starting balance.
    int64_t gemsAfter;
  };
  const Case cases[] = {
      {"a re-send of one call", "c0ffee01", "c0ffee01", 20},
      {"two calls", "c0ffee02", "c0ffee03", 15},
      {"two calls without ids", nullptr, nullptr, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int64_t before = Gems();
    // Both sends come from this one object, so nothing but the call id can tell them apart.
    Json spend = {{"session", session}, {"amount", 5}};
    // Without an id the key is left out altogether, not sent as null.
    if (!c.first.is_null()) spend["call_id"] = c.first;
    const Json first = Call("User/UsePremium", spend);
    ASSERT_EQ(first["result"], 1);
    // Time passes between the two sends, so a re-send is still recognised 20 seconds later.
    now += 20;
    if (!c.second.is_null()) spend["call_id"] = c.second;
    const Json again = Call("User/UsePremium", spend);
    EXPECT_EQ(again["result"], 1);
    // The cases share a player, so the expected balance moves with `before`. The second case
    // starts at 20 and must end at 20 - 25 + 15 = 10, the third starts at 10 and ends at 0.
    EXPECT_EQ(again["player"]["resources"]["gems"], before - 25 + c.gemsAfter);
    EXPECT_EQ(Gems(), before - 25 + c.gemsAfter);
    // A re-send gets the first reply back in full, not just the same balance.
    if (c.first == c.second && !c.first.is_null()) {
      EXPECT_EQ(again, first);
    }
  }
}

TEST_F(EconomyTest, ACallIdIsOneCallOfTheSessionsPlayer) {
  ASSERT_EQ(SessionCall("User/UsePremium", {{"amount", 5}, {"call_id", "feed01"}})["result"], 1);
  // The id on another command is no re-send of it, and is not applied either.
  EXPECT_EQ(SessionCall("TokenEntity/BuyLevelUp", {{"staticId", "TE_INSPECTOR_01"}, {"call_id", "feed01"}})["errorCode"],
            ErrorCodes::BadParameters);
  // A number, an empty text, characters of a path, and 65 letters are each refused as an id.
  for (const Json& bad : {Json(7), Json(""), Json("../x"), Json(std::string(65, 'a'))}) {
    EXPECT_EQ(SessionCall("User/UsePremium", {{"amount", 1}, {"call_id", bad}})["errorCode"], ErrorCodes::BadParameters)
        << bad;
  }
  // 25 less the one good spend of 5: neither the reused id nor the four malformed ones cost
  // anything.
  EXPECT_EQ(Gems(), 20);
  // Another player's call of the same id is its own.
  Register();
  EXPECT_EQ(SessionCall("User/UsePremium", {{"amount", 5}, {"call_id", "feed01"}})["player"]["resources"]["gems"], 20);
}

TEST_F(EconomyTest, SpinsDrawFromThePrizeTablesAndChargeTheirPrice) {
  const Json free = SessionCall("Spin/Launch", {{"spin", "FREE_SPIN"}, {"variant", "1"}});
  ASSERT_EQ(free["result"], 1) << free;
  ASSERT_FALSE(free["prizes"].empty());
  // What the prizes announce is added up here and compared below with what the entity records
  // hold, so a prize shown but not granted, or the reverse, is caught.
  int64_t tokensWon = 0;
  for (const Json& prize : free["prizes"]) {
    EXPECT_TRUE(prize["type"] == "RESOURCES" || prize["type"] == "TOKENENTITY") << prize;
    EXPECT_GT(prize["value"].get<int>(), 0);
    if (prize["type"] == "TOKENENTITY") tokensWon += prize["value"].get<int>();
  }
  // Entities that level up by themselves have spent what their levels cost; the rest is held,
  // short of the next level.
  std::ifstream bundleFile(server->Settings().gameDataBundle);
  // Read from the same bundle the server was set up with, so the costs below are the ones it
  // applied.
  const Json definitions = Json::parse(bundleFile)["gameData"]["tokenEntities"];
  int64_t tokensHeld = 0;
  // A record's worth is the cost of every level reached plus the tokens left over. With costs 2,
  // 4, 8, level 2 with 1 token counts as 2 + 4 + 1 = 7. The sum equals this spin's tokens because
  // the player is new and held none before.
  for (const auto& [id, record] : free["dynamicData"]["tokenEntities"].items()) {
    const Json& costs = definitions.at(id).at("level_up_tokens");
    // The sum relies on levels being paid for as the tokens come in, so an entity without
    // automatic levelling would need another check.
    ASSERT_TRUE(definitions.at(id).value("auto_level_up", false)) << id;
    const int level = record["level"].get<int>();
    for (int l = 0; l < level; ++l) tokensHeld += costs.at(l).get<int>();
    tokensHeld += record["tokens"].get<int>();
    EXPECT_LT(record["tokens"].get<int>(), costs.at(level).get<int>()) << id << " could have levelled up";
  }
  EXPECT_EQ(tokensHeld, tokensWon) << "the reply's records hold what was drawn";
  EXPECT_GE(free["dynamicData"]["tokenEntities"].begin().value()["level"].get<int>(), 1)
      << "an item's first token acquires it";
  EXPECT_EQ(free["dynamicData"]["inbox"]["message_count"], 0);

  // The free spin may have paid gems, so the balance is read here instead of being taken as 25.
  const int64_t gems = Gems();
  const Json tooDear = SessionCall("Spin/Launch", {{"spin", "INSPECTOR_SPIN"}, {"variant", "1"}});
  EXPECT_EQ(tooDear["errorCode"], ErrorCodes::SpinNotEnoughResources);
  EXPECT_FALSE(tooDear.contains("prizes"));
  EXPECT_EQ(Gems(), gems);
  EXPECT_EQ(SessionCall("Spin/Launch", {{"spin", "NO_SUCH_SPIN"}})["errorCode"], ErrorCodes::SpinNotFound);
  // Going back in time is enough: the same FREE_SPIN that was granted above is now refused by its
  // date.
  now = 1'700'000'000;  // before the spins' start date
  EXPECT_EQ(SessionCall("Spin/Launch", {{"spin", "FREE_SPIN"}})["errorCode"], ErrorCodes::SpinInvalidDate);
}

TEST_F(EconomyTest, ASpinPaysItsPriceFromTheServersGems) {
  // MIX_SPIN costs 50 gems.
  server->Db().Transaction([&] {
    return server->Db().Prepare("UPDATE resources SET amount = 60 WHERE user_id = ?1 AND resource = 'gems'").Bind(1, userId).Run();
  });
  const Json spin = SessionCall("Spin/Launch", {{"spin", "MIX_SPIN"}, {"variant", "3"}});
  ASSERT_EQ(spin["result"], 1);
  // Several prizes of one spin may be gems, and the draw isn't fixed, so they are added up rather
  // than expected.
  int64_t gemsWon = 0;
  for (const Json& prize : spin["prizes"]) {
    if (prize["json"] == "gems") gemsWon += prize["value"].get<int>();
  }
  // 60 gems less the price of 50 leaves 10, and the gems drawn come on top.
  EXPECT_EQ(spin["player"]["resources"]["gems"], 10 + gemsWon);
}

TEST_F(EconomyTest, TokenEntitiesLevelUpWithTheirTokensOrWithGems) {
  // TE_INSPECTOR_01 needs 2, 4, 8, ... tokens per level and 2 gems per missing token.
  SetTokens("TE_INSPECTOR_01", 0, 3);
  // Level 0 to 1 costs 2 of the 3 tokens, so 1 stays. The next level needs 4, which is why the
  // same call is then refused with 2404.
  Json reply = SessionCall("TokenEntity/LevelUp", {{"staticId", "TE_INSPECTOR_01"}});
  ASSERT_EQ(reply["result"], 1);
  EXPECT_EQ(Token(reply, "TE_INSPECTOR_01"), (Json{{"templateId", "TE_INSPECTOR_01"}, {"level", 1}, {"tokens", 1}}));
  EXPECT_EQ(SessionCall("TokenEntity/LevelUp", {{"staticId", "TE_INSPECTOR_01"}})["errorCode"], 2404);
  EXPECT_EQ(SessionCall("TokenEntity/LevelUp", {{"staticId", "NOPE"}})["errorCode"], 2401);

  // Buying the level: 3 missing tokens at 2 gems; the client's price is not the price.
  reply = SessionCall("TokenEntity/BuyLevelUp", {{"staticId", "TE_INSPECTOR_01"}, {"price", 0}});
  ASSERT_EQ(reply["result"], 1);
  // Level 1 needs 4 tokens and 1 is held: 3 missing at 2 gems make 6, though the client sent a
  // price of 0.
  EXPECT_EQ(reply["player"]["resources"]["gems"], 25 - 6);
  EXPECT_EQ(Token(reply, "TE_INSPECTOR_01")["level"], 2);
  EXPECT_EQ(Token(reply, "TE_INSPECTOR_01")["tokens"], 0);

  SetTokens("TE_INSPECTOR_01", 5, 0);
  EXPECT_EQ(SessionCall("TokenEntity/BuyLevelUp", {{"staticId", "TE_INSPECTOR_01"}})["errorCode"], 2404)
      << "40 tokens at 2 gems each are more than 19 gems";
  EXPECT_EQ(Gems(), 19);
  // With 500 tokens in hand both calls answer 2403, not the 2404 of a shortage: it is the level
  // that stops them.
  SetTokens("TE_INSPECTOR_01", 10, 500);
  EXPECT_EQ(SessionCall("TokenEntity/LevelUp", {{"staticId", "TE_INSPECTOR_01"}})["errorCode"], 2403);
  EXPECT_EQ(SessionCall("TokenEntity/BuyLevelUp", {{"staticId", "TE_INSPECTOR_01"}})["errorCode"], 2403);
}

TEST_F(EconomyTest, ALoginAddsTheResourcesTheGameDataGainedSinceRegistrationAndKeepsTheRest) {
  // Removing the row makes the player look like one who registered before the game data had
  // builders.
  server->Db().Transaction([&] {
    return server->Db().Prepare("DELETE FROM resources WHERE user_id = ?1 AND resource = 'builder'").Bind(1, userId).Run();
  });
  // Moves the gems off their initial 25. Without this, a login that reset them would go unnoticed.
  ASSERT_EQ(SessionCall("User/UsePremium", {{"amount", 5}})["result"], 1);
  const Json resources = Login()["player"]["resources"];
  EXPECT_EQ(resources.value("builder", int64_t{-1}), 1) << "at its initial amount";
  EXPECT_EQ(resources.value("gems", int64_t{-1}), 20) << "a held amount is not reset";
}

TEST_F(EconomyTest, TierPrizesAreClaimedOnce) {
  // The office's first tier pays 250 money and 2 gems; the save shows it bought whole.
  ASSERT_EQ(SaveGame(SavedTier("OFFICE", "OFFICE_T01", {{"OFFICE_T01_INCOME", 5}, {"OFFICE_T01_HIRE", 1}}))["result"], 1);
  // Index 1 is the gem prize, so the balance goes from 25 to 27. The save above has to come first,
  // since it is what shows the tier as bought.
  const Json gems = SessionCall("OfficeRoom/ClaimPrize", {{"office_tier", 0}, {"office_name", "OFFICE"}, {"prize_index", 1}});
  ASSERT_EQ(gems["result"], 1);
  EXPECT_EQ(gems["player"]["resources"]["gems"], 27);
  // The extra parameter makes this a call with a text of its own, and the claim is still known as
  // taken: what counts is the prize, not the wording of the call.
  EXPECT_EQ(SessionCall("OfficeRoom/ClaimPrize", {{"office_tier", 0}, {"office_name", "OFFICE"}, {"prize_index", 1}, {"x", 1}})["errorCode"],
            50001);
  // One value is wrong in each: a prize past the tier's list, a tier past the office's, a negative
  // tier, an unknown office.
  for (const Json& params : {Json{{"office_tier", 0}, {"office_name", "OFFICE"}, {"prize_index", 9}},
                             Json{{"office_tier", 99}, {"office_name", "OFFICE"}, {"prize_index", 0}},
                             Json{{"office_tier", -1}, {"office_name", "OFFICE"}, {"prize_index", 0}},
                             Json{{"office_tier", 0}, {"office_name", "NOWHERE"}, {"prize_index", 0}}}) {
    EXPECT_EQ(SessionCall("OfficeRoom/ClaimPrize", params)["errorCode"], 50002) << params;
  }
  EXPECT_EQ(Gems(), 27);
}

TEST_F(EconomyTest, TheShippedLevelPrizesAreTheQuestsOfThePlayerLevelGroupOneAtATime) {
  const Json login = Login();
  // Only the first unclaimed quest is listed. Claiming it below brings PLAYER_LEVEL_3 into its
  // place.
  EXPECT_EQ(login["dynamicData"]["questGroups"]["PLAYER_LEVEL"]["quests"], (Json{"PLAYER_LEVEL_2"}));
  const int64_t gems = Gems();
  Json reply = SessionCall("Quests/Claim", {{"quest_group", "PLAYER_LEVEL"}, {"quest_id", "PLAYER_LEVEL_2"}, {"variant", "2"}});
  ASSERT_EQ(reply["result"], 1) << reply;
  EXPECT_EQ(reply["player"]["resources"]["gems"], gems + 5);
  EXPECT_FALSE(reply["questGachaReward"]["gacha"].empty()) << "the level's draw";
  EXPECT_EQ(reply["dynamicData"]["questGroups"]["PLAYER_LEVEL"]["quests"], (Json{"PLAYER_LEVEL_3"}));
}

TEST_F(EconomyTest, TheFirstLevelPrizeBringsTheFirstInspectorEvenWhenClaimedLevelsLater) {
  Login();
  const Json reply =
      SessionCall("Quests/Claim", {{"quest_group", "PLAYER_LEVEL"}, {"quest_id", "PLAYER_LEVEL_2"}, {"variant", "4"}});
  ASSERT_EQ(reply["result"], 1) << reply;
  const Json& inspector = reply["dynamicData"]["tokenEntities"]["TE_INSPECTOR_01"];
  ASSERT_TRUE(inspector.is_object()) << reply["dynamicData"]["tokenEntities"];
  // The first level costs 2 tokens, so level 1 with 0 left means that exactly 2 were granted and
  // spent at once.
  EXPECT_EQ(inspector["level"], 1) << "its tokens pay for the first level";
  EXPECT_EQ(inspector["tokens"], 0);
  // The card may stand anywhere in the draw, so the whole list is searched.
  bool drawn = false;
  for (const Json& prize : reply["questGachaReward"]["gacha"])
    drawn = drawn || (prize["type"] == "TOKENENTITY" && prize["json"] == "TE_INSPECTOR_01");
  EXPECT_TRUE(drawn) << "the prize screen shows the inspector's card";
}

TEST_F(EconomyTest, EveryPlayerIsAssignedTheScheduledSalesOnceUntilTheyEnd) {
  // The clock hasn't moved since registration, so the sale is expected to start at this very
  // second.
  const int64_t assignedAt = now;
  const Json login = Login();
  const Json expected = {{"id", "SALE_STARTER"},
                         {"in_app", "starter_pack"},
                         {"start_time", assignedAt},
                         {"end_time", assignedAt + 72 * 3600},
                         {"sale_description", "SALE_STARTER"}};
  // The whole object is compared, which also shows that this is the only sale assigned.
  ASSERT_EQ(login["dynamicData"]["sales"], (Json{{"SALE_STARTER", expected}})) << "the login carries the sale";

  // Later refreshes keep the first assignment's times.
  now += 3600;
  Json reply = SessionCall("Sales/Refresh", Json::object());
  ASSERT_EQ(reply["result"], 1);
  EXPECT_EQ(reply["noSales"], false);
  EXPECT_EQ(reply["dynamicData"]["sales"]["SALE_STARTER"], expected);

  // At its end the sale is gone for good; the player is back after days and logs in again.
  now = assignedAt + 72 * 3600;
  ASSERT_EQ(Login()["result"], 1);
  reply = SessionCall("Sales/Refresh", Json::object());
  EXPECT_EQ(reply["noSales"], true);
  EXPECT_TRUE(reply["dynamicData"]["sales"].empty());
  // Long after the end the sale isn't assigned afresh, so an ended sale must stay remembered for
  // the player.
  now += 90 * 86400;
  EXPECT_TRUE(Login()["dynamicData"]["sales"].empty());

  // Another player gets the sale from its own first start.
  Register();
  // Starts at the new player's own time, although the first player's sale ended months before.
  EXPECT_EQ(Login()["dynamicData"]["sales"]["SALE_STARTER"]["start_time"], now);
}

TEST_F(EconomyTest, ABoughtPackIsGrantedWholeOnceAndASaleOnlyWhileItRuns) {
  // The starting amounts are read, not assumed, and the grants are checked as differences from
  // them.
  const Json before = Login()["player"]["resources"];
  const int64_t gems = before.value("gems", int64_t{0});
  const int64_t builders = before.value("builder", int64_t{0});

  // The starter pack: 100 gems and a builder, granted on the server in one reply.
  const Json starter = Purchase({{"in_app", "starter_pack"}, {"call_id", "aa01"}}, "r-aa01");
  ASSERT_EQ(starter["result"], 1) << starter.dump();
  EXPECT_EQ(starter["player"]["resources"]["gems"], gems + 100);
  EXPECT_EQ(starter["player"]["resources"]["builder"], builders + 1);
  ASSERT_EQ(starter["prizes"].size(), 1u) << "builders are the player's, not a prize";
  EXPECT_EQ(starter["prizes"][0]["json"], "gems");
  EXPECT_EQ(starter["prizes"][0]["value"], 100);

  // Its reply lost, the client sends the call again: the same reply, nothing granted twice.
  const Json again = Purchase({{"in_app", "starter_pack"}, {"call_id", "aa01"}}, "r-aa01");
  EXPECT_EQ(again, starter);
  EXPECT_EQ(Gems(), gems + 100);

  // Money comes back as a prize for the client's wallet.
  const Json advanced = Purchase({{"in_app", "advanced_pack"}});
  ASSERT_EQ(advanced["result"], 1);
  // The prize is compared field by field, empty lists and zero extras included, so a field added
  // to or dropped from the server's prizes shows up here.
  EXPECT_EQ(advanced["prizes"][1], (Json{{"type", "RESOURCES"}, {"json", "money"}, {"value", 5000}, {"highlight", false},
                                         {"items_created", Json::array()}, {"characters_created", Json::array()},
                                         {"extraValue", 0}, {"extraGems", 0}}));

  struct Case {
    const char* what;
    Json params;
    int errorCode;
  };
  // The last case names a sale the player does hold, but SALE_STARTER sells starter_pack, so it
  // can't be used for master_pack.
  const Case refused[] = {
      {"no pack", Json::object(), ErrorCodes::BadParameters},
      {"an unknown pack", {{"in_app", "gold_bar"}}, 40201},
      {"a sale the player doesn't have", {{"in_app", "master_pack"}, {"sale", "SALE_BUILDER"}}, ErrorCodes::SaleNotFound},
      {"a sale of another pack", {{"in_app", "master_pack"}, {"sale", "SALE_STARTER"}}, ErrorCodes::SaleNotFound},
  };
  const int64_t gemsNow = Gems();
  for (const Case& c : refused) {
    EXPECT_EQ(Purchase(c.params)["errorCode"], c.errorCode) << c.what;
  }
  EXPECT_EQ(Gems(), gemsNow) << "a refused purchase grants nothing";

  // The player's running sale is sold; past its end it is not.
  EXPECT_EQ(Purchase({{"in_app", "starter_pack"}, {"sale", "SALE_STARTER"}})["result"], 1);
  // One hour past the sale's 72. The same purchase that has just succeeded is now refused.
  now += 73 * 3600;
  ASSERT_EQ(Login()["result"], 1);
  EXPECT_EQ(Purchase({{"in_app", "starter_pack"}, {"sale", "SALE_STARTER"}})["errorCode"],
            ErrorCodes::SaleNotFound);
}

TEST_F(EconomyTest, APackNeverTakesThePlayerPastTheBuilderCrews) {
  const int64_t builders = Login()["player"]["resources"].value("builder", int64_t{0});
  // Makes sure the loop below buys at least one pack, so the limit is reached by purchases.
  ASSERT_LT(builders, 4);
  // Each starter pack adds one builder: a player who starts with 1 buys three times to reach 4.
  for (int64_t held = builders; held < 4; ++held)
    ASSERT_EQ(Purchase({{"in_app", "starter_pack"}})["result"], 1) << held;
  // Read after the loop, because each pack bought there also added gems.
  const int64_t gems = Gems();
  EXPECT_EQ(Purchase({{"in_app", "starter_pack"}})["errorCode"], 40202);
  EXPECT_EQ(Login()["player"]["resources"]["builder"], 4);
  EXPECT_EQ(Gems(), gems) << "refused whole: not even its gems";
}

// Timed spins of every kind over a bundle of the test's own (the shipped one has no daily spin).
class TimedSpinsTest : public ServerFixture {
 protected:
  // Builds its own server instead of running the base set-up, since the bundle must be in the
  // settings before the server opens.
  void SetUp() override {
    const auto bundle = dir / "bundle.json";
    // The stream is a temporary, closed at the end of this statement, so the file is complete on
    // disk before the server reads it.
    std::ofstream(bundle) << R"({"gameData": {
      "resources": {"gems": {"id": "gems", "initial": 0}},
      "spins": {
        "P": {"id": "P", "active": true, "gacha": "GACHA_LAB", "controller_type": "periodic", "free_every_minutes": 240},
        "D": {"id": "D", "active": true, "gacha": "GACHA_LAB", "controller_type": "daily"},
        "A": {"id": "A", "active": true, "gacha": "GACHA_LAB", "controller_type": "alwaysAvailable"},
        "Z": {"id": "Z", "active": true, "gacha": "GACHA_LAB", "controller_type": "periodic", "free_every_minutes": 0},
        "C": {"id": "C", "active": true, "gacha": "GACHA_LAB", "controller_type": "periodic", "free_every_minutes": 60,
              "resource": "gems", "amount": 5}}}})";
    auto settings = TestSettings(dir.Path());
    settings.gameDataBundle = bundle;
    settings.sessionIdleSeconds = int64_t{1} << 40;  // the steps jump months; sessions aren't what they test
    server = std::make_unique<GameServer>(settings);
    // The clock reads the fixture's `now` at each call, so assigning to it moves the server's time
    // at once.
    server->SetClock([this] { return now; });
    std::string error;
    ASSERT_TRUE(server->Open(error)) << error;
    Register();
  }
  // Gives the reply's error code, or -1 if there is none, so a malformed reply never passes for
  // success.
  int Launch(const std::string& spin) {
    // Each launch text differs, so none is taken for a re-sent call.
    return SessionCall("Spin/Launch", {{"spin", spin}, {"variant", "1"}, {"n", ++launches}}).value("errorCode", -1);
  }
  int launches = 0;
};

TEST_F(TimedSpinsTest, ATimedSpinIsRefusedUntilItsTimeHasCome) {
  // A multiple of 86400, which puts the daily spin's change of day exactly at this value plus
  // 86400.
  constexpr int64_t kMidnight = 1'710'028'800;  // 00:00:00 UTC
  struct Step {
    const char* spin;
    int64_t at;
    int errorCode;
  };
  // P waits 240 minutes, 14400 seconds: refused at 14399, granted at 14400, and that launch starts
  // a new wait. D goes by the UTC day, not by 24 hours: used at 18:00, it is refused at 23:59:59
  // and free one second later. A, and Z with its wait of 0, can be launched twice in the same
  // second. The times never go backwards.
  const Step steps[] = {
      {"P", kMidnight + 100, ErrorCodes::None},
      {"P", kMidnight + 100 + 14399, ErrorCodes::SpinInvalidDate},
      {"P", kMidnight + 100 + 14400, ErrorCodes::None},
      {"P", kMidnight + 100 + 14400, ErrorCodes::SpinInvalidDate},
      {"D", kMidnight + 64800, ErrorCodes::None},  // 18:00:00
      {"D", kMidnight + 86399, ErrorCodes::SpinInvalidDate},
      {"D", kMidnight + 86400, ErrorCodes::None},  // the next day
      {"D", kMidnight + 86400 + 3600, ErrorCodes::SpinInvalidDate},
      {"A", kMidnight + 90000, ErrorCodes::None},
      {"A", kMidnight + 90000, ErrorCodes::None},
      {"Z", kMidnight + 90000, ErrorCodes::None},
      {"Z", kMidnight + 90000, ErrorCodes::None},
      // A launch refused for its price starts no wait.
      {"C", kMidnight + 90000, ErrorCodes::SpinNotEnoughResources},
  };
  for (const Step& step : steps) {
    now = step.at;
    EXPECT_EQ(Launch(step.spin), step.errorCode) << step.spin << " at " << step.at - kMidnight;
  }
  // Gives the player exactly the price of C. The clock stays where the refused launch was, so a
  // wait started by that refusal would show up in the next launch.
  server->Db().Transaction([&] {
    return server->Db().Prepare("INSERT OR REPLACE INTO resources (user_id, resource, amount) VALUES (?1, 'gems', 5)").Bind(1, userId).Run();
  });
  EXPECT_EQ(Launch("C"), ErrorCodes::None);

  // The wait is the user's: another player launches at once.
  Register();
  EXPECT_EQ(Launch("P"), ErrorCodes::None);
}

// A bundle of the test's own for the offers and quests the shipped data doesn't hold yet.
class OffersAndQuestsTest : public ServerFixture {
 protected:
  void SetUp() override {
    const auto bundle = dir / "bundle.json";
    // The offer trades 4 of the 10 initial gems for 100 coins. Group G shows two of its three
    // quests at a time, and OLD ended at second 1000, long before the test's clock.
    std::ofstream(bundle) << R"({"gameData": {
      "resources": {"gems": {"id": "gems", "initial": 10}, "coins": {"id": "coins", "initial": 0}},
      "inGames": {"OFFER": {"id": "OFFER", "resource": "gems", "amount": 4, "result_resource": "coins",
                            "amount_result": 100, "gacha": "GACHA_LAB"}},
      "questGroups": {"G": {"id": "G", "quests": ["Q1", "Q2", "Q3"], "active_quests": 2},
                      "OLD": {"id": "OLD", "quests": ["Q3"], "end_date": 1000}},
      "quests": {"Q1": {"id": "Q1", "reward_resource": ["gems"], "reward_amount": [3], "reward_gacha": "none",
                        "goal_value": [5, 6]},
                 "Q2": {"id": "Q2", "reward_resource": [], "reward_amount": [], "reward_gacha": "GACHA_LAB",
                        "goal_value": [1]},
                 "Q3": {"id": "Q3", "reward_gacha": "none"}}}})";
    settings = TestSettings(dir.Path());
    settings.gameDataBundle = bundle;
    server = std::make_unique<GameServer>(settings);
    server->SetClock([this] { return now; });
    std::string error;
    ASSERT_TRUE(server->Open(error)) << error;
    Register();
  }
  LocalServerSettings settings;
};

TEST_F(OffersAndQuestsTest, AnOfferExchangesResourcesOnTheServer) {
  Json reply = SessionCall("Buy/InGame", {{"inGame", "OFFER"}});
  ASSERT_EQ(reply["result"], 1);
  EXPECT_EQ(reply["player"]["resources"]["gems"], 6);
  EXPECT_EQ(reply["player"]["resources"]["coins"], 100);
  EXPECT_FALSE(reply["prizes"].empty()) << "the offer's draw";
  // 10 gems pay for two exchanges, leaving 6 and then 2, so the third fails. The added parameter
  // gives each call a text of its own.
  SessionCall("Buy/InGame", {{"inGame", "OFFER"}, {"again", 1}});
  reply = SessionCall("Buy/InGame", {{"inGame", "OFFER"}, {"again", 2}});
  EXPECT_EQ(reply["errorCode"], 3) << "2 gems left for a price of 4";
  EXPECT_EQ(SessionCall("Buy/InGame", {{"inGame", "NONE"}})["errorCode"], 2);
}

TEST_F(OffersAndQuestsTest, QuestsAreListedClaimedOnceAndPayTheirRewards) {
  const Json login = Login();
  // Two bare strings in braces make a Json array here, not a key with its value, so this expects a
  // list in this order.
  EXPECT_EQ(login["dynamicData"]["questGroups"]["G"]["quests"], (Json{"Q1", "Q2"})) << "two active at a time";
  EXPECT_FALSE(login["dynamicData"]["questGroups"].contains("OLD")) << "an ended group";
  // One starting amount for each of the quest's goals: Q1 has two goal values, hence two zeros.
  EXPECT_EQ(login["dynamicData"]["quests"]["Q1"]["goal_start_amount"], (Json{0, 0}));

  Json reply = SessionCall("Quests/Claim", {{"quest_group", "G"}, {"quest_id", "Q1"}, {"variant", "1"}});
  ASSERT_EQ(reply["result"], 1);
  EXPECT_EQ(reply["player"]["resources"]["gems"], 13);
  EXPECT_TRUE(reply["questGachaReward"]["gacha"].empty());
  // Q1 drops out and Q3 moves up, which keeps two quests active.
  EXPECT_EQ(reply["dynamicData"]["questGroups"]["G"]["quests"], (Json{"Q2", "Q3"}));
  EXPECT_EQ(SessionCall("Quests/Claim", {{"quest_group", "G"}, {"quest_id", "Q1"}, {"variant", "2"}})["errorCode"],
            ErrorCodes::QuestsAlreadyClaimed);

  reply = SessionCall("Quests/Claim", {{"quest_group", "G"}, {"quest_id", "Q2"}, {"variant", "1"}});
  ASSERT_EQ(reply["result"], 1);
  // Q2 pays no resources, so the draw is its whole reward; Q1 above was the opposite, with gems
  // and an empty draw.
  EXPECT_FALSE(reply["questGachaReward"]["gacha"].empty());

  // An unknown quest, an unknown group, and an ended group. Q3 is open in G at this point, so the
  // last refusal comes from OLD having ended.
  for (const Json& params : {Json{{"quest_group", "G"}, {"quest_id", "NOPE"}},
                             Json{{"quest_group", "NOPE"}, {"quest_id", "Q3"}},
                             Json{{"quest_group", "OLD"}, {"quest_id", "Q3"}}}) {
    EXPECT_EQ(SessionCall("Quests/Claim", params)["errorCode"], ErrorCodes::QuestsNotFound) << params;
  }
}

}  // namespace
}  // namespace zentaro::localserver::testing
