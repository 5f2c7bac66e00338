// The template systems through the real call engine, over HTTP, against the local game server;
// the server's records outlive a restart of the server.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "kernel/bus/Messages.h"
#include "localserver/GameServer.h"
#include "server/calls/CallBase.h"
#include "server/user/UserController.h"
#include "server/user/UserModel.h"
#include "rules/records/ErrorCodes.h"
#include "server/time/ServerTimeController.h"
#include "templates/domain/buildings/BuildingSystem.h"
#include "templates/domain/chests/ChestSystem.h"
#include "templates/domain/clans/ClanSystem.h"
#include "templates/domain/combatlog/CombatLog.h"
#include "templates/domain/friends/FriendsSystem.h"
#include "templates/domain/items/ItemSystem.h"
#include "templates/domain/inbox/CoreInBoxSystem.h"
#include "templates/domain/quests/QuestsSystem.h"
#include "templates/domain/ranking/Ranking.h"
#include "templates/domain/seasons/SeasonSystem.h"
#include "templates/example/TemplateExampleContext.h"
#include "tests/localserver/LocalServerTestKit.h"
#include "tests/templates/TemplatesTestKit.h"
#include "vexmoor/SourcePaths.h"

namespace {

using namespace zentaro;
using core::data::Quest;
using core::data::QuestGroup;
using frameworks::clans::ClanPtr;
using frameworks::clans::EClanOperationError;
using frameworks::clans::IClanSystem;

// A player of the template example context against one local server; several may share it.
class Player {
 public:
  // The options point at this object's own log and preferences, so a Player must stay at one
  // address; NewPlayer keeps it on the heap. Registration is answered later, so frames are run
  // until its callback comes.
  explicit Player(localserver::GameServer& server) {
    options.analytics = &analytics;
    options.server.baseUrl = server.BaseUrl();
    options.server.storageUrl = server.StorageUrl();
    options.dataFolder = VEXMOOR_SOURCE_DATA_DIR;
    options.preferences = &prefs;
    context = std::make_unique<templates::TemplateExampleContext>(options);
    std::string error;
    EXPECT_TRUE(context->Start(error)) << error;
    // Two flags, because an answer may be a refusal: one ends the wait, the other holds the
    // outcome.
    bool registered = false, answered = false;
    context->Register([&](bool ok) {
      registered = ok;
      answered = true;
    });
    EXPECT_TRUE(StepUntil([&] { return answered; }));
    EXPECT_TRUE(registered);
  }

  // Frames until the condition holds; false when the wall-clock bound passed first.
  bool StepUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The condition is tested before the deadline and before a frame, so one that already holds
    // returns true without a tick.
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      // A frame is a fixed 1/60 s of game time however fast the loop turns, while the limit of 10
      // seconds is real time. The yield gives the server's threads room to answer.
      context->Tick(1.0f / 60.0f);
      std::this_thread::yield();
    }
    return true;
  }

  template <class T>
  T* Get() {
    return context->Get<T>();
  }
  core::networking::UserModel& User() { return *Get<core::networking::UserModel>(); }
  // The amount the client shows, which may run ahead of what the server holds until a reply
  // settles it.
  int32_t Gems() { return Get<core::networking::UserController>()->GetResourceAmount("gems"); }

  // Every call sent so far has been answered: calls go one at a time, in order.
  bool Settle() {
    // A refresh is put at the end of the queue as a marker. Success and failure both set the flag,
    // as either answer means that the calls ahead of it are done; the result is false when the
    // wait ran out.
    bool done = false;
    Get<core::game::base::QuestsSystem>()->Refresh([&](core::networking::CallBase&) { done = true; },
                                                    [&](core::networking::CallBase&) { done = true; });
    return StepUntil([&] { return done; });
  }
  // The client's server clock as a fresh login would set it.
  void SyncClock(int64_t serverNow) { Get<core::networking::ServerTimeController>()->ServerReferenceTime(serverNow); }

  // analytics and prefs stand before context, so they are destroyed after it; the context is given
  // pointers to both.
  templates::TemplateExampleContext::Options options;
  vexmoor_testing::templates::AnalyticsLog analytics;
  engine::MemoryPreferences prefs;
  std::unique_ptr<templates::TemplateExampleContext> context;
};

// Adds up the prizes that name the resource: gems 3, money 10 and gems 2 give 5 for gems. Without
// a match the sum is 0.
int32_t Gained(const std::vector<core::GachaPrizesModel>& prizes, const std::string& resource) {
  int32_t total = 0;
  for (const auto& prize : prizes)
    if (prize.json == resource) total += prize.value;
  return total;
}

// Runs a server in the test's own process on a temporary folder, with players as its clients. One
// offset moves the server's time and Advance passes it on to a player, so hours go by without
// waiting. A restart replaces the server object and keeps the folder.
class TemplatesAgainstTheServer : public ::testing::Test {
 protected:
  // Port 0 lets the system pick a free one, so the test doesn't depend on a fixed port being
  // unused.
  void SetUp() override { StartServer(0); }
  void TearDown() override {
    // The clients go first, while the server they call is still up.
    players.clear();
    if (server) server->Stop();
  }

  void StartServer(int port) {
    // The settings name the fixture's folder, which stays the same across a restart, so the new
    // server opens the old records.
    server = std::make_unique<localserver::GameServer>(localserver::testing::TestSettings(dir.Path()));
    // Real time, moved on by the test where the server's replay window must be left behind.
    server->SetClock([this] {
      using namespace std::chrono;
      // Worked out anew at each call, so a change of clockOffset reaches a running server at once.
      return duration_cast<seconds>(system_clock::now().time_since_epoch()).count() + clockOffset;
    });
    std::string error;
    // The records are opened before the port, so that they are ready when the first request
    // arrives.
    ASSERT_TRUE(server->Open(error)) << error;
    ASSERT_TRUE(server->Start(port, error)) << error;
  }
  // The same database behind a new server on the same port: the clients keep their sessions.
  void RestartServer() {
    // The port is read while the old server still exists. Clients took their address when they
    // were built, so the new server has to answer on the same one. The old server is stopped and
    // destroyed before the new one opens the same folder.
    const int port = server->Port();
    server->Stop();
    server.reset();
    StartServer(port);
  }

  int64_t ServerNow() const {
    using namespace std::chrono;
    // Must stay the same sum as the clock given to the server, or a synced client would differ
    // from it.
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count() + clockOffset;
  }
  // Moves the server's clock on and the player's with it.
  void Advance(Player& player, int64_t seconds) {
    // The offset changes first, since ServerNow includes it. Other players keep the clock they
    // had.
    clockOffset += seconds;
    player.SyncClock(ServerNow());
  }

  Player& NewPlayer() {
    // Held by pointer, so a reference given out stays valid when the vector grows for the next
    // player.
    players.push_back(std::make_unique<Player>(*server));
    return *players.back();
  }

  // A chest started and finished at once for its price in gems.
  void OpenAChestAtOnce(Player& giver) {
    auto* chests = giver.Get<core::ChestSystem>();
    const std::string chestId = giver.Get<core::data::IGameDynamicModel>()->PlayerChests().at(0);
    bool started = false;
    chests->StartOpen(chestId, [&] { started = true; }, nullptr);
    ASSERT_TRUE(giver.StepUntil([&] { return started; }));
    // A few seconds into the opening: the client's clock may trail the server's by a fraction.
    Advance(giver, 5);
    // Taken after the start, so the sum below covers the finish alone.
    const int32_t gems = giver.Gems();
    std::vector<core::GachaPrizesModel> prizes;
    int32_t refused = 0;
    chests->FinishOpenInstantly(chestId, chestId, [&](const std::vector<core::GachaPrizesModel>& p) { prizes = p; },
                                [&](int32_t e) { refused = e; });
    // Either outcome ends the wait, so a refusal shows up as its code at once instead of as a
    // timeout.
    ASSERT_TRUE(giver.StepUntil([&] { return !prizes.empty() || refused != 0; }));
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(giver.Get<core::data::IGameDynamicModel>()->GetPlayerChest(chestId), nullptr);
    // The price is 20 and a prize may itself be gems: from 25, with 3 gems won, the player ends on
    // 8.
    EXPECT_EQ(giver.Gems(), gems - 20 + Gained(prizes, "gems"));
  }
  // A friend request reaches the other player's inbox; a gift follows once they are friends.
  void SendAFriendAGift(Player& giver, Player& receiver) {
    auto* friends = giver.Get<core::FriendsSystem>();
    bool invited = false;
    friends->InviteFriend(receiver.User().id_user, [&] { invited = true; }, nullptr);
    ASSERT_TRUE(giver.StepUntil([&] { return invited; }));
    auto* inbox = receiver.Get<core::game::base::CoreInBoxSystem>();
    bool refreshed = false;
    // The receiver's inbox is a client copy, so the request has to be fetched before it can be
    // found there.
    inbox->Refresh([&](core::networking::CallBase&) { refreshed = true; });
    ASSERT_TRUE(receiver.StepUntil([&] { return refreshed; }));
    // The request is named after the player who sent it, so its id can be put together here. The
    // gift's id can't, and is searched for below by its prefix.
    const std::string requestId = "FRIEND_" + giver.User().id_user;
    ASSERT_NE(inbox->GetMessage(requestId), nullptr);
    bool accepted = false;
    receiver.Get<core::FriendsSystem>()->AcceptFriend(giver.User().id_user, requestId, [&] { accepted = true; }, nullptr);
    ASSERT_TRUE(receiver.StepUntil([&] { return accepted; }));
    bool gifted = false;
    friends->SendGift(receiver.User().id_user, [&] { gifted = true; }, nullptr);
    ASSERT_TRUE(giver.StepUntil([&] { return gifted; }));
    // Reset, or the wait below would end at once on the flag left from the first refresh.
    refreshed = false;
    inbox->Refresh([&](core::networking::CallBase&) { refreshed = true; });
    ASSERT_TRUE(receiver.StepUntil([&] { return refreshed; }));
    std::string giftId;
    // rfind from position 0 matches at the start of the id alone. Other messages may lie in the
    // inbox too, so the prefix decides.
    for (const std::string& id : inbox->GetMessagesIds())
      if (id.rfind("GIFT_", 0) == 0) giftId = id;
    ASSERT_FALSE(giftId.empty());
    // Read after the gift has arrived, so the 25 below come from the claim and not from the
    // delivery.
    const int32_t money = receiver.Get<core::networking::UserController>()->GetResourceAmount("money");
    bool claimed = false;
    inbox->Claim(giftId, [&](core::networking::CallBase&) { claimed = true; });
    ASSERT_TRUE(receiver.StepUntil([&] { return claimed; }));
    EXPECT_EQ(receiver.Get<core::networking::UserController>()->GetResourceAmount("money"), money + 25);
  }

  // The order counts: the folder is declared first, so it outlives the server that keeps its
  // records there.
  vexmoor_testing::TempDir dir;
  std::unique_ptr<localserver::GameServer> server;
  std::vector<std::unique_ptr<Player>> players;
  // Atomic because the test changes it while the running server may be reading it for the time.
  std::atomic<int64_t> clockOffset{0};
};

TEST_F(TemplatesAgainstTheServer, QuestsAreAssignedMeasuredAndClaimedOnce) {
  Player& player = NewPlayer();
  auto* quests = player.Get<core::game::base::QuestsSystem>();
  bool refreshed = false;
  quests->Refresh([&](core::networking::CallBase&) { refreshed = true; });
  ASSERT_TRUE(player.StepUntil([&] { return refreshed; }));
  auto group = player.Get<core::IWarehouse<QuestGroup>>()->Find("TPL_DAILY");
  auto saveGems = player.Get<core::IWarehouse<Quest>>()->Find("TPL_SAVE_GEMS");
  ASSERT_TRUE(group && saveGems);
  EXPECT_TRUE(quests->IsGroupAvailable(*group));
  // The start amount is what the player held when the quest was given.
  EXPECT_EQ(saveGems->GetInitialValue(0), player.Gems());
  // The player holds 25 gems against the 40 the quest asks for.
  EXPECT_FALSE(quests->CheckQuestCompletion(*saveGems));
  auto* wallet = player.Get<core::networking::UserController>();
  const int32_t money = wallet->GetResourceAmount("money");
  // Collects the codes of sync errors. The vector's address is also the key of the subscription,
  // which has to end before the vector leaves scope, as the player lives on until TearDown.
  std::vector<int> syncErrors;
  player.Get<core::IMessageBusGlobalSubscriber>()->SubscribeToGlobalBus<core::SyncErrorEvent>(
      &syncErrors, [&](const core::SyncErrorEvent& e) { syncErrors.push_back(e.ErrorCode); });

  // Claimed too soon, tapped twice: shown once, refused by the server (it holds 25 gems), and
  // taken back without a restart.
  int refused = 0;
  quests->Claim(*group, *saveGems, nullptr, [&](core::networking::CallBase& c) {
    EXPECT_EQ(c.errorCode, ErrorCodes::QuestsNotComplete);
    ++refused;
  });
  // This second tap is dropped without calling back: the count of refusals stays at 1, and the
  // money shown goes up by 100, not 200.
  quests->Claim(*group, *saveGems, nullptr, [&](core::networking::CallBase&) { ++refused; });
  EXPECT_EQ(wallet->GetResourceAmount("money"), money + 100);
  ASSERT_TRUE(player.StepUntil([&] { return refused > 0; }));
  // One refusal alone wouldn't show that a second is not on its way; once the queue is empty the
  // count is final.
  ASSERT_TRUE(player.Settle());
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(wallet->GetResourceAmount("money"), money);
  // The very same object has to come back, not a copy, since the test claims through this pointer
  // again.
  ASSERT_EQ(player.Get<core::IWarehouse<Quest>>()->Find("TPL_SAVE_GEMS"), saveGems);
  EXPECT_TRUE(syncErrors.empty());

  // Once the server holds the 40 gems the quest asks for, the claim goes through.
  localserver::testing::SetHeldResource(*server, player.User().id_user, "gems", 40);
  // Brings the client's own count to the 40 the server now holds; from 25 it adds 15.
  wallet->AddResourceAmount("gems", 40 - player.Gems());
  EXPECT_TRUE(quests->CheckQuestCompletion(*saveGems));
  bool claimed = false;
  quests->Claim(*group, *saveGems, [&](core::networking::CallBase&) { claimed = true; });
  ASSERT_TRUE(player.StepUntil([&] { return claimed; }));
  // The server paid the same reward the client showed at once.
  EXPECT_EQ(wallet->GetResourceAmount("money"), money + 100);
  EXPECT_EQ(player.Get<core::IWarehouse<Quest>>()->Find("TPL_SAVE_GEMS"), nullptr);
  EXPECT_TRUE(syncErrors.empty());
  player.Get<core::IMessageBusGlobalSubscriber>()->UnSubscribeFromGlobalBus<core::SyncErrorEvent>(&syncErrors);
  RestartServer();
  refreshed = false;
  quests->Refresh([&](core::networking::CallBase&) { refreshed = true; });
  ASSERT_TRUE(player.StepUntil([&] { return refreshed; }));
  EXPECT_EQ(player.Get<core::IWarehouse<Quest>>()->Find("TPL_SAVE_GEMS"), nullptr);
  // This quest being present shows that the refreshed warehouse isn't simply empty, so the other
  // one is missing because it was claimed.
  EXPECT_NE(player.Get<core::IWarehouse<Quest>>()->Find("TPL_BUILD_FARM"), nullptr);
}

TEST_F(TemplatesAgainstTheServer, TheInboxDeliversItsWelcomeOnceAndClaimingPaysIt) {
  Player& player = NewPlayer();
  auto* inbox = player.Get<core::game::base::CoreInBoxSystem>();
  int countChanges = 0;
  inbox->SubscribeToMessageCount([&] { ++countChanges; });
  bool done = false;
  inbox->Refresh([&](core::networking::CallBase&) { done = true; });
  ASSERT_TRUE(player.StepUntil([&] { return done; }));
  ASSERT_EQ(inbox->GetMessagesIds(), (std::vector<std::string>{"WELCOME"}));
  EXPECT_EQ(inbox->GetMessageCount(), 1);
  EXPECT_EQ(countChanges, 1);
  RestartServer();
  done = false;
  inbox->Refresh([&](core::networking::CallBase&) { done = true; });
  ASSERT_TRUE(player.StepUntil([&] { return done; }));
  EXPECT_EQ(inbox->GetMessageCount(), 1);  // kept, and not delivered twice
  const int32_t gems = player.Gems();
  done = false;
  inbox->Claim("WELCOME", [&](core::networking::CallBase&) { done = true; });
  ASSERT_TRUE(player.StepUntil([&] { return done; }));
  EXPECT_EQ(player.Gems(), gems + 5);
  EXPECT_TRUE(inbox->GetMessagesIds().empty());
  // Two notices in total: the welcome's arrival and its claim. The refresh after the restart left
  // the count at 1 and gave none.
  EXPECT_EQ(countChanges, 2);
  int failed = 0;
  // The message went with the claim, so deleting it fails, and the reason comes back through the
  // failure callback.
  inbox->Delete("WELCOME", nullptr, [&](core::networking::CallBase& c) {
    ++failed;
    EXPECT_EQ(c.errorCode, ErrorCodes::InBoxMessageNotFound);
  });
  ASSERT_TRUE(player.StepUntil([&] { return failed == 1; }));
}

TEST_F(TemplatesAgainstTheServer, RankingsComeFromTheServerAndSeasonsPickTheirRewards) {
  Player& first = NewPlayer();
  Player& second = NewPlayer();
  (void)second;  // as much money as the first: the ids break the tie
  auto* rankings = first.Get<ranking::IRankingController>();
  // A ranking that was not fetched yet counts as expired; the refresh below clears that.
  EXPECT_TRUE(rankings->IsRankingExpired("MONEY"));
  bool done = false;
  rankings->RefreshRanking("MONEY", [&] { done = true; }, nullptr);
  ASSERT_TRUE(first.StepUntil([&] { return done; }));
  EXPECT_FALSE(rankings->IsRankingExpired("MONEY"));
  const ranking::IRankingModel* money = rankings->GetRanking("MONEY");
  ASSERT_NE(money, nullptr);
  EXPECT_EQ(money->GetRankingCount(), 2);
  // The tie is broken by ids the test doesn't choose, so this player may be first or second; the
  // check asks just for a place counted from 1.
  EXPECT_GE(money->position(), 1);
  auto* seasons = first.Get<core::game::base::ISeasonSystem>();
  const auto rewards = seasons->SelectRewards(first.User().id_user, "TPL_WEEKLY_SEASON");
  ASSERT_EQ(rewards.size(), 1u);
  ASSERT_NE(rewards[0], nullptr);  // two players: both are within the top three
  // 3 is the last place the reward covers, not the place the player holds, which is 1 or 2 here.
  EXPECT_EQ(rewards[0]->Position(), 3);
}

TEST_F(TemplatesAgainstTheServer, ClansAreMadeJoinedExpelledAndLeftOnTheServer) {
  Player& leader = NewPlayer();
  Player& member = NewPlayer();
  auto* clans = leader.Get<IClanSystem>();
  ClanPtr made;
  // ServerUnknownError means no answer yet here: the waits below run until another value arrives.
  // A reply with that very error would therefore end in a timeout.
  EClanOperationError error = EClanOperationError::ServerUnknownError;
  // The return value tells whether the request was taken up; the clan and the outcome come later
  // through the callback.
  ASSERT_TRUE(clans->Create("Night Owls", "We watch", {{"badge", "owl"}}, [&](ClanPtr clan, EClanOperationError e) {
    made = std::move(clan);
    error = e;
  }));
  ASSERT_TRUE(leader.StepUntil([&] { return error != EClanOperationError::ServerUnknownError; }));
  ASSERT_EQ(error, EClanOperationError::None);
  ASSERT_NE(made, nullptr);
  const std::string clanId = made->Id();
  // The server refuses a clan id that carries another player's name, so the id the client makes
  // has to start with the leader's own.
  EXPECT_EQ(clanId.rfind("CLAN_" + leader.User().id_user + "_", 0), 0u);
  EXPECT_TRUE(clans->IsLeader());

  // The other player finds it and joins.
  auto* memberClans = member.Get<IClanSystem>();
  std::vector<ClanPtr> found;
  bool searched = false;
  memberClans->Find("owl", [&](std::vector<ClanPtr> result, EClanOperationError) {
    found = std::move(result);
    searched = true;
  });
  ASSERT_TRUE(member.StepUntil([&] { return searched; }));
  ASSERT_EQ(found.size(), 1u);
  // Back to the waiting value, since the creation left None here and the wait would end before the
  // join was answered.
  error = EClanOperationError::ServerUnknownError;
  memberClans->Join(clanId, [&](ClanPtr, EClanOperationError e) { error = e; });
  ASSERT_TRUE(member.StepUntil([&] { return error != EClanOperationError::ServerUnknownError; }));
  ASSERT_EQ(error, EClanOperationError::None);
  EXPECT_TRUE(memberClans->IsMember());

  // Restarting here means that the two members read below come from the stored records, not from
  // the old server's memory.
  RestartServer();

  // A search marks the clan's details as partial, so the next read goes to the server.
  ClanPtr info;
  bool read = false;
  clans->Find("Night", [&](std::vector<ClanPtr>, EClanOperationError) { read = true; });
  ASSERT_TRUE(leader.StepUntil([&] { return read; }));
  read = false;
  clans->GetClan(clanId, [&](ClanPtr clan, EClanOperationError) {
    info = std::move(clan);
    read = true;
  });
  ASSERT_TRUE(leader.StepUntil([&] { return read; }));
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->MembersCount(), 2);
  bool kicked = false;
  EXPECT_TRUE(clans->KickPlayer(clanId, member.User().id_user, [&](EClanOperationError e) {
    EXPECT_EQ(e, EClanOperationError::None);
    kicked = true;
  }));
  ASSERT_TRUE(leader.StepUntil([&] { return kicked; }));
  // info is the object read before the kick. Its count falls without another read, so the client
  // updates the clan object it handed out.
  EXPECT_EQ(info->MembersCount(), 1);
  EXPECT_FALSE(clans->IsMember(member.User().id_user, clanId));

  // The expelled player's own search shows them out; joining again must wait, and the server
  // says so.
  searched = false;
  memberClans->Find("owl", [&](std::vector<ClanPtr>, EClanOperationError) { searched = true; });
  ASSERT_TRUE(member.StepUntil([&] { return searched; }));
  EXPECT_FALSE(memberClans->IsMember());
  // The same join again within the replay window would be answered as the first one was.
  clockOffset += 3600;
  error = EClanOperationError::ServerUnknownError;
  memberClans->Join(clanId, [&](ClanPtr, EClanOperationError e) { error = e; });
  ASSERT_TRUE(member.StepUntil([&] { return error != EClanOperationError::ServerUnknownError; }));
  // The hour that clears the replay window is shorter than the wait imposed after leaving a clan.
  EXPECT_EQ(error, EClanOperationError::ExitDelayNotExpired);

  bool left = false;
  clans->Leave(clanId, [&](EClanOperationError e) {
    EXPECT_EQ(e, EClanOperationError::None);
    left = true;
  });
  ASSERT_TRUE(leader.StepUntil([&] { return left; }));
  EXPECT_FALSE(clans->IsMember());
  // Outside a clan the field holds the word none, not an empty text.
  EXPECT_EQ(leader.User().clanId, "none");
}

TEST_F(TemplatesAgainstTheServer, BuildingsAreCreatedBuiltFinishedAndCollectedUnderTheSameRulesOnBothSides) {
  Player& player = NewPlayer();
  auto* buildings = player.Get<core::BuildingSystem>();
  auto* wallet = player.Get<core::networking::UserController>();
  ASSERT_EQ(wallet->GetResourceAmount("money"), 60);
  std::vector<int> syncErrors;
  player.Get<core::IMessageBusGlobalSubscriber>()->SubscribeToGlobalBus<core::SyncErrorEvent>(
      &syncErrors, [&](const core::SyncErrorEvent& e) { syncErrors.push_back(e.ErrorCode); });

  // Create answers at once with the client's own verdict; the server's comes with the reply, and
  // syncErrors has to stay empty for the two to agree.
  ASSERT_EQ(buildings->Create("MAIN_BUILDING", "MAIN_BUILDING", true), ErrorCodes::BuildingsNone);
  const std::string farm = buildings->GetNewBuildingId("FARM");
  ASSERT_EQ(buildings->Create(farm, "FARM", true), ErrorCodes::BuildingsNone);
  // 60 less 20, the farm's price; the main building's creation cost no money.
  EXPECT_EQ(wallet->GetResourceAmount("money"), 40);
  ASSERT_TRUE(player.Settle());
  EXPECT_EQ(wallet->GetResourceAmount("money"), 40);  // the server charged the same
  EXPECT_EQ(buildings->FinishBuild(farm, true), ErrorCodes::BuildingsInvalidOperation);  // 10 s to go

  // 15 seconds pass the farm's 10 on both clocks, so client and server agree that it can be
  // finished.
  Advance(player, 15);
  ASSERT_EQ(buildings->FinishBuild(farm, true), ErrorCodes::BuildingsNone);
  ASSERT_EQ(buildings->Build("MAIN_BUILDING", 0, true), ErrorCodes::BuildingsNone);
  ASSERT_TRUE(player.Settle());
  // The last 40 went into raising the main building, so the 60 after the collection are income
  // alone.
  EXPECT_EQ(wallet->GetResourceAmount("money"), 0);
  Advance(player, 30);
  ASSERT_EQ(buildings->FinishBuild("MAIN_BUILDING", true), ErrorCodes::BuildingsNone);
  ASSERT_TRUE(player.Settle());

  // An hour of production, collected: the wallet changes when the server's reply comes.
  Advance(player, 3600);
  // Returns the amount the client works out; the wallet stays at 0 until Settle has brought the
  // reply.
  EXPECT_EQ(buildings->CollectResources(farm), 60);
  EXPECT_EQ(wallet->GetResourceAmount("money"), 0);
  ASSERT_TRUE(player.Settle());
  EXPECT_EQ(wallet->GetResourceAmount("money"), 60);

  // Every reply looked as its operation expects: the moves were reported, nothing failed.
  std::vector<std::string> reported;
  for (const auto& e : player.analytics.resources) reported.push_back(e.ItemType + " " + e.ItemId + " " + e.ResourceType);
  // The order is that of the operations. The main building's first creation spent no money and
  // leaves no entry; the one listed is its raise to level 1.
  EXPECT_EQ(reported, (std::vector<std::string>{"Build FARM_NAME money", "Build MAIN_BUILDING_NAME money",
                                                "Collect FARM money"}));
  EXPECT_TRUE(player.analytics.errors.empty());
  EXPECT_TRUE(syncErrors.empty());

  RestartServer();
  // Settle's refresh gets its answer from the new server, so the checks below follow a reply built
  // on the stored records.
  ASSERT_TRUE(player.Settle());
  const auto* records = player.Get<core::data::IGameDynamicModel>();
  ASSERT_NE(records->GetBuilding(farm), nullptr);
  // A first build ends at level 0; the main building was built once more and stands at 1.
  EXPECT_EQ(records->GetBuilding(farm)->level, 0);
  EXPECT_EQ(records->GetBuilding("MAIN_BUILDING")->level, 1);
  EXPECT_EQ(wallet->GetResourceAmount("money"), 60);
  player.Get<core::IMessageBusGlobalSubscriber>()->UnSubscribeFromGlobalBus<core::SyncErrorEvent>(&syncErrors);
}

TEST_F(TemplatesAgainstTheServer, ItemsChestsFriendsAndTheCombatLogGoThroughTheServer) {
  Player& giver = NewPlayer();
  Player& receiver = NewPlayer();
  std::vector<int> syncErrors;
  giver.Get<core::IMessageBusGlobalSubscriber>()->SubscribeToGlobalBus<core::SyncErrorEvent>(
      &syncErrors, [&](const core::SyncErrorEvent& e) { syncErrors.push_back(e.ErrorCode); });

  // The starter kit: wood and a sword in the bag.
  auto* items = giver.Get<core::ItemSystem>();
  auto bag = giver.Get<core::IWarehouse<core::data::Inventory>>()->Find("BAG");
  ASSERT_NE(bag, nullptr);
  auto sword = bag->GetitemByTemplate("SWORD");
  ASSERT_NE(sword, nullptr);
  bool crafted = false;
  // The return value is the client's own check. crafted turns true when the answer confirms it,
  // and the amounts are read after that.
  ASSERT_EQ(items->CraftItem("SWORD", *bag, [&](bool ok) { crafted = ok; }, 1), ErrorCodes::ItemsNone);
  ASSERT_TRUE(giver.StepUntil([&] { return crafted; }));
  EXPECT_EQ(sword->Quantity(), 2);  // onto the sword held, as the server tells
  EXPECT_EQ(bag->GetitemByTemplate("MATERIAL_WOOD")->Quantity(), 2);
  // Wood is no equipment: refused on the client before anything is sent.
  const auto wood = bag->GetitemByTemplate("MATERIAL_WOOD");
  // The slot is looked up from the item, so the test doesn't depend on where the starter kit put
  // it.
  EXPECT_EQ(items->MoveOrSwap("BAG", bag->GetSlotPostion(wood->Id()), "EQUIPMENT", 0), ErrorCodes::InventoryInvalidSlot);
  // Move and removal are sent back to back without a wait: the client applies the move at once, so
  // slot 0 of the stash already holds the swords. One of the two is removed, which leaves the 1
  // checked below.
  ASSERT_EQ(items->MoveOrSwap("BAG", bag->GetSlotPostion(sword->Id()), "STASH", 0), ErrorCodes::ItemsNone);
  ASSERT_EQ(items->Remove("STASH", 0, 1), ErrorCodes::ItemsNone);
  ASSERT_TRUE(giver.Settle());
  EXPECT_TRUE(syncErrors.empty());  // each reply held what the client already showed
  EXPECT_EQ(giver.Get<core::data::IGameDynamicModel>()->GetItem(sword->Id())->quantity, 1);

  // A failed ASSERT inside a helper leaves just the helper; this macro makes it end the test too.
  ASSERT_NO_FATAL_FAILURE(OpenAChestAtOnce(giver));
  ASSERT_NO_FATAL_FAILURE(SendAFriendAGift(giver, receiver));

  // The combat log is the session's own; this one holds no fights.
  bool logged = false, ok = false;
  giver.Get<frameworks::combatlog::ICombatLogSystem>()->RefreshData([&](bool result) {
    ok = result;
    logged = true;
  });
  ASSERT_TRUE(giver.StepUntil([&] { return logged; }));
  EXPECT_TRUE(ok);
  // Ends the subscription while the vector it writes to still exists.
  giver.Get<core::IMessageBusGlobalSubscriber>()->UnSubscribeFromGlobalBus<core::SyncErrorEvent>(&syncErrors);
}

}  // namespace
