// The template's clans against the replies a server would send.
#include <gtest/gtest.h>

#include "kernel/data/template/TemplateModels.h"
#include "templates/domain/clans/ClanSystem.h"
#include "tests/templates/TemplatesTestKit.h"

namespace {

using namespace zentaro::core;
using namespace zentaro::frameworks::clans;
using Json = nlohmann::ordered_json;
using vexmoor_testing::templates::TemplateRig;

// Members arrive as a plain array of ids and leave as an object keyed by id, each with a nick
// equal to its id and level 3. The count is taken from the array, so {"x", "z"} gives a
// membersCount of 2.
Json ClanRecord(const std::string& id, const std::string& leader, Json members) {
  Json byId = Json::object();
  for (const auto& member : members) byId[member.get<std::string>()] = {{"id", member}, {"nick", member}, {"level", 3}};
  return {{"id", id}, {"name", id + " name"}, {"leaderId", leader}, {"members", byId}, {"membersCount", members.size()}};
}

class Clans : public ::testing::Test {
 protected:
  // The defaults let every clan operation pass its local checks: 100 gems against a creation cost
  // of 50, and level 5 against a minimum of 2. Tests then spoil one condition at a time. The
  // static data has to be loaded before MakeMainCharacter, which looks up the HERO template.
  void SetUp() override {
    rig.user.id_user = "me";
    rig.user.clanId = "none";
    rig.user.resources({{"gems", 100}});
    rig.LoadStatic({{"config",
                     {{"config",
                       {{"clan_creation_resource", "gems"}, {"clan_creation_resource_amount", 50},
                        {"clan_creation_min_level", 2}, {"clan_join_min_hours", 24}, {"clan_expel_min_hours", 48}}}}},
                    {"characters", {{"HERO", {{"id", "HERO"}}}}}});
    MakeMainCharacter(5);
    clans = rig.Get<IClanSystem>();
  }

  // Can be called again within a test to change the level: the new record replaces the old one
  // under the same id, and the warehouse object is rebuilt around it.
  void MakeMainCharacter(int level) {
    auto record = std::make_shared<data::CharacterDynamicModel>();
    record->id = "MAIN_PLAYER-me";
    record->templateId = "HERO";
    record->rxLevel = level;
    rig.dynamicModel->SetCharacter(record->id, record);
    // The Character below gets only a raw pointer to its record, so the fixture keeps every record
    // it made alive, replaced ones included.
    records.push_back(record);
    auto* warehouse = rig.Get<IWarehouse<data::Character>>();
    // The id may be taken by an earlier call, so the old object is removed before the new one is
    // registered.
    if (warehouse->Find(record->id)) warehouse->Unregister(record->id);
    warehouse->Register(record->id, std::make_shared<data::Character>(rig.staticModel->GetCharacter("HERO"), record.get(),
                                                                      nullptr,
                                                                      OrderedDictionary<std::string, std::shared_ptr<data::Inventory>>{}));
  }

  // The reply to a call that made the user a member (and, when leader, the leader) of a clan.
  Json MemberReply(const std::string& clanId, const std::string& leader, Json members) {
    // Membership comes from the player's clanId and leadership from the record's leaderId, so a
    // reply needs both parts for the user to count as a leader.
    return {{"player", {{"clanId", clanId}}},
            {"dynamicData", {{"clans", {{clanId, ClanRecord(clanId, leader, std::move(members))}}}}}};
  }

  // The error starts as ServerUnknownError, a value no test here expects, so a callback that never
  // ran can't pass for a success.
  struct Outcome {
    int calls = 0;
    ClanPtr clan;
    EClanOperationError error = EClanOperationError::ServerUnknownError;
  };
  // The callback writes through a reference, so the Outcome must still exist when the reply is
  // given.
  IClanSystem::OnClan Into(Outcome& outcome) {
    return [&outcome](ClanPtr clan, EClanOperationError error) {
      ++outcome.calls;
      outcome.clan = std::move(clan);
      outcome.error = error;
    };
  }

  TemplateRig rig;
  IClanSystem* clans = nullptr;
  std::vector<std::shared_ptr<data::CharacterDynamicModel>> records;
};

TEST_F(Clans, NoneCountsAsNoClanAndLocalRefusalsSendNothing) {
  EXPECT_FALSE(clans->IsMember());
  int done = 0;
  EClanOperationError error{};
  // A local refusal returns false and still runs the callback, before Leave returns; the failure
  // goes to analytics and no call is made.
  EXPECT_FALSE(clans->Leave("X", [&](EClanOperationError e) {
    ++done;
    error = e;
  }));
  EXPECT_EQ(done, 1);
  EXPECT_EQ(error, EClanOperationError::NotInClan);
  EXPECT_TRUE(rig.Pending().empty());
  ASSERT_EQ(rig.analytics.errors.size(), 1u);
  EXPECT_EQ(rig.analytics.errors[0].Name, "CLAN_LEAVE_FAILED");
  EXPECT_EQ(rig.analytics.errors[0].Message, "Failed to leave a clan with error NotInClan");

  struct Case {
    int gems, level;
    EClanOperationError expected;
    zentaro::core::analytics::ErrorEvent::ESeverity severity;
  };
  // Each row breaks one condition and meets the other: 10 gems are under the 50 needed while level
  // 5 is enough, then 100 gems are enough while level 1 is under 2.
  const Case cases[] = {{10, 5, EClanOperationError::NotEnoughResources, zentaro::core::analytics::ErrorEvent::ESeverity::Debug},
                        {100, 1, EClanOperationError::NotEnoughLevel, zentaro::core::analytics::ErrorEvent::ESeverity::Debug}};
  for (const Case& c : cases) {
    rig.user.resources({{"gems", c.gems}});
    MakeMainCharacter(c.level);
    // Errors pile up across calls, so the list is emptied to let the size check below count this
    // case alone.
    rig.analytics.Clear();
    Outcome outcome;
    EXPECT_FALSE(clans->Create("Name", "", {}, Into(outcome)));
    EXPECT_EQ(outcome.error, c.expected);
    ASSERT_EQ(rig.analytics.errors.size(), 1u);
    EXPECT_EQ(rig.analytics.errors[0].Severity, c.severity);
  }
  EXPECT_TRUE(rig.Pending().empty());
}

TEST_F(Clans, CreatingSendsANewIdAndCachesTheClanTheReplyHolds) {
  // The new clan's id ends in the current time, so the clock is set to make it predictable: user
  // "me" at 1234 gives CLAN_me_1234.
  rig.now = 1'234;
  Outcome outcome;
  EXPECT_TRUE(clans->Create("Wolves", "", {{"badge", "wolf"}}, Into(outcome)));
  ASSERT_EQ(rig.Pending().size(), 1u);
  const Json& parameters = rig.Pending()[0]->callParameters;
  EXPECT_EQ(parameters.value("clanId", ""), "CLAN_me_1234");
  EXPECT_EQ(parameters.value("name", ""), "Wolves");
  EXPECT_EQ(parameters["visuals"]["badge"], "wolf");
  rig.Answer(MemberReply("CLAN_me_1234", "me", {"me"}));
  EXPECT_EQ(outcome.error, EClanOperationError::None);
  ASSERT_NE(outcome.clan, nullptr);
  // The name is the one in the reply's record, not the "Wolves" that was sent: the server's data
  // wins over the request.
  EXPECT_EQ(outcome.clan->Name(), "CLAN_me_1234 name");
  EXPECT_TRUE(clans->IsMember());
  EXPECT_TRUE(clans->IsLeader());
  EXPECT_TRUE(clans->CanKickPlayers());
  ASSERT_EQ(rig.analytics.resources.size(), 1u);
  EXPECT_EQ(rig.analytics.resources[0].ItemType, "Clan Operations");
  EXPECT_EQ(rig.analytics.resources[0].ItemId, "Creation");
  // The spending reported is the configured creation price of 50.
  EXPECT_FLOAT_EQ(rig.analytics.resources[0].ResourceAmount, 50);
  EXPECT_EQ(rig.analytics.designs.back().Name, "CLAN_CREATION");
  EXPECT_EQ(rig.analytics.designs.back().Categories, (std::vector<std::string>{"Clan", "Operations"}));
  // Its details are fresh: asking again makes no call.
  Outcome again;
  EXPECT_TRUE(clans->GetClan("CLAN_me_1234", Into(again)));
  EXPECT_TRUE(rig.Pending().empty());
  EXPECT_EQ(again.clan, outcome.clan);
}

TEST_F(Clans, TheJoinWaitIsTheLongerOfTheLeaveAndExpelWaits) {
  // Two hours of the 24-hour leave wait have passed, so 22 hours remain: 22 * 3600 = 79200
  // seconds.
  rig.user.clanLeaveDate = rig.now - 2 * 3600;
  EXPECT_EQ(clans->CalculateRemainigTimeToJoin(), 79200);
  EXPECT_FALSE(clans->CanJoin());
  Outcome outcome;
  EXPECT_FALSE(clans->Join("CLAN_X", Into(outcome)));
  EXPECT_EQ(outcome.error, EClanOperationError::ExitDelayNotExpired);
  EXPECT_EQ(rig.analytics.errors.back().Severity, zentaro::core::analytics::ErrorEvent::ESeverity::Warning);
  rig.user.clanExpelDate = rig.now - 47 * 3600;  // ends an hour from now too... and later
  rig.user.clanLeaveDate = rig.now - 23 * 3600;
  // Each wait has one hour left, 48 - 47 and 24 - 23. The result is 3600 and not their sum of
  // 7200, since the waits run side by side.
  EXPECT_EQ(clans->CalculateRemainigTimeToJoin(), 3600);
  rig.user.clanLeaveDate = rig.now - 30 * 3600;
  rig.user.clanExpelDate = rig.now - 50 * 3600;
  // Both waits are over, by 6 and by 2 hours, and the result stops at 0 instead of going negative.
  EXPECT_EQ(clans->CalculateRemainigTimeToJoin(), 0);
  EXPECT_TRUE(clans->Join("CLAN_X", Into(outcome)));
  // The single pending call is the second Join; the refused one sent nothing.
  EXPECT_EQ(rig.Pending().size(), 1u);
}

TEST_F(Clans, ASearchCachesPartlySoTheNextGetClanAsksAgain) {
  std::vector<ClanPtr> found;
  EXPECT_TRUE(clans->Find("wol", [&](std::vector<ClanPtr> clans, EClanOperationError) { found = std::move(clans); }));
  EXPECT_EQ(rig.Pending()[0]->callParameters.value("fuzzyName", ""), "wol");
  // The reply lists three ids but carries records for two. GONE is skipped, and the rest keep the
  // order of clanIds.
  rig.Answer({{"clanIds", {"A", "GONE", "B"}},
              {"dynamicData", {{"clans", {{"A", ClanRecord("A", "x", {"x"})}, {"B", ClanRecord("B", "y", {"y"})}}}}}});
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0]->Id(), "A");
  EXPECT_EQ(found[1]->Id(), "B");
  Outcome outcome;
  EXPECT_TRUE(clans->GetClan("A", Into(outcome)));
  // The search already brought a record for A, yet GetClan still calls the server, because a
  // search result doesn't count as full details.
  ASSERT_EQ(rig.Pending().size(), 1u);
  rig.Answer({{"dynamicData", {{"clans", {{"A", ClanRecord("A", "x", {"x", "z"})}}}}}});
  EXPECT_EQ(outcome.clan->MembersCount(), 2);
  // Within the cache's age the answer comes at once; after it, from the server.
  rig.now += 59;
  EXPECT_TRUE(clans->GetClan("A", Into(outcome)));
  EXPECT_TRUE(rig.Pending().empty());
  // This makes the details 60 seconds old, which is already too old: 59 was served from the cache,
  // 60 goes to the server.
  rig.now += 1;
  EXPECT_TRUE(clans->GetClan("A", Into(outcome)));
  EXPECT_EQ(rig.Pending().size(), 1u);
  // A clan the reply doesn't hold is not found.
  rig.Answer();
  EXPECT_TRUE(clans->GetClan("NOWHERE", Into(outcome)));
  rig.Answer();
  EXPECT_EQ(outcome.error, EClanOperationError::NoClanFound);
  // The Outcome is reused from the lookups of A, so this also shows that a failure hands over a
  // null clan.
  EXPECT_EQ(outcome.clan, nullptr);
}

TEST_F(Clans, ClanObjectsFollowTheRecordsOfEveryRefresh) {
  rig.LoadDynamic({{"clans", {{"A", ClanRecord("A", "x", {"x"})}}}});
  // Loading records alone makes no clan objects; RefreshWarehouses builds them from the records.
  clans->RefreshWarehouses();
  auto clan = rig.Get<IWarehouse<IClan>>()->Find("A");
  ASSERT_NE(clan, nullptr);
  // A record replaced by a new object is followed.
  auto fresh = std::make_shared<ClanDynamicModel>();
  fresh->id = "A";
  fresh->name = "renamed";
  // Set puts a different object under the same id, so a clan still tied to the old record would go
  // on showing "A name".
  rig.dynamicModel->clans().Set("A", fresh);
  clans->RefreshWarehouses();
  // The pointer was taken before the refresh: code that holds a clan sees the new record without
  // looking it up again.
  EXPECT_EQ(clan->Name(), "renamed");
}

TEST_F(Clans, OnlyTheLeaderKicksAndAKickThatWasSentAnswersTrue) {
  clans->Join("A", nullptr);
  rig.Answer(MemberReply("A", "boss", {"boss", "me", "other"}));
  ASSERT_TRUE(clans->IsMember());
  EXPECT_FALSE(clans->IsLeader());
  int done = 0;
  EClanOperationError error{};
  // The user is a member but "boss" leads, so the kick is refused locally with a false return.
  EXPECT_FALSE(clans->KickPlayer("A", "other", [&](EClanOperationError e) {
    ++done;
    error = e;
  }));
  EXPECT_EQ(error, EClanOperationError::NotEnoughPermissions);
  EXPECT_EQ(rig.analytics.errors.back().Severity, zentaro::core::analytics::ErrorEvent::ESeverity::Warning);
  // Leadership passes to the user.
  rig.LoadDynamic({{"clans", {{"A", {{"leaderId", "me"}}}}}});
  clans->RefreshWarehouses();
  ASSERT_TRUE(clans->IsLeader());
  // True means only that the call was sent; its result reaches the callback when the reply comes.
  EXPECT_TRUE(clans->KickPlayer("A", "other", [&](EClanOperationError e) {
    ++done;
    error = e;
  }));
  EXPECT_EQ(rig.Pending()[0]->callParameters.value("memberId", ""), "other");
  // The record in the reply lists only boss and me, and the membership check below must agree with
  // it.
  rig.Answer({{"dynamicData", {{"clans", {{"A", ClanRecord("A", "me", {"boss", "me"})}}}}}});
  EXPECT_EQ(error, EClanOperationError::None);
  EXPECT_FALSE(clans->IsMember("other", "A"));
  EXPECT_EQ(rig.analytics.designs.back().Parameters, (std::map<std::string, std::string>{{"clanId", "A"}, {"userId", "other"}}));
}

TEST_F(Clans, UpdatesSendOnlyWhatTheyChange) {
  clans->Join("A", nullptr);
  rig.Answer(MemberReply("A", "me", {"me"}));
  clans->UpdateVisuals({{"badge", "bear"}}, nullptr);
  // An empty description counts as no change: the call still goes out, but with neither field, so
  // this method can't blank a description.
  clans->UpdateDescription("", nullptr);
  clans->UpdateDescription("We hunt", nullptr);
  const auto pending = rig.Pending();
  ASSERT_EQ(pending.size(), 3u);
  EXPECT_FALSE(pending[0]->callParameters.contains("description"));
  EXPECT_TRUE(pending[0]->callParameters.contains("visuals"));
  EXPECT_FALSE(pending[1]->callParameters.contains("description"));
  EXPECT_FALSE(pending[1]->callParameters.contains("visuals"));
  EXPECT_EQ(pending[2]->callParameters.value("description", ""), "We hunt");
  // This is the description update: it shares its command with the visuals, and the parameters
  // tell the two apart.
  EXPECT_EQ(pending[2]->command, "Clan/UpdateClanVisuals");
}

TEST_F(Clans, AFailedCallReportsTheServersCodeWithItsEnumerationName) {
  Outcome outcome;
  clans->Join("A", Into(outcome));
  rig.Fail(1710);
  // A server code listed in the enumeration is turned into its value, and the analytics message
  // uses that value's name.
  EXPECT_EQ(outcome.error, EClanOperationError::MemberLimitReached);
  EXPECT_EQ(rig.analytics.errors.back().Message, "Failed to join a clan with error MemberLimitReached");
  EXPECT_EQ(rig.analytics.errors.back().Severity, zentaro::core::analytics::ErrorEvent::ESeverity::Error);
  clans->Find("x", nullptr);
  rig.Fail(42);
  // 42 isn't in the enumeration, so the message falls back to the bare number. The report is made
  // even though Find was given no callback.
  EXPECT_EQ(rig.analytics.errors.back().Message, "Failed to find clan with error 42");
  EXPECT_EQ(ClanSystem::FromErrorToString(42), "UNKNOWN_ERROR");
  EXPECT_EQ(ClanSystem::FromErrorToString(1706), "EXIT_DELAY_NOT_EXPIRED");
}

}  // namespace
