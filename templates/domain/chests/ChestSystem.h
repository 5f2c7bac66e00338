#pragma once
// The client side of the template's timed prize chests: start opening, finish on time, finish
// a free chest, finish early or open at once for premium. Each operation checks the chest's
// record, answers a refusal through the error callback at once, and otherwise sends its call;
// a finished or opened chest is removed locally and its prizes handed on. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kernel/data/dynamic/GameDynamicModel.h"
#include "kernel/data/records/GachaPrizesModel.h"
#include "kernel/data/template/TemplateModels.h"
#include "platform/di/DiContainer.h"
#include "templates/services/CallGuard.h"

namespace zentaro::buildings {
class BuildingsController;
}
namespace zentaro::core::networking {
class CallBase;
class CallFactory;
class ServerTimeController;
}  // namespace zentaro::core::networking

namespace zentaro::core {

class ChestSystem {
 public:
  using OnChestStartOpenSuccess = std::function<void()>;
  using OnChestSuccess = std::function<void(const std::vector<GachaPrizesModel>& prizes)>;
  using OnChestError = std::function<void(int32_t errorCode)>;

  explicit ChestSystem(engine::Injector& injector);
  ChestSystem(const ChestSystem&) = delete;
  ChestSystem& operator=(const ChestSystem&) = delete;

  void StartOpen(const std::string& chestId, OnChestStartOpenSuccess onSuccess, OnChestError onError);
  void OpenInstantly(const std::string& chestId, const std::string& chestKey, OnChestSuccess onSuccess,
                     OnChestError onError);
  void FinishOpen(const std::string& chestId, const std::string& chestKey, OnChestSuccess onSuccess,
                  OnChestError onError);
  void FinishOpenFree(const std::string& chestId, OnChestSuccess onSuccess, OnChestError onError);
  void FinishOpenInstantly(const std::string& chestId, const std::string& chestKey, OnChestSuccess onSuccess,
                           OnChestError onError);

  // Finish time minus server time, in seconds (negative once over).
  int64_t GetOpenTimeLeft(const data::ChestDynamicModel& chest) const;
  // As above while opening; the template's opening time while closed.
  int64_t GetOpenTimeLeft(const data::ChestModel& chest) const;
  int32_t GetOpenInstantlyPriceQuantity(const data::ChestDynamicModel& chest, int64_t& timeLeft) const;
  int32_t GetOpenInstantlyPriceQuantity(const data::ChestModel& chest, int64_t& timeLeft) const;
  std::string GetOpenInstantlyPriceResource() const;

 private:
  enum class eOperation { OpenInstantly, FinishOpen, FinishOpenFree, FinishOpenInstantly };
  struct Found {
    data::ChestDynamicModel* record = nullptr;
    bool free = false;
  };
  Found FindChest(const std::string& chestId) const;
  int32_t PriceOf(int64_t timeLeft) const;
  bool Affordable(int32_t price) const;
  void Finish(eOperation operation, const std::string& chestId, const std::string& chestKey, OnChestSuccess onSuccess,
              OnChestError onError);
  void RemoveChest(const std::string& chestId, const std::string& chestKey, bool free);
  int64_t Now() const;

  data::IGameDynamicModel* _gameDynamicModel;
  networking::ServerTimeController* _serverTimeController;
  buildings::BuildingsController* _buildingsController;
  networking::CallFactory* _callFactory;
  IWarehouse<data::ChestModel>* _chestsWarehouse;
  templates::CallGuard guard_;
};

}  // namespace zentaro::core
