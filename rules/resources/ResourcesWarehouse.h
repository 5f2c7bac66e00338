#pragma once
// The amounts a player holds per resource, the resource definitions, and the pricing
// of amounts and durations in the premium resource.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rules/resources/ResourceStaticModel.h"

namespace zentaro::resources {

class ResourcesWarehouse {
 public:
  ResourcesWarehouse() = default;
  virtual ~ResourcesWarehouse() = default;

  // Loads definitions from a JSON array of definition objects. Returns false (and loads
  // nothing) when the text is not a JSON array.
  virtual bool Init(const std::string& json);
  // Stores each definition (the record itself, not a copy) and resets its amount to `initial`.
  virtual void InitWithArray(const std::vector<std::shared_ptr<ResourceStaticModel>>& resourcesDefinitions);
  virtual void Set(const std::string& resource, int32_t amount);
  virtual int32_t Get(const std::string& resource) const;
  virtual std::shared_ptr<ResourceStaticModel> GetDefinition(const std::string& resource) const;
  // False, changing nothing, for a negative amount or more than is held.
  virtual bool Spend(const std::string& resource, int32_t amount);
  // False, changing nothing, for a negative amount or a sum past the 32-bit range.
  virtual bool Store(const std::string& resource, int32_t amount);
  virtual int32_t GetPremium() const;
  // The empty text when no definition is premium; of several, the last in id order.
  virtual std::string GetPremiumId() const;
  virtual int32_t CalculateConversionToPremium(const std::string& resource, int32_t amount) const;
  virtual int32_t ValueByRange(int32_t amount, const std::vector<double>& ranges,
                               const std::vector<double>& values) const;
  virtual int32_t InterpolatedValueByRange(int32_t amount, const std::vector<double>& ranges,
                                           const std::vector<double>& values) const;

  std::map<std::string, int32_t> resources;
  std::map<std::string, std::shared_ptr<ResourceStaticModel>> definitions;
};

}  // namespace zentaro::resources
