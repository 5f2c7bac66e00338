#pragma once
// What the spins need of the screens.
#include <string>

namespace zentaro::vexmoor::spins::Secondary {

// The shop refreshes a timed spin that became available.
class IUIEventsListener {
 public:
  virtual ~IUIEventsListener() = default;
  virtual void OnSpinBecomeAvailable(const std::string& spinId) = 0;
};

}  // namespace zentaro::vexmoor::spins::Secondary
