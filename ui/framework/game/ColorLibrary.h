#pragma once
// Colours by key: the first node of the key (exact, case-sensitive), else the default. An
// unknown key is logged once: it is a gap in the scene's library.
#include <set>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "zones/game/usecases/Secondary.h"

namespace zentaro::vexmoor::ui {

struct ColorLibraryNode {
  std::string key;
  engine::Color color;
};

class ColorLibrary : public engine::Component, public zones::Secondary::IColorLibrary {
 public:
  engine::Color defaultColor;
  std::vector<ColorLibraryNode> colors;
  engine::Color GetAssociatedColor(const std::string& key) override;

 private:
  std::set<std::string> reportedMissing_;
};

}  // namespace zentaro::vexmoor::ui
