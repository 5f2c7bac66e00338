/*
 * Makes lab workers and keeps them by their person's id. CreateWorker gets a person from the
 * people runtime, wraps it in a controller and returns a plain pointer; the map owns the worker,
 * so the pointer dies when Initialize or Dispose clears it.
 */
#include "zones/game/workers/Workers.h"

#include "game/root/Settings.h"
#include "kernel/util/Extensions.h"
#include "platform/log/Log.h"
#include "zones/game/ZonesGameInstallers.h"

namespace zentaro::vexmoor::workers {

// SetVisualSuffix has to come first: with an empty suffix this logs an error and shows nothing.
void WorkerController::ShowVisual() {
  if (_model.VisualSuffix().empty()) {
    engine::Log::Error("Tried to show WorkerController visual with empty suffix");
    return;
  }
  _person.ShowVisual(_model.VisualSuffix());
}

void WorkerController::GiveCluesToClient() {
  if (_workerClient) _workerClient->ReceiveClues();
}

IWorkerController* WorkersSystem::CreateWorker(const std::string& workerType) {
  std::string staticId = game::FormatWith(WORKER_CREATION_FORMAT, "WORKER");
  // Only {0} was given a value above, so {1} is replaced here: "lab" makes "WORKER_LAB".
  staticId.replace(staticId.find("{1}"), 3, core::StringExtensions::ToUpperInvariant(workerType));
  Secondary::IPeoplePerson* person = _peopleGeneratorSystem ? _peopleGeneratorSystem->CreatePeople(staticId) : nullptr;
  if (!person) return nullptr;
  auto worker = std::make_unique<WorkerController>(*person, staticId);
  WorkerController* created = worker.get();
  // A person with an id already in the map replaces, and frees, the earlier worker.
  _workers[person->Id()] = std::move(worker);
  return created;
}

IWorkerController* WorkersSystem::FindWorkerById(int id) {
  auto it = _workers.find(id);
  return it == _workers.end() ? nullptr : it->second.get();
}

void WorkersModuleInstaller::InstallBindings(engine::DiContainer& container) {
  container.Bind<IWorkersSystem, WorkersSystem>().To<WorkersSystem>();
}

void BindGameWorkersService(engine::DiContainer& container) {
  container.Bind<game::IGameWorkersService>().To<zones::GameWorkersService>();
}

}  // namespace zentaro::vexmoor::workers
