/*
 * Reads the records of a definition from JSON and draws single units from them. Reading runs from
 * the outside in: a chest reads its prizes and a category its entries, and the first bad value
 * stops the read and passes its reason up through the error text. Drawing happens in the
 * PrizeResult constructor, which asks the category for a prize, picks a piece if that prize holds
 * a "%" list, and asks the chest prize for a value. Every random number comes from the source
 * handed in, so the same source state and data give the same unit.
 */
#include "rules/gacha/GachaModels.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "platform/json/JsonLimits.h"
#include "rules/common/LenientReaders.h"

namespace zentaro::gacha {
namespace {

const nlohmann::json* Member(const nlohmann::json& entry, const char* key) {
  auto it = entry.find(key);
  return it == entry.end() ? nullptr : &*it;
}

std::string ExcerptOf(const nlohmann::json& value) { return engine::json_limits::Excerpt(value); }

// Returns false in every case, so a reader can set the reason and leave in one statement.
bool Fail(std::string& error, std::string message) {
  error = std::move(message);
  return false;
}

// An integer member; the fallback when the key is absent.
bool ReadInteger(const nlohmann::json& entry, const char* key, int32_t fallback, int32_t& out, std::string& error) {
  const nlohmann::json* value = Member(entry, key);
  // Only an absent key takes the fallback; an explicit null goes through ReadIntegerValue and
  // gives 0.
  if (!value) {
    out = fallback;
    return true;
  }
  if (!ReadIntegerValue(*value, out)) return Fail(error, std::string("\"") + key + "\" is not an integer: " + ExcerptOf(*value));
  return true;
}

bool ReadText(const nlohmann::json& entry, const char* key, Text& out, std::string& error) {
  const nlohmann::json* value = Member(entry, key);
  if (!value) {
    out.reset();
    return true;
  }
  if (!ReadTextValue(*value, out)) return Fail(error, std::string("\"") + key + "\" is not a text: " + ExcerptOf(*value));
  return true;
}

bool ReadBoolean(const nlohmann::json& entry, const char* key, bool& out, std::string& error) {
  const nlohmann::json* value = Member(entry, key);
  if (!value || value->is_null()) {
    out = false;
    return true;
  }
  if (!value->is_boolean()) return Fail(error, std::string("\"") + key + "\" is not a boolean: " + ExcerptOf(*value));
  out = value->get<bool>();
  return true;
}

// A whole decimal number in a text, blanks around it and a sign allowed.
bool ParseWholeText(std::string_view text, int32_t& out) {
  text = TrimBlanks(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // from_chars accepts a minus of its own, so this check is what refuses a second sign, as in
  // "--5".
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  int64_t magnitude = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (ec != std::errc() || ptr != text.data() + text.size()) return false;
  int64_t value = negative ? -magnitude : magnitude;
  // Compared after the sign is applied, so "-2147483648" fits and "2147483648" does not.
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return false;
  out = static_cast<int32_t>(value);
  return true;
}

}  // namespace

bool ReadIntegerValue(const nlohmann::json& value, int32_t& out) {
  if (value.is_null()) {
    out = 0;
    return true;
  }
  if (value.is_string()) return ParseWholeText(value.get_ref<const std::string&>(), out);
  std::optional<int32_t> number = ReadLooseInt32(value);
  if (!number) return false;
  out = *number;
  return true;
}

bool ReadTextValue(const nlohmann::json& value, Text& out) {
  if (value.is_null()) {
    out.reset();
  } else if (value.is_string()) {
    out = value.get<std::string>();
  } else if (value.is_number() || value.is_boolean()) {
    // Numbers and booleans keep their JSON spelling: 5 becomes "5" and true becomes "true".
    out = value.dump();
  } else {
    return false;
  }
  return true;
}

bool PrizeCategory::Read(const nlohmann::json& entry, std::string& error) {
  if (!entry.is_object()) return Fail(error, "a category prize is not an object: " + ExcerptOf(entry));
  if (!ReadText(entry, "type", type, error)) return false;
  if (Member(entry, "json")) return ReadText(entry, "json", json, error);
  // A missing "json" key gives the empty text, whereas null gives an absent one. The two differ in
  // RemoveJsonFromPrizes and in the launch output.
  json = std::string();
  return true;
}

// Appends without clearing, so reading twice into one object adds up. After a failure the entries
// read earlier remain.
bool Category::Read(const nlohmann::json& entries, std::string& error) {
  if (!entries.is_array()) return Fail(error, "a category is not an array");
  for (const nlohmann::json& entry : entries) {
    PrizeCategory prize;
    if (!prize.Read(entry, error)) return false;
    prizes.push_back(std::move(prize));
  }
  return true;
}

const PrizeCategory* Category::GetRandomPrize(IRandomSource& random) const {
  const int32_t count = static_cast<int32_t>(std::min<size_t>(prizes.size(), std::numeric_limits<int32_t>::max()));
  const int32_t index = random.Next(count);
  // Covers the empty pool, where the count and the draw are both 0, and a source that returns an
  // index out of range.
  if (index < 0 || index >= count) return nullptr;
  return &prizes[static_cast<size_t>(index)];
}

void Category::RemoveJsonFromPrizes(const std::string& json) {
  // An absent json equals no text, not even the empty one. A "%" list goes only when its whole
  // text matches, not when one piece does.
  std::erase_if(prizes, [&](const PrizeCategory& prize) { return prize.json == json; });
}

bool PrizeChest::Read(const nlohmann::json& entry, std::string& error) {
  if (!entry.is_object()) return Fail(error, "a chest prize is not an object: " + ExcerptOf(entry));
  if (!ReadText(entry, "category", category, error)) return false;
  if (!ReadInteger(entry, "qty", 0, qty, error)) return false;
  if (!ReadText(entry, "force_qty", force_qty, error)) return false;
  // An absent key means a certain draw, 1.0, but null means 0.0, which no roll can pass.
  if (const nlohmann::json* p = Member(entry, "probability")) {
    if (p->is_null()) probability = 0.0;
    else if (p->is_number()) probability = p->get<double>();
    else return Fail(error, "\"probability\" is not a number: " + ExcerptOf(*p));
  } else {
    probability = 1.0;
  }
  return ReadBoolean(entry, "hightlight", highlight, error);
}

namespace {

// The pieces of a range text: "2-5" -> 2 and 5, "7" -> 7 and 7, "-3" -> 0 and 3.
int32_t RangePiece(const Text& range, size_t piece) {
  const std::string text = range.value_or(std::string());
  // Without a dash both ends are the same number, and an absent or unreadable text gives 0. Pieces
  // after the second are ignored: "2-5-9" runs from 2 to 5.
  if (text.find('-') == std::string::npos) return ReadLenientInt(text).value_or(0);
  std::vector<std::string> pieces = SplitText(text, "-");
  if (piece >= pieces.size()) return 0;
  return ReadLenientInt(pieces[piece]).value_or(0);
}

}  // namespace

int32_t PrizeChest::GetMin() const { return RangePiece(force_qty, 0); }

int32_t PrizeChest::GetMax() const { return RangePiece(force_qty, 1); }

int32_t PrizeChest::GetFinalQuantity(IRandomSource& random) const {
  const int64_t min = GetMin();
  // For "2-5" the span is 4, so the draw of 0 to 3 gives 2 to 5. For "5-2" it is -2, the draw is 0
  // and the result is 5. The sum is done in 64 bits because "0-2147483647" has a span one above
  // the int32 maximum.
  const int64_t span = int64_t{GetMax()} - min + 1;
  const int32_t n = static_cast<int32_t>(std::clamp<int64_t>(span, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  return static_cast<int32_t>(std::clamp<int64_t>(min + random.Next(n), std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

bool Chest::Read(const nlohmann::json& entry, std::string& error) {
  if (!entry.is_object()) return Fail(error, "a chest is not an object: " + ExcerptOf(entry));
  // An absent key keeps this empty list, while null resets it to absent, which ForceTotal reports
  // when a total is set. The elements stay raw JSON and are checked there.
  force_qty_columns = std::vector<nlohmann::json>{};
  prizes.clear();
  if (!ReadText(entry, "id", id, error)) return false;
  if (!ReadInteger(entry, "weight", 0, weight, error)) return false;
  if (!ReadInteger(entry, "force_total", 0, force_total, error)) return false;
  if (const nlohmann::json* columns = Member(entry, "force_total_columns")) {
    if (columns->is_null()) force_qty_columns.reset();
    else if (columns->is_array()) force_qty_columns = columns->get<std::vector<nlohmann::json>>();
    else return Fail(error, "\"force_total_columns\" is not an array: " + ExcerptOf(*columns));
  }
  const nlohmann::json* list = Member(entry, "prizes");
  if (!list || !list->is_array()) return Fail(error, "a chest has no \"prizes\" array");
  for (const nlohmann::json& item : *list) {
    PrizeChest prize;
    if (!prize.Read(item, error)) return false;
    prizes.push_back(std::move(prize));
  }
  return true;
}

namespace {

std::vector<std::string> SplitList(const PrizeCategory& prize) {
  // The text must not be empty, or substr(1) throws; the PrizeResult constructor checks for the
  // leading "%" first. "%a,b" gives "a" and "b", and "%" alone gives one empty piece.
  return SplitText(std::string_view(*prize.json).substr(1), ",");
}

}  // namespace

const std::vector<std::string>& ListPieces::Of(const PrizeCategory& prize) {
  auto it = pieces_.find(&prize);
  // References to unordered_map elements survive rehashing, so pieces handed out earlier stay
  // valid as more lists are added.
  if (it == pieces_.end()) it = pieces_.emplace(&prize, SplitList(prize)).first;
  return it->second;
}

PrizeResult::PrizeResult(const PrizeChest* chestPrize, const Category& category, IRandomSource& random,
                         ListPieces* pieces) {
  if (!chestPrize) return;
  const PrizeCategory* prize = category.GetRandomPrize(random);
  // Without a prize, type and json stay absent, but a value is still drawn below.
  if (prize) {
    type = prize->type;
    if (prize->json && !prize->json->empty() && prize->json->front() == '%') {
      // Declared ahead of the choice so that the reference bound to it outlives the split.
      std::vector<std::string> own;
      if (!pieces) own = SplitList(*prize);
      const std::vector<std::string>& candidates = pieces ? pieces->Of(*prize) : own;
      const int32_t count = static_cast<int32_t>(std::min<size_t>(candidates.size(), std::numeric_limits<int32_t>::max()));
      const int32_t index = random.Next(count);
      // A split gives at least one piece, so count - 1 is not negative, and the clamp holds a
      // stray index inside the list.
      json = candidates[static_cast<size_t>(std::clamp<int32_t>(index, 0, count - 1))];
    } else {
      json = prize->json;
    }
  }
  highlight = chestPrize->highlight;
  value = chestPrize->GetFinalQuantity(random);
  min = chestPrize->GetMin();
  max = chestPrize->GetMax();
}

}  // namespace zentaro::gacha
