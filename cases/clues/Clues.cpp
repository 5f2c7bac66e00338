/*
 * Clue controllers come from the injected factory and are owned by one dictionary keyed by clue
 * id; callers get raw pointers into it, which last until the clue is removed or the registry
 * disposed. Without that dictionary lookups come back empty and creation logs and returns null,
 * while loading sets the registry up itself. Saving copies the models into plain records, and
 * loading rebuilds controllers from them.
 */
#include "cases/clues/Clues.h"

#include "platform/log/Log.h"

namespace zentaro::vexmoor::cases::clues {

const char* ClueStateName(eClueState state) { return state == eClueState::PROCESSED ? "PROCESSED" : "FOUND"; }

eClueState ClueStateFromName(const std::string& name) {
  return name == "PROCESSED" ? eClueState::PROCESSED : eClueState::FOUND;
}

// Swaps in an empty dictionary, so calling this after LoadPersistentData would destroy the clues
// just loaded.
void CluesSystem::Initialize() {
  clues = std::make_unique<core::OrderedDictionary<std::string, std::unique_ptr<ClueController>>>();
}

void CluesSystem::Dispose() {
  if (clues) clues->Clear();
  clues.reset();
}

IClueController* CluesSystem::CreateClue(const std::string& type) {
  if (!clues) {
    engine::Log::Error("#Clues# Tried to create a clue before the registry was initialised");
    return nullptr;
  }
  std::unique_ptr<ClueController> clue = clueControllerFactory.CreateClueController(type);
  // An id source that repeats itself (a clock standing still across runs) must not
  // replace a live clue.
  for (int tries = 0; clue && clues->Contains(clue->Model().Id()) && tries < 16; ++tries)
    clue = clueControllerFactory.CreateClueController(type);
  // Gets here after one attempt and at most 16 retries.
  if (!clue || clues->Contains(clue->Model().Id())) {
    engine::Log::Error("#Clues# Couldn't find a free id for a new clue of type " + type);
    return nullptr;
  }
  // Copied before the move: inside the Set call, clue might already be emptied when its id is
  // read.
  const std::string id = clue->Model().Id();
  return clues->Set(id, std::move(clue)).get();
}

IClueController* CluesSystem::FindClue(const std::string& id) {
  if (!clues) return nullptr;
  auto* held = clues->Find(id);
  return held ? held->get() : nullptr;
}

bool CluesSystem::RemoveClue(const std::string& id) { return clues && clues->Remove(id); }

// An empty filter matches every clue.
std::vector<IClueController*> CluesSystem::FindClues(const std::function<bool(const IClueController&)>& filter) {
  std::vector<IClueController*> found;
  if (!clues) return found;
  for (auto& [id, clue] : *clues)
    if (!filter || filter(*clue)) found.push_back(clue.get());
  return found;
}

void CluesSystem::LoadPersistentData(const CluesSystemPersistentData& record) {
  if (!clues) Initialize();
  for (const auto& [key, saved] : record.currentClues) {
    if (clues->Contains(key)) {
      engine::Log::Error("#Clues# The saved clue " + key + " is already registered; the saved copy is skipped");
      continue;
    }
    // Passing the saved id registers it with the id source, so a later CreateClue is not given it.
    std::unique_ptr<ClueController> clue = clueControllerFactory.CreateClueController(saved.type, saved.id);
    ClueModel& model = clue->MutableModel();
    model.id = saved.id;
    model.type = saved.type;
    model.state = ClueStateFromName(saved.state);
    // Filed under the record's key while the model keeps saved.id; CheckCluesRecord refuses a
    // record where the two differ.
    clues->Set(key, std::move(clue));
  }
}

// Gives an empty record, not an error, when there is no registry.
CluesSystemPersistentData CluesSystem::GeneratePersistentData() {
  CluesSystemPersistentData data;
  if (!clues) return data;
  for (const auto& [key, clue] : *clues) {
    const IClueModel& model = clue->Model();
    data.currentClues.Set(key, CluePersistentData{model.Id(), model.Type(), ClueStateName(model.State())});
  }
  return data;
}

void CluesDomainInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<ICluesSystem>().To<CluesSystem>();
  container.Bind<ICluesPersistenceSystem>().To<CluesPersistenceSystem>();
}

void CluesServicesInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<IClueControllerFactory>().To<ClueControllerFactory>();
}

void CluesModuleInstaller::InstallBindings(engine::DiContainer& container) {
  container.Install<CluesDomainInstaller>();
  container.Install<CluesServicesInstaller>();
  container.Install<CluesUseCasesInstaller>();
}

void GameCluesServiceInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<game::IGameCluesService>().To<GameCluesService>();
}

}  // namespace zentaro::vexmoor::cases::clues
