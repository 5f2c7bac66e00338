/*
 * Opens chests through server calls, after testing each request locally against the chest's record
 * and the server clock. A request that fails a test goes straight to the error callback and sends
 * nothing. StartOpen has its own path, while the four ways of completing an opening share Finish,
 * which differs by operation only in its tests and the call it makes. The local chest is removed
 * only once a finishing call has succeeded. Prices and the premium balance come from the shared
 * building rules and are only read here.
 */
#include "templates/domain/chests/ChestSystem.h"

#include <algorithm>
#include <limits>

#include "kernel/util/Extensions.h"
#include "rules/buildings/BuildingsController.h"
#include "rules/records/ErrorCodes.h"
#include "server/calls/CallFactory.h"
#include "server/calls/catalogue/ChestCalls.h"
#include "server/time/ServerTimeController.h"

namespace zentaro::core {

namespace {

using ::zentaro::ErrorCodes;

// Turns a record's date into a timestamp, so that it can be compared with Now() and subtracted
// from it.
int64_t Seconds(const json::DateTime& date) { return DateTimeExtensions::ToTimestamp(date); }

// The call's own code; ResultCallError when it has none.
int32_t FailureCode(const networking::CallBase& call) {
  return call.errorCode > 0 ? call.errorCode : ErrorCodes::ResultCallError;
}

// Returns the concrete call as the common base, so Finish can hold whichever one its switch picks.
// Without a factory the result is null, which callers report as ResultCallError.
template <class TCall>
std::shared_ptr<networking::CallChestsBase> Make(networking::CallFactory* factory) {
  return factory ? factory->Create<TCall>() : nullptr;
}

}  // namespace

// The building rules are looked up with TryResolve, and the code below copes with their absence:
// prices become 0, but Affordable then refuses, so a missing wallet never makes an instant opening
// free.
ChestSystem::ChestSystem(engine::Injector& injector)
    : _gameDynamicModel(injector.Resolve<data::IGameDynamicModel>()),
      _serverTimeController(injector.Resolve<networking::ServerTimeController>()),
      _buildingsController(injector.TryResolve<buildings::BuildingsController>()),
      _callFactory(injector.Resolve<networking::CallFactory>()),
      _chestsWarehouse(injector.Resolve<IWarehouse<data::ChestModel>>()) {}

int64_t ChestSystem::Now() const { return _serverTimeController ? _serverTimeController->GetServerTimestamp() : 0; }

// Free chests are searched first, so an id present in both places resolves to the free one. The
// free flag later tells RemoveChest which collection to clean. The record pointer is borrowed and
// null when nothing is found; use it within the current call and don't keep it for a reply.
ChestSystem::Found ChestSystem::FindChest(const std::string& chestId) const {
  if (data::ChestDynamicModel* free = _gameDynamicModel ? _gameDynamicModel->GetFreeChest(chestId) : nullptr)
    return Found{free, true};
  const auto chest = _chestsWarehouse ? _chestsWarehouse->Find(chestId) : nullptr;
  return Found{chest ? chest->data().get() : nullptr, false};
}

// Goes negative once the finish time has passed: a finish at 1000 gives 60 at 940 and -10 at 1010.
int64_t ChestSystem::GetOpenTimeLeft(const data::ChestDynamicModel& chest) const { return Seconds(chest.finishOpenTime) - Now(); }

// A running opening counts down from its record; a chest not yet opening reports its template's
// full duration, or 0 without a template.
int64_t ChestSystem::GetOpenTimeLeft(const data::ChestModel& chest) const {
  if (const auto record = chest.data(); record && record->isOpening) return GetOpenTimeLeft(*record);
  const auto chestTemplate = chest.chestTemplate();
  return chestTemplate ? chestTemplate->time_to_open : 0;
}

// The time is clamped before narrowing because a plain cast could wrap: 3000000000 becomes
// 2147483647 here, not -1294967296.
int32_t ChestSystem::PriceOf(int64_t timeLeft) const {
  if (!_buildingsController || !_buildingsController->resources) return 0;
  const auto seconds = static_cast<int32_t>(std::clamp<int64_t>(timeLeft, std::numeric_limits<int32_t>::min(),
                                                               std::numeric_limits<int32_t>::max()));
  return _buildingsController->resources->CalculateConversionToPremium("time", seconds);
}

// Also hands back the time the price was worked out from, so a caller showing both gets a matching
// pair from one clock reading.
int32_t ChestSystem::GetOpenInstantlyPriceQuantity(const data::ChestDynamicModel& chest, int64_t& timeLeft) const {
  timeLeft = GetOpenTimeLeft(chest);
  return PriceOf(timeLeft);
}

int32_t ChestSystem::GetOpenInstantlyPriceQuantity(const data::ChestModel& chest, int64_t& timeLeft) const {
  timeLeft = GetOpenTimeLeft(chest);
  return PriceOf(timeLeft);
}

std::string ChestSystem::GetOpenInstantlyPriceResource() const {
  return _buildingsController && _buildingsController->resources ? _buildingsController->resources->GetPremiumId()
                                                                 : std::string();
}

// An exact balance is enough: 50 premium covers a price of 50 but not 51. This only compares and
// deducts nothing.
bool ChestSystem::Affordable(int32_t price) const {
  return _buildingsController && _buildingsController->resources && _buildingsController->resources->GetPremium() >= price;
}

// Leaves the local record untouched even on success; the callback merely reports that the server
// accepted the start.
void ChestSystem::StartOpen(const std::string& chestId, OnChestStartOpenSuccess onSuccess, OnChestError onError) {
  const Found found = FindChest(chestId);
  // Holds onError by reference, which is fine because it runs only before this method returns. The
  // reply callbacks below take copies, since they may run later.
  auto refuse = [&onError](int32_t code) {
    if (onError) onError(code);
  };
  if (!found.record) return refuse(ErrorCodes::ChestsInvalidInstanceId);
  if (found.record->isOpening) return refuse(ErrorCodes::ChestsInvalidState);
  auto call = Make<networking::CallStartOpen>(_callFactory);
  if (!call) return refuse(ErrorCodes::ResultCallError);
  call->Id(chestId);
  call->Time(Now());
  call->Call(guard_.Wrap([onSuccess](networking::CallBase&) {
               if (onSuccess) onSuccess();
             }),
             guard_.Wrap([onError](networking::CallBase& done) {
               if (onError) onError(FailureCode(done));
             }));
}

void ChestSystem::OpenInstantly(const std::string& chestId, const std::string& chestKey, OnChestSuccess onSuccess,
                                OnChestError onError) {
  Finish(eOperation::OpenInstantly, chestId, chestKey, std::move(onSuccess), std::move(onError));
}
void ChestSystem::FinishOpen(const std::string& chestId, const std::string& chestKey, OnChestSuccess onSuccess,
                             OnChestError onError) {
  Finish(eOperation::FinishOpen, chestId, chestKey, std::move(onSuccess), std::move(onError));
}
// A free chest has no separate key, so its id serves as both and RemoveChest looks it up by that
// id.
void ChestSystem::FinishOpenFree(const std::string& chestId, OnChestSuccess onSuccess, OnChestError onError) {
  Finish(eOperation::FinishOpenFree, chestId, chestId, std::move(onSuccess), std::move(onError));
}
void ChestSystem::FinishOpenInstantly(const std::string& chestId, const std::string& chestKey, OnChestSuccess onSuccess,
                                      OnChestError onError) {
  Finish(eOperation::FinishOpenInstantly, chestId, chestKey, std::move(onSuccess), std::move(onError));
}

// The tests run in a fixed order, chest known, opening state, time, then price, and the first that
// fails decides the error code. Exactly one of the operations' calls is created, and only after
// its tests pass.
void ChestSystem::Finish(eOperation operation, const std::string& chestId, const std::string& chestKey,
                         OnChestSuccess onSuccess, OnChestError onError) {
  const Found found = FindChest(chestId);
  auto refuse = [&onError](int32_t code) {
    if (onError) onError(code);
  };
  if (!found.record) return refuse(ErrorCodes::ChestsInvalidInstanceId);
  const data::ChestDynamicModel& chest = *found.record;
  // Read once, so the time tests, the price and the time sent to the server all rest on the same
  // moment.
  const int64_t now = Now();
  const int64_t finish = Seconds(chest.finishOpenTime);
  std::shared_ptr<networking::CallChestsBase> call;
  switch (operation) {
    case eOperation::OpenInstantly:
      if (chest.isOpening) return refuse(ErrorCodes::ChestsInvalidState);
      if (!Affordable(PriceOf(finish - now))) return refuse(ErrorCodes::ChestsNotEnoughResources);
      call = Make<networking::CallOpenInstantly>(_callFactory);
      break;
    case eOperation::FinishOpen:
    case eOperation::FinishOpenFree:
      if (!chest.isOpening) return refuse(ErrorCodes::ChestsInvalidState);
      if (now < finish) return refuse(ErrorCodes::ChestsInvalidTime);
      call = operation == eOperation::FinishOpen ? Make<networking::CallFinishOpen>(_callFactory)
                                                 : Make<networking::CallFinishOpenFree>(_callFactory);
      break;
    case eOperation::FinishOpenInstantly:
      if (!chest.isOpening) return refuse(ErrorCodes::ChestsInvalidState);
      // This window ends where FinishOpen's begins. With a start of 100 and a finish of 160, at
      // 159 only the instant finish passes, priced for 1 second; at 160 only the ordinary one
      // does.
      if (now < Seconds(chest.startOpenTime) || now >= finish) return refuse(ErrorCodes::ChestsInvalidTime);
      if (!Affordable(PriceOf(finish - now))) return refuse(ErrorCodes::ChestsNotEnoughResources);
      call = Make<networking::CallFinishOpenInstantly>(_callFactory);
      break;
  }
  if (!call) return refuse(ErrorCodes::ResultCallError);
  call->Id(chestId);
  call->Time(now);
  // Copied out because the reply must not touch the borrowed record, which may be gone by then.
  const bool free = found.free;
  // The chest is removed before onSuccess runs, so a callback that looks at the chests no longer
  // finds this one.
  call->Call(guard_.Wrap([this, chestId, chestKey, free, onSuccess](networking::CallBase& done) {
               RemoveChest(chestId, chestKey, free);
               std::vector<GachaPrizesModel> prizes;
               // The prizes sit on the concrete call types, so each is tried in turn; if none
               // matches, the list stays empty and onSuccess still runs. A new finishing call
               // needs its own line here.
               if (auto* opened = dynamic_cast<networking::CallOpenInstantly*>(&done)) prizes = opened->prizes;
               if (auto* opened = dynamic_cast<networking::CallFinishOpen*>(&done)) prizes = opened->prizes;
               if (auto* opened = dynamic_cast<networking::CallFinishOpenFree*>(&done)) prizes = opened->prizes;
               if (auto* opened = dynamic_cast<networking::CallFinishOpenInstantly*>(&done)) prizes = opened->prizes;
               if (onSuccess) onSuccess(prizes);
             }),
             guard_.Wrap([onError](networking::CallBase& done) {
               if (onError) onError(FailureCode(done));
             }));
}

// The key addresses the player's records and the id the runtime warehouse, so both are needed. The
// free flag picks one collection and leaves the other alone, and entries already gone are skipped.
void ChestSystem::RemoveChest(const std::string& chestId, const std::string& chestKey, bool free) {
  if (_gameDynamicModel) {
    if (free && _gameDynamicModel->GetFreeChest(chestKey)) _gameDynamicModel->RemoveFreeChest(chestKey);
    if (!free && _gameDynamicModel->GetPlayerChest(chestKey)) _gameDynamicModel->RemovePlayerChest(chestKey);
  }
  if (_chestsWarehouse && _chestsWarehouse->Find(chestId)) _chestsWarehouse->Unregister(chestId);
}

}  // namespace zentaro::core
