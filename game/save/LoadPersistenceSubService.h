#pragma once
// Hands the chosen save document to the modules in the game's fixed order: currencies, quests,
// player level, videos, managers, spins; the city (awaited, it loads the bureau); scenes, cases,
// clues, detectives, zones, improvements, inspectors, tutorials; then the detectives' post-load.
// A section that no module bound is skipped.
#include "game/root/GameTask.h"
#include "game/save/VexmoorGamePersistentModel.h"
#include "platform/di/DiContainer.h"

namespace zentaro::vexmoor::save {

class IPersistenceSection;

class LoadPersistenceSubService {
 public:
  explicit LoadPersistenceSubService(engine::Injector& injector) : container_(injector.Container()) {}

  // Completes when every module has its record; the document must outlive the task.
  game::GameTaskPtr LoadPersistentData(const VexmoorGamePersistentModel& model);

 private:
  IPersistenceSection* Find(std::string_view name) const;
  void LoadFrom(size_t step, const VexmoorGamePersistentModel& model, const game::GameTaskPtr& done);

  engine::DiContainer& container_;
};

}  // namespace zentaro::vexmoor::save
