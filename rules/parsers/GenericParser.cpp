/*
 * Converts a sheet into records by letting the prefix of each column name choose how the cell text
 * is read. ParseSheetToObject starts the work at depth 0 with a new Budget, and ParseAtDepth calls
 * itself for "calc-" cells, passing that same Budget down so that the limits hold for the whole
 * tree of sheets. A failure at any depth gives no value all the way up, so a caller never gets
 * partial rows. ParseSheetToString runs the same conversion and then writes the rows out as text.
 */
#include "rules/parsers/GenericParser.h"

#include <ctime>

#include "platform/log/Log.h"
#include "rules/common/LenientReaders.h"

namespace zentaro::genericparser {
namespace {

constexpr const char* kTag = "#GenericParser# ";

using Json = nlohmann::ordered_json;

// substr cuts the length to what is there, so a text shorter than the prefix just compares
// unequal.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The search resumes where the part was erased, so a match formed at that point by the joined text
// is removed too. The part must not be empty: find would succeed for ever.
std::string RemoveAll(std::string text, std::string_view part) {
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
  return text;
}

// Lower case for ASCII and the Latin-1 capitals of UTF-8, enough for "Sí" and "VERDADERO".
std::string ToLowerLatin(std::string_view text) {
  std::string out(text);
  for (size_t i = 0; i < out.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(out[i]);
    if (c >= 'A' && c <= 'Z') {
      out[i] = static_cast<char>(c + 32);
    } else if (c == 0xC3 && i + 1 < out.size()) {
      // Latin-1 letters take two bytes in UTF-8, 0xC3 and a second one in which the small letter
      // lies 0x20 above the capital: 0x8D for "Í" becomes 0xAD for "í". 0x97 is the multiplication
      // sign, which has no small form, and 0x9F is "ß", already small.
      unsigned char next = static_cast<unsigned char>(out[i + 1]);
      if (next >= 0x80 && next <= 0x9E && next != 0x97) out[i + 1] = static_cast<char>(next + 0x20);
      // Steps over the second byte, which has been dealt with.
      ++i;
    }
  }
  return out;
}

// Does no bounds check, so the caller must know that from + count lies within the text. On
// failure, out may hold the digits read so far.
bool ReadDigits(std::string_view text, size_t from, size_t count, int& out) {
  out = 0;
  for (size_t i = from; i < from + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    out = out * 10 + (text[i] - '0');
  }
  return true;
}

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Counts years from March, so that the leap day comes last and does not shift the months after
  // it; January and February belong to the year before.
  y -= m <= 2;
  // Rounds down for negative years too, where plain division would round towards zero. An era is
  // 400 years, which always have 146097 days.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Day of the March-based year, from 0: 1 March gives 0 and 1 January gives (153 * 10 + 2) / 5 =
  // 306.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719468 is the number of days from 1 March of year 0 to 1970-01-01. For 2000-03-01 the era is 5
  // and doe is 0, so the result is 730485 - 719468 = 11017.
  return era * 146097 + doe - 719468;
}

// "DD/MM/YYYY HH:MM:SS" in local time as Unix seconds.
std::optional<int64_t> ReadDate(std::string_view text, const FeedOptions& options) {
  // The length is tested first because the fixed positions here and in ReadDigits rely on it. Text
  // after the 19th character is ignored.
  if (text.size() < 19 || text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
    return std::nullopt;
  int day, month, year, hour, minute, second;
  if (!ReadDigits(text, 0, 2, day) || !ReadDigits(text, 3, 2, month) || !ReadDigits(text, 6, 4, year) ||
      !ReadDigits(text, 11, 2, hour) || !ReadDigits(text, 14, 2, minute) || !ReadDigits(text, 17, 2, second))
    return std::nullopt;
  // The day is held to 31 whatever the month, so 31/02/2023 passes and both branches below carry
  // it over to 3 March. A second of 60 likewise runs into the next minute.
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) return std::nullopt;
  if (options.utcOffsetSeconds) {
    // Local time is ahead of UTC by the offset, so the offset is subtracted: 01/01/1970 01:00:00
    // with 3600 gives 0.
    return DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second - *options.utcOffsetSeconds;
  }
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  // A negative value makes mktime work out itself whether daylight saving time applies on that
  // date.
  local.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&local));
}

Json Numbers(const std::string& text) {
  Json list = Json::array();
  for (const std::string& piece : SplitText(text, ",")) list.push_back(ReadLenientNumber(piece));
  return list;
}

}  // namespace

// What one conversion has used so far, across every sheet it took in.
struct GenericParser::Budget {
  int fetches = 0;
  std::size_t bytes = 0;

  bool Fetch(const FeedOptions& options, const std::string& id) {
    // The count rises before the test and the limit is inclusive: with maxFetches at 256, the
    // 257th sheet is refused before any request is made.
    if (++fetches <= options.maxFetches) return true;
    engine::Log::Error(std::string(kTag) + "the conversion would fetch more than " +
                       std::to_string(options.maxFetches) + " sheets (at \"" + id + "\")");
    return false;
  }
  bool Write(const FeedOptions& options, std::size_t more) {
    bytes += more;
    if (bytes <= options.maxOutputBytes) return true;
    engine::Log::Error(std::string(kTag) + "the conversion would write more than " +
                       std::to_string(options.maxOutputBytes) + " bytes");
    return false;
  }
};

std::optional<SheetRows> GenericParser::ParseSheetToObject(const std::string& spreadsheetID, int32_t sheetNumber,
                                                           const FeedOptions& options) {
  Budget budget;
  return ParseAtDepth(spreadsheetID, sheetNumber, options, 0, budget);
}

std::optional<std::string> GenericParser::ParseSheetToString(const std::string& spreadsheetID, int32_t sheetNumber,
                                                             const FeedOptions& options) {
  std::optional<SheetRows> rows = ParseSheetToObject(spreadsheetID, sheetNumber, options);
  if (!rows) return std::nullopt;
  // Bytes that are not valid UTF-8 are replaced, so odd cell text does not make dump throw.
  return RowsToJson(*rows).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<SheetRows> GenericParser::ParseAtDepth(const std::string& spreadsheetID, int32_t sheetNumber,
                                                     const FeedOptions& options, int depth, Budget& budget) {
  if (!budget.Fetch(options, spreadsheetID)) return std::nullopt;
  FeedEntries feed = ReadFeed(options, spreadsheetID, std::to_string(sheetNumber), true, kTag);
  if (feed.status != eFeedStatus::Ok) return std::nullopt;

  SheetRows rows;
  for (const Json& entry : feed.entries) {
    Json record = Json::object();
    std::string rowKey;
    for (const auto& [member, cell] : entry.items()) {
      // Passes over members that are not sheet columns, and columns whose name marks them to be
      // left out.
      if (member.find("gsx") == std::string::npos || member.find("ignorefield") != std::string::npos) continue;
      std::optional<std::string> found = CellText(entry, member);
      if (!found) {
        engine::Log::Error(std::string(kTag) + "the column \"" + member + "\" holds no cell text");
        return std::nullopt;
      }
      const std::string& text = *found;
      const std::string column = RemoveAll(member, "gsx_");
      // Charged before the cell is converted, by the length of its name and text rather than by
      // the size of the JSON made from it.
      if (!budget.Write(options, column.size() + text.size())) return std::nullopt;
      bool keyCandidate = false;
      // The dash is part of each prefix, so "list-" does not match "listfloat-" or "listint-" and
      // the order of these tests does not matter.
      if (StartsWith(column, "int-")) {
        std::optional<int32_t> value = ReadLenientInt(text);
        record[RemoveAll(column, "int-")] = value ? Json(*value) : Json(nullptr);
      } else if (StartsWith(column, "bool-")) {
        const std::string lower = ToLowerLatin(text);
        record[RemoveAll(column, "bool-")] =
            lower == "true" || lower == "verdadero" || lower == "si" || lower == "s\xC3\xAD";
      } else if (StartsWith(column, "date-")) {
        std::optional<int64_t> seconds = ReadDate(text, options);
        if (!seconds) {
          engine::Log::Error(std::string(kTag) + "the date \"" + text + "\" is not DD/MM/YYYY HH:MM:SS");
          return std::nullopt;
        }
        record[RemoveAll(column, "date-")] = *seconds;
        keyCandidate = true;
      } else if (StartsWith(column, "float-")) {
        record[RemoveAll(column, "float-")] = ReadLenientNumber(text);
      } else if (StartsWith(column, "list-")) {
        // An empty cell leaves the member out of the record altogether, rather than giving an
        // empty list.
        if (!text.empty()) {
          Json list = Json::array();
          for (const std::string& piece : SplitText(text, ",")) list.push_back(std::string(TrimBlanks(piece)));
          record[RemoveAll(column, "list-")] = std::move(list);
        }
      } else if (StartsWith(column, "listfloat-")) {
        record[RemoveAll(column, "listfloat-")] = Numbers(text);
      } else if (StartsWith(column, "matrixfloat-")) {
        Json matrix = Json::array();
        // "[1,2],[3,4]" is split into "[1,2" and "3,4]"; with the leftover brackets removed, the
        // rows are 1,2 and 3,4. A blank between "]," and "[" would keep two rows together.
        for (const std::string& row : SplitText(text, "],[")) matrix.push_back(Numbers(RemoveAll(RemoveAll(row, "["), "]")));
        record[RemoveAll(column, "matrixfloat-")] = std::move(matrix);
      } else if (StartsWith(column, "listint-")) {
        record[RemoveAll(column, "listint-")] = Numbers(text);
      } else if (StartsWith(column, "calc-")) {
        // Also ends chains of sheets that name each other. With a limit of 4, cells at depths 0 to
        // 3 may lead on, and those of a sheet at depth 4 may not.
        if (depth >= options.maxCalcDepth) {
          engine::Log::Error(std::string(kTag) + "\"calc-\" cells lead deeper than " +
                             std::to_string(options.maxCalcDepth) + " sheets at \"" + text + "\"");
          return std::nullopt;
        }
        // The cell reads "spreadsheet id,sheet number"; a number that is missing or unreadable
        // counts as 0.
        std::vector<std::string> pieces = SplitText(text, ",");
        const int32_t sheet = pieces.size() > 1 ? ReadLenientInt(pieces[1]).value_or(0) : 0;
        const std::size_t before = budget.bytes;
        std::optional<SheetRows> nested = ParseAtDepth(pieces[0], sheet, options, depth + 1, budget);
        if (!nested) return std::nullopt;
        // The nested rows are copied into this cell: as much again.
        if (!budget.Write(options, budget.bytes - before)) return std::nullopt;
        record[RemoveAll(column, "calc-")] = RowsToJson(*nested);
      } else if (StartsWith(column, "key-")) {
        record[RemoveAll(column, "key-")] = text;
      } else {
        record[column] = text;
        keyCandidate = true;
      }
      // A "key-" column sets the row key even after another column has supplied one. Without it,
      // the first non-empty date or unprefixed cell is used: with name "a" and key-id "7", the row
      // key is "7".
      if (StartsWith(column, "key-")) rowKey = text;
      else if (rowKey.empty() && keyCandidate && !text.empty()) rowKey = text;
    }
    // A later row with the same key replaces the earlier one, and rows without a key share the
    // empty key.
    rows[rowKey] = std::move(record);
  }
  return rows;
}

// The map is sorted by the characters of the key, so the output does not follow the sheet: row
// "10" comes before row "2".
nlohmann::ordered_json RowsToJson(const SheetRows& rows) {
  Json out = Json::object();
  for (const auto& [key, record] : rows) out[key] = record;
  return out;
}

}  // namespace zentaro::genericparser
