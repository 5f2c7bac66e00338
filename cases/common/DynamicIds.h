#pragma once
// The runtime ids of clues and case scenes come from the game's dynamic ids system; without
// one the module counts on its own, "{counter}_{seconds since the epoch}". Either way an id
// the load brought back is never handed out again.
#include <chrono>
#include <set>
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
    std::string id;
    do {
      id = std::to_string(counter_++) + "_" + std::to_string(seconds);
    } while (registered_.count(id) > 0);
    return id;
  }
  void Register(const std::string& id) {
    if (system_) {
      system_->RegisterId(id);
    } else {
      registered_.insert(id);
    }
  }

 private:
  Secondary::IDynamicIdsSystem* system_;
  long long counter_ = 0;
  std::set<std::string> registered_;
};

}  // namespace zentaro::vexmoor::cases
