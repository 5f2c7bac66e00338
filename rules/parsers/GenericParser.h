#pragma once
// Turns any sheet whose column names carry type prefixes ("int-", "bool-", "date-", "float-",
// "list-", "listfloat-", "matrixfloat-", "listint-", "calc-", "key-") into row records keyed by
// a key column.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "rules/parsers/SheetFeed.h"

namespace zentaro::genericparser {

// Row key -> row record (members in column order).
using SheetRows = std::map<std::string, nlohmann::ordered_json>;

class GenericParser {
 public:
  // No value when a fetch fails, a reply cannot be converted, "calc-" cells lead deeper than
  // the options allow or the conversion would fetch or write more than they allow.
  static std::optional<SheetRows> ParseSheetToObject(const std::string& spreadsheetID, int32_t sheetNumber,
                                                     const FeedOptions& options = {});
  static std::optional<std::string> ParseSheetToString(const std::string& spreadsheetID, int32_t sheetNumber,
                                                       const FeedOptions& options = {});

 private:
  struct Budget;
  static std::optional<SheetRows> ParseAtDepth(const std::string& spreadsheetID, int32_t sheetNumber,
                                               const FeedOptions& options, int depth, Budget& budget);
};

// The rows as one JSON object.
nlohmann::ordered_json RowsToJson(const SheetRows& rows);

}  // namespace zentaro::genericparser
