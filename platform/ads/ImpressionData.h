#pragma once
// The ad network's impression-revenue reports: one per shown ad, heard by every subscriber (the
// ad adapter and the game-analytics SDK).
#include <optional>
#include <string>

#include "platform/engine/ListenerList.h"

namespace engine::ads {

// One shown ad as the network reports its revenue; a report may come without a value.
struct ImpressionData {
  std::optional<double> revenue;
  std::string precision, adNetwork, country, adUnit, instanceId;
};

// The network's impression-revenue reports; every subscriber hears each one.
class ImpressionDataFeed : public ListenerList<const ImpressionData&> {
 public:
  static ImpressionDataFeed& Default();
};

}  // namespace engine::ads
