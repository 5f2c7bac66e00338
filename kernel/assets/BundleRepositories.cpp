/*
 * Registers asset bundles by name and runs each one's download as a coroutine micro task. A
 * created repository starts without a bundle; its task sets the downloading flag, waits a frame,
 * loads the bundle and records the outcome. Progress, initialisation and asset queries read that
 * shared state, so they depend on the task having run.
 */
#include "kernel/assets/BundleRepositories.h"

namespace zentaro::core::game::bundles {

std::shared_ptr<kernel::tasking::CoroutineMicroTask> BundleRepository::InitializeRepositoryTask() {
  // shared_from_this needs a shared_ptr owner, which make_shared provides at creation.
  return kernel::tasking::MicroTaskFactory::CreateCoroutineMicroTask(
      config.monoB,
      [self = shared_from_this()](kernel::tasking::ErrorAction onError) { return DownloadBundle(self, std::move(onError)); },
      config.taskOnError);
}

engine::Routine BundleRepository::DownloadBundle(std::shared_ptr<BundleRepository> self,
                                                 kernel::tasking::ErrorAction taskOnError) {
  // The bundle cache is a folder that is always ready; the request completes in the next frame.
  self->downloading_ = true;
  // Setting the flag before this wait lets Progress report 0.5 for the frame; without it the flag
  // would rise and fall within one resume.
  co_await engine::NextFrame{};
  data::BundleModel request(self->config.url, self->config.url, "", std::to_string(self->config.crc));
  self->assetBundle = self->loader_->LoadBundle(request);
  self->downloading_ = false;
  if (!self->assetBundle) {
    self->error = true;
    if (taskOnError)
      taskOnError(std::make_exception_ptr(std::runtime_error(
          "WWW download had an error:no bundle inside the bundle cache (url:" + self->config.url + ")")));
    co_return;
  }
  self->error = false;
}

void BundleRepository::FreeResources() {
  if (assetBundle) assetBundle->Unload(false);
  assetBundle.reset();
}

BundleRepository* BundleRepositories::CreateNewBundleRepositoryWithConfig(RepositoryConfig config) {
  if (bundles.count(config.bundleName)) return nullptr;
  // Copied before config is moved into the repository, because emplace still needs the key.
  const std::string name = config.bundleName;
  auto repository = std::make_shared<BundleRepository>(std::move(config), *loader_);
  BundleRepository* made = repository.get();
  bundles.emplace(name, std::move(repository));
  return made;
}

BundleRepository* BundleRepositories::Find(const std::string& name) const {
  auto it = bundles.find(name);
  return it == bundles.end() ? nullptr : it->second.get();
}

bool BundleRepositories::IsRepositoryInitializated(const std::string& name) const {
  if (name.empty()) return false;
  const BundleRepository* repository = Find(name);
  // The error flag starts true, so a registered bundle that has not been downloaded answers false.
  return repository && repository->Initialized();
}

void BundleRepositories::FreeBundleResourcesByName(const std::string& bundleName) {
  if (BundleRepository* repository = Find(bundleName)) repository->FreeResources();
}

void BundleRepositories::FreeBundlesResources() {
  for (auto& [name, repository] : bundles) repository->FreeResources();
}

float BundleRepositories::GetBundleProgress(const std::string& bundleName) const {
  const BundleRepository* repository = Find(bundleName);
  // Zero covers an unknown name, a waiting download and a finished one.
  return repository ? repository->Progress() : 0.0f;
}

}  // namespace zentaro::core::game::bundles
