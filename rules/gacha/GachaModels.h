#pragma once
// The records of a prize-draw definition: prize pools (categories) and the weighted chests of
// each draw, read from the definition document, and one drawn unit.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "rules/common/Random.h"
#include "rules/common/Text.h"

namespace zentaro::gacha {

class PrizeCategory {
 public:
  PrizeCategory() = default;
  // Reads one category prize entry; false, with the reason in error, when it cannot be read.
  bool Read(const nlohmann::json& entry, std::string& error);

  Text type;
  Text json;
};

class Category {
 public:
  Category() = default;
  virtual ~Category() = default;
  Category(const Category&) = default;
  Category& operator=(const Category&) = default;

  // Reads the category's array, one prize per element in array order.
  bool Read(const nlohmann::json& entries, std::string& error);

  // The prize at index random(number of prizes); null when the pool is empty.
  virtual const PrizeCategory* GetRandomPrize(IRandomSource& random) const;
  const PrizeCategory* GetRandomPrize() const { return GetRandomPrize(SharedRandom()); }
  // Drops every prize whose json is exactly this text.
  virtual void RemoveJsonFromPrizes(const std::string& json);

  std::vector<PrizeCategory> prizes;
};

class PrizeChest {
 public:
  PrizeChest() = default;
  virtual ~PrizeChest() = default;
  PrizeChest(const PrizeChest&) = default;
  PrizeChest& operator=(const PrizeChest&) = default;

  bool Read(const nlohmann::json& entry, std::string& error);

  // A value in [min, max], both ends included; min when max is below it.
  virtual int32_t GetFinalQuantity(IRandomSource& random) const;
  int32_t GetFinalQuantity() const { return GetFinalQuantity(SharedRandom()); }
  virtual int32_t GetMin() const;
  virtual int32_t GetMax() const;

  Text category;
  int32_t qty = 0;
  Text force_qty;
  double probability = 1.0;
  bool highlight = false;
};

class Chest {
 public:
  bool Read(const nlohmann::json& entry, std::string& error);

  Text id;
  int32_t weight = 0;
  int32_t force_total = 0;
  std::vector<PrizeChest> prizes;
  // The "force_total_columns" values as they were read; absent when the key held null.
  std::optional<std::vector<nlohmann::json>> force_qty_columns = std::vector<nlohmann::json>{};
};

// The pieces of the "%" lists that one launch draws from, each list split once rather than on
// every draw. Keyed by the category prize, so it lives no longer than the pools stay unchanged.
class ListPieces {
 public:
  // The pieces of the prize's json after its "%": split at every ",", empty pieces kept.
  const std::vector<std::string>& Of(const PrizeCategory& prize);

 private:
  std::unordered_map<const PrizeCategory*, std::vector<std::string>> pieces_;
};

// One drawn unit.
class PrizeResult {
 public:
  PrizeResult() = default;
  // Draws one unit of the entry from the category. Random numbers are taken in this order: the
  // prize index, the list piece (only for a "%" list), the value.
  // `pieces` (optional) keeps the split "%" lists between the units of a launch.
  PrizeResult(const PrizeChest* chestPrize, const Category& category, IRandomSource& random,
              ListPieces* pieces = nullptr);

  Text type;
  int32_t value = 0;
  bool highlight = false;
  Text json;
  int32_t max = 0;
  int32_t min = 0;
};

// The reading rules of definition values, shared with whoever validates definitions.
bool ReadIntegerValue(const nlohmann::json& value, int32_t& out);
bool ReadTextValue(const nlohmann::json& value, Text& out);

}  // namespace zentaro::gacha
