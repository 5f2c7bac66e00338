/*
 * Loads the template data, makes the tables that hold player state, and maps command names to
 * their handlers. Open has to succeed first, since the handlers read the static data it fills and
 * the tables it creates. A handler found through Find typically makes sure the player exists,
 * reads JSON records, writes the changed ones back and answers with Reply. Reply reads the state
 * again from the database, so what a handler has not stored does not show in its answer.
 */
#include "localserver/templates/TemplateCommands.h"

#include <fstream>
#include <map>
#include <sstream>

#include "platform/log/Log.h"

namespace zentaro::localserver {

namespace {

constexpr const char* kTemplateData = "templates.json";

// IF NOT EXISTS lets this run at each start, but it leaves an existing table as it is, so a column
// added here does not reach a database made earlier. The keys carry rules too: user_id alone as
// the key of tpl_clan_members keeps a player in one clan at most, and NOCASE makes clan names that
// differ only in ASCII case collide.
constexpr const char* kTemplateSchema = R"SQL(
CREATE TABLE IF NOT EXISTS tpl_players (
  user_id TEXT PRIMARY KEY REFERENCES users(id),
  level INTEGER NOT NULL DEFAULT 1,
  xp INTEGER NOT NULL DEFAULT 0,
  elo INTEGER NOT NULL DEFAULT 0,
  clan_leave_date INTEGER NOT NULL DEFAULT 0,
  clan_expel_date INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS tpl_quests (
  user_id TEXT NOT NULL REFERENCES users(id),
  quest_id TEXT NOT NULL,
  group_id TEXT NOT NULL,
  start_time INTEGER NOT NULL,
  start_amounts TEXT NOT NULL,
  PRIMARY KEY (user_id, quest_id)
);
CREATE TABLE IF NOT EXISTS tpl_messages (
  user_id TEXT NOT NULL REFERENCES users(id),
  message_id TEXT NOT NULL,
  expiration INTEGER NOT NULL,
  body TEXT NOT NULL,
  PRIMARY KEY (user_id, message_id)
);
CREATE TABLE IF NOT EXISTS tpl_delivered (
  user_id TEXT NOT NULL REFERENCES users(id),
  message_key TEXT NOT NULL,
  PRIMARY KEY (user_id, message_key)
);
CREATE TABLE IF NOT EXISTS tpl_clans (
  id TEXT PRIMARY KEY,
  name TEXT NOT NULL UNIQUE COLLATE NOCASE,
  description TEXT NOT NULL DEFAULT '',
  leader_id TEXT NOT NULL,
  visuals TEXT NOT NULL DEFAULT '{}',
  score INTEGER NOT NULL DEFAULT 0,
  max_members INTEGER NOT NULL,
  country_code TEXT NOT NULL DEFAULT '',
  created INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS tpl_clan_members (
  user_id TEXT PRIMARY KEY REFERENCES users(id),
  clan_id TEXT NOT NULL REFERENCES tpl_clans(id),
  joined INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS tpl_clan_members_by_clan ON tpl_clan_members(clan_id, joined);
CREATE TABLE IF NOT EXISTS tpl_records (
  user_id TEXT NOT NULL REFERENCES users(id),
  kind TEXT NOT NULL,
  record_id TEXT NOT NULL,
  body TEXT NOT NULL,
  PRIMARY KEY (user_id, kind, record_id)
);
CREATE TABLE IF NOT EXISTS tpl_friends (
  user_id TEXT NOT NULL REFERENCES users(id),
  friend_id TEXT NOT NULL REFERENCES users(id),
  state TEXT NOT NULL,
  since INTEGER NOT NULL,
  PRIMARY KEY (user_id, friend_id)
);
)SQL";

// Config returns a reference, so its fallback has to outlive the call; a temporary object would
// leave the caller with a dangling reference.
const Json kEmptyObject = Json::object();

}  // namespace

// A missing data file is only a warning and leaves the empty defaults in place, while a file that
// is there but malformed stops the start. The tables are made in both cases where the start goes
// on, because player records do not depend on the file.
bool TemplateCommands::Open(std::string& error) {
  const std::filesystem::path path = server_.settings_.gameDataBundle.parent_path() / kTemplateData;
  std::ifstream in(path, std::ios::binary);
  if (in) {
    std::ostringstream text;
    text << in.rdbuf();
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // test has to catch before anything is looked up in it.
    Json parsed = Json::parse(text.str(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("gameData") || !parsed["gameData"].is_object()) {
      error = "the template data " + path.string() + " has no \"gameData\" object";
      return false;
    }
    data_ = std::move(parsed["gameData"]);
    Json templates = Json::array(), definitions = Json::array();
    for (const char* section : {"buildings", "resources"}) {
      // A section that is missing or not an object is skipped, and its array stays empty, so it is
      // later dumped as "[]".
      const auto records = data_.find(section);
      if (records == data_.end() || !records->is_object()) continue;
      // The section's keys are dropped and only the records are kept: {"a": {...}, "b": {...}}
      // becomes [{...}, {...}].
      for (const auto& [id, record] : records->items())
        (std::string_view(section) == "buildings" ? templates : definitions).push_back(record);
    }
    buildingTemplates_ = templates.dump();
    resourceDefinitions_ = definitions.dump();
  } else {
    // Without the file the template commands answer, with nothing to build, craft or claim.
    engine::Log::Warning("#LocalServer# No template data at " + path.string());
  }
  if (!server_.db_.Transaction([this] { return server_.db_.Execute(kTemplateSchema); })) {
    error = "the template tables can't be made";
    return false;
  }
  return true;
}

// Gives null for an unknown command. The pointer leads into a static map that does not change
// after it is built, so it stays valid between calls. The entries hold no TemplateCommands object:
// each Thunk finds it through the server passed to it, which is why one map can serve more than
// one server.
const GameServer::Command* TemplateCommands::Find(std::string_view command) const {
  using C = GameServer::Command;
  // The transparent std::less<> lets find compare a string_view with the keys directly, without
  // building a std::string for each lookup.
  static const std::map<std::string, C, std::less<>> commands = {
      // Refreshes give quests and messages once, so a repeated one changes nothing: they are
      // answered afresh, never from the replay store.
      {"Quests/Refresh", C{nullptr, true, false, &Thunk<&TemplateCommands::QuestsRefresh>}},
      {"InBox/Refresh", C{nullptr, true, false, &Thunk<&TemplateCommands::InBoxRefresh>}},
      {"InBox/Delete", C{nullptr, true, true, &Thunk<&TemplateCommands::InBoxDelete>}},
      {"InBox/Claim", C{nullptr, true, true, &Thunk<&TemplateCommands::InBoxClaim>}},
      {"User/RefreshRanking", C{nullptr, true, false, &Thunk<&TemplateCommands::RefreshRanking>}},
      {"Clan/CreateClan", C{nullptr, true, true, &Thunk<&TemplateCommands::CreateClan>}},
      {"Clan/FindClan", C{nullptr, true, false, &Thunk<&TemplateCommands::FindClan>}},
      {"Clan/FindSuggestions", C{nullptr, true, false, &Thunk<&TemplateCommands::FindSuggestions>}},
      {"Clan/GetClanInfo", C{nullptr, true, false, &Thunk<&TemplateCommands::GetClanInfo>}},
      {"Clan/JoinClan", C{nullptr, true, true, &Thunk<&TemplateCommands::JoinClan>}},
      {"Clan/KickPlayer", C{nullptr, true, true, &Thunk<&TemplateCommands::KickPlayer>}},
      {"Clan/LeaveClan", C{nullptr, true, true, &Thunk<&TemplateCommands::LeaveClan>}},
      {"Clan/UpdateClanVisuals", C{nullptr, true, true, &Thunk<&TemplateCommands::UpdateClanVisuals>}},
      {"BuildingService/Create", C{nullptr, true, true, &Thunk<&TemplateCommands::CreateBuilding>}},
      {"BuildingService/CreateMainBuilding", C{nullptr, true, true, &Thunk<&TemplateCommands::CreateMainBuilding>}},
      {"BuildingService/CreateInstantly", C{nullptr, true, true, &Thunk<&TemplateCommands::CreateBuildingInstantly>}},
      {"BuildingService/LevelUp", C{nullptr, true, true, &Thunk<&TemplateCommands::LevelUp>}},
      {"BuildingService/LevelUpInstantly", C{nullptr, true, true, &Thunk<&TemplateCommands::LevelUpInstantly>}},
      {"BuildingService/CancelLevelUp", C{nullptr, true, true, &Thunk<&TemplateCommands::CancelLevelUp>}},
      {"BuildingService/FinishLevelUp", C{nullptr, true, true, &Thunk<&TemplateCommands::FinishLevelUp>}},
      {"BuildingService/FinishLevelUpInstantly",
       C{nullptr, true, true, &Thunk<&TemplateCommands::FinishLevelUpInstantly>}},
      {"BuildingService/Produce", C{nullptr, true, true, &Thunk<&TemplateCommands::Produce>}},
      {"BuildingService/Collect", C{nullptr, true, true, &Thunk<&TemplateCommands::Collect>}},
      {"BuildingService/Boost", C{nullptr, true, true, &Thunk<&TemplateCommands::Boost>}},
      {"User/ConvertResource", C{nullptr, true, true, &Thunk<&TemplateCommands::ConvertResource>}},
      {"InventoryService/Swap", C{nullptr, true, true, &Thunk<&TemplateCommands::Swap>}},
      {"InventoryService/Move", C{nullptr, true, true, &Thunk<&TemplateCommands::Move>}},
      {"InventoryService/Remove", C{nullptr, true, true, &Thunk<&TemplateCommands::RemoveItem>}},
      {"ItemService/ImproveItem", C{nullptr, true, true, &Thunk<&TemplateCommands::ImproveItem>}},
      {"Item/Craft", C{nullptr, true, true, &Thunk<&TemplateCommands::CraftItem>}},
      {"ChestsService/StartOpen", C{nullptr, true, true, &Thunk<&TemplateCommands::StartOpen>}},
      {"ChestsService/OpenInstantly", C{nullptr, true, true, &Thunk<&TemplateCommands::OpenInstantly>}},
      {"ChestsService/FinishOpen", C{nullptr, true, true, &Thunk<&TemplateCommands::FinishOpen>}},
      {"FreeChestsService/FinishOpen", C{nullptr, true, true, &Thunk<&TemplateCommands::FinishOpenFree>}},
      {"ChestsService/FinishOpenInstantly", C{nullptr, true, true, &Thunk<&TemplateCommands::FinishOpenInstantly>}},
      {"Friends/Invite", C{nullptr, true, true, &Thunk<&TemplateCommands::Invite>}},
      {"Friends/Accept", C{nullptr, true, true, &Thunk<&TemplateCommands::Accept>}},
      {"Friends/Cancel", C{nullptr, true, true, &Thunk<&TemplateCommands::Cancel>}},
      {"Friends/Delete", C{nullptr, true, true, &Thunk<&TemplateCommands::DeleteFriends>}},
      {"Friends/Refresh", C{nullptr, true, false, &Thunk<&TemplateCommands::RefreshFriends>}},
      {"Friends/SendGift", C{nullptr, true, true, &Thunk<&TemplateCommands::SendGift>}},
      {"CombatLog/RefreshData", C{nullptr, true, false, &Thunk<&TemplateCommands::RefreshCombatLog>}},
  };
  const auto it = commands.find(command);
  return it == commands.end() ? nullptr : &it->second;
}

// A missing section, a missing id and a record that is not an object all give null, so callers
// need one test. The pointer leads into data_ and would dangle if data_ were replaced or the
// record removed.
const Json* TemplateCommands::StaticRecord(const char* section, const std::string& id) const {
  const auto records = data_.find(section);
  if (records == data_.end() || !records->is_object()) return nullptr;
  const auto record = records->find(id);
  return record != records->end() && record->is_object() ? &*record : nullptr;
}

// Callers can read values with defaults straight away, since the result is an object even when the
// template data has no configuration.
const Json& TemplateCommands::Config() const {
  const Json* config = StaticRecord("config", "config");
  return config ? *config : kEmptyObject;
}

// Expired messages are left out but not deleted here. The comparison is strict, so a message with
// expiration 500 shows at time 499 and is gone at 500. A body that does not parse to an object is
// skipped and not counted either.
Json TemplateCommands::Inbox(const std::string& userId) {
  const int64_t now = server_.Now();
  Json messages = Json::object();
  auto query = server_.db_.Prepare(
      "SELECT message_id, body FROM tpl_messages WHERE user_id = ?1 AND expiration > ?2 ORDER BY rowid");
  query.Bind(1, userId).Bind(2, now);
  while (query.Next()) {
    Json body = Json::parse(query.Text(1), nullptr, false);
    if (body.is_object()) messages[query.Text(0)] = std::move(body);
  }
  // Taken before the return statement moves the messages away; a size read after the move could be
  // wrong.
  const auto count = static_cast<int64_t>(messages.size());
  return Json{{"last_refresh", now}, {"messages", std::move(messages)}, {"message_count", count}};
}

// A message with an id the player already holds replaces the old body and expiration, so adding it
// twice leaves one row. One without an expiration is stored with 0, and Inbox leaves it out as
// long expired.
void TemplateCommands::AddMessage(const std::string& userId, const Json& message) {
  server_.db_
      .Prepare(
          "INSERT INTO tpl_messages (user_id, message_id, expiration, body) VALUES (?1, ?2, ?3, ?4) "
          "ON CONFLICT (user_id, message_id) DO UPDATE SET expiration = excluded.expiration, body = excluded.body")
      .Bind(1, userId)
      .Bind(2, message.value("id", ""))
      .Bind(3, message.value("expiration", int64_t{0}))
      .Bind(4, message.dump())
      .Run();
}

// Cheap to call again: once the row exists nothing more happens, so the starter kit is given once.
// Handlers call it before they read records, because a new player's first records come from that
// kit.
void TemplateCommands::EnsurePlayer(const std::string& userId) {
  auto held = server_.db_.Prepare("SELECT 1 FROM tpl_players WHERE user_id = ?1");
  held.Bind(1, userId);
  if (held.Next()) return;
  // The row goes in before the kit is given, so a nested EnsurePlayer call finds it and returns
  // instead of starting the kit again. The columns not named take the schema's defaults, such as
  // level 1 and xp 0.
  server_.db_.Prepare("INSERT INTO tpl_players (user_id) VALUES (?1)").Bind(1, userId).Run();
  GiveStarterKit(userId);
}

int64_t TemplateCommands::CharacterLevel(const std::string& userId) {
  EnsurePlayer(userId);
  auto query = server_.db_.Prepare("SELECT level FROM tpl_players WHERE user_id = ?1");
  query.Bind(1, userId);
  return query.Next() ? query.Int(0) : 1;
}

// Experience only grows here, as zero and negative amounts are ignored. The stored xp is the
// running total and is not reduced when a level is gained.
void TemplateCommands::AddExperience(const std::string& userId, int64_t xp) {
  if (xp <= 0) return;
  EnsurePlayer(userId);
  int64_t level = 1, total = 0;
  {
    // The inner block ends the query's life before the UPDATE on the same row runs.
    auto query = server_.db_.Prepare("SELECT level, xp FROM tpl_players WHERE user_id = ?1");
    query.Bind(1, userId);
    if (query.Next()) {
      level = query.Int(0);
      total = query.Int(1);
    }
  }
  // The total stops at 2147483647, the largest signed 32-bit value.
  total = std::min<int64_t>(total + xp, INT32_MAX);
  // The hero's experience table gives the total each level needs.
  if (const Json* hero = StaticRecord("characters", "HERO")) {
    const Json needed = hero->value("experience_required", Json::array());
    // The entry at index level is the total needed for the next level, and one gain may pass
    // several. With [0, 100, 250] and level 1, a total of 120 reaches level 2 and stops at 250,
    // while 260 reaches level 3, where the table's size ends the climb. An entry that is not an
    // integer ends it as well.
    while (level < static_cast<int64_t>(needed.size()) && needed[static_cast<size_t>(level)].is_number_integer() &&
           total >= needed[static_cast<size_t>(level)].get<int64_t>())
      ++level;
  }
  // Runs without a hero table too, so the experience is kept and the level catches up at the first
  // gain made with a table.
  server_.db_.Prepare("UPDATE tpl_players SET level = ?2, xp = ?3 WHERE user_id = ?1")
      .Bind(1, userId)
      .Bind(2, level)
      .Bind(3, total)
      .Run();
}

// A missing row and a body that is not a JSON object look the same to the caller. The result is a
// copy, so a change to it lasts only if PutRecord writes it back.
std::optional<Json> TemplateCommands::Record(const std::string& userId, const char* kind, const std::string& id) {
  auto query = server_.db_.Prepare("SELECT body FROM tpl_records WHERE user_id = ?1 AND kind = ?2 AND record_id = ?3");
  query.Bind(1, userId).Bind(2, kind).Bind(3, id);
  if (!query.Next()) return std::nullopt;
  Json body = Json::parse(query.Text(0), nullptr, false);
  if (!body.is_object()) return std::nullopt;
  return body;
}

// Replaces the whole body, so callers pass the full record and not just the changed fields.
// Updating on conflict keeps the row and its rowid, and with it the row's place in the order
// Records reads; a REPLACE would give it a new one.
void TemplateCommands::PutRecord(const std::string& userId, const char* kind, const std::string& id, const Json& body) {
  server_.db_
      .Prepare(
          "INSERT INTO tpl_records (user_id, kind, record_id, body) VALUES (?1, ?2, ?3, ?4) "
          "ON CONFLICT (user_id, kind, record_id) DO UPDATE SET body = excluded.body")
      .Bind(1, userId)
      .Bind(2, kind)
      .Bind(3, id)
      .Bind(4, body.dump())
      .Run();
}

// Deleting a record that does not exist matches no row and passes silently, so a caller that must
// report a wrong id has to look it up first.
void TemplateCommands::DeleteRecord(const std::string& userId, const char* kind, const std::string& id) {
  server_.db_.Prepare("DELETE FROM tpl_records WHERE user_id = ?1 AND kind = ?2 AND record_id = ?3")
      .Bind(1, userId)
      .Bind(2, kind)
      .Bind(3, id)
      .Run();
}

// The result is keyed by record id and is an empty object when the player has none of that kind.
// Unreadable bodies are left out, as in Record.
Json TemplateCommands::Records(const std::string& userId, const char* kind) {
  Json records = Json::object();
  auto query = server_.db_.Prepare("SELECT record_id, body FROM tpl_records WHERE user_id = ?1 AND kind = ?2 ORDER BY rowid");
  query.Bind(1, userId).Bind(2, kind);
  while (query.Next()) {
    Json body = Json::parse(query.Text(1), nullptr, false);
    if (body.is_object()) records[query.Text(0)] = std::move(body);
  }
  return records;
}

// Takes the server's own player record and adds the template's fields to it. The row has to exist
// by the time of the query, or elo and the two clan dates would be absent from the result.
Json TemplateCommands::Player(const std::string& userId) {
  EnsurePlayer(userId);
  Json player = server_.PlayerRecord(userId);
  auto query = server_.db_.Prepare("SELECT elo, clan_leave_date, clan_expel_date FROM tpl_players WHERE user_id = ?1");
  query.Bind(1, userId);
  if (query.Next()) {
    player["elo"] = query.Int(0);
    player["clanLeaveDate"] = query.Int(1);
    player["clanExpelDate"] = query.Int(2);
  }
  const std::string clanId = ClanOf(userId);
  // A player without a clan gets the id "none", an empty name and empty visuals, so the fields are
  // present either way.
  player["clanId"] = clanId.empty() ? "none" : clanId;
  Json clan = clanId.empty() ? Json::object() : ClanRecord(clanId);
  player["clanName"] = clan.value("name", "");
  player["clanVisuals"] = clan.value("visuals", Json::object());
  return player;
}

// Not a pure read: it may create the player, and it runs AssignQuests, which fills both objects
// passed to it. Each section is then read afresh from the tables.
Json TemplateCommands::DynamicData(const std::string& userId) {
  EnsurePlayer(userId);
  Json quests = Json::object();
  Json groups = Json::object();
  AssignQuests(userId, quests, groups);
  int64_t level = 1, xp = 0;
  {
    auto query = server_.db_.Prepare("SELECT level, xp FROM tpl_players WHERE user_id = ?1");
    query.Bind(1, userId);
    if (query.Next()) {
      level = query.Int(0);
      xp = query.Int(1);
    }
  }
  // The id is derived from the user id, "u7" giving "MAIN_PLAYER-u7", so it needs no storage. The
  // same value must serve as main_player_id, as the key in characters and as the id inside the
  // record.
  const std::string mainId = MainCharacterId(userId);
  Json characters = Json::object();
  characters[mainId] = Json{{"id", mainId}, {"templateId", "HERO"}, {"level", level}, {"xp", xp},
                            {"inventories", Json::array()}};
  Json data = Json{{"main_player_id", mainId},
                   {"characters", std::move(characters)},
                   {"quests", std::move(quests)},
                   {"questGroups", std::move(groups)},
                   {"inbox", Inbox(userId)}};
  Json inventories = Records(userId, "inventory");
  // The id is written into the copy that goes out, not into the stored inventory.
  for (auto& [id, inventory] : inventories.items()) inventory["id"] = id;
  data["inventories"] = std::move(inventories);
  data["items"] = Records(userId, "item");
  data["buildings"] = Records(userId, "building");
  // Chests go through ChestsSection and not plain Records, because a closed chest needs a finish
  // time worked out for this moment.
  data["playerChests"] = ChestsSection(userId, "playerChest");
  data["freeChests"] = ChestsSection(userId, "freeChest");
  data["friends"] = FriendsSection(userId);
  const std::string clanId = ClanOf(userId);
  // Without a clan the clans key is absent, unlike the inventories, items and buildings, which are
  // sent even when empty.
  if (!clanId.empty()) data["clans"] = ClansSection({clanId});
  return data;
}

// Call this last in a handler, after the final PutRecord, DeleteRecord or balance change, or the
// answer carries the state from before it.
Json TemplateCommands::Reply(const std::string& userId) {
  Json reply = OkReply();
  reply["player"] = Player(userId);
  reply["dynamicData"] = DynamicData(userId);
  return reply;
}

}  // namespace zentaro::localserver
