#pragma once
// Keeps at most one instance of a family of object templates (folder/prefix_suffix) under a
// container object: asking for another suffix replaces the instance.
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

namespace engine {
class SceneManager;
}

namespace zentaro::prefabloader {

class PrefabCollectionLoader {
 public:
  // With inject false the instance is a plain copy: nothing is injected into it.
  PrefabCollectionLoader(std::string folderPath, std::string prefix, engine::GameObject& containerInScene,
                         bool inject = true);
  ~PrefabCollectionLoader() = default;

  engine::GameObject* Load(const std::string& suffix);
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

// The common prefix of a folder's template names, as the editor tools show it.
std::string CommonPrefabPrefix(const std::vector<std::string>& names);

}  // namespace zentaro::prefabloader
