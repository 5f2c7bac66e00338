#pragma once
// The runtime ids of clues and case scenes come from the game's dynamic ids system; without
// one the module counts on its own, "{counter}_{seconds since the epoch}".
#include <chrono>
#include <string>

#include "cases/Secondary.h"

namespace zentaro::vexmoor::cases {

class DynamicIdsSource {
 public:
  explicit DynamicIdsSource(Secondary::IDynamicIdsSystem* system = nullptr) : system_(system) {}
  std::string Next() {
    if (system_) return system_->GetDynamicId();
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    return std::to_string(counter_++) + "_" + std::to_string(seconds);
  }

 private:
  Secondary::IDynamicIdsSystem* system_;
  long long counter_ = 0;
};

}  // namespace zentaro::vexmoor::cases
