#pragma once
#include <utility>

#include "rules/common/Text.h"

namespace zentaro::characters {

// A worker placed in a room, adding its factor to the room's production.
class Worker {
 public:
  Worker() = default;
  Worker(Text id, double production_boost) : character_id(std::move(id)), production_boost_factor(production_boost) {}

  Text character_id;
  double production_boost_factor = 0.0;
};

}  // namespace zentaro::characters
