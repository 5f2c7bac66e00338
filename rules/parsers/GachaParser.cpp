/*
 * Reads two sheets through ReadFeed, converts their rows into one JSON document and returns it as
 * compact text. The categories sheet becomes arrays of prizes under each category name, the prizes
 * sheet becomes arrays of chests under each roulette name. The converters write straight into the
 * document and may stop half-way, so ParseExcelToJsonString drops the whole document when either
 * returns false. Categories are handled first: when that reply is malformed, the prizes sheet is
 * not fetched.
 */
#include "rules/parsers/GachaParser.h"

#include "platform/log/Log.h"
#include "rules/common/LenientReaders.h"

namespace zentaro::gachaparser {
namespace {

constexpr const char* kTag = "#GachaParser# ";

using Json = nlohmann::ordered_json;

// The cell of a column the row must have; logs and gives no value when it is missing.
std::optional<std::string> Required(const Json& entry, const std::string& member) {
  // A blank cell still counts as present, since CellText gives an empty string for it.
  std::optional<std::string> text = CellText(entry, member);
  if (!text) engine::Log::Error(std::string(kTag) + "a row lacks the column \"" + member + "\"");
  return text;
}

// Text that gives no integer becomes 0 instead of failing the row.
Json LenientIntOrZero(const std::string& text) { return ReadLenientInt(text).value_or(0); }

bool ConvertCategories(const Json& entries, Json& categories) {
  for (const Json& entry : entries) {
    std::optional<std::string> category = Required(entry, "gsx_category");
    std::optional<std::string> type = Required(entry, "gsx_type");
    std::optional<std::string> json = Required(entry, "gsx_json");
    // All three cells are read before this test, so each missing column of the row is logged, not
    // just the first.
    if (!category || !type || !json) return false;
    Json prize = Json::object();
    prize["json"] = *json;
    prize["type"] = *type;
    // For a name seen first, operator[] adds a null member, which is turned into an array before
    // the push. Rows of one category gather in sheet order even when other rows lie between them.
    // The reference is used at once because adding a member to an ordered_json can move the
    // others.
    Json& list = categories[*category];
    if (!list.is_array()) list = Json::array();
    list.push_back(std::move(prize));
  }
  return true;
}

bool ConvertPrizes(const Json& entries, Json& gachas) {
  for (const Json& entry : entries) {
    std::optional<std::string> roulette = Required(entry, "gsx_roulettename");
    std::optional<std::string> name = Required(entry, "gsx_name");
    std::optional<std::string> weight = Required(entry, "gsx_weight");
    std::optional<std::string> forceTotal = Required(entry, "gsx_forcetotal");
    std::optional<std::string> columns = Required(entry, "gsx_forcetotalcolumns");
    if (!roulette || !name || !weight || !forceTotal || !columns) return false;

    Json chest = Json::object();
    chest["id"] = *name;
    chest["prizes"] = Json::array();
    Json columnList = Json::array();
    for (const std::string& piece : SplitText(*columns, ",")) {
      std::optional<int32_t> column = ReadLenientInt(piece);
      // A piece that gives no integer becomes null instead of being dropped, so the later numbers
      // keep their positions.
      columnList.push_back(column ? Json(*column) : Json(nullptr));
    }
    chest["force_total_columns"] = std::move(columnList);
    chest["weight"] = LenientIntOrZero(*weight);
    chest["force_total"] = LenientIntOrZero(*forceTotal);

    // Prize columns are numbered from 1 without gaps: with gsx_prize1 and gsx_prize3 but no
    // gsx_prize2, the chest gets one prize. The word "empty" also ends the list, while a blank
    // cell does not.
    for (int n = 1;; ++n) {
      const std::string suffix = std::to_string(n);
      std::optional<std::string> category = CellText(entry, "gsx_prize" + suffix);
      if (!category || *category == "empty") break;
      std::optional<std::string> qty = Required(entry, "gsx_qty" + suffix);
      std::optional<std::string> forceQty = Required(entry, "gsx_forceqty" + suffix);
      std::optional<std::string> highlight = Required(entry, "gsx_hightlight" + suffix);
      if (!qty || !forceQty || !highlight) return false;
      Json prize = Json::object();
      prize["category"] = *category;
      prize["force_qty"] = *forceQty;
      // Only the exact text "Yes" gives true; "yes" gives false.
      prize["hightlight"] = *highlight == "Yes";
      prize["qty"] = LenientIntOrZero(*qty);
      std::optional<std::string> probability = CellText(entry, "gsx_probability" + suffix);
      // The probability column is optional, unlike the three above, and counts as 1.0 when
      // missing.
      prize["probability"] = probability ? ReadLenientNumber(*probability) : 1.0;
      chest["prizes"].push_back(std::move(prize));
    }

    Json& list = gachas[*roulette];
    if (!list.is_array()) list = Json::array();
    list.push_back(std::move(chest));
  }
  return true;
}

}  // namespace

std::optional<std::string> GachaParser::ParseExcelToJsonString(const std::string& spreadsheetID,
                                                               const std::string& prizesSheetID,
                                                               const std::string& categorySheetID,
                                                               const FeedOptions& options) {
  Json document = Json::object();
  // Both parts exist from the start, so a sheet that could not be fetched shows as an empty
  // object, not as a missing member.
  document["categories"] = Json::object();
  document["gachas"] = Json::object();

  FeedEntries categories = ReadFeed(options, spreadsheetID, categorySheetID, false, kTag);
  if (categories.status == eFeedStatus::Malformed) return std::nullopt;
  if (categories.status == eFeedStatus::Ok && !ConvertCategories(categories.entries, document["categories"]))
    return std::nullopt;

  FeedEntries prizes = ReadFeed(options, spreadsheetID, prizesSheetID, false, kTag);
  if (prizes.status == eFeedStatus::Malformed) return std::nullopt;
  if (prizes.status == eFeedStatus::Ok && !ConvertPrizes(prizes.entries, document["gachas"])) return std::nullopt;

  if (categories.status != eFeedStatus::Ok && prizes.status != eFeedStatus::Ok) {
    engine::Log::Error(std::string(kTag) + "neither sheet of \"" + spreadsheetID + "\" could be fetched");
    return std::nullopt;
  }
  // The replace handler writes U+FFFD for bytes that are not valid UTF-8, where the default
  // handler would throw.
  return document.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<std::string> GachaParser::ParseExcelGachasStd(const std::string& spreadsheetID, int32_t /*firstPage*/,
                                                            const FeedOptions& options) {
  return ParseExcelToJsonString(spreadsheetID, "1", "2", options);
}

}  // namespace zentaro::gachaparser
