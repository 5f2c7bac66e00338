#pragma once
// The checks of the cases module's saved records against the game data: what a save can hold
// that the game never wrote (a case, scene or clue type the game data does not have, a stage
// past the case's last, a record kept under another's id). Each answers why its record can't
// be taken, or nothing when it fits (see RecordCheck in game/save/PersistenceSections.h).
#include <functional>
#include <set>
#include <string>

#include "game/models/VexmoorGameStaticModel.h"
#include "game/root/Settings.h"
#include "game/save/PersistenceSections.h"

namespace zentaro::vexmoor::cases {
// The scenes' clue weights when the scene sets none.
game::CluesSettings DefaultCluesSettings();
namespace cases {
struct CasesSystemPersistentData;
}
namespace clues {
struct CluesSystemPersistentData;
}
namespace scenes {
struct ScenesSystemPersistentData;
}
namespace detectives {
struct DetectivesSystemPersistentData;
}
namespace inspectors {
struct InspectorsSystemPersistentData;
}

using GameData = game::models::VexmoorGameStaticModel;

// What the records are checked against: the game data and the clue types the scenes draw.
struct CasesData {
  const GameData& game;
  const game::CluesSettings& clues;
};

// Every clue type the game has: those a case's stage asks for, those a scene draws, and the
// type a scene draws when no weight is above 0.
std::set<std::string> ClueTypesOf(const CasesData& data);

std::string CheckCasesRecord(const cases::CasesSystemPersistentData& record, const CasesData& data);
std::string CheckCluesRecord(const clues::CluesSystemPersistentData& record, const CasesData& data);
std::string CheckScenesRecord(const scenes::ScenesSystemPersistentData& record, const CasesData& data);

// The `makeCheck` of a cases record: over the game data and the scene's clue settings (their
// defaults where the scene has none); no check where the game data is not bound.
template <class TRecord>
std::function<save::RecordCheck<TRecord>(engine::Injector&)> CheckAgainstCasesData(
    std::string (*check)(const TRecord&, const CasesData&)) {
  return [check](engine::Injector& injector) -> save::RecordCheck<TRecord> {
    const GameData* game = injector.TryResolve<GameData>();
    if (!game) return {};
    const game::CluesSettings* clues = injector.TryResolve<game::CluesSettings>();
    static const game::CluesSettings kDefaults = DefaultCluesSettings();
    return [check, game, clues](const TRecord& record) { return check(record, CasesData{*game, clues ? *clues : kDefaults}); };
  };
}
std::string CheckDetectivesRecord(const detectives::DetectivesSystemPersistentData& record, const GameData& game);
std::string CheckInspectorsRecord(const inspectors::InspectorsSystemPersistentData& record, const GameData& game);

}  // namespace zentaro::vexmoor::cases
