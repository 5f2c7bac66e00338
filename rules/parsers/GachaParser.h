#pragma once
// Turns a published spreadsheet (a categories sheet and a prizes sheet) into the prize-draw
// definition document that GachaController::SetDefinition reads.
#include <cstdint>
#include <optional>
#include <string>

#include "rules/parsers/SheetFeed.h"

namespace zentaro::gachaparser {

class GachaParser {
 public:
  // The definition document. A sheet whose fetch fails leaves its part empty; no text when
  // both fetches fail or a reply cannot be converted.
  static std::optional<std::string> ParseExcelToJsonString(const std::string& spreadsheetID,
                                                           const std::string& prizesSheetID = "1",
                                                           const std::string& categorySheetID = "2",
                                                           const FeedOptions& options = {});
  // Sheets 1 and 2; firstPage is not used.
  static std::optional<std::string> ParseExcelGachasStd(const std::string& spreadsheetID, int32_t firstPage,
                                                        const FeedOptions& options = {});
};

}  // namespace zentaro::gachaparser
