#pragma once
// Two small pieces of the bureau's scene code.
#include <string>

namespace zentaro::vexmoor::game {

struct TutorialIds {
  static constexpr const char* TEST = "TEST";
};

// The desktop has no store review prompt: asking for one does nothing.
struct NativeReviewRequest {
  static void RequestReview(const std::string&, const std::string&, const std::string&) {}
};

}  // namespace zentaro::vexmoor::game
