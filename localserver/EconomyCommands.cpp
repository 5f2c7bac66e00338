// The server side of the game's economy: premium spending, prize draws and spins, quests,
// token entities, tier prizes, in-game offers, the sales the server assigns and the packs
// bought in the store.
#include <algorithm>
#include <cmath>

#include "kernel/compression/ZipWrapper.h"
#include "localserver/GameServer.h"
#include "localserver/templates/TemplateCommands.h"
#include "platform/json/JsonLimits.h"
#include "platform/log/Log.h"
#include "platform/store/Store.h"

namespace zentaro::localserver {
namespace {

// Codes the calls of this file declare for themselves.
constexpr int kInGameNotFound = 2;
constexpr int kInGameInsufficientResources = 3;
constexpr int kTokenInvalidStaticId = 2401;
constexpr int kTokenMaxLevel = 2403;
constexpr int kTokenNotEnoughResources = 2404;
constexpr int kClaimNotPossible = 50001;
constexpr int kPrizeNotFound = 50002;
// A tier prize whose threshold the player's progress has not reached: the code the other claims
// refuse an unmet goal with. Not 50001, on which the game gives the prize up for good.
constexpr int kPrizeNotReached = ErrorCodes::QuestsNotComplete;
constexpr int kInAppNotFound = 40201;
constexpr int kInAppNotAvailable = 40202;
// A purchase whose receipt is missing, not the store's, or for another pack or player.
constexpr int kInAppReceiptRefused = 40203;
// The game's builder crews; a pack never takes the player past them.
constexpr int64_t kMaxBuilders = 4;

constexpr int64_t kMaxAmount = INT32_MAX;

const Json* Member(const Json& record, const char* key) {
  const auto it = record.find(key);
  return it == record.end() ? nullptr : &*it;
}

// The integer at `index` of the record's array `key`; nothing when absent or not a number.
std::optional<int64_t> IntAt(const Json& record, const char* key, int64_t index) {
  const Json* array = Member(record, key);
  if (!array || !array->is_array() || index < 0 || index >= static_cast<int64_t>(array->size())) return std::nullopt;
  const Json& value = (*array)[static_cast<size_t>(index)];
  if (value.is_number_integer()) return value.get<int64_t>();
  if (value.is_number_float() && std::isfinite(value.get<double>())) return std::llround(value.get<double>());
  return std::nullopt;
}

std::optional<std::string> TextAt(const Json& record, const char* key, int64_t index) {
  const Json* array = Member(record, key);
  if (!array || !array->is_array() || index < 0 || index >= static_cast<int64_t>(array->size())) return std::nullopt;
  const Json& value = (*array)[static_cast<size_t>(index)];
  if (!value.is_string()) return std::nullopt;
  return value.get<std::string>();
}

// When a spin just launched at `now` may be launched again: periodic spins after their minutes,
// daily spins at the next midnight UTC; nothing for the others.
std::optional<int64_t> NextSpinTime(const Json& spin, int64_t now) {
  const std::string kind = spin.value("controller_type", "");
  if (kind == "periodic") {
    const int64_t minutes = IntParam(spin, "free_every_minutes").value_or(0);
    if (minutes <= 0) return std::nullopt;
    return now + std::min<int64_t>(minutes, kMaxAmount) * 60;
  }
  if (kind == "daily") {
    constexpr int64_t kDay = 86400;
    const int64_t day = now >= 0 ? now / kDay : (now - kDay + 1) / kDay;
    return (day + 1) * kDay;
  }
  return std::nullopt;
}

}  // namespace

const Json* GameServer::StaticRecord(const char* section, const std::string& id) const {
  const Json* records = Member(gameData_, section);
  const Json* record = records && records->is_object() ? Member(*records, id.c_str()) : nullptr;
  if (record && record->is_object()) return record;
  // The template systems' records (their quests, for one) sit in data of their own.
  return templates_ ? templates_->StaticRecord(section, id) : nullptr;
}

int64_t GameServer::Balance(const std::string& userId, const std::string& resource) {
  auto query = db_.Prepare("SELECT amount FROM resources WHERE user_id = ?1 AND resource = ?2");
  query.Bind(1, userId).Bind(2, resource);
  return query.Next() ? query.Int(0) : 0;
}

void GameServer::AddResource(const std::string& userId, const std::string& resource, int64_t delta) {
  db_.Prepare(
         "INSERT INTO resources (user_id, resource, amount) VALUES (?1, ?2, MIN(MAX(?3, 0), ?4)) "
         "ON CONFLICT (user_id, resource) DO UPDATE SET amount = MIN(MAX(amount + ?3, 0), ?4)")
      .Bind(1, userId)
      .Bind(2, resource)
      .Bind(3, delta)
      .Bind(4, kMaxAmount)
      .Run();
}

bool GameServer::IsClaimed(const std::string& userId, const char* kind, const std::string& id) {
  auto query = db_.Prepare("SELECT flags FROM entities WHERE user_id = ?1 AND kind = ?2 AND entity_id = ?3");
  query.Bind(1, userId).Bind(2, kind).Bind(3, id);
  return query.Next() && query.Int(0) != 0;
}

void GameServer::MarkClaimed(const std::string& userId, const char* kind, const std::string& id) {
  db_.Prepare(
         "INSERT INTO entities (user_id, kind, entity_id, flags) VALUES (?1, ?2, ?3, 1) "
         "ON CONFLICT (user_id, kind, entity_id) DO UPDATE SET flags = 1")
      .Bind(1, userId)
      .Bind(2, kind)
      .Bind(3, id)
      .Run();
}

int64_t GameServer::SpinAvailableAt(const std::string& userId, const std::string& spinId) {
  auto query = db_.Prepare("SELECT amount FROM entities WHERE user_id = ?1 AND kind = 'spin' AND entity_id = ?2");
  query.Bind(1, userId).Bind(2, spinId);
  return query.Next() ? query.Int(0) : 0;
}

void GameServer::SetSpinAvailableAt(const std::string& userId, const std::string& spinId, int64_t time) {
  db_.Prepare(
         "INSERT INTO entities (user_id, kind, entity_id, amount) VALUES (?1, 'spin', ?2, ?3) "
         "ON CONFLICT (user_id, kind, entity_id) DO UPDATE SET amount = ?3")
      .Bind(1, userId)
      .Bind(2, spinId)
      .Bind(3, time)
      .Run();
}

std::optional<Json> GameServer::DrawPrizes(const std::string& gacha, const std::string& variant) {
  // A table for the player's progress ("<draw>_<variant>") wins over the plain one.
  std::string name = gacha + "_" + variant;
  if (variant.empty() || !prizeDraws_.gachas.contains(name)) name = gacha;
  // The draw consumes its chest's quantities, so every draw works on a copy of the tables.
  gacha::GachaController draw = prizeDraws_;
  const auto drawn = draw.Launch(name);
  if (!drawn) return std::nullopt;
  Json units = Json::parse(*drawn, nullptr, false);
  Json prizes = Json::array();
  if (!units.is_array()) return prizes;
  for (const Json& unit : units) {
    prizes.push_back(Json{{"type", unit.value("type", Json()).is_string() ? unit["type"] : Json("")},
                          {"json", unit.value("json", Json()).is_string() ? unit["json"] : Json("")},
                          {"value", unit.value("value", 0)},
                          {"highlight", unit.value("highlight", false)},
                          {"items_created", Json::array()},
                          {"characters_created", Json::array()},
                          {"extraValue", 0},
                          {"extraGems", 0}});
  }
  return prizes;
}

void GameServer::GrantPrizes(const std::string& userId, const Json& prizes) {
  for (const Json& prize : prizes) {
    std::string type = prize.value("type", "");
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::toupper(c); });
    const std::string subject = prize.value("json", "");
    const int64_t value = prize.value("value", int64_t{0});
    if (subject.empty() || value <= 0) continue;
    if (type == "RESOURCES") {
      AddResource(userId, subject, value);
    } else if (type == "TOKENENTITY") {
      db_.Prepare(
             "INSERT INTO entities (user_id, kind, entity_id, amount) VALUES (?1, 'token', ?2, MIN(?3, ?4)) "
             "ON CONFLICT (user_id, kind, entity_id) DO UPDATE SET amount = MIN(amount + ?3, ?4)")
          .Bind(1, userId)
          .Bind(2, subject)
          .Bind(3, value)
          .Bind(4, kMaxAmount)
          .Run();
      AutoLevelUp(userId, subject);
    }
  }
}

// An entity whose definition levels up by itself spends the tokens it holds on as many levels
// as they pay for, as a level-up call would.
void GameServer::AutoLevelUp(const std::string& userId, const std::string& entityId) {
  const Json* definition = StaticRecord("tokenEntities", entityId);
  if (!definition || !definition->value("auto_level_up", false)) return;
  auto state = db_.Prepare("SELECT level, amount FROM entities WHERE user_id = ?1 AND kind = 'token' AND entity_id = ?2");
  state.Bind(1, userId).Bind(2, entityId);
  if (!state.Next()) return;
  int64_t level = state.Int(0), tokens = state.Int(1);
  const int64_t before = level;
  for (auto needed = IntAt(*definition, "level_up_tokens", level); needed && *needed > 0 && tokens >= *needed;
       needed = IntAt(*definition, "level_up_tokens", level)) {
    tokens -= *needed;
    ++level;
  }
  if (level == before) return;
  db_.Prepare("UPDATE entities SET level = ?3, amount = ?4 WHERE user_id = ?1 AND kind = 'token' AND entity_id = ?2")
      .Bind(1, userId)
      .Bind(2, entityId)
      .Bind(3, level)
      .Bind(4, tokens)
      .Run();
}

Json GameServer::DynamicData(const std::string& userId) {
  Json tokens = Json::object();
  auto entities = db_.Prepare(
      "SELECT entity_id, level, amount FROM entities WHERE user_id = ?1 AND kind = 'token' ORDER BY entity_id");
  entities.Bind(1, userId);
  while (entities.Next())
    tokens[entities.Text(0)] = Json{{"templateId", entities.Text(0)}, {"level", entities.Int(1)}, {"tokens", entities.Int(2)}};

  // Every quest group of the game data that is running now, with the quests not yet claimed.
  Json groups = Json::object();
  Json quests = Json::object();
  const int64_t now = Now();
  if (const Json* section = Member(gameData_, "questGroups"); section && section->is_object()) {
    for (const auto& [groupId, group] : section->items()) {
      if (!group.is_object() || !InDateWindow(group, now)) continue;
      Json listed = Json::array();
      for (const std::string& questId : GivenQuests(userId, group)) {
        const Json* definition = StaticRecord("quests", questId);
        const size_t goals = definition ? definition->value("goal_value", Json::array()).size() : 0;
        listed.push_back(questId);
        quests[questId] = Json{{"id", questId},
                                                  {"template_id", questId},
                                                  {"start_time", now},
                                                  {"progress", Json(std::vector<double>(goals, 0.0))},
                                                  {"visual_progress", Json(std::vector<std::string>(goals, "0"))},
                                                  {"goal_start_amount", Json(std::vector<int>(goals, 0))},
                                                  {"goal_completed", Json(std::vector<bool>(goals, false))},
                                                  {"is_completed", false},
                                                  {"is_claimed", false}};
      }
      groups[groupId] = Json{{"id", groupId}, {"quests", std::move(listed)}};
    }
  }
  // The inbox is sent whole so the client's record is the server's.
  Json inbox = templates_ ? templates_->Inbox(userId)
                          : Json{{"last_refresh", now}, {"messages", Json::object()}, {"message_count", 0}};
  return Json{{"tokenEntities", std::move(tokens)},
              {"questGroups", std::move(groups)},
              {"quests", std::move(quests)},
              {"sales", LiveSales(userId)},
              {"inbox", std::move(inbox)}};
}

std::vector<std::string> GameServer::GivenQuests(const std::string& userId, const Json& group) {
  const int64_t active = group.value("active_quests", int64_t{0});
  std::vector<std::string> given;
  for (const Json& questId : group.value("quests", Json::array())) {
    if (!questId.is_string() || IsClaimed(userId, "quest", questId.get<std::string>())) continue;
    if (active > 0 && static_cast<int64_t>(given.size()) >= active) break;
    given.push_back(questId.get<std::string>());
  }
  return given;
}

// The goals of a quest of the game data. The server decides those it can check: the player
// level a claim reports (the claim's "variant") against the level records; a goal measured on
// the device alone (a statistic) is one the server can't see reached, so it is not paid.
bool GameServer::QuestGoalsMet(const CallContext& call, const Json& quest) {
  const Json* checks = Member(quest, "goal_check");
  const int64_t goals = checks && checks->is_array() ? static_cast<int64_t>(checks->size()) : 0;
  const Json* levels = Member(gameData_, "playerLevel");
  const int64_t maxLevel = levels && levels->is_object() ? static_cast<int64_t>(levels->size()) : 0;
  for (int64_t i = 0; i < goals; ++i) {
    const std::string check = TextAt(quest, "goal_check", i).value_or("");
    const auto target = IntAt(quest, "goal_value", i);
    if (check != "CHECK_PLAYER_LEVEL" || !target) return false;
    const auto level = IntParam(call.params, "variant");
    if (!level || *level < *target || *level > maxLevel) return false;
  }
  return true;
}

Json GameServer::PlayerReply(const std::string& userId, bool withDynamicData) {
  Json reply = OkReply();
  reply["player"] = PlayerRecord(userId);
  if (withDynamicData) reply["dynamicData"] = DynamicData(userId);
  return reply;
}

Json GameServer::UsePremium(CallContext& call) {
  const auto amount = IntParam(call.params, "amount");
  // A negative spend would mint gems.
  if (!amount || *amount < 0 || *amount > kMaxAmount) return ErrorReply(ErrorCodes::BadParameters);
  if (Balance(call.userId, settings_.premiumResource) < *amount)
    return ErrorReply(ErrorCodes::UserFillWarehouseInsufficientPremium);
  AddResource(call.userId, settings_.premiumResource, -*amount);
  return PlayerReply(call.userId, false);
}

Json GameServer::SpinLaunch(CallContext& call) {
  const auto spinId = TextParam(call.params, "spin");
  if (!spinId) return ErrorReply(ErrorCodes::BadParameters);
  const Json* spin = StaticRecord("spins", *spinId);
  if (!spin) return ErrorReply(ErrorCodes::SpinNotFound);
  if (!spin->value("active", false)) return ErrorReply(ErrorCodes::SpinNotActive);
  if (!InDateWindow(*spin, Now())) return ErrorReply(ErrorCodes::SpinInvalidDate);
  const std::string resource = spin->value("resource", "");
  const int64_t price = IntParam(*spin, "amount").value_or(0);
  if (price < 0) return ErrorReply(ErrorCodes::SpinsConfigurationNotFound);
  if (price > 0 && Balance(call.userId, resource) < price) return ErrorReply(ErrorCodes::SpinNotEnoughResources);
  // A timed spin is not the player's to launch again before its time has come.
  const int64_t now = Now();
  if (now < SpinAvailableAt(call.userId, *spinId)) return ErrorReply(ErrorCodes::SpinInvalidDate);
  const auto prizes = DrawPrizes(spin->value("gacha", ""), TextParam(call.params, "variant").value_or(""));
  if (!prizes) return ErrorReply(ErrorCodes::GachaConfigurationNotFound);
  if (price > 0) AddResource(call.userId, resource, -price);
  GrantPrizes(call.userId, *prizes);
  if (const auto next = NextSpinTime(*spin, now)) SetSpinAvailableAt(call.userId, *spinId, *next);
  Json reply = PlayerReply(call.userId, true);
  reply["prizes"] = *prizes;
  return reply;
}

Json GameServer::QuestsClaim(CallContext& call) {
  const auto groupId = TextParam(call.params, "quest_group");
  const auto questId = TextParam(call.params, "quest_id");
  if (!groupId || !questId) return ErrorReply(ErrorCodes::BadParameters);
  const Json* group = StaticRecord("questGroups", *groupId);
  const Json* quest = StaticRecord("quests", *questId);
  if (!group || !quest || !InDateWindow(*group, Now())) return ErrorReply(ErrorCodes::QuestsNotFound);
  const Json listed = group->value("quests", Json::array());
  if (std::find(listed.begin(), listed.end(), Json(*questId)) == listed.end()) return ErrorReply(ErrorCodes::QuestsNotFound);
  if (IsClaimed(call.userId, "quest", *questId)) return ErrorReply(ErrorCodes::QuestsAlreadyClaimed);
  // Paid only for a quest this player was given and whose goals the server sees met: a claim
  // names a quest, it proves nothing.
  const bool templateQuest = templates_ && templates_->StaticRecord("quests", *questId);
  if (templateQuest) {
    if (!templates_->IsQuestGiven(call.userId, *questId, *groupId)) return ErrorReply(ErrorCodes::QuestsNotFound);
    if (!templates_->QuestGoalsMet(call.userId, *quest)) return ErrorReply(ErrorCodes::QuestsNotComplete);
  } else {
    const std::vector<std::string> given = GivenQuests(call.userId, *group);
    if (std::find(given.begin(), given.end(), *questId) == given.end()) return ErrorReply(ErrorCodes::QuestsNotFound);
    if (!QuestGoalsMet(call, *quest)) return ErrorReply(ErrorCodes::QuestsNotComplete);
  }

  for (int64_t i = 0;; ++i) {
    const auto resource = TextAt(*quest, "reward_resource", i);
    if (!resource) break;
    if (const auto amount = IntAt(*quest, "reward_amount", i); amount && *amount > 0) AddResource(call.userId, *resource, *amount);
  }
  Json gachaPrizes = Json::array();
  const std::string rewardGacha = quest->value("reward_gacha", "");
  if (!rewardGacha.empty() && rewardGacha != "none") {
    const auto prizes = DrawPrizes(rewardGacha, TextParam(call.params, "variant").value_or(""));
    if (!prizes) return ErrorReply(ErrorCodes::GachaConfigurationNotFound);
    gachaPrizes = *prizes;
    GrantPrizes(call.userId, gachaPrizes);
  }
  MarkClaimed(call.userId, "quest", *questId);
  // A template quest's player gets the template's records back, not the bureau's.
  Json reply = templateQuest ? templates_->Reply(call.userId) : PlayerReply(call.userId, true);
  reply["questGachaReward"] = Json{{"gacha", std::move(gachaPrizes)}};
  return reply;
}

Json GameServer::TokenLevelUp(CallContext& call, bool withPremium) {
  const auto staticId = TextParam(call.params, "staticId");
  if (!staticId) return ErrorReply(ErrorCodes::BadParameters);
  const Json* definition = StaticRecord("tokenEntities", *staticId);
  if (!definition) return ErrorReply(kTokenInvalidStaticId);
  int64_t level = 0, tokens = 0;
  {
    auto state = db_.Prepare("SELECT level, amount FROM entities WHERE user_id = ?1 AND kind = 'token' AND entity_id = ?2");
    state.Bind(1, call.userId).Bind(2, *staticId);
    if (state.Next()) {
      level = state.Int(0);
      tokens = state.Int(1);
    }
  }
  const auto needed = IntAt(*definition, "level_up_tokens", level);
  if (!needed) return ErrorReply(kTokenMaxLevel);
  if (withPremium) {
    // The price is the server's: tokens still missing times the definition's gems per token.
    // A price the client names is not trusted.
    const int64_t missing = std::max<int64_t>(0, *needed - tokens);
    const int64_t price = missing * std::max<int64_t>(0, definition->value("token_to_gems", int64_t{0}));
    if (Balance(call.userId, settings_.premiumResource) < price) return ErrorReply(kTokenNotEnoughResources);
    AddResource(call.userId, settings_.premiumResource, -price);
    tokens = std::max<int64_t>(tokens, *needed);
  } else if (tokens < *needed) {
    return ErrorReply(kTokenNotEnoughResources);
  }
  db_.Prepare(
         "INSERT INTO entities (user_id, kind, entity_id, level, amount) VALUES (?1, 'token', ?2, ?3, ?4) "
         "ON CONFLICT (user_id, kind, entity_id) DO UPDATE SET level = ?3, amount = ?4")
      .Bind(1, call.userId)
      .Bind(2, *staticId)
      .Bind(3, level + 1)
      .Bind(4, tokens - *needed)
      .Run();
  return PlayerReply(call.userId, true);
}

Json GameServer::TokenEntityLevelUp(CallContext& call) { return TokenLevelUp(call, false); }
Json GameServer::TokenEntityBuyLevelUp(CallContext& call) { return TokenLevelUp(call, true); }

// Whether the player's saved game shows the tier's progress at the prize's threshold: the
// tier's improvements bought (levels over maximum levels, as the game measures it), or the zone
// built past the tier, which it leaves only complete. The game saves to the server before it
// claims, so the copy held is the one the claim rests on.
bool GameServer::TierPrizeReached(const std::string& userId, const std::string& zoneId, int64_t tier,
                                  const Json& tierRecord, int64_t index) {
  std::string body;
  {
    auto save = db_.Prepare("SELECT body FROM saves WHERE user_id = ?1 AND data_name = ?2");
    save.Bind(1, userId).Bind(2, settings_.gameSaveName);
    if (!save.Next()) return false;
    body = save.Text(0);
  }
  const Json document = engine::json_limits::ParseOrDiscard<Json>(compression::ZipWrapper::DecompressToString(body));
  if (!document.is_object()) return false;

  const Json* zones = Member(document, "zones");
  const Json* zoneList = zones && zones->is_object() ? Member(*zones, "zones") : nullptr;
  const Json* zone = zoneList && zoneList->is_object() ? Member(*zoneList, zoneId.c_str()) : nullptr;
  const Json* level = zone && zone->is_object() ? Member(*zone, "level") : nullptr;
  if (level && level->is_number_integer() && level->get<int64_t>() - 1 > tier) return true;

  const Json* needed = Member(tierRecord, "progress_needed");
  if (!needed || !needed->is_array() || index >= static_cast<int64_t>(needed->size()) ||
      !(*needed)[static_cast<size_t>(index)].is_number())
    return false;
  const float threshold = (*needed)[static_cast<size_t>(index)].get<float>();
  const std::string tierId = tierRecord.value("id", "");
  const Json* improvements = Member(document, "improvements");
  const Json* tiers = improvements && improvements->is_object() ? Member(*improvements, "tiers") : nullptr;
  if (!tiers || !tiers->is_array()) return false;
  for (const Json& saved : *tiers) {
    if (!saved.is_object() || saved.value("zoneId", Json()) != Json(zoneId) || saved.value("tierId", Json()) != Json(tierId))
      continue;
    const Json savedLevels = saved.value("improvements", Json::array());
    int64_t levels = 0, maxLevels = 0;
    for (int64_t i = 0;; ++i) {
      const auto improvementId = TextAt(tierRecord, "improvements", i);
      if (!improvementId) break;
      const Json* definition = StaticRecord("improvements", *improvementId);
      if (!definition) continue;
      const int64_t maxLevel = std::max<int64_t>(0, IntParam(*definition, "max_level").value_or(0));
      maxLevels += maxLevel;
      for (const Json& bought : savedLevels.is_array() ? savedLevels : Json::array()) {
        if (!bought.is_object() || bought.value("id", Json()) != Json(*improvementId)) continue;
        const Json& value = bought.value("level", Json());
        if (value.is_number_integer()) levels += std::clamp<int64_t>(value.get<int64_t>(), 0, maxLevel);
        break;
      }
    }
    // A tier with nothing to buy is complete, as the game has it.
    const float progress = maxLevels <= 0 ? 1.0f : static_cast<float>(levels) / static_cast<float>(maxLevels);
    return progress >= threshold;
  }
  return false;
}

Json GameServer::ClaimTierPrize(CallContext& call) {
  const auto office = TextParam(call.params, "office_name");
  const auto tier = IntParam(call.params, "office_tier");
  const auto index = IntParam(call.params, "prize_index");
  if (!office || !tier || !index) return ErrorReply(ErrorCodes::BadParameters);
  const Json* zone = StaticRecord("zones", *office);
  const auto tierId = zone ? TextAt(*zone, "improvement_tiers", *tier) : std::nullopt;
  const Json* tierRecord = tierId ? StaticRecord("improvementTiers", *tierId) : nullptr;
  const auto resource = tierRecord ? TextAt(*tierRecord, "prize_resource", *index) : std::nullopt;
  const auto amount = tierRecord ? IntAt(*tierRecord, "prize", *index) : std::nullopt;
  if (!resource || !amount) return ErrorReply(kPrizeNotFound);
  const std::string claim = *office + "/" + std::to_string(*tier) + "/" + std::to_string(*index);
  if (IsClaimed(call.userId, "tierPrize", claim)) return ErrorReply(kClaimNotPossible);
  if (!TierPrizeReached(call.userId, *office, *tier, *tierRecord, *index)) {
    engine::Log::Warning("#LocalServer# Tier prize " + claim + " refused: the saved progress is below it");
    return ErrorReply(kPrizeNotReached);
  }
  AddResource(call.userId, *resource, *amount);
  MarkClaimed(call.userId, "tierPrize", claim);
  return PlayerReply(call.userId, false);
}

Json GameServer::BuyInGame(CallContext& call) {
  const auto offerId = TextParam(call.params, "inGame");
  if (!offerId) return ErrorReply(ErrorCodes::BadParameters);
  const Json* offer = StaticRecord("inGames", *offerId);
  if (!offer) return ErrorReply(kInGameNotFound);
  const std::string paid = offer->value("resource", "");
  const int64_t price = IntParam(*offer, "amount").value_or(0);
  const std::string received = offer->value("result_resource", "");
  const int64_t amount = IntParam(*offer, "amount_result").value_or(0);
  if (price < 0 || amount < 0) return ErrorReply(kInGameNotFound);
  if (Balance(call.userId, paid) < price) return ErrorReply(kInGameInsufficientResources);
  Json prizes = Json::array();
  if (const std::string gacha = offer->value("gacha", ""); !gacha.empty() && gacha != "none") {
    const auto drawn = DrawPrizes(gacha, TextParam(call.params, "variant").value_or(""));
    if (!drawn) return ErrorReply(kInGameNotFound);
    prizes = *drawn;
  }
  if (price > 0) AddResource(call.userId, paid, -price);
  if (!received.empty() && amount > 0) AddResource(call.userId, received, amount);
  GrantPrizes(call.userId, prizes);
  Json reply = PlayerReply(call.userId, true);
  reply["prizes"] = std::move(prizes);
  return reply;
}

void GameServer::AssignSales(const std::string& userId) {
  const int64_t now = Now();
  for (const ScheduledSale& sale : settings_.sales) {
    // A sale whose info names no pack has nothing to offer.
    const Json* info = StaticRecord("salesInfo", sale.id);
    if (!info || info->value("inApp", "").empty()) continue;
    // Assigned once: the start and end are kept as "level" and "amount".
    db_.Prepare(
           "INSERT INTO entities (user_id, kind, entity_id, level, amount) VALUES (?1, 'sale', ?2, ?3, ?4) "
           "ON CONFLICT (user_id, kind, entity_id) DO NOTHING")
        .Bind(1, userId)
        .Bind(2, sale.id)
        .Bind(3, now)
        .Bind(4, now + sale.durationSeconds)
        .Run();
  }
}

Json GameServer::LiveSales(const std::string& userId) {
  Json sales = Json::object();
  auto query = db_.Prepare(
      "SELECT entity_id, level, amount FROM entities WHERE user_id = ?1 AND kind = 'sale' AND amount > ?2 "
      "ORDER BY level, entity_id");
  query.Bind(1, userId).Bind(2, Now());
  while (query.Next()) {
    const Json* info = StaticRecord("salesInfo", query.Text(0));
    if (!info) continue;
    sales[query.Text(0)] = Json{{"id", query.Text(0)},
                                {"in_app", info->value("inApp", "")},
                                {"start_time", query.Int(1)},
                                {"end_time", query.Int(2)},
                                {"sale_description", info->value("localization_key", "")}};
  }
  return sales;
}

// Grants a bought pack whole, in the call's one transaction: its gems and money (also sent
// back as "prizes", which the client credits to its wallet) and its builders (the player's
// "builder"). Its managers are the client's to hire once this is confirmed.
Json GameServer::InAppPurchase(CallContext& call) {
  const auto packId = TextParam(call.params, "in_app");
  if (!packId) return ErrorReply(ErrorCodes::BadParameters);
  const Json* pack = StaticRecord("inApps", *packId);
  if (!pack) return ErrorReply(kInAppNotFound);
  // Granted against the store's receipt alone: signed for this pack and this player, and
  // used once. The same receipt again (a purchase re-sent after its reply was lost) is answered
  // as it was the first time.
  engine::store::Receipt receipt;
  receipt.product = *packId;
  receipt.player = call.userId;
  receipt.id = TextParam(call.params, "receipt_id").value_or("");
  receipt.time = IntParam(call.params, "receipt_time").value_or(0);
  const std::string expected = engine::store::DesktopReceiptSignature(settings_.receiptKey, receipt);
  if (!IsSafeName(receipt.id) || expected.empty() ||
      !SameDigest(TextParam(call.params, "receipt_signature").value_or(""), expected))
    return ErrorReply(kInAppReceiptRefused);
  {
    auto used = db_.Prepare("SELECT reply FROM used_receipts WHERE receipt_id = ?1 AND user_id = ?2");
    used.Bind(1, receipt.id).Bind(2, call.userId);
    if (used.Next()) {
      Json first = Json::parse(used.Text(0), nullptr, false);
      return first.is_discarded() ? ErrorReply(kInAppReceiptRefused) : first;
    }
  }
  if (const auto saleId = TextParam(call.params, "sale")) {
    const Json live = LiveSales(call.userId);
    const auto sale = live.find(*saleId);
    if (sale == live.end() || sale->value("in_app", "") != *packId) return ErrorReply(ErrorCodes::SaleNotFound);
  }
  Json prizes = Json::array();
  int64_t builders = 0;
  for (const char* slot : {"1", "2", "3"}) {
    const std::string resource = pack->value(std::string("resource") + slot, "none");
    const int64_t amount = IntParam(*pack, (std::string("amount") + slot).c_str()).value_or(0);
    if (resource.empty() || resource == "none" || amount <= 0 || amount > kMaxAmount) continue;
    if (resource == "builders") {
      builders += amount;
      continue;
    }
    prizes.push_back(Json{{"type", "RESOURCES"},
                          {"json", resource},
                          {"value", amount},
                          {"highlight", false},
                          {"items_created", Json::array()},
                          {"characters_created", Json::array()},
                          {"extraValue", 0},
                          {"extraGems", 0}});
  }
  if (builders > 0 && Balance(call.userId, "builder") + builders > kMaxBuilders) return ErrorReply(kInAppNotAvailable);
  if (builders > 0) AddResource(call.userId, "builder", builders);
  GrantPrizes(call.userId, prizes);
  Json reply = PlayerReply(call.userId, true);
  reply["prizes"] = std::move(prizes);
  db_.Prepare("INSERT INTO used_receipts (receipt_id, user_id, product, created, reply) VALUES (?1, ?2, ?3, ?4, ?5)")
      .Bind(1, receipt.id)
      .Bind(2, call.userId)
      .Bind(3, *packId)
      .Bind(4, Now())
      .Bind(5, ReplyText(reply))
      .Run();
  return reply;
}

Json GameServer::SalesRefresh(CallContext& call) {
  Json reply = PlayerReply(call.userId, true);
  reply["noSales"] = reply["dynamicData"]["sales"].empty();
  return reply;
}

}  // namespace zentaro::localserver
