#pragma once
// Weighted prize draws ("gachas"): a definition document names prize pools and the chests of
// each draw; a launch picks a chest by weight, rolls its prizes and returns them as JSON text.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "rules/common/Random.h"
#include "rules/gacha/GachaModels.h"

namespace zentaro::gacha {

class GachaController {
 public:
  // Draws from the library's shared random source.
  GachaController();
  // Draws from the given source, which must outlive the controller.
  explicit GachaController(IRandomSource& random);
  virtual ~GachaController() = default;

  // Adds or replaces categories and gachas by name. False (and logged) when the document cannot
  // be read; what was stored before the failing element stays.
  virtual bool SetDefinition(const std::string& json);
  // The chest picked by weight; null when none qualifies or no gacha has that name.
  virtual Chest* GetRandomChest(const std::string& gachaName);
  // The drawn units as JSON text; no text at all when no gacha has that name.
  virtual std::optional<std::string> Launch(const std::string& gachaName);
  virtual void RemoveJsonFromCategoriesPrizes(const std::string& json);

  std::optional<nlohmann::json> definition;
  std::map<std::string, Category> categories;
  std::map<std::string, std::vector<Chest>> gachas;

 protected:
  IRandomSource& Random() const { return *random_; }

 private:
  void ForceTotal(const Chest& chest, const std::vector<std::vector<size_t>>& columns,
                  std::vector<PrizeResult>& results) const;

  IRandomSource* random_;
};

// The launch output: one object per unit with "min", "max", "json", "highlight", "value" and
// "type" in that order, without blanks.
std::string WritePrizeResults(const std::vector<PrizeResult>& results);

}  // namespace zentaro::gacha
