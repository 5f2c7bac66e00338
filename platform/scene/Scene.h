#pragma once
// A scene: an ordered list of root game objects, loaded from a scene file or made in
// code. A persistent scene (the kernel's own) is never unloaded by a replacing load.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

namespace engine {

class SceneManager;

class Scene final : public Object {
 public:
  ~Scene() override;

  const std::string& Name() const { return name_; }
  // The file it was loaded from; empty for a scene made in code.
  const std::string& Path() const { return path_; }
  bool IsLoaded() const { return loaded_; }
  bool IsPersistent() const { return persistent_; }
  SceneManager& Manager() const { return *manager_; }

  GameObject& CreateObject(std::string name);
  size_t RootCount() const { return roots_.size(); }
  GameObject* Root(size_t index) const { return index < roots_.size() ? roots_[index].get() : nullptr; }
  std::vector<GameObject*> RootObjects() const;

  // The first object with that name, active in its hierarchy, depth-first from the roots.
  GameObject* FindObject(std::string_view name) const;

 private:
  friend class GameObject;
  friend class SceneManager;
  Scene(SceneManager& manager, std::string name, std::string path);

  SceneManager* manager_;
  std::string name_;
  std::string path_;
  bool loaded_ = true;
  bool persistent_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
