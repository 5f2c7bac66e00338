#pragma once
// The building rules: templates and instances, construction gates and workers, build
// timing and premium prices, finishing, cancelling and destroying, production and
// boosts. Every rule operation answers with a plain result and leaves what it did in
// `lastOperation`. The clock is the caller's: set `time` with UpdateTime first.
//
// All operations are virtual and call one another through the virtual table, so a
// derived controller that replaces one rule changes every operation that uses it.
// Each public rule operation forwards to its ...Internal twin with recordOperation true.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rules/buildings/BuildingDynamicModel.h"
#include "rules/buildings/BuildingStaticModel.h"
#include "rules/buildings/records/BuildingOperationRecord.h"
#include "rules/common/Text.h"
#include "rules/resources/ResourcesWarehouse.h"

namespace zentaro::buildings {

// A three-valued option: absent, true or false. Absent counts as true unless an
// operation says otherwise.
using Flag = std::optional<bool>;

class BuildingsController {
 public:
  using Record = std::shared_ptr<records::BuildingOperationRecord>;
  using TemplatePtr = std::shared_ptr<BuildingStaticModel>;
  using DataPtr = std::shared_ptr<BuildingDynamicModel>;

  BuildingsController();
  virtual ~BuildingsController() = default;

  // Registry. None of these writes `lastOperation`.
  // Loads templates from a JSON array; false (nothing loaded) when it is not one.
  virtual bool Init(const std::string& buildingsJson);
  virtual void Clear();
  virtual void ClearTemplates();
  virtual void ClearData();
  virtual void SetTemplates(const std::vector<TemplatePtr>& templates);
  virtual void SetData(const std::vector<DataPtr>& buildings);
  virtual int32_t QuantityOf(const Text& templateId);
  virtual TemplatePtr GetTemplate(const Text& id);
  virtual DataPtr GetData(const Text& id);
  virtual void RemoveData(const Text& id);
  virtual std::string TemplatesList();
  virtual void UpdateTime(int32_t newTime);
  virtual bool IsValidId(const Text& id);
  virtual bool IsIdAvailable(const Text& id);

  // Construction gates and workers.
  virtual int32_t CalculateWorkerCapacity(const Text& workerId);
  virtual int32_t CalculateWorkersInUse(const Text& workerId);
  // Here an absent recordOperation counts as false.
  virtual bool IsWorkerAvailable(const Text& workerId, Flag recordOperation = std::nullopt);
  virtual void UseWorker(const Text& workerId);
  virtual void FreeWorker(const Text& workerId);
  virtual bool RequiresWorker(const Text& templateId);
  virtual bool CanBeBuiltByQuantity(const Text& templateId);
  virtual bool CanBeBuiltByLevel(const Text& templateId, int32_t level);
  virtual bool CanBeBuiltByResources(const Text& templateId, int32_t level);
  virtual int32_t GetMainBuildingRequirement(const Text& templateId, int32_t level);

  // Creating and building. `level` is the level the construction reaches.
  virtual bool Create(const Text& id, const Text& templateId, Flag spendResources = std::nullopt);
  virtual bool CreateInternal(const Text& id, const Text& templateId, Flag spendResources = std::nullopt,
                              Flag recordOperation = std::nullopt);
  virtual bool CreateInstantly(const Text& id, const Text& templateId, Flag spendResources = std::nullopt);
  virtual bool CreateInstantlyInternal(const Text& id, const Text& templateId, Flag spendResources = std::nullopt,
                                       Flag recordOperation = std::nullopt);
  virtual bool Build(const Text& id, int32_t level, Flag spendResources = std::nullopt);
  virtual bool BuildInternal(const Text& id, int32_t level, Flag spendResources = std::nullopt,
                             Flag recordOperation = std::nullopt);
  virtual bool BuildInstantly(const Text& id, int32_t level, Flag spendResources = std::nullopt);
  virtual bool BuildInstantlyInternal(const Text& id, int32_t level, Flag spendResources = std::nullopt,
                                      Flag recordOperation = std::nullopt);
  virtual bool HasEnoughResources(const std::string& resource, int32_t amount);

  // Build timing and premium prices; -1 (or false) on failure.
  virtual bool CheckBuildCompletion(const Text& id);
  virtual bool CheckBuildCompletionInternal(const Text& id, Flag recordOperation = std::nullopt);
  virtual int32_t CalculateBuildRemainingTime(const Text& id, int32_t level);
  virtual int32_t CalculateBuildRemainingTimeInternal(const Text& id, int32_t level,
                                                      Flag recordOperation = std::nullopt);
  virtual int32_t CalculateCreatePremiumCost(const Text& templateId);
  virtual int32_t CalculateCreatePremiumCostInternal(const Text& templateId, Flag recordOperation = std::nullopt);
  virtual int32_t CalculateBuildPremiumCost(const Text& id, int32_t level);
  virtual int32_t CalculateBuildPremiumCostInternal(const Text& id, int32_t level,
                                                    Flag recordOperation = std::nullopt);
  virtual int32_t CalculateFinishPremiumCost(const Text& id, int32_t level);
  virtual int32_t CalculateFinishPremiumCostInternal(const Text& id, int32_t level,
                                                     Flag recordOperation = std::nullopt);

  // Finishing, cancelling and destroying.
  virtual bool FinishBuild(const Text& id);
  virtual bool FinishBuildInternal(const Text& id, Flag recordOperation = std::nullopt);
  virtual bool FinishBuildInstantly(const Text& id, Flag spendResources = std::nullopt);
  virtual bool FinishBuildInstantlyInternal(const Text& id, Flag spendResources = std::nullopt,
                                            Flag recordOperation = std::nullopt);
  virtual bool CancelBuild(const Text& id);
  virtual bool CancelBuildInternal(const Text& id, Flag recordOperation = std::nullopt);
  virtual bool Destroy(const Text& id);
  virtual bool DestroyInternal(const Text& id, Flag recordOperation = std::nullopt);

  // Production, storage and collection.
  virtual int32_t CalculateMaxCapacity(const std::string& resource);
  virtual int32_t CalculateCurrentAmount(const std::string& resource);
  virtual int32_t ProduceResources(const Text& id);
  virtual int32_t ProduceResourcesInternal(const Text& id, Flag recordOperation = std::nullopt);
  virtual int32_t ProduceCombinedResources(const Text& id);
  virtual int32_t ProduceCombinedResourcesInternal(const Text& id, Flag recordOperation = std::nullopt);
  virtual bool UpdateLastProductionTime(const Text& id);
  virtual bool UpdateLastProductionTimeInternal(const Text& id, Flag recordOperation = std::nullopt);
  virtual int32_t CollectResources(const Text& id);
  virtual int32_t CollectResourcesInternal(const Text& id, Flag recordOperation = std::nullopt);
  virtual int32_t RemoveResources(const Text& id, int32_t amount);
  virtual int32_t RemoveResourcesInternal(const Text& id, int32_t amount, Flag recordOperation = std::nullopt);

  // Production boost.
  virtual bool BoostProduction(const Text& id);
  virtual bool BoostProductionInternal(const Text& id, Flag recordOperation = std::nullopt);
  virtual int32_t CalculateRemainingBoostTime(const Text& id);
  virtual bool UpdateBoostState(const Text& id);
  virtual bool UpdateBoostStateInternal(const Text& id, Flag recordOperation = std::nullopt);

  // The error records; each returns a new record and stores nothing.
  virtual Record GenerateMissingTemplateError(const Text& templateId, int32_t atTime);
  virtual Record GenerateMissingDataError(const Text& dataId, int32_t atTime);
  virtual Record GenerateMissingMainBuildingError(const Text& dataId, const Text& templateId, int32_t atTime);
  virtual Record GenerateMaxQuantityReachedError(const Text& dataId, const Text& templateId, int32_t atTime);
  virtual Record GenerateInvalidDefinitionError(const Text& dataId, const Text& templateId, int32_t atTime);
  virtual Record GenerateMaxLevelReachedError(const Text& dataId, const Text& templateId, int32_t atTime);
  virtual Record GenerateNoResourcesError(const Text& dataId, const Text& templateId, int32_t atTime);
  virtual Record GenerateNoProductionError(const Text& dataId, const Text& templateId, int32_t atTime);
  virtual Record GenerateInvalidOperationError(const Text& dataId, const Text& templateId, int32_t atTime);
  virtual Record GenerateInvalidMainBuildingLevelError(const Text& dataId, const Text& templateId, int32_t atTime);
  virtual Record GenerateInvalidIdError(const Text& id);
  virtual Record GenerateIdUsedError(const Text& id);
  virtual Record GenerateInvalidStateError(const Text& dataId, const Text& templateId);
  virtual Record GenerateWorkerNotAvailableError(const Text& dataId, const Text& templateId, int32_t atTime);
  virtual Record GenerateAllWorkersUsedError(int32_t currentWorkersUsed, int32_t workersCapacity,
                                             int32_t workersInResources);

  // Production formulas: units per hour of 3600 s over times in whole seconds.
  static double CalculateRegularProduction(double production, int32_t lastCollectionTime, int32_t currentTime);
  // The extra that a boost adds over the part of the interval inside its window.
  static double CalculateBoostedProduction(double production, int32_t lastCollectionTime, int32_t boostStartTime,
                                           int32_t boostDuration, double boostFactor, int32_t currentTime);
  static double CalculateProduction(double production, int32_t lastCollectionTime, int32_t boostStartTime,
                                    int32_t boostDuration, double boostFactor, int32_t currentTime);

  std::map<std::string, TemplatePtr> buildings_templates;
  std::map<std::string, DataPtr> buildings_data;
  std::map<std::string, int32_t> buildings_type_quantities;
  Text main_building_id;
  int32_t time = 0;
  std::shared_ptr<::zentaro::resources::ResourcesWarehouse> resources;
  Record lastOperation;

 protected:
  // A success record of this controller's time for an instance and template.
  Record MakeSuccessRecord(const Text& dataId, const Text& templateId) const;
  // Makes a success record with these entries and stores it as the last operation.
  void RecordSuccess(const Text& dataId, const Text& templateId, std::vector<std::string> resourceIds = {},
                     std::vector<int32_t> amounts = {}, int32_t xp = 0);
  // The instance `id` and its template; false, with the error record stored, when
  // either is missing.
  bool Resolve(const Text& id, DataPtr& data, TemplatePtr& tmpl);
  // The tests that creating and creating instantly share, in their order; the
  // template when all pass, null with the error record stored otherwise.
  TemplatePtr PassCreationTests(const Text& id, const Text& templateId);
  // The tests that building and building instantly share, in their order.
  bool PassConstructionTests(const Text& id, int32_t level, DataPtr& data, TemplatePtr& tmpl);
  void StoreNewInstance(const Text& id, const Text& templateId);
  // Completes the construction under way and returns the experience of the level reached.
  int32_t CompleteConstruction(BuildingDynamicModel& data, const BuildingStaticModel& tmpl);
  // Stores `record` as the last operation; lets a failure be returned in one line.
  bool Fail(const Record& record);
  int32_t FailWith(const Record& record, int32_t result);
  // Whether every construction array has an entry at `level`.
  static bool HasConstructionEntries(const BuildingStaticModel& tmpl, int64_t level);
  // Whether the warehouse pays both costs of a level; two costs in one resource are
  // tested against their sum.
  bool CanPay(const std::string& resource1, int32_t cost1, const std::string& resource2, int32_t cost2);
  // Production of an instance up to `time`.
  double ProductionOf(const BuildingDynamicModel& data, const BuildingStaticModel& tmpl, int32_t production) const;
  // Sets the production clock back by the part of `produced` not turned into `units`.
  void CarryFraction(BuildingDynamicModel& data, int32_t production, double produced, int32_t units) const;
};

}  // namespace zentaro::buildings
