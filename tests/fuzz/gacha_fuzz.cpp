// Prize-draw definitions: the definition read, then every gacha launched until its stock runs
// out (a few times at most), with the removal of a prize between launches.
#include <algorithm>
#include <string>
#include <vector>

#include "rules/common/Random.h"
#include "rules/gacha/GachaController.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// A definition may ask for as many units as an int holds; that is valid and costs time in
// proportion, so the target launches only definitions of a bounded size.
constexpr int64_t kMaxUnits = 2000;

int64_t Units(const std::vector<zentaro::gacha::Chest>& chests) {
  int64_t units = 0;
  for (const auto& chest : chests)
    for (const auto& prize : chest.prizes) units += std::max<int64_t>(prize.qty, 0);
  return units;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vexmoor_fuzz::QuietLog();
  zentaro::SeededRandom random(7);
  zentaro::gacha::GachaController controller(random);
  controller.SetDefinition(std::string(vexmoor_fuzz::Text(data, size)));
  std::vector<std::string> names;
  for (const auto& [name, chests] : controller.gachas)
    if (Units(chests) <= kMaxUnits) names.push_back(name);
  for (const std::string& name : names) {
    for (int launch = 0; launch < 3; ++launch) vexmoor_fuzz::Require(controller.Launch(name).has_value());
    controller.RemoveJsonFromCategoriesPrizes("");
  }
  vexmoor_fuzz::Require(!controller.Launch("\x01no such gacha").has_value() ||
                        controller.gachas.count("\x01no such gacha") != 0);
  return 0;
}
