#pragma once
// The video income boost as the UI reads it; the videos port (`IUIVideosService`) is in
// ui/framework/game/UIPorts.h.
#include <memory>

#include "ui/framework/game/UIPorts.h"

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

}  // namespace zentaro::vexmoor::ui
