#pragma once
// What the scenes read of the inspectors: an inspector's kind by its id, and taking it off a
// scene. The inspectors module implements it.
#include <cstdint>
#include <optional>
#include <string>

namespace zentaro::vexmoor::cases::inspectors {

enum class eInspectorType : int32_t {
  TIME_REDUCTION = 0,
  DOUBLE_CLUE_CHANCE = 1,
  DNA_CLUE = 2,
  FINGERPRINT_CLUE = 3,
  BALLISTIC_CLUE = 4,
  DETECTIVE_SPEED = 5
};

class IInspectorsSystem {
 public:
  virtual ~IInspectorsSystem() = default;
  // Empty for an id no inspector has.
  virtual std::optional<eInspectorType> GetInspectorType(const std::string& inspectorId) = 0;
  // The figure goes and the scene's bonuses are taken back.
  virtual void RemoveInspectorFromScene(const std::string& inspectorId) = 0;
};

// The clue type an inspector of that kind prefers; empty for kinds that prefer none.
inline std::string PreferredClueOf(eInspectorType type) {
  switch (type) {
    case eInspectorType::DNA_CLUE: return "dna";
    case eInspectorType::FINGERPRINT_CLUE: return "fingerprint";
    case eInspectorType::BALLISTIC_CLUE: return "ballistic";
    default: return {};
  }
}

}  // namespace zentaro::vexmoor::cases::inspectors
