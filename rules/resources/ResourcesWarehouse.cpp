/*
 * Keeps a map of held amounts and a map of shared definitions, both keyed by definition id, and
 * prices amounts in the premium resource. Loading turns JSON text into records and fills both maps
 * together. Spending and storing check the request first and write through Set only once it is
 * accepted. Pricing finds the definition and hands its two parallel lists either to a step lookup
 * or to linear interpolation.
 */
#include "rules/resources/ResourcesWarehouse.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "rules/common/JsonFields.h"
#include "rules/common/LooseNumbers.h"

namespace zentaro::resources {
namespace {

constexpr const char* kTag = "#Resources# ";

std::shared_ptr<ResourceStaticModel> DefinitionFromJson(const nlohmann::json& object) {
  namespace jf = json_fields;
  auto def = std::make_shared<ResourceStaticModel>();
  jf::Read(object, "id", def->id, kTag);
  jf::Read(object, "resource", def->resource, kTag);
  jf::Read(object, "is_worker", def->is_worker, kTag);
  jf::Read(object, "initial", def->initial, kTag);
  jf::Read(object, "premium", def->premium, kTag);
  jf::Read(object, "is_primary", def->is_primary, kTag);
  jf::Read(object, "interpolate_conversion", def->interpolate_conversion, kTag);
  jf::Read(object, "premium_conversion_range", def->premium_conversion_range, kTag);
  jf::Read(object, "premium_conversion_value", def->premium_conversion_value, kTag);
  jf::Read(object, "icon", def->icon, kTag);
  jf::Read(object, "min_warehouse_capacity", def->min_warehouse_capacity, kTag);
  return def;
}

}  // namespace

bool ResourcesWarehouse::Init(const std::string& json) {
  std::vector<nlohmann::json> objects;
  if (!json_fields::ParseObjectArray(json, kTag, "Resource definitions", objects)) return false;
  std::vector<std::shared_ptr<ResourceStaticModel>> records;
  for (const auto& object : objects) records.push_back(DefinitionFromJson(object));
  InitWithArray(records);
  return true;
}

// Neither map is cleared first, so a second load adds to what is there; a repeated id replaces the
// definition and puts the held amount back to its initial value.
void ResourcesWarehouse::InitWithArray(const std::vector<std::shared_ptr<ResourceStaticModel>>& resourcesDefinitions) {
  for (const auto& record : resourcesDefinitions) {
    if (!record || !record->id) {
      engine::Log::Warning(std::string(kTag) + "Skipped a resource definition without an id");
      continue;
    }
    definitions[*record->id] = record;
    resources[*record->id] = record->initial;
  }
}

void ResourcesWarehouse::Set(const std::string& resource, int32_t amount) { resources[resource] = amount; }

int32_t ResourcesWarehouse::Get(const std::string& resource) const {
  auto it = resources.find(resource);
  return it == resources.end() ? 0 : it->second;
}

std::shared_ptr<ResourceStaticModel> ResourcesWarehouse::GetDefinition(const std::string& resource) const {
  auto it = definitions.find(resource);
  return it == definitions.end() ? nullptr : it->second;
}

bool ResourcesWarehouse::Spend(const std::string& resource, int32_t amount) {
  if (amount < 0) return false;
  const int32_t held = Get(resource);
  if (held < amount) return false;
  Set(resource, held - amount);
  return true;
}

bool ResourcesWarehouse::Store(const std::string& resource, int32_t amount) {
  if (amount < 0) return false;
  // The sum is taken in 64 bits because 2147483647 + 1 does not fit int32_t; here it becomes
  // 2147483648 and is refused.
  const int64_t sum = static_cast<int64_t>(Get(resource)) + amount;
  if (sum > std::numeric_limits<int32_t>::max()) return false;
  Set(resource, static_cast<int32_t>(sum));
  return true;
}

int32_t ResourcesWarehouse::GetPremium() const { return Get(GetPremiumId()); }

std::string ResourcesWarehouse::GetPremiumId() const {
  std::string id;
  for (const auto& [key, def] : definitions) {
    if (def && def->premium && def->id) id = *def->id;
  }
  return id;
}

int32_t ResourcesWarehouse::CalculateConversionToPremium(const std::string& resource, int32_t amount) const {
  // "none" fills a cost slot that needs no resource, so it is priced at 0 without a lookup.
  if (amount < 0 || resource == "none") return 0;
  const auto def = GetDefinition(resource);
  if (!def) return 0;
  if (def->interpolate_conversion) {
    return InterpolatedValueByRange(amount, def->premium_conversion_range, def->premium_conversion_value);
  }
  return ValueByRange(amount, def->premium_conversion_range, def->premium_conversion_value);
}

// Picks the value at the largest breakpoint not above the amount; of equal breakpoints the later
// one wins. With ranges {60, 3600} and values {1, 20}, amount 100 gives 1 and 3600 gives 20, while
// 59 gives 0 because it is under the first entry.
int32_t ResourcesWarehouse::ValueByRange(int32_t amount, const std::vector<double>& ranges,
                                         const std::vector<double>& values) const {
  if (ranges.empty() || values.empty()) return 0;
  if (amount < LooseEntry(ranges, 0)) return 0;
  size_t best = 0;
  for (size_t i = 0; i < ranges.size(); ++i) {
    const int32_t r = LooseEntry(ranges, static_cast<int64_t>(i));
    if (r <= amount && r >= LooseEntry(ranges, static_cast<int64_t>(best))) best = i;
  }
  return LooseEntry(values, static_cast<int64_t>(best));
}

int32_t ResourcesWarehouse::InterpolatedValueByRange(int32_t amount, const std::vector<double>& ranges,
                                                     const std::vector<double>& values) const {
  if (ranges.empty() || values.empty()) return 0;
  const auto range = [&](size_t i) { return static_cast<int64_t>(LooseEntry(ranges, static_cast<int64_t>(i))); };
  const auto value = [&](size_t i) { return static_cast<double>(LooseEntry(values, static_cast<int64_t>(i))); };

  size_t u = 0;
  bool hasLower = false;
  size_t l = 0;
  if (amount >= range(0)) {
    // In an ascending list this settles on the first breakpoint above the amount, or on the last
    // entry when the amount has passed them all.
    u = ranges.size() - 1;
    for (size_t i = 0; i < ranges.size(); ++i) {
      if (range(i) > amount && range(i) < range(u)) u = i;
    }
    hasLower = true;
    for (size_t i = 0; i < ranges.size(); ++i) {
      if (i != u && range(i) <= amount && range(i) >= range(l)) l = i;
    }
  }
  const int64_t a = range(u);
  const double b = value(u);
  // Under the first breakpoint the line starts at amount 0 and price 0: with a first point of 60
  // priced 1, amount 30 gives 0.5, rounded up to 1.
  const int64_t c = hasLower ? range(l) : 0;
  const double d = hasLower ? value(l) : 0.0;
  // Two equal breakpoints leave no line to follow: the price stays at the upper value.
  if (a == c) return LooseInt32(std::ceil(b));
  // With ranges {60, 3600} and values {1, 20}, amount 1830 gives e = 1770 / 3540 = 0.5 and a price
  // of 10.5, charged as 11. Past the last breakpoint e exceeds 1, which extends the last segment's
  // line.
  const double e = static_cast<double>(amount - c) / static_cast<double>(a - c);
  const double price = d * (1.0 - e) + e * b;
  return LooseInt32(std::ceil(price));
}

}  // namespace zentaro::resources
