#pragma once
// The server side of the template systems: quests, inbox, rankings and clans, and the
// buildings (under the shared building rules), inventories and items, chests, friends and the
// combat log. Their data sit in a game data file of their own next to the bundle
// ("templates.json"), their records in tables of their own ("tpl_..."), and every handler runs
// inside the call's transaction like the server's other commands.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "localserver/GameServer.h"

namespace zentaro::localserver {

class TemplateCommands {
 public:
  using Context = GameServer::CallContext;

  explicit TemplateCommands(GameServer& server) : server_(server) {}

  // Reads the template data and makes the tables; false with `error` set on failure.
  bool Open(std::string& error);
  const GameServer::Command* Find(std::string_view command) const;
  // A record of a template data section; null when there is none.
  const Json* StaticRecord(const char* section, const std::string& id) const;
  // The player's inbox as the dynamic data carries it: every message that has not expired.
  Json Inbox(const std::string& userId);
  // A success reply with the player record and the template's dynamic data.
  Json Reply(const std::string& userId);
  // Whether a refresh gave the player the quest in that group.
  bool IsQuestGiven(const std::string& userId, const std::string& questId, const std::string& groupId);
  // Whether every goal of the quest is met by the player's records on the server: its
  // resources, buildings, hero, items, arena and claimed quests. A statistic lives on the
  // device alone, so a goal on one is not met here, nor is one of a check type not listed.
  bool QuestGoalsMet(const std::string& userId, const Json& quest, int depth = 0);

 private:
  template <Json (TemplateCommands::*Method)(Context&)>
  static Json Thunk(GameServer& server, Context& call) {
    return (server.templates_.get()->*Method)(call);
  }

  // ---- Shared records (TemplateCommands.cpp) ----
  // The template sections of the player's dynamic data, made for a player on first use.
  Json DynamicData(const std::string& userId);
  // The player record with the template's fields (clan, elo).
  Json Player(const std::string& userId);
  void EnsurePlayer(const std::string& userId);
  std::string MainCharacterId(const std::string& userId) const { return "MAIN_PLAYER-" + userId; }
  int64_t CharacterLevel(const std::string& userId);
  void AddExperience(const std::string& userId, int64_t xp);
  // Generic JSON records of one kind ("building", "item", "inventory", ...).
  std::optional<Json> Record(const std::string& userId, const char* kind, const std::string& id);
  void PutRecord(const std::string& userId, const char* kind, const std::string& id, const Json& body);
  void DeleteRecord(const std::string& userId, const char* kind, const std::string& id);
  Json Records(const std::string& userId, const char* kind);
  void AddMessage(const std::string& userId, const Json& message);
  const Json& Config() const;

  // ---- Quests, inbox, rankings, clans (TemplateSocial.cpp) ----
  void AssignQuests(const std::string& userId, Json& quests, Json& groups);
  // The value a goal of that check type reads on the server; nothing when it reads none.
  std::optional<int64_t> GoalValue(const std::string& userId, const std::string& check, const std::string& parameter);
  Json QuestsRefresh(Context& call);
  Json InBoxRefresh(Context& call);
  Json InBoxDelete(Context& call);
  Json InBoxClaim(Context& call);
  Json RefreshRanking(Context& call);
  Json ClanRecord(const std::string& clanId);
  Json ClansSection(const std::vector<std::string>& clanIds);
  std::string ClanOf(const std::string& userId);
  Json ClanReply(const std::string& userId, const std::vector<std::string>& clanIds);
  // Makes the player a member and answers with the clan.
  Json AddMember(const std::string& userId, const std::string& clanId, int64_t now);
  Json CreateClan(Context& call);
  Json FindClan(Context& call);
  Json FindSuggestions(Context& call);
  Json GetClanInfo(Context& call);
  Json JoinClan(Context& call);
  Json KickPlayer(Context& call);
  Json LeaveClan(Context& call);
  Json UpdateClanVisuals(Context& call);

  // ---- Buildings under the shared rules (TemplateBuildings.cpp) ----
  struct RulesState;
  // The player's buildings and balances in a rules controller at the server's time.
  std::unique_ptr<RulesState> LoadRules(const std::string& userId);
  // The rules' records and balances back into the player's; refunds stop at the storage.
  void StoreRules(const std::string& userId, RulesState& state, bool capRefunds);
  int32_t PremiumPrice(const std::string& resource, int64_t amount) const;
  Json BuildingOperation(Context& call, int operation);
  Json CreateBuilding(Context& call);
  Json CreateMainBuilding(Context& call);
  Json CreateBuildingInstantly(Context& call);
  Json LevelUp(Context& call);
  Json LevelUpInstantly(Context& call);
  Json CancelLevelUp(Context& call);
  Json FinishLevelUp(Context& call);
  Json FinishLevelUpInstantly(Context& call);
  Json Production(Context& call, bool collect);
  Json Produce(Context& call);
  Json Collect(Context& call);
  Json Boost(Context& call);
  Json ConvertResource(Context& call);

  // ---- Inventories and items (TemplateItems.cpp) ----
  void GiveStarterKit(const std::string& userId);
  std::string NewRecordId(const std::string& userId, const char* kind, const std::string& prefix);
  // Whether the player's item (none: an empty slot) may lie at that slot of an inventory of the
  // template.
  bool ItemFitsSlot(const std::string& userId, const std::string& itemId, const Json* inventoryTemplate, int64_t position);
  Json Swap(Context& call);
  Json Move(Context& call);
  Json RemoveItem(Context& call);
  Json ImproveItem(Context& call);
  Json CraftItem(Context& call);

  // ---- Chests (TemplateChests.cpp) ----
  Json StartOpen(Context& call);
  Json ChestFinish(Context& call, int operation);
  Json OpenInstantly(Context& call);
  Json FinishOpen(Context& call);
  Json FinishOpenFree(Context& call);
  Json FinishOpenInstantly(Context& call);
  // A closed chest's finish time is when it would end if it started now.
  Json ChestsSection(const std::string& userId, const char* kind);

  // ---- Friends and the combat log (TemplateFriends.cpp) ----
  std::optional<std::string> UserByNick(const std::string& fullNick);
  std::string FullNick(const std::string& userId);
  std::string FriendState(const std::string& userId, const std::string& otherId);
  Json FriendsSection(const std::string& userId);
  Json Invite(Context& call);
  Json Accept(Context& call);
  Json Cancel(Context& call);
  Json DeleteFriends(Context& call);
  Json RefreshFriends(Context& call);
  Json SendGift(Context& call);
  Json RefreshCombatLog(Context& call);

  GameServer& server_;
  Json data_ = Json::object();
  // The template data's building templates and resource definitions as JSON arrays, the form
  // the rules read.
  std::string buildingTemplates_ = "[]";
  std::string resourceDefinitions_ = "[]";
};

}  // namespace zentaro::localserver
