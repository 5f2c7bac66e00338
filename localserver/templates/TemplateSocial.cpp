// The server side of the template's quests, inbox, rankings and clans.
#include <algorithm>
#include <cctype>

#include "localserver/templates/TemplateCommands.h"

namespace zentaro::localserver {

namespace {

// Caps a single inbox prize and the price of a clan. A configured 3000000000 is cut to 2147483647.
constexpr int64_t kMaxSocialAmount = INT32_MAX;
// The text limits count bytes, not letters, because they are compared with std::string::size. An
// accented letter in UTF-8 takes two of the 32. The same limit bounds the search text in FindClan.
constexpr size_t kMaxClanName = 32;
// Measured after trimming, so "  ab  " counts as 2 and is refused.
constexpr size_t kMinClanName = 3;
constexpr size_t kMaxDescription = 256;
constexpr size_t kMaxVisuals = 16;
constexpr size_t kMaxVisualText = 64;
// Used when the configuration gives no clan_max_members, or one of zero or less.
constexpr int64_t kDefaultMaxMembers = 50;

// Quest goals are stored as parallel arrays, one entry per goal. A missing array, a short one or
// an entry that is no text gives an empty string, so callers can compare the result without
// testing the shape first.
std::string SocialTextAt(const Json& record, const char* key, size_t index) {
  const auto it = record.find(key);
  if (it == record.end() || !it->is_array() || index >= it->size() || !(*it)[index].is_string()) return {};
  return (*it)[index].get<std::string>();
}

std::string Trimmed(const std::string& text) {
  // The second loop stops at begin, so a text of nothing but spaces gives an empty string. The
  // casts are needed because isspace is undefined for negative values, which bytes of UTF-8
  // letters become where char is signed.
  size_t begin = 0, end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return text.substr(begin, end - begin);
}

bool HasControlCharacters(const std::string& text) {
  // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and would
  // count as control characters. Tab and newline are refused too.
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// A visuals object of the clan calls: a few short texts by element.
std::optional<Json> ReadVisuals(const Json& params) {
  const auto it = params.find("visuals");
  // There are three outcomes: no value when the field is absent, a null Json when it is present
  // but unacceptable, and an object when it is good. Callers therefore refuse with "visuals &&
  // !visuals->is_object()" and treat an absent field as no change or as empty.
  if (it == params.end()) return std::nullopt;
  Json value = *it;
  // The protocol may send it as its JSON text.
  if (value.is_string()) value = Json::parse(value.get<std::string>(), nullptr, false);
  // Parsing without exceptions gives a discarded value on bad text, which is no object and so is
  // refused here as well.
  if (!value.is_object() || value.size() > kMaxVisuals) return Json();
  for (const auto& [key, text] : value.items())
    if (key.size() > kMaxVisualText || !text.is_string() || text.get<std::string>().size() > kMaxVisualText) return Json();
  return value;
}

// "%" and "_" match anything in a LIKE pattern; the user's text is matched as it is.
std::string LikeEscaped(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    // The backslash is escaped too, as it is the ESCAPE character of the query in FindClan.
    // "50%_a" becomes "50\%\_a".
    if (c == '%' || c == '_' || c == '\\') escaped.push_back('\\');
    escaped.push_back(c);
  }
  return escaped;
}

}  // namespace

// ---- Quests ------------------------------------------------------------------------------

void TemplateCommands::AssignQuests(const std::string& userId, Json& quests, Json& groups) {
  // Fills both objects for one player: groups inside their date window, each with its unclaimed
  // quests. The first time a quest is listed, a tpl_quests row fixes its start time and start
  // amounts; later calls read that row back, so calling again doesn't restart a quest.
  const auto section = data_.find("questGroups");
  if (section == data_.end() || !section->is_object()) return;
  const int64_t now = server_.Now();
  for (const auto& [groupId, group] : section->items()) {
    if (!group.is_object() || !InDateWindow(group, now)) continue;
    Json listed = Json::array();
    for (const Json& questIdValue : group.value("quests", Json::array())) {
      if (!questIdValue.is_string()) continue;
      const std::string questId = questIdValue.get<std::string>();
      const Json* definition = StaticRecord("quests", questId);
      // An id without a definition is passed over, and a claimed quest drops out of the list,
      // while its tpl_quests row stays.
      if (!definition || server_.IsClaimed(userId, "quest", questId)) continue;
      const size_t goals = definition->value("goal_check", Json::array()).size();
      int64_t startTime = now;
      Json startAmounts = Json::array();
      auto held = server_.db_.Prepare("SELECT start_time, start_amounts FROM tpl_quests WHERE user_id = ?1 AND quest_id = ?2");
      held.Bind(1, userId).Bind(2, questId);
      // A row that exists wins over the defaults set above, so the start time remains that of the
      // first listing.
      if (held.Next()) {
        startTime = held.Int(0);
        startAmounts = Json::parse(held.Text(1), nullptr, false);
      } else {
        // A goal measured over its start amount starts from what the player holds now.
        for (size_t i = 0; i < goals; ++i) {
          const bool local = SocialTextAt(*definition, "goal_context", i) == "LOCAL";
          const bool amount = SocialTextAt(*definition, "goal_check", i) == "CHECK_RESOURCE_AMOUNT";
          // For a LOCAL goal on a resource of which the player holds 300, the start amount is 300.
          // Every other goal gets 0, which keeps one entry per goal.
          startAmounts.push_back(local && amount ? server_.Balance(userId, SocialTextAt(*definition, "goal_parameter", i)) : 0);
        }
        server_.db_
            .Prepare(
                "INSERT INTO tpl_quests (user_id, quest_id, group_id, start_time, start_amounts) "
                "VALUES (?1, ?2, ?3, ?4, ?5)")
            .Bind(1, userId)
            .Bind(2, questId)
            .Bind(3, groupId)
            .Bind(4, startTime)
            .Bind(5, startAmounts.dump())
            .Run();
      }
      // Stored text that doesn't parse to an array is replaced by zeros, one per goal, so that the
      // array sent still lines up with the others.
      if (!startAmounts.is_array()) startAmounts = Json(std::vector<int64_t>(goals, 0));
      listed.push_back(questId);
      // Each array has one entry per goal: a quest with three goals gets three zeros, three "0"
      // texts and three false flags. Progress goes out as zero whatever the player has done;
      // QuestGoalsMet works out completion separately.
      quests[questId] = Json{{"id", questId},
                             {"template_id", questId},
                             {"start_time", startTime},
                             {"progress", Json(std::vector<double>(goals, 0.0))},
                             {"visual_progress", Json(std::vector<std::string>(goals, "0"))},
                             {"goal_start_amount", startAmounts},
                             {"goal_completed", Json(std::vector<bool>(goals, false))},
                             {"is_completed", false},
                             {"is_claimed", false}};
    }
    // The group is sent even when all its quests are claimed; its list is then empty.
    groups[groupId] = Json{{"id", groupId},
                           {"template_id", groupId},
                           {"start_date", group.value("start_date", int64_t{0})},
                           {"end_date", group.value("end_date", int64_t{0})},
                           {"quests", std::move(listed)}};
  }
}

Json TemplateCommands::QuestsRefresh(Context& call) { return Reply(call.userId); }

bool TemplateCommands::IsQuestGiven(const std::string& userId, const std::string& questId, const std::string& groupId) {
  // Looks for the row AssignQuests writes on first listing a quest, and the group must be the one
  // stored in it. Neither the date window nor an earlier claim is tested here.
  auto given = server_.db_.Prepare("SELECT 1 FROM tpl_quests WHERE user_id = ?1 AND quest_id = ?2 AND group_id = ?3");
  given.Bind(1, userId).Bind(2, questId).Bind(3, groupId);
  return given.Next();
}

std::optional<int64_t> TemplateCommands::GoalValue(const std::string& userId, const std::string& check,
                                                   const std::string& parameter) {
  // Measures one goal check as a number. No value means the check is unknown, which differs from
  // 0: QuestGoalsMet refuses an unknown check even where the target is 0.
  if (check == "CHECK_RESOURCE_AMOUNT") return server_.Balance(userId, parameter);
  if (check == "CHECK_BUILDING_LEVEL" || check == "CHECK_ITEM_QUANTITY") {
    // A building counts its level plus one (a first construction under way is level -1);
    // items count one each, whatever their quantity.
    const bool buildings = check == "CHECK_BUILDING_LEVEL";
    // Stays 0 when the player has no record of the template, the same result as a building at
    // level -1.
    int64_t value = 0;
    const Json records = Records(userId, buildings ? "building" : "item");
    for (const auto& [id, record] : records.items()) {
      if (record.value("templateId", "") != parameter) continue;
      // For several buildings of one template the highest counts, not their sum: levels 0 and 2
      // give 3. Three item records of one template also give 3, one for each record.
      value = buildings ? std::max<int64_t>(value, record.value("level", int64_t{0}) + 1) : value + 1;
    }
    return value;
  }
  // A CharacterLevel of 0 is measured as 1. Any parameter but HERO gives 0.
  if (check == "CHECK_CHARACTER_LEVEL") return parameter == "HERO" ? CharacterLevel(userId) + 1 : 0;
  if (check == "CHECK_ARENA_LEVEL") {
    // A player without a tpl_players row is measured with an elo of 0.
    int64_t elo = 0;
    auto query = server_.db_.Prepare("SELECT elo FROM tpl_players WHERE user_id = ?1");
    query.Bind(1, userId);
    if (query.Next()) elo = query.Int(0);
    // The arenas in their order; a later one whose range holds the elo wins.
    int64_t index = 0, counter = 0;
    if (const auto arenas = data_.find("arenas"); arenas != data_.end() && arenas->is_object()) {
      for (const auto& [id, arena] : arenas->items()) {
        // The upper bound is exclusive, so neighbouring arenas can share a border. With ranges 0
        // to 100 and 100 to 200, an elo of 100 falls in the second and gives index 1.
        if (arena.is_object() && arena.value("min_elo", int64_t{0}) <= elo && elo < arena.value("max_elo", int64_t{0}))
          index = counter;
        // Counts entries that are no objects too, so the index stays the position in the whole
        // section. An elo outside every range leaves index 0, the same as the first arena.
        ++counter;
      }
    }
    return index;
  }
  // The server keeps no progress records: none has grown.
  if (check == "CHECK_PROGRESS_AMOUNT" || check == "CHECK_RESOURCE_COLLECTION_AMOUNT") return 0;
  return std::nullopt;
}

bool TemplateCommands::QuestGoalsMet(const std::string& userId, const Json& quest, int depth) {
  // A quest that waits on a quest that waits on it is never met.
  constexpr int kDeepestChain = 8;
  // All goals must hold, and the first that fails ends the check. A quest without a goal_check
  // array has no goals and is met at once.
  const auto checks = quest.find("goal_check");
  const size_t goals = checks != quest.end() && checks->is_array() ? checks->size() : 0;
  const auto targets = quest.find("goal_value");
  for (size_t i = 0; i < goals; ++i) {
    const std::string check = SocialTextAt(quest, "goal_check", i);
    const std::string parameter = SocialTextAt(quest, "goal_parameter", i);
    if (check == "CHECK_QUEST_COMPLETED") {
      const Json* other = StaticRecord("quests", parameter);
      // A claimed quest counts for good, even if its own goals no longer hold or its definition
      // has left the template data; that is why this test comes before the one on the definition.
      if (server_.IsClaimed(userId, "quest", parameter)) continue;
      // An unclaimed quest is enough if its goals are met now, which the recursion finds out. If A
      // waits on B and B on A, a check begun at depth 0 goes back and forth until depth 8, answers
      // false there, and the false passes back up to the first call.
      if (!other || depth >= kDeepestChain || !QuestGoalsMet(userId, *other, depth + 1)) return false;
      continue;
    }
    // Met at the target itself: what the player held when the quest was given plays no part.
    const std::optional<int64_t> value = GoalValue(userId, check, parameter);
    // The bounds and type tests come before the read of the target, as the arrays may differ in
    // length. A goal without a numeric target is never met; with a target of 10, a value of 10
    // passes and 9 doesn't.
    if (!value || targets == quest.end() || !targets->is_array() || i >= targets->size() ||
        !(*targets)[i].is_number() || *value < (*targets)[i].get<int64_t>())
      return false;
  }
  return true;
}

// ---- Inbox -------------------------------------------------------------------------------

Json TemplateCommands::InBoxRefresh(Context& call) {
  // The template data's messages reach every player once, at their first refresh.
  const auto section = data_.find("inboxMessages");
  // Delivery is recorded in tpl_delivered, apart from the messages. A message the player has
  // deleted or claimed thus doesn't return at the next refresh.
  if (section != data_.end() && section->is_object()) {
    const int64_t now = server_.Now();
    for (const auto& [key, definition] : section->items()) {
      auto delivered = server_.db_.Prepare("SELECT 1 FROM tpl_delivered WHERE user_id = ?1 AND message_key = ?2");
      delivered.Bind(1, call.userId).Bind(2, key);
      // An entry that is no object is skipped before its delivery is recorded, so it can still be
      // delivered once the data holds a proper one.
      if (delivered.Next() || !definition.is_object()) continue;
      server_.db_.Prepare("INSERT INTO tpl_delivered (user_id, message_key) VALUES (?1, ?2)")
          .Bind(1, call.userId)
          .Bind(2, key)
          .Run();
      // Held between one day and ten years of 365 days. A configured 0 becomes 1, and the default
      // of 30 days adds 2592000 seconds to the current time.
      const int64_t days = std::clamp<int64_t>(definition.value("expiration_days", int64_t{30}), 1, 3650);
      AddMessage(call.userId, Json{{"id", key},
                                   {"from", definition.value("from", "")},
                                   {"type", definition.value("type", "MESSAGE")},
                                   {"title", definition.value("title", Json::object())},
                                   {"expiration", now + days * 86400},
                                   {"body", {{"text", definition.value("title", Json::object())},
                                             {"loot", definition.value("loot", Json::array())},
                                             {"extra", Json::object()}}},
                                   {"gacha", ""}});
    }
  }
  return Reply(call.userId);
}

Json TemplateCommands::InBoxDelete(Context& call) {
  const auto messageId = TextParam(call.params, "message_id");
  if (!messageId) return ErrorReply(ErrorCodes::BadParameters);
  // The lookup comes first so that an unknown id is answered with an error; the DELETE alone would
  // pass in silence. Both statements name the user, which limits a player to their own messages.
  // An expired message can still be deleted, as its date isn't tested.
  auto held = server_.db_.Prepare("SELECT 1 FROM tpl_messages WHERE user_id = ?1 AND message_id = ?2");
  held.Bind(1, call.userId).Bind(2, *messageId);
  if (!held.Next()) return ErrorReply(ErrorCodes::InBoxMessageNotFound);
  server_.db_.Prepare("DELETE FROM tpl_messages WHERE user_id = ?1 AND message_id = ?2")
      .Bind(1, call.userId)
      .Bind(2, *messageId)
      .Run();
  return Reply(call.userId);
}

Json TemplateCommands::InBoxClaim(Context& call) {
  const auto messageId = TextParam(call.params, "message_id");
  if (!messageId) return ErrorReply(ErrorCodes::BadParameters);
  // A message must expire later than the current second to be claimed; at the exact moment of
  // expiry it already counts as not found.
  auto held = server_.db_.Prepare(
      "SELECT body FROM tpl_messages WHERE user_id = ?1 AND message_id = ?2 AND expiration > ?3");
  held.Bind(1, call.userId).Bind(2, *messageId).Bind(3, server_.Now());
  if (!held.Next()) return ErrorReply(ErrorCodes::InBoxMessageNotFound);
  // The body column holds the whole message, and the loot sits in that message's own body field.
  // Text that doesn't parse leaves loot null, which the next test answers as a message without
  // rewards.
  const Json message = Json::parse(held.Text(0), nullptr, false);
  const Json loot = message.is_object() ? message.value("body", Json::object()).value("loot", Json::array()) : Json();
  // Returns before anything is deleted, so a message without loot stays in the inbox.
  if (!loot.is_array() || loot.empty()) return ErrorReply(ErrorCodes::InBoxMessageHasNoRewards);
  Json prizes = Json::array();
  for (const Json& prize : loot) {
    if (!prize.is_object()) continue;
    // Only type, json and value come from the message; the other fields are set to empty values. A
    // value of -5 becomes 0, so a prize can't take anything away.
    prizes.push_back(Json{{"type", prize.value("type", "")},
                          {"json", prize.value("json", "")},
                          {"value", std::clamp<int64_t>(prize.value("value", int64_t{0}), 0, kMaxSocialAmount)},
                          {"highlight", false},
                          {"items_created", Json::array()},
                          {"characters_created", Json::array()},
                          {"extraValue", 0},
                          {"extraGems", 0}});
  }
  server_.GrantPrizes(call.userId, prizes);
  // Removing the message is what stops a second claim: the next call no longer finds it.
  server_.db_.Prepare("DELETE FROM tpl_messages WHERE user_id = ?1 AND message_id = ?2")
      .Bind(1, call.userId)
      .Bind(2, *messageId)
      .Run();
  // Built after the grant and the delete, so that what it reads from the tables is the new state.
  Json reply = Reply(call.userId);
  reply["prizes"] = std::move(prizes);
  return reply;
}

// ---- Rankings ----------------------------------------------------------------------------

Json TemplateCommands::RefreshRanking(Context& call) {
  Json rankings = Json::object();
  const auto section = data_.find("rankings");
  if (section != data_.end() && section->is_object()) {
    for (const auto& [id, definition] : section->items()) {
      if (!definition.is_object()) continue;
      const std::string resource = definition.value("resource", "");
      // Limits the rows one ranking can ask for: 0 becomes 1, and 10000 becomes 500.
      const int64_t size = std::clamp<int64_t>(definition.value("size", int64_t{50}), 1, 500);
      Json entries = Json::array();
      // Equal amounts are ordered by user id. The count of players ahead below must use the same
      // rule, or a player's position could disagree with their place in the list.
      auto top = server_.db_.Prepare(
          "SELECT r.user_id, u.nick, r.amount FROM resources r JOIN users u ON u.id = r.user_id "
          "WHERE r.resource = ?1 ORDER BY r.amount DESC, r.user_id LIMIT ?2");
      top.Bind(1, resource).Bind(2, size);
      while (top.Next())
        entries.push_back(Json{{"id_user", top.Text(0)}, {"nick", top.Text(1)}, {"ranking_score", top.Int(2)}});
      const int64_t score = server_.Balance(call.userId, resource);
      // Counts everyone with more, and those with the same amount and a smaller id. With amounts
      // 90, 70 and 70, the later id of the two at 70 has two players ahead and gets position 3.
      // This works for players beyond the listed size too.
      auto ahead = server_.db_.Prepare(
          "SELECT COUNT(*) FROM resources WHERE resource = ?1 AND (amount > ?2 OR (amount = ?2 AND user_id < ?3))");
      ahead.Bind(1, resource).Bind(2, score).Bind(3, call.userId);
      const int64_t position = ahead.Next() ? ahead.Int(0) + 1 : 0;
      rankings[id] = Json{{"ranking", std::move(entries)}, {"position", position}, {"score", score}};
    }
  }
  Json reply = OkReply();
  reply["rankingData"] = Json{{"rankings", std::move(rankings)}};
  return reply;
}

// ---- Clans -------------------------------------------------------------------------------

std::string TemplateCommands::ClanOf(const std::string& userId) {
  // An empty string stands for no clan. CreateClan and JoinClan test for it before they add a
  // member, which keeps a player to one clan at a time.
  auto query = server_.db_.Prepare("SELECT clan_id FROM tpl_clan_members WHERE user_id = ?1");
  query.Bind(1, userId);
  return query.Next() ? query.Text(0) : std::string();
}

Json TemplateCommands::ClanRecord(const std::string& clanId) {
  auto clan = server_.db_.Prepare(
      "SELECT name, description, leader_id, visuals, score, max_members, country_code FROM tpl_clans WHERE id = ?1");
  clan.Bind(1, clanId);
  // Null stands for a clan that doesn't exist; callers test is_object before they rely on the
  // record.
  if (!clan.Next()) return Json();
  // Stored visuals that don't parse to an object are sent as an empty object.
  Json visuals = Json::parse(clan.Text(3), nullptr, false);
  Json record = Json{{"id", clanId},
                     {"name", clan.Text(0)},
                     {"description", clan.Text(1)},
                     {"leaderId", clan.Text(2)},
                     {"members", Json::object()},
                     {"visuals", visuals.is_object() ? visuals : Json::object()},
                     {"score", clan.Int(4)},
                     {"maxMembers", clan.Int(5)},
                     {"countryCode", clan.Text(6)},
                     {"membersCount", 0}};
  // The left join keeps members without a tpl_players row, shown with elo 0 and level 1. The plain
  // join on users leaves out a member who has no users row.
  auto members = server_.db_.Prepare(
      "SELECT m.user_id, u.nick, COALESCE(p.elo, 0), COALESCE(p.level, 1) FROM tpl_clan_members m "
      "JOIN users u ON u.id = m.user_id LEFT JOIN tpl_players p ON p.user_id = m.user_id "
      "WHERE m.clan_id = ?1 ORDER BY m.joined, m.user_id");
  members.Bind(1, clanId);
  int64_t count = 0;
  while (members.Next()) {
    record["members"][members.Text(0)] =
        Json{{"id", members.Text(0)}, {"nick", members.Text(1)}, {"elo", members.Int(2)}, {"level", members.Int(3)}};
    ++count;
  }
  // Counts the rows listed above, so the number agrees with the members object. JoinClan compares
  // it with maxMembers.
  record["membersCount"] = count;
  return record;
}

Json TemplateCommands::ClansSection(const std::vector<std::string>& clanIds) {
  Json clans = Json::object();
  for (const std::string& id : clanIds) {
    Json record = ClanRecord(id);
    // An id whose clan no longer exists is left out without an error.
    if (record.is_object()) clans[id] = std::move(record);
  }
  return clans;
}

Json TemplateCommands::ClanReply(const std::string& userId, const std::vector<std::string>& clanIds) {
  Json reply = Reply(userId);
  std::vector<std::string> ids = clanIds;
  // Adds the player's own clan to those asked for, unless it is already among them. Membership is
  // read here, at the time of the reply, so callers must make their changes first.
  if (const std::string own = ClanOf(userId); !own.empty() && std::find(ids.begin(), ids.end(), own) == ids.end())
    ids.push_back(own);
  reply["dynamicData"]["clans"] = ClansSection(ids);
  return reply;
}

Json TemplateCommands::AddMember(const std::string& userId, const std::string& clanId, int64_t now) {
  // Makes no checks of its own: the caller must have made sure that the player is in no clan and
  // that the clan has room. The reply is built after the insert and so shows the new member.
  server_.db_.Prepare("INSERT INTO tpl_clan_members (user_id, clan_id, joined) VALUES (?1, ?2, ?3)")
      .Bind(1, userId)
      .Bind(2, clanId)
      .Bind(3, now)
      .Run();
  return ClanReply(userId, {clanId});
}

Json TemplateCommands::CreateClan(Context& call) {
  // Every refusal comes before the payment, so a player is not charged for a clan that is refused.
  // The order of the tests also decides which error is sent when several apply.
  const auto clanId = TextParam(call.params, "clanId");
  const auto name = TextParam(call.params, "name");
  const std::string description = TextParam(call.params, "description").value_or("");
  const std::optional<Json> visuals = ReadVisuals(call.params);
  // The client names its clan "CLAN_<its user id>_<seconds>"; no other id is taken.
  const std::string prefix = "CLAN_" + call.userId + "_";
  // After the prefix come 1 to 12 digits, so "CLAN_u1_1700000000" passes for user u1. The test for
  // a bare prefix is needed because all_of is true for an empty range. The null test has to stay
  // first, as the later ones read through clanId.
  if (!clanId || clanId->rfind(prefix, 0) != 0 || clanId->size() == prefix.size() || clanId->size() > prefix.size() + 12 ||
      !std::all_of(clanId->begin() + static_cast<std::ptrdiff_t>(prefix.size()), clanId->end(),
                   [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) ||
      !name || description.size() > kMaxDescription || HasControlCharacters(description) ||
      (visuals && !visuals->is_object()))
    return ErrorReply(ErrorCodes::BadParameters);
  const std::string clanName = Trimmed(*name);
  if (clanName.size() < kMinClanName || clanName.size() > kMaxClanName || HasControlCharacters(clanName))
    return ErrorReply(ErrorCodes::ClanCreateInvalidName);
  if (!ClanOf(call.userId).empty()) return ErrorReply(ErrorCodes::ClanUserAlreadyBelongsToAClan);
  {
    // A name in use and an id in use give the same error. The braces end this query before the
    // writes further down.
    auto taken = server_.db_.Prepare("SELECT id FROM tpl_clans WHERE name = ?1 OR id = ?2");
    taken.Bind(1, clanName).Bind(2, *clanId);
    if (taken.Next()) return ErrorReply(ErrorCodes::ClanCreateNameAlreadyUsed);
  }
  const Json& config = Config();
  if (CharacterLevel(call.userId) < config.value("clan_creation_min_level", int64_t{0}))
    return ErrorReply(ErrorCodes::ClanCreateNotEnoughLevel);
  const std::string resource = config.value("clan_creation_resource", "");
  // The lower bound of 0 keeps a negative price from being turned into a gift by the "-price"
  // below.
  const int64_t price = std::clamp<int64_t>(config.value("clan_creation_resource_amount", int64_t{0}), 0, kMaxSocialAmount);
  if (!resource.empty() && price > 0) {
    // Testing the balance first keeps the payment from taking it below zero. A price equal to the
    // balance is accepted.
    if (server_.Balance(call.userId, resource) < price) return ErrorReply(ErrorCodes::ClanCreateNotEnoughResources);
    server_.AddResource(call.userId, resource, -price);
  }
  int64_t maxMembers = config.value("clan_max_members", int64_t{0});
  if (maxMembers <= 0) maxMembers = kDefaultMaxMembers;
  const int64_t now = server_.Now();
  // The INSERT takes its values from a SELECT on the founder's users row, which supplies the
  // country; ?4 serves both as the leader and as the id of that row.
  server_.db_
      .Prepare(
          "INSERT INTO tpl_clans (id, name, description, leader_id, visuals, max_members, country_code, created) "
          "SELECT ?1, ?2, ?3, ?4, ?5, ?6, country, ?7 FROM users WHERE id = ?4")
      .Bind(1, *clanId)
      .Bind(2, clanName)
      .Bind(3, description)
      .Bind(4, call.userId)
      .Bind(5, (visuals ? *visuals : Json::object()).dump())
      .Bind(6, maxMembers)
      .Bind(7, now)
      .Run();
  return AddMember(call.userId, *clanId, now);
}

Json TemplateCommands::FindClan(Context& call) {
  // No name, or only spaces, gives the pattern "%%", which matches every clan, so the answer is
  // then the 20 with the highest score.
  const std::string fuzzy = TextParam(call.params, "fuzzyName").value_or("");
  if (fuzzy.size() > kMaxClanName) return ErrorReply(ErrorCodes::BadParameters);
  std::vector<std::string> ids;
  auto found = server_.db_.Prepare(
      "SELECT id FROM tpl_clans WHERE name LIKE '%' || ?1 || '%' ESCAPE '\\' ORDER BY score DESC, name LIMIT 20");
  found.Bind(1, LikeEscaped(Trimmed(fuzzy)));
  while (found.Next()) ids.push_back(found.Text(0));
  Json reply = ClanReply(call.userId, ids);
  // Holds just the matches, in the order of the query. The clans section can't tell them apart,
  // since ClanReply may have added the player's own clan to it.
  reply["clanIds"] = ids;
  return reply;
}

Json TemplateCommands::FindSuggestions(Context& call) {
  std::vector<std::string> ids;
  // Leaves out the player's own clan and every full one: with room for 50, a clan of 49 is
  // suggested and a clan of 50 isn't. For a player in no clan ?1 is the empty string.
  auto found = server_.db_.Prepare(
      "SELECT c.id FROM tpl_clans c WHERE c.id IS NOT ?1 AND "
      "(SELECT COUNT(*) FROM tpl_clan_members m WHERE m.clan_id = c.id) < c.max_members "
      "ORDER BY c.score DESC, c.created, c.id LIMIT 10");
  const std::string own = ClanOf(call.userId);
  found.Bind(1, own);
  while (found.Next()) ids.push_back(found.Text(0));
  Json reply = ClanReply(call.userId, ids);
  reply["clanIds"] = ids;
  return reply;
}

Json TemplateCommands::GetClanInfo(Context& call) {
  const auto clanId = TextParam(call.params, "clanId");
  if (!clanId) return ErrorReply(ErrorCodes::BadParameters);
  // Tested here because ClansSection drops an unknown id in silence, and the client would get a
  // plain reply without the clan.
  if (!ClanRecord(*clanId).is_object()) return ErrorReply(ErrorCodes::ClanDoesNotExists);
  return ClanReply(call.userId, {*clanId});
}

Json TemplateCommands::JoinClan(Context& call) {
  const auto clanId = TextParam(call.params, "clanId");
  if (!clanId) return ErrorReply(ErrorCodes::BadParameters);
  if (!ClanOf(call.userId).empty()) return ErrorReply(ErrorCodes::ClanUserAlreadyBelongsToAClan);
  EnsurePlayer(call.userId);
  const Json& config = Config();
  const int64_t now = server_.Now();
  {
    auto dates = server_.db_.Prepare("SELECT clan_leave_date, clan_expel_date FROM tpl_players WHERE user_id = ?1");
    dates.Bind(1, call.userId);
    if (dates.Next()) {
      // Both waits count in seconds, and the longer one decides. With 24 hours set and a leave
      // date of 1000000, the wait at 1080000 is 6400 and the player is refused; at 1086400 it is 0
      // and they may join. A date of 0 lies so far back that it doesn't hold anyone up.
      const int64_t leaveWait = dates.Int(0) + config.value("clan_join_min_hours", int64_t{0}) * 3600 - now;
      const int64_t expelWait = dates.Int(1) + config.value("clan_expel_min_hours", int64_t{0}) * 3600 - now;
      if (leaveWait >= 1 || expelWait >= 1) return ErrorReply(ErrorCodes::ClanUserMustWaitAfterJoinOrBeExpelled);
    }
  }
  const Json clan = ClanRecord(*clanId);
  if (!clan.is_object()) return ErrorReply(ErrorCodes::ClanDoesNotExists);
  // A clan with exactly maxMembers members is full.
  if (clan.value("membersCount", int64_t{0}) >= clan.value("maxMembers", int64_t{0}))
    return ErrorReply(ErrorCodes::ClanJoinMemberLimitReached);
  return AddMember(call.userId, *clanId, now);
}

Json TemplateCommands::KickPlayer(Context& call) {
  const auto clanId = TextParam(call.params, "clanId");
  const auto memberId = TextParam(call.params, "memberId");
  if (!clanId || !memberId) return ErrorReply(ErrorCodes::BadParameters);
  // The caller must belong to the clan they name; the test on the leader follows once its record
  // is read.
  if (ClanOf(call.userId) != *clanId) return ErrorReply(ErrorCodes::ClanNotInClan);
  const Json clan = ClanRecord(*clanId);
  // A leader who expels themself would leave the clan without one.
  if (clan.value("leaderId", "") != call.userId || *memberId == call.userId)
    return ErrorReply(ErrorCodes::ClanNotEnoughtPermissions);
  // The DELETE below goes by user id alone, so this test is what keeps a leader from removing a
  // member of another clan.
  if (ClanOf(*memberId) != *clanId) return ErrorReply(ErrorCodes::ClanNotInClan);
  server_.db_.Prepare("DELETE FROM tpl_clan_members WHERE user_id = ?1").Bind(1, *memberId).Run();
  EnsurePlayer(*memberId);
  // Starts the wait that JoinClan measures with clan_expel_min_hours. An UPDATE changes nothing
  // where no row exists, hence EnsurePlayer just before it.
  server_.db_.Prepare("UPDATE tpl_players SET clan_expel_date = ?2 WHERE user_id = ?1")
      .Bind(1, *memberId)
      .Bind(2, server_.Now())
      .Run();
  return ClanReply(call.userId, {*clanId});
}

Json TemplateCommands::LeaveClan(Context& call) {
  const auto clanId = TextParam(call.params, "clanId");
  if (!clanId) return ErrorReply(ErrorCodes::BadParameters);
  if (ClanOf(call.userId) != *clanId) return ErrorReply(ErrorCodes::ClanNotInClan);
  // Has to be read before the clan may be deleted below: ClanRecord would then give null, and
  // calling value on null throws.
  const bool wasLeader = ClanRecord(*clanId).value("leaderId", "") == call.userId;
  // The membership goes before the successor is looked up, or the leaver could be chosen to lead
  // again.
  server_.db_.Prepare("DELETE FROM tpl_clan_members WHERE user_id = ?1").Bind(1, call.userId).Run();
  EnsurePlayer(call.userId);
  server_.db_.Prepare("UPDATE tpl_players SET clan_leave_date = ?2 WHERE user_id = ?1")
      .Bind(1, call.userId)
      .Bind(2, server_.Now())
      .Run();
  // The clan just left is named because ClanOf no longer finds it for this player; its record is
  // sent with the members who remain.
  std::vector<std::string> named = {*clanId};
  // Only a leader's leaving can empty the clan. KickPlayer never removes the leader, so when
  // another member leaves, the leader is still there.
  if (wasLeader) {
    // The longest-standing member leads next; a clan nobody is left in is gone.
    auto next = server_.db_.Prepare("SELECT user_id FROM tpl_clan_members WHERE clan_id = ?1 ORDER BY joined, user_id LIMIT 1");
    next.Bind(1, *clanId);
    if (next.Next()) {
      server_.db_.Prepare("UPDATE tpl_clans SET leader_id = ?2 WHERE id = ?1").Bind(1, *clanId).Bind(2, next.Text(0)).Run();
    } else {
      server_.db_.Prepare("DELETE FROM tpl_clans WHERE id = ?1").Bind(1, *clanId).Run();
      named.clear();
    }
  }
  return ClanReply(call.userId, named);
}

Json TemplateCommands::UpdateClanVisuals(Context& call) {
  // The clan comes from the player's membership and not from the parameters, so a leader can
  // change no clan but their own.
  const std::string clanId = ClanOf(call.userId);
  if (clanId.empty()) return ErrorReply(ErrorCodes::ClanNotInClan);
  if (ClanRecord(clanId).value("leaderId", "") != call.userId) return ErrorReply(ErrorCodes::ClanNotEnoughtPermissions);
  const auto description = TextParam(call.params, "description");
  const std::optional<Json> visuals = ReadVisuals(call.params);
  // Both fields are tested before either is written, so a bad visuals object doesn't leave a new
  // description behind.
  if ((description && (description->size() > kMaxDescription || HasControlCharacters(*description))) ||
      (visuals && !visuals->is_object()))
    return ErrorReply(ErrorCodes::BadParameters);
  // An empty description counts as no change, so this call can't clear the text. An empty visuals
  // object is written and does replace the old one.
  if (description && !description->empty())
    server_.db_.Prepare("UPDATE tpl_clans SET description = ?2 WHERE id = ?1").Bind(1, clanId).Bind(2, *description).Run();
  if (visuals)
    server_.db_.Prepare("UPDATE tpl_clans SET visuals = ?2 WHERE id = ?1").Bind(1, clanId).Bind(2, visuals->dump()).Run();
  return ClanReply(call.userId, {clanId});
}

}  // namespace zentaro::localserver
