/*
 * Builds the operation records that the controller leaves in lastOperation, so that methods
 * returning just a bool or an int can still report what happened. The Generate methods only build
 * an error record; it is stored when a caller hands it to Fail or FailWith, which also return the
 * failure value. RecordSuccess builds and stores in one step. A newly stored record replaces the
 * previous one, so lastOperation has to be read before the next operation that records.
 */
#include <string>

#include "rules/buildings/BuildingsController.h"
#include "rules/records/ErrorCodes.h"

namespace zentaro::buildings {
namespace {

using Record = BuildingsController::Record;

// Leaves resources and amounts empty and xp at 0, so an error record carries nothing to debit or
// credit. A nullopt id means the error has no such id to name. The message is taken by value so
// that the temporaries built by the generators are moved in rather than copied.
Record ErrorRecord(int32_t errorCode, int32_t atTime, std::string message, const Text& dataId,
                   const Text& templateId) {
  auto record = std::make_shared<records::BuildingOperationRecord>();
  record->time = atTime;
  record->success = false;
  record->errorCode = errorCode;
  record->message = std::move(message);
  record->buildingDataId = dataId;
  record->buildingTemplateId = templateId;
  return record;
}

}  // namespace

// Stamps the record with the controller's current time and returns it without storing it, so the
// caller can still add to it before it becomes lastOperation.
BuildingsController::Record BuildingsController::MakeSuccessRecord(const Text& dataId, const Text& templateId) const {
  auto record = std::make_shared<records::BuildingOperationRecord>();
  record->time = time;
  record->success = true;
  record->errorCode = ErrorCodes::BuildingsNone;
  record->buildingDataId = dataId;
  record->buildingTemplateId = templateId;
  return record;
}

// Ids and amounts are matched by position: {"wood", "stone"} with {50, 20} means 50 wood and 20
// stone. Callers must pass both lists in the same order and with the same length.
void BuildingsController::RecordSuccess(const Text& dataId, const Text& templateId,
                                        std::vector<std::string> resourceIds, std::vector<int32_t> amounts,
                                        int32_t xp) {
  auto record = MakeSuccessRecord(dataId, templateId);
  record->resources = std::move(resourceIds);
  record->amounts = std::move(amounts);
  record->xp = xp;
  // Stored last, once the fields are filled. Only the pointer is replaced, so a holder of the
  // previous record keeps that one unchanged.
  lastOperation = record;
}

// Looks up the building first, because the template id is read from it. On false the matching
// error is already in lastOperation, so callers return their own failure value at once and don't
// call Fail again. On true both out parameters are non-null.
bool BuildingsController::Resolve(const Text& id, DataPtr& data, TemplatePtr& tmpl) {
  data = GetData(id);
  if (!data) return Fail(GenerateMissingDataError(id, time));
  tmpl = GetTemplate(data->templateId);
  // A building without a templateId also ends here, as GetTemplate gives null for an absent id.
  // data is already set at this point, so rely on the return value and not on data to know whether
  // the pair is usable.
  if (!tmpl) return Fail(GenerateMissingTemplateError(data->templateId, time));
  return true;
}

// The result is always false, which lets a check store its error and leave in one statement.
bool BuildingsController::Fail(const Record& record) {
  lastOperation = record;
  return false;
}

// For methods that return a number. The time and price calculations pass -1, since 0 is a valid
// answer there.
int32_t BuildingsController::FailWith(const Record& record, int32_t result) {
  lastOperation = record;
  return result;
}

// Stamped with atTime, not with the controller's own time, so the caller chooses the moment. The
// instance id stays absent even when Resolve reached this error through a known building.
Record BuildingsController::GenerateMissingTemplateError(const Text& templateId, int32_t atTime) {
  return ErrorRecord(ErrorCodes::BuildingsInvalidTemplateId, atTime,
                     "Missing template with id " + TextOrNull(templateId), std::nullopt, templateId);
}

Record BuildingsController::GenerateMissingDataError(const Text& dataId, int32_t atTime) {
  return ErrorRecord(ErrorCodes::BuildingsInvalidInstanceId, atTime, "Missing instance with id " + TextOrNull(dataId),
                     dataId, std::nullopt);
}

Record BuildingsController::GenerateMissingMainBuildingError(const Text& dataId, const Text& templateId,
                                                             int32_t atTime) {
  return ErrorRecord(ErrorCodes::BuildingsMainBuildingMissing, atTime,
                     "Missing main building to build " + TextOrNull(dataId) + " with template " +
                         TextOrNull(templateId),
                     dataId, templateId);
}

Record BuildingsController::GenerateMaxQuantityReachedError(const Text& dataId, const Text& templateId,
                                                            int32_t atTime) {
  return ErrorRecord(ErrorCodes::BuildingsMaxQuantityReached, atTime,
                     "Max amount of buildings of type " + TextOrNull(templateId) + " when building " +
                         TextOrNull(dataId),
                     dataId, templateId);
}

// The message names just the template, while dataId still goes into the record. It is nullopt when
// a price is asked for a building that doesn't exist yet.
Record BuildingsController::GenerateInvalidDefinitionError(const Text& dataId, const Text& templateId,
                                                           int32_t atTime) {
  return ErrorRecord(ErrorCodes::BuildingsInvalidDefinition, atTime,
                     "Building construction definition with template " + TextOrNull(templateId) + " is invalid.",
                     dataId, templateId);
}

Record BuildingsController::GenerateMaxLevelReachedError(const Text& dataId, const Text& templateId,
                                                         int32_t atTime) {
  return ErrorRecord(ErrorCodes::BuildingsMaxLevelReached, atTime,
                     "Building " + TextOrNull(dataId) + " with template " + TextOrNull(templateId) +
                         " has reached max level.",
                     dataId, templateId);
}

// TextOrNull lets an absent id be joined into the message; the record itself keeps the id absent.
Record BuildingsController::GenerateNoResourcesError(const Text& dataId, const Text& templateId, int32_t atTime) {
  return ErrorRecord(ErrorCodes::BuildingsNoResources, atTime,
                     "Not enough resource to build " + TextOrNull(dataId) + " with template " +
                         TextOrNull(templateId),
                     dataId, templateId);
}

Record BuildingsController::GenerateNoProductionError(const Text& dataId, const Text& templateId, int32_t atTime) {
  return ErrorRecord(ErrorCodes::BuildingsNoProduction, atTime,
                     "Building " + TextOrNull(dataId) + " with template " + TextOrNull(templateId) +
                         " has no production defined.",
                     dataId, templateId);
}

Record BuildingsController::GenerateInvalidOperationError(const Text& dataId, const Text& templateId,
                                                          int32_t atTime) {
  return ErrorRecord(ErrorCodes::BuildingsInvalidOperation, atTime,
                     "Invalid operation over " + TextOrNull(dataId) + " with template " + TextOrNull(templateId),
                     dataId, templateId);
}

Record BuildingsController::GenerateInvalidMainBuildingLevelError(const Text& dataId, const Text& templateId,
                                                                  int32_t atTime) {
  return ErrorRecord(ErrorCodes::BuildingsInvalidMainBuildingLevel, atTime,
                     "Main building level requirement not met by " + TextOrNull(dataId) + " with template " +
                         TextOrNull(templateId),
                     dataId, templateId);
}

// Has no atTime parameter, unlike the generators above, and uses the controller's time. The
// rejected id is reported as the instance id.
Record BuildingsController::GenerateInvalidIdError(const Text& id) {
  return ErrorRecord(ErrorCodes::BuildingsInvalidId, time,
                     "Id " + TextOrNull(id) + " is not valid for new buildings. It should contain at least a letter.",
                     id, std::nullopt);
}

Record BuildingsController::GenerateIdUsedError(const Text& id) {
  return ErrorRecord(ErrorCodes::BuildingUsedId, time,
                     "Id " + TextOrNull(id) + " is already in use by another building. Use unique Ids.", id,
                     std::nullopt);
}

Record BuildingsController::GenerateInvalidStateError(const Text& dataId, const Text& templateId) {
  return ErrorRecord(ErrorCodes::BuildingStateInvalid, time,
                     "Building " + TextOrNull(dataId) + " with template " + TextOrNull(templateId) +
                         " is in a state where the operation can't be performed.",
                     dataId, templateId);
}

Record BuildingsController::GenerateWorkerNotAvailableError(const Text& dataId, const Text& templateId,
                                                            int32_t atTime) {
  return ErrorRecord(ErrorCodes::BuildingsWorkerNotAvailable, atTime,
                     "Building " + TextOrNull(dataId) + " with template " + TextOrNull(templateId) +
                         " needs a worker but there is none available.",
                     dataId, templateId);
}

// Concerns the worker pool as a whole, not one building. Both ids are passed as strings instead of
// nullopt, so a test for an absent id sees them as present.
Record BuildingsController::GenerateAllWorkersUsedError(int32_t currentWorkersUsed, int32_t workersCapacity,
                                                        int32_t workersInResources) {
  return ErrorRecord(ErrorCodes::BuildingsMaxWorkersUsed, time,
                     "There are " + std::to_string(currentWorkersUsed) + "/" + std::to_string(workersCapacity) +
                         " workers being used, so no more workers can be used. (Workers in resources = " +
                         std::to_string(workersInResources),
                     std::string(), std::string());
}

}  // namespace zentaro::buildings
