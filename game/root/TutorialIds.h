#pragma once
// A tutorial object's name as its id: only letters, digits and underscores count, so
// "TUTORIAL-1 (a)" is "TUTORIAL1a". Configured ids go through the same rule before they are
// compared with a tutorial's.
#include <string>

namespace zentaro::vexmoor::game {

std::string TutorialIdOf(const std::string& objectName);

}  // namespace zentaro::vexmoor::game
