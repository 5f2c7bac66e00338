/*
 * Loads a prize-draw definition into named categories and chests, then runs draws on them. Launch
 * picks a chest by weight, rolls each of its prizes in turn while noting which units belong to
 * which column, lets ForceTotal shift the values towards a fixed sum, and writes the units as
 * JSON. Drawing lowers the quantities in the stored chests, so launches affect one another. The
 * maps have no lock here, so calls on one controller from several threads need outside ordering,
 * even though the shared random source has its own.
 */
#include "rules/gacha/GachaController.h"

#include <functional>
#include <limits>
#include <unordered_set>
#include <utility>

#include "platform/json/JsonLimits.h"
#include "platform/log/Log.h"

namespace zentaro::gacha {
namespace {

constexpr const char* kTag = "#Gacha# ";
constexpr int kRepeatAttempts = 15;

void LogError(const std::string& message) { engine::Log::Error(kTag + message); }
void LogWarning(const std::string& message) { engine::Log::Warning(kTag + message); }

// Chest weights add up with 32-bit wrap-around, as the server's arithmetic does.
int32_t WrappingAdd(int32_t a, int32_t b) {
  // Unsigned addition wraps by definition, whereas signed overflow is undefined: 2147483647 plus 1
  // gives -2147483648.
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// The (type, json) pairs drawn so far in a launch, so a repeat is found in constant time.
class DrawnUnits {
 public:
  bool Contains(const PrizeResult& unit) const { return drawn_.count({unit.type, unit.json}) != 0; }
  void Add(const PrizeResult& unit) { drawn_.insert({unit.type, unit.json}); }

 private:
  using Key = std::pair<Text, Text>;
  // Shifting the first hash while mixing makes the order of the pair count. An absent text and an
  // empty one remain different keys, because Text compares them as unequal.
  struct KeyHash {
    size_t operator()(const Key& key) const {
      const size_t a = std::hash<Text>{}(key.first);
      return a ^ (std::hash<Text>{}(key.second) + 0x9e3779b97f4a7c15ULL + (a << 6) + (a >> 2));
    }
  };
  std::unordered_set<Key, KeyHash> drawn_;
};

nlohmann::ordered_json JsonText(const Text& text) {
  return text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr);
}

}  // namespace

GachaController::GachaController() : random_(&SharedRandom()) {}

GachaController::GachaController(IRandomSource& random) : random_(&random) {}

bool GachaController::SetDefinition(const std::string& json) {
  nlohmann::json document = engine::json_limits::ParseOrDiscard<nlohmann::json>(json);
  if (document.is_discarded()) {
    LogError("the prize-draw definition is not JSON or nests deeper than " +
             std::to_string(engine::json_limits::kMaxDepth) + " levels");
    return false;
  }
  // Stored before the checks below, so it holds the last text that parsed even when the call then
  // returns false.
  definition = document;
  if (!document.is_object() || !document.contains("categories") || !document["categories"].is_object()) {
    LogError("the prize-draw definition has no \"categories\" object");
    return false;
  }
  std::string error;
  for (const auto& [name, entries] : document["categories"].items()) {
    // Read into a local and moved in only on success, so a bad entry leaves the category already
    // stored under that name as it was.
    Category category;
    if (!category.Read(entries, error)) {
      LogError("category \"" + name + "\": " + error);
      return false;
    }
    categories[name] = std::move(category);
  }
  // Checked only now: the categories read above stay when the draws cannot be read.
  if (!document.contains("gachas") || !document["gachas"].is_object()) {
    LogError("the prize-draw definition has no \"gachas\" object");
    return false;
  }
  for (const auto& [name, entries] : document["gachas"].items()) {
    std::vector<Chest>& chests = gachas[name];
    // Emptied in place, unlike a category: an entry that fails further down leaves this gacha with
    // just the chests read before it.
    chests.clear();
    if (!entries.is_array()) {
      LogError("gacha \"" + name + "\" is not an array");
      return false;
    }
    for (const nlohmann::json& entry : entries) {
      Chest chest;
      if (!chest.Read(entry, error)) {
        LogError("gacha \"" + name + "\": " + error);
        return false;
      }
      chests.push_back(std::move(chest));
    }
  }
  return true;
}

Chest* GachaController::GetRandomChest(const std::string& gachaName) {
  auto it = gachas.find(gachaName);
  if (it == gachas.end()) return nullptr;
  int32_t total = 0;
  for (const Chest& chest : it->second) total = WrappingAdd(total, chest.weight);
  // With weights 1 and 3 the total is 4: r = 0 picks the first chest, 1 to 3 the second. A total
  // of 0 or less makes the draw 0, and the first chest that lifts the running sum above 0 is
  // taken; if none does, the result is null.
  const int32_t r = Random().Next(total);
  int32_t running = 0;
  for (Chest& chest : it->second) {
    running = WrappingAdd(running, chest.weight);
    if (r < running) return &chest;
  }
  return nullptr;
}

std::optional<std::string> GachaController::Launch(const std::string& gachaName) {
  if (gachas.find(gachaName) == gachas.end()) return std::nullopt;
  std::vector<PrizeResult> results;
  DrawnUnits drawn;
  ListPieces pieces;
  Chest* chest = GetRandomChest(gachaName);
  // The name is known to exist here, so null means that no weight qualified, and the output is an
  // empty array rather than no text.
  if (!chest) {
    LogWarning("gacha \"" + gachaName + "\" has no chest that can be picked");
    return WritePrizeResults(results);
  }
  // Per column, the indexes into results of its units, earliest first.
  std::vector<std::vector<size_t>> columns;
  // Taken by reference, because qty is counted down in the stored chest and stays lowered for
  // later launches until SetDefinition replaces the chest.
  for (PrizeChest& prize : chest->prizes) {
    columns.emplace_back();
    while (prize.qty > 0) {
      const int32_t r = Random().Next(10000);
      // A probability of 0.25 passes for r from 0 to 2499. A miss ends all remaining draws of this
      // prize, not just one unit.
      if (!(prize.probability * 10000 > r)) break;
      auto category = prize.category ? categories.find(*prize.category) : categories.end();
      if (category == categories.end() || category->second.prizes.empty()) {
        LogWarning("gacha \"" + gachaName + "\" draws from a missing or empty category \"" +
                   prize.category.value_or("null") + "\"");
        break;
      }
      PrizeResult unit;
      // A unit whose type and json were already drawn is rolled again. If every attempt repeats,
      // the last one is still handed out but enters no column, so ForceTotal neither counts nor
      // changes it.
      for (int attempt = 1; attempt <= kRepeatAttempts; ++attempt) {
        unit = PrizeResult(&prize, category->second, Random(), &pieces);
        if (!drawn.Contains(unit)) {
          columns.back().push_back(results.size());
          break;
        }
      }
      drawn.Add(unit);
      results.push_back(std::move(unit));
      --prize.qty;
    }
  }
  ForceTotal(*chest, columns, results);
  return WritePrizeResults(results);
}

// Spreads the gap between the wanted total and the drawn sum over the listed columns, each unit
// taking what its own limit allows. For a total of 10 and one column with values 2 and 3, both
// limited to 1 to 5, the gap is 5: the later unit goes from 3 to 5, the earlier from 2 to 5. A gap
// that outlasts the units is left.
void GachaController::ForceTotal(const Chest& chest, const std::vector<std::vector<size_t>>& columns,
                                 std::vector<PrizeResult>& results) const {
  if (chest.force_total <= 0) return;
  if (!chest.force_qty_columns) {
    LogWarning("a chest with a forced total lists no columns");
    return;
  }
  std::vector<size_t> listed;
  for (const nlohmann::json& element : *chest.force_qty_columns) {
    int32_t column = 0;
    // Columns count from 1 in the definition and from 0 in the code. An unusable one is skipped
    // and the others still apply.
    if (!ReadIntegerValue(element, column) || column < 1 || static_cast<size_t>(column) > columns.size()) {
      LogWarning("a forced total lists a column outside the chest: " + engine::json_limits::Excerpt(element));
      continue;
    }
    listed.push_back(static_cast<size_t>(column) - 1);
  }
  int64_t sum = 0;
  for (size_t column : listed)
    for (size_t index : columns[column]) sum += results[index].value;
  int64_t diff = chest.force_total - sum;
  for (size_t column : listed) {
    if (diff == 0) return;
    // The latest unit of a column is adjusted first.
    for (auto it = columns[column].rbegin(); it != columns[column].rend(); ++it) {
      PrizeResult& unit = results[*it];
      int64_t v = unit.value + diff;
      v = diff >= 0 ? std::min<int64_t>(v, unit.max) : std::max<int64_t>(v, unit.min);
      diff -= v - unit.value;
      unit.value = static_cast<int32_t>(v);
      if (diff == 0) return;
    }
  }
}

void GachaController::RemoveJsonFromCategoriesPrizes(const std::string& json) {
  for (auto& [name, category] : categories) category.RemoveJsonFromPrizes(json);
}

std::string WritePrizeResults(const std::vector<PrizeResult>& results) {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (const PrizeResult& unit : results) {
    nlohmann::ordered_json item;
    item["min"] = unit.min;
    item["max"] = unit.max;
    item["json"] = JsonText(unit.json);
    item["highlight"] = unit.highlight;
    item["value"] = unit.value;
    item["type"] = JsonText(unit.type);
    out.push_back(std::move(item));
  }
  // Bytes that are not valid UTF-8 are replaced, where the default handler would throw.
  return out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace zentaro::gacha
