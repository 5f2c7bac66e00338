#pragma once
// Keeps at most one instance of a family of object templates (folder/prefix_suffix) under a
// container object: asking for another suffix replaces the instance.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/di/DiContainer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

namespace engine {
class SceneManager;
}

namespace zentaro::prefabloader {

// Completes with the instance, or null when the template is missing.
class PrefabLoadResult {
 public:
  bool IsDone() const { return done_; }
  engine::GameObject* Instance() const { return instance_.Get(); }
  // Runs at once when the result is already complete.
  void OnCompleted(std::function<void(const PrefabLoadResult&)> callback);
  void Complete(engine::GameObject* instance);

 private:
  bool done_ = false;
  engine::WeakRef<engine::GameObject> instance_;
  std::vector<std::function<void(const PrefabLoadResult&)>> callbacks_;
};

class PrefabCollectionLoader {
 public:
  // (folder path, prefix, container object); the container's factory injects the instances.
  using Factory = engine::Factory<PrefabCollectionLoader, std::string, std::string, engine::GameObject&>;

  // With inject false the instance is a plain copy: nothing is injected into it.
  PrefabCollectionLoader(std::string folderPath, std::string prefix, engine::GameObject& containerInScene,
                         bool inject = true);
  ~PrefabCollectionLoader() = default;

  engine::GameObject* Load(const std::string& suffix);
  // Resources load from local files, so the template is read at once; the result is complete
  // on return and its callbacks run when they are added.
  std::shared_ptr<PrefabLoadResult> LoadAsync(const std::string& suffix);
  void Unload();
  void Dispose() { Unload(); }

  engine::GameObject* InstanceInScene() const { return instance_.Get(); }
  void SetInstanceInScene(engine::GameObject* instance) { instance_ = engine::WeakRef<engine::GameObject>(instance); }

  std::string TemplateName(const std::string& suffix) const;
  std::string TemplatePath(const std::string& suffix) const;

  static engine::GameObject* Instantiate(const std::string& templatePath, const std::string& name,
                                         engine::GameObject& container, bool inject);

 private:
  std::string folderPath_;
  std::string prefix_;
  engine::WeakRef<engine::GameObject> container_;
  bool inject_;
  engine::WeakRef<engine::GameObject> instance_;
};

// Binds PrefabCollectionLoader::Factory.
class PrefabCollectionLoaderModuleInstaller final : public engine::IInstaller {
 public:
  void InstallBindings(engine::DiContainer& container) override;
};

// The common prefix of a folder's template names, as the editor tools show it.
std::string CommonPrefabPrefix(const std::vector<std::string>& names);

}  // namespace zentaro::prefabloader
