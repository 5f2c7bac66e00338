#pragma once
// The video income boost as the UI reads it, and the videos port behind it.
#include <memory>

namespace zentaro::vexmoor::ui {

class IUIProfitBonusModel {
 public:
  virtual ~IUIProfitBonusModel() = default;
  virtual float LimitTime() const = 0;
  virtual float RemainingTime() const = 0;
  virtual float Progress() const = 0;
  virtual bool IsActive() const = 0;
  virtual bool AvailableVideo() const = 0;
  virtual float ProfitsPercentage() const = 0;
  virtual float BonusSecondsPerVideo() const = 0;
};

// Whether the no-ads manager may be offered, and the income boost's model (none without a
// videos module).
class IUIVideosService {
 public:
  virtual ~IUIVideosService() = default;
  virtual bool HasNoAdsVisible() = 0;
  virtual std::shared_ptr<IUIProfitBonusModel> GetUIIncomeMultiplierModel() { return nullptr; }
  virtual void AddVideoProfitTime() {}
};

}  // namespace zentaro::vexmoor::ui
