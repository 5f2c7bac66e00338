/*
 * Walks a fixed list of section names and hands each bound section its record, one after another.
 * When a section returns a task that isn't done, the walk stops and the task's callback resumes it
 * at the next step.
 */
#include "game/save/LoadPersistenceSubService.h"

#include <array>

#include "game/save/PersistenceSections.h"

namespace zentaro::vexmoor::save {
namespace {

// The size must match the list: a missing name would leave an empty one at the end, which LoadFrom
// would still look up.
constexpr std::array<std::string_view, 15> kLoadOrder = {
    sections::kCurrencies, sections::kQuests,  sections::kPlayerLevel, sections::kVideos,
    sections::kManagers,   sections::kSpins,   sections::kCityLevel,   sections::kScenes,
    sections::kCases,      sections::kClues,   sections::kDetectives,  sections::kZones,
    sections::kImprovements, sections::kInspectors, sections::kTutorials};

// The document's own record, not a copy of it; the city level is a number of the document,
// handed through `number` (0, which no save writes, as none: the module's default).
const Json& RecordOf(const VexmoorGamePersistentModel& model, std::string_view name, Json& number) {
  // Static because a reference to it is returned.
  static const Json kNone;
  if (name == sections::kCityLevel) return model.cityLevel == 0 ? kNone : (number = model.cityLevel);
  const Json* record = model.Section(name);
  return record ? *record : kNone;
}

}  // namespace

IPersistenceSection* LoadPersistenceSubService::Find(std::string_view name) const {
  return container_.TryResolve<IPersistenceSection>(name);
}

game::GameTaskPtr LoadPersistenceSubService::LoadPersistentData(const VexmoorGamePersistentModel& model) {
  auto done = game::GameTask::Create();
  LoadFrom(0, model, done);
  return done;
}

void LoadPersistenceSubService::LoadFrom(size_t step, const VexmoorGamePersistentModel& model,
                                         const game::GameTaskPtr& done) {
  for (; step < kLoadOrder.size(); ++step) {
    IPersistenceSection* section = Find(kLoadOrder[step]);
    if (!section) continue;
    // Lives for this step only, even while the section's task is pending, so a section must not
    // keep a reference to its record.
    Json number;
    game::GameTaskPtr pending = section->LoadPersistentData(RecordOf(model, kLoadOrder[step], number));
    if (pending && !pending->IsDone()) {
      // If the city level, step 6, is pending, the walk resumes at 7, the scenes. The callback
      // holds this service and the document by reference, so both must still exist then.
      pending->OnDone([this, step, &model, done](const game::GameTask&) { LoadFrom(step + 1, model, done); });
      return;
    }
  }
  if (IPersistenceSection* detectives = Find(sections::kDetectives)) detectives->PostLoad(model.detectives);
  done->Complete();
}

}  // namespace zentaro::vexmoor::save
