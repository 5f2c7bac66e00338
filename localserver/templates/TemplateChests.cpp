// The server side of the template's timed chests: the opening clock, the premium prices of the
// shared rules, and the prize draws of the server's tables.
#include "localserver/templates/TemplateCommands.h"

namespace zentaro::localserver {

namespace {

// Each of the four short handlers at the end passes one of these values to ChestFinish, which
// answers any other number with BadParameters.
enum eChest { kOpenInstantly, kFinishOpen, kFinishOpenFree, kFinishOpenInstantly };

constexpr const char* kPlayerChest = "playerChest";
constexpr const char* kFreeChest = "freeChest";

}  // namespace

// Works on the copies Records returns, so the finish time put into a closed chest goes out in the
// reply and is not stored. With time_to_open 300, a closed chest shows 1300 at time 1000 and 1500
// at time 1200.
Json TemplateCommands::ChestsSection(const std::string& userId, const char* kind) {
  Json chests = Records(userId, kind);
  const int64_t now = server_.Now();
  for (auto& [id, chest] : chests.items()) {
    if (chest.value("isOpening", false)) continue;
    const Json* definition = StaticRecord("chests", chest.value("templateId", ""));
    chest["finishOpenTime"] = now + (definition ? definition->value("time_to_open", int64_t{0}) : 0);
  }
  return chests;
}

Json TemplateCommands::StartOpen(Context& call) {
  const std::string id = TextParam(call.params, "id").value_or("");
  EnsurePlayer(call.userId);
  // An id held under both kinds means the free chest. PutRecord below must use the same kind, or a
  // second record would appear beside the first.
  const char* kind = Record(call.userId, kFreeChest, id) ? kFreeChest : kPlayerChest;
  auto chest = Record(call.userId, kind, id);
  if (!chest) return ErrorReply(ErrorCodes::ChestsInvalidInstanceId);
  if (chest->value("isOpening", false)) return ErrorReply(ErrorCodes::ChestsInvalidState);
  const Json* definition = StaticRecord("chests", chest->value("templateId", ""));
  if (!definition) return ErrorReply(ErrorCodes::ChestsInvalidTemplateId);
  const int64_t now = server_.Now();
  (*chest)["isOpening"] = true;
  (*chest)["startOpenTime"] = now;
  (*chest)["finishOpenTime"] = now + std::max<int64_t>(0, definition->value("time_to_open", int64_t{0}));
  PutRecord(call.userId, kind, id, *chest);
  return Reply(call.userId);
}

// The checks and the prize draw, which can fail, come before the payment, the grant and the
// deletion, so an error return neither charges the player nor uses up the chest.
Json TemplateCommands::ChestFinish(Context& call, int operation) {
  const std::string id = TextParam(call.params, "id").value_or("");
  EnsurePlayer(call.userId);
  const bool free = operation == kFinishOpenFree;
  // The free operation looks among free chests alone, so a player chest's id ends in
  // ChestsInvalidInstanceId there.
  const char* kind = free ? kFreeChest : (Record(call.userId, kFreeChest, id) ? kFreeChest : kPlayerChest);
  auto chest = Record(call.userId, kind, id);
  if (!chest) return ErrorReply(ErrorCodes::ChestsInvalidInstanceId);
  const Json* definition = StaticRecord("chests", chest->value("templateId", ""));
  if (!definition) return ErrorReply(ErrorCodes::ChestsInvalidTemplateId);
  const bool opening = chest->value("isOpening", false);
  const int64_t now = server_.Now();
  const int64_t start = chest->value("startOpenTime", int64_t{0});
  // A closed chest is priced for its whole opening time, an opening one for what is left: with 300
  // to open, started at 1000, the price at 1120 covers 180.
  const int64_t finish = opening ? chest->value("finishOpenTime", int64_t{0})
                                 : now + std::max<int64_t>(0, definition->value("time_to_open", int64_t{0}));
  int64_t price = 0;
  switch (operation) {
    case kOpenInstantly:
      if (opening) return ErrorReply(ErrorCodes::ChestsInvalidState);
      price = PremiumPrice("time", finish - now);
      break;
    case kFinishOpen:
    case kFinishOpenFree:
      if (!opening) return ErrorReply(ErrorCodes::ChestsInvalidState);
      if (now < finish) return ErrorReply(ErrorCodes::ChestsInvalidTime);
      break;
    case kFinishOpenInstantly:
      if (!opening) return ErrorReply(ErrorCodes::ChestsInvalidState);
      // The bounds complement kFinishOpen: at exactly the finish time the plain finish is accepted
      // and the paid one refused.
      if (now < start || now >= finish) return ErrorReply(ErrorCodes::ChestsInvalidTime);
      price = PremiumPrice("time", finish - now);
      break;
    default: return ErrorReply(ErrorCodes::BadParameters);
  }
  const std::string premium = server_.settings_.premiumResource;
  if (price > 0 && server_.Balance(call.userId, premium) < price) return ErrorReply(ErrorCodes::ChestsNotEnoughResources);
  const auto prizes = server_.DrawPrizes(definition->value("gacha", ""), "");
  if (!prizes) return ErrorReply(ErrorCodes::GachaConfigurationNotFound);
  if (price > 0) server_.AddResource(call.userId, premium, -price);
  server_.GrantPrizes(call.userId, *prizes);
  DeleteRecord(call.userId, kind, id);
  // Built after the deletion, so the chest is gone from the dynamic data in the answer.
  Json reply = Reply(call.userId);
  reply["prizes"] = *prizes;
  return reply;
}

Json TemplateCommands::OpenInstantly(Context& call) { return ChestFinish(call, kOpenInstantly); }
Json TemplateCommands::FinishOpen(Context& call) { return ChestFinish(call, kFinishOpen); }
Json TemplateCommands::FinishOpenFree(Context& call) { return ChestFinish(call, kFinishOpenFree); }
Json TemplateCommands::FinishOpenInstantly(Context& call) { return ChestFinish(call, kFinishOpenInstantly); }

}  // namespace zentaro::localserver
