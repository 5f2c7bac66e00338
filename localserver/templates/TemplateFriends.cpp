// The server side of the template's friends and combat log. Friend requests and gifts reach
// the other player as inbox messages.
#include <algorithm>

#include "localserver/templates/TemplateCommands.h"

namespace zentaro::localserver {

namespace {

// Handles the calls that invite, accept, cancel and delete friends, send gifts and read the combat
// log. A relation is a pair of tpl_friends rows, one from either side: Invite inserts sent and
// received, Accept turns both to friend, Cancel and DeleteFriends remove both. Because the two
// rows change together, FriendState on the caller's row is enough to decide whether a call is
// allowed. Clients name players by full nick, which UserByNick turns into the user id the tables
// use.
constexpr int64_t kMaxFriends = 50;
constexpr int64_t kDay = 86400;
constexpr const char* kFriend = "friend";
constexpr const char* kSent = "sent";
constexpr const char* kReceived = "received";

// Rounds down instead of toward zero: 86399 gives 0, 86400 gives 1, and -1 gives -86400 / 86400 =
// -1, where plain division would give 0.
int64_t DayOf(int64_t seconds) { return seconds >= 0 ? seconds / kDay : (seconds - kDay + 1) / kDay; }

}  // namespace

// Builds the form UserByNick reads back: nick fox of user 42 becomes fox#42. With no stored nick
// it is the bare id, which UserByNick also accepts.
std::string TemplateCommands::FullNick(const std::string& userId) {
  auto user = server_.db_.Prepare("SELECT nick FROM users WHERE id = ?1");
  user.Bind(1, userId);
  const std::string nick = user.Next() ? user.Text(0) : std::string();
  return nick.empty() ? userId : nick + "#" + userId;
}

std::optional<std::string> TemplateCommands::UserByNick(const std::string& fullNick) {
  // "<nick>#<user id>", or the user id alone.
  const size_t hash = fullNick.rfind('#');
  // The last '#' splits off the id, so a nick may contain the sign itself: a#b#42 gives 42. The
  // nick part is not compared with the stored one.
  const std::string id = hash == std::string::npos ? fullNick : fullNick.substr(hash + 1);
  auto user = server_.db_.Prepare("SELECT id FROM users WHERE id = ?1");
  user.Bind(1, id);
  if (!user.Next()) return std::nullopt;
  return id;
}

// An empty result means no relation. The state is seen from userId's side, so swapping the
// arguments turns sent into received.
std::string TemplateCommands::FriendState(const std::string& userId, const std::string& otherId) {
  auto state = server_.db_.Prepare("SELECT state FROM tpl_friends WHERE user_id = ?1 AND friend_id = ?2");
  state.Bind(1, userId).Bind(2, otherId);
  return state.Next() ? state.Text(0) : std::string();
}

Json TemplateCommands::FriendsSection(const std::string& userId) {
  Json friends = Json::array(), sent = Json::array(), received = Json::array();
  auto query = server_.db_.Prepare("SELECT friend_id, state FROM tpl_friends WHERE user_id = ?1 ORDER BY since, friend_id");
  query.Bind(1, userId);
  // The rows are read out first and named afterwards, since FullNick runs a query of its own.
  std::vector<std::pair<std::string, std::string>> rows;
  while (query.Next()) rows.emplace_back(query.Text(0), query.Text(1));
  for (const auto& [other, state] : rows) {
    Json& list = state == kFriend ? friends : (state == kSent ? sent : received);
    list.push_back(FullNick(other));
  }
  return Json{{"friends", std::move(friends)}, {"sent", std::move(sent)}, {"received", std::move(received)}};
}

Json TemplateCommands::Invite(Context& call) {
  const auto nick = TextParam(call.params, "nick");
  if (!nick) return ErrorReply(ErrorCodes::BadParameters);
  const auto other = UserByNick(*nick);
  if (!other || *other == call.userId) return ErrorReply(ErrorCodes::FriendsInvalidUser);
  const std::string state = FriendState(call.userId, *other);
  if (state == kFriend) return ErrorReply(ErrorCodes::FriendsUserAlreadyFriend);
  // What remains is sent or received, so a request waiting in either direction blocks a second
  // one.
  if (!state.empty()) return ErrorReply(ErrorCodes::FriendsUserAlreadyPending);
  // Counts accepted friends and leaves pending requests out: with 49 friends an invitation goes
  // on, with 50 it is refused.
  auto count = [this](const std::string& userId) {
    auto query = server_.db_.Prepare("SELECT COUNT(*) FROM tpl_friends WHERE user_id = ?1 AND state = 'friend'");
    query.Bind(1, userId);
    return query.Next() ? query.Int(0) : 0;
  };
  if (count(call.userId) >= kMaxFriends) return ErrorReply(ErrorCodes::FriendsMaxFriendsReached);
  if (count(*other) >= kMaxFriends) return ErrorReply(ErrorCodes::FriendsOtherMaxFriendsReached);
  const int64_t now = server_.Now();
  // For caller 1 and other player 2 this writes (1, 2, sent) and (2, 1, received). Accept and
  // Cancel look up their caller's own row, so without the second one the invited player could not
  // answer.
  for (const auto& [from, to, as] : {std::tuple{call.userId, *other, kSent}, std::tuple{*other, call.userId, kReceived}})
    server_.db_.Prepare("INSERT INTO tpl_friends (user_id, friend_id, state, since) VALUES (?1, ?2, ?3, ?4)")
        .Bind(1, from)
        .Bind(2, to)
        .Bind(3, as)
        .Bind(4, now)
        .Run();
  EnsurePlayer(*other);
  // The id is derived from the sender, so Cancel can rebuild it when the request is withdrawn.
  AddMessage(*other, Json{{"id", "FRIEND_" + call.userId},
                          {"from", FullNick(call.userId)},
                          {"type", "FRIEND_REQUEST"},
                          {"title", {{"translate", true}, {"key", "INBOX_FRIEND_REQUEST"}, {"translations", Json::object()}}},
                          {"expiration", now + 30 * kDay},
                          {"body", {{"text", Json::object()}, {"loot", Json::array()}, {"extra", {{"nick", FullNick(call.userId)}}}}},
                          {"gacha", ""}});
  return Reply(call.userId);
}

Json TemplateCommands::Accept(Context& call) {
  const auto nick = TextParam(call.params, "nick");
  const std::string messageId = TextParam(call.params, "message_id").value_or("");
  const auto other = nick ? UserByNick(*nick) : std::nullopt;
  // The received state belongs to the invited side, so senders cannot accept their own request,
  // and a repeated Accept finds friend and is refused.
  if (!other || FriendState(call.userId, *other) != kReceived) return ErrorReply(ErrorCodes::FriendsUserNotPending);
  // One statement changes both rows, so the two sides cannot disagree. The new since moves the
  // friend to the time of acceptance in FriendsSection's order.
  server_.db_.Prepare("UPDATE tpl_friends SET state = 'friend', since = ?3 WHERE (user_id = ?1 AND friend_id = ?2) OR "
                      "(user_id = ?2 AND friend_id = ?1)")
      .Bind(1, call.userId)
      .Bind(2, *other)
      .Bind(3, server_.Now())
      .Run();
  server_.db_.Prepare("DELETE FROM tpl_messages WHERE user_id = ?1 AND message_id = ?2").Bind(1, call.userId).Bind(2, messageId).Run();
  return Reply(call.userId);
}

// Serves both ends of a pending request: the invited player declines it or the sender withdraws
// it. An accepted friendship is refused here and ends through DeleteFriends.
Json TemplateCommands::Cancel(Context& call) {
  const auto nick = TextParam(call.params, "nick");
  const std::string messageId = TextParam(call.params, "message_id").value_or("");
  const auto other = nick ? UserByNick(*nick) : std::nullopt;
  const std::string state = other ? FriendState(call.userId, *other) : std::string();
  if (state != kReceived && state != kSent) return ErrorReply(ErrorCodes::FriendsUserNotPending);
  server_.db_.Prepare("DELETE FROM tpl_friends WHERE (user_id = ?1 AND friend_id = ?2) OR (user_id = ?2 AND friend_id = ?1)")
      .Bind(1, call.userId)
      .Bind(2, *other)
      .Run();
  // The request's message goes with it, in whichever inbox it waits.
  server_.db_.Prepare("DELETE FROM tpl_messages WHERE user_id = ?1 AND message_id = ?2").Bind(1, call.userId).Bind(2, messageId).Run();
  // This one covers the withdrawal: when user 1 takes back a request to user 2, FRIEND_1 leaves
  // the inbox of user 2.
  server_.db_.Prepare("DELETE FROM tpl_messages WHERE user_id = ?1 AND message_id = ?2")
      .Bind(1, *other)
      .Bind(2, "FRIEND_" + call.userId)
      .Run();
  return Reply(call.userId);
}

// Checks the whole list before deleting, so one bad entry refuses the call with nothing removed.
// An empty list succeeds without changes, and a nick given twice only makes the second delete
// match no rows.
Json TemplateCommands::DeleteFriends(Context& call) {
  const auto nicks = call.params.find("nicks");
  if (nicks == call.params.end() || !nicks->is_array()) return ErrorReply(ErrorCodes::BadParameters);
  std::vector<std::string> others;
  for (const Json& nick : *nicks) {
    const auto other = nick.is_string() ? UserByNick(nick.get<std::string>()) : std::nullopt;
    if (!other || FriendState(call.userId, *other) != kFriend) return ErrorReply(ErrorCodes::FriendsNotFriends);
    others.push_back(*other);
  }
  for (const std::string& other : others)
    server_.db_.Prepare("DELETE FROM tpl_friends WHERE (user_id = ?1 AND friend_id = ?2) OR (user_id = ?2 AND friend_id = ?1)")
        .Bind(1, call.userId)
        .Bind(2, other)
        .Run();
  return Reply(call.userId);
}

Json TemplateCommands::RefreshFriends(Context& call) { return Reply(call.userId); }

Json TemplateCommands::SendGift(Context& call) {
  const auto nick = TextParam(call.params, "nick");
  const auto other = nick ? UserByNick(*nick) : std::nullopt;
  if (!other || FriendState(call.userId, *other) != kFriend) return ErrorReply(ErrorCodes::FriendsNotFriends);
  const int64_t now = server_.Now();
  // One gift a day to each friend: the message id is the day's.
  const std::string messageId = "GIFT_" + call.userId + "_" + std::to_string(DayOf(now));
  // The check reads tpl_delivered instead of the inbox, so a gift message already gone from
  // tpl_messages still counts as sent. On day 20000 user 1 has the key GIFT_1_20000, stored under
  // the receiver.
  auto sent = server_.db_.Prepare("SELECT 1 FROM tpl_delivered WHERE user_id = ?1 AND message_key = ?2");
  sent.Bind(1, *other).Bind(2, messageId);
  if (sent.Next()) return ErrorReply(ErrorCodes::FriendsTodayMaxFriendsReached);
  server_.db_.Prepare("INSERT INTO tpl_delivered (user_id, message_key) VALUES (?1, ?2)").Bind(1, *other).Bind(2, messageId).Run();
  const Json& config = Config();
  const Json resources = config.value("gift_resources", Json::array());
  const Json values = config.value("gift_values", Json::array());
  Json loot = Json::array();
  // The two lists are paired by index up to the shorter one: three resources and two values give
  // at most two loot entries. Pairs of the wrong type are skipped, and the gift is sent even if
  // its loot ends up empty.
  for (size_t i = 0; i < resources.size() && i < values.size(); ++i)
    if (resources[i].is_string() && values[i].is_number_integer())
      loot.push_back(Json{{"type", "RESOURCES"}, {"json", resources[i]}, {"value", values[i]}});
  AddMessage(*other, Json{{"id", messageId},
                          {"from", FullNick(call.userId)},
                          {"type", "REWARDS"},
                          {"title", {{"translate", true}, {"key", "INBOX_GIFT"}, {"translations", Json::object()}}},
                          {"expiration", now + 7 * kDay},
                          {"body", {{"text", Json::object()}, {"loot", std::move(loot)}, {"extra", Json::object()}}},
                          {"gacha", ""}});
  return Reply(call.userId);
}

Json TemplateCommands::RefreshCombatLog(Context& call) {
  // The log is the session's own player's: a call naming another player is refused.
  if (const auto named = TextParam(call.params, "id_user"); named && *named != call.userId)
    return ErrorReply(ErrorCodes::BadParameters);
  Json reply = OkReply();
  reply["player"] = Player(call.userId);
  reply["gameData"] = Json{{"combatLog", Records(call.userId, "combatLog")}};
  return reply;
}

}  // namespace zentaro::localserver
