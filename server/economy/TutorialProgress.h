#pragma once
// The tutorials' record of completed tutorials, as the away earnings and the sales ask it.
// Without a tutorials module bound, no tutorial stands in the way.
#include <string>

namespace zentaro::vexmoor::tutorials::Secondary {

class ITutorialProgressService {
 public:
  virtual ~ITutorialProgressService() = default;
  virtual bool IsCompleted(const std::string& tutorialId) = 0;
};

}  // namespace zentaro::vexmoor::tutorials::Secondary
