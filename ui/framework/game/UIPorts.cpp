/*
 * Maps resources to their lower-case names and back, with ResourceName as the single table that
 * both directions use.
 */
#include "ui/framework/game/UIPorts.h"

#include <cctype>

namespace zentaro::vexmoor::ui {

// ---- Resource names -------------------------------------------------------------------

std::string ResourceName(eResource resource) {
  switch (resource) {
    case eResource::MONEY: return "money";
    case eResource::GEMS: return "gems";
    case eResource::BUILDER: return "builder";
    case eResource::DETECTIVES: return "detectives";
    case eResource::PRESTIGE: return "prestige";
    case eResource::PLAYER_LEVEL: return "player_level";
  }
  // Reached only by a value outside the enumerators above.
  return {};
}

bool ParseResource(const std::string& name, eResource& resource) {
  std::string lower;
  // The cast to unsigned char matters because tolower is undefined for negative char values.
  for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (eResource r : {eResource::MONEY, eResource::GEMS, eResource::BUILDER, eResource::DETECTIVES,
                      eResource::PRESTIGE, eResource::PLAYER_LEVEL})
    if (ResourceName(r) == lower) {
      resource = r;
      return true;
    }
  // On failure the output argument keeps its earlier value.
  return false;
}

}  // namespace zentaro::vexmoor::ui
