/*
 * Builds template names and paths from a folder, a prefix and a suffix, and swaps the single
 * instance made from them. Load returns the current instance if its name already fits; otherwise
 * it unloads it and instantiates the new template under the container. Instance and container are
 * held weakly, so either may vanish in the meantime. LoadAsync wraps the same synchronous Load in
 * a result object.
 */
#include "kernel/prefabs/PrefabCollectionLoader.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"

namespace zentaro::prefabloader {

PrefabCollectionLoader::PrefabCollectionLoader(std::string folderPath, std::string prefix,
                                               engine::GameObject& containerInScene, bool inject)
    : folderPath_(std::move(folderPath)), prefix_(std::move(prefix)), container_(&containerInScene), inject_(inject) {
  // Adopts the first child whose name contains the prefix anywhere, so a later Load can reuse or
  // replace it. An empty prefix matches any child. The test reads prefix_ because the parameter
  // has been moved from.
  for (engine::GameObject* child : containerInScene.Children()) {
    if (child->Name().find(prefix_) != std::string::npos) {
      instance_ = engine::WeakRef<engine::GameObject>(child);
      break;
    }
  }
}

// Puts one underscore between the parts: "badge" and "badge_" both give "badge_gold" for the
// suffix "gold".
std::string PrefabCollectionLoader::TemplateName(const std::string& suffix) const {
  if (!prefix_.empty() && prefix_.back() == '_') return prefix_ + suffix;
  return prefix_ + "_" + suffix;
}

std::string PrefabCollectionLoader::TemplatePath(const std::string& suffix) const {
  std::string path = folderPath_;
  if (!path.empty() && path.back() != '/') path += '/';
  return path + TemplateName(suffix);
}

engine::GameObject* PrefabCollectionLoader::Load(const std::string& suffix) {
  const std::string name = TemplateName(suffix);
  // The comparison works because Instantiate renames each copy to its template name.
  if (engine::GameObject* current = instance_.Get(); current && !current->IsDestroyed() && current->Name() == name)
    return current;
  // The old instance goes before the new one is tried, so a missing template leaves none at all.
  Unload();
  engine::GameObject* container = container_.Get();
  if (!container) return nullptr;
  engine::GameObject* made = Instantiate(TemplatePath(suffix), name, *container, inject_);
  instance_ = engine::WeakRef<engine::GameObject>(made);
  return made;
}

std::shared_ptr<PrefabLoadResult> PrefabCollectionLoader::LoadAsync(const std::string& suffix) {
  auto result = std::make_shared<PrefabLoadResult>();
  result->Complete(Load(suffix));
  return result;
}

void PrefabLoadResult::OnCompleted(std::function<void(const PrefabLoadResult&)> callback) {
  if (!callback) return;
  if (done_) {
    callback(*this);
    return;
  }
  callbacks_.push_back(std::move(callback));
}

void PrefabLoadResult::Complete(engine::GameObject* instance) {
  if (done_) return;
  done_ = true;
  instance_ = engine::WeakRef<engine::GameObject>(instance);
  // done_ is already set and the list moved out, so a callback that adds another has it run at
  // once and does not disturb this loop.
  auto callbacks = std::move(callbacks_);
  callbacks_.clear();
  for (auto& callback : callbacks) callback(*this);
}

void PrefabCollectionLoaderModuleInstaller::InstallBindings(engine::DiContainer& container) {
  container.BindFactory<PrefabCollectionLoader, std::string, std::string, engine::GameObject&>().FromMethod(
      [](engine::Injector&, std::string folderPath, std::string prefix, engine::GameObject& containerInScene) {
        return std::make_unique<PrefabCollectionLoader>(std::move(folderPath), std::move(prefix), containerInScene,
                                                        true);
      });
}

void PrefabCollectionLoader::Unload() {
  if (engine::GameObject* current = instance_.Get()) current->Destroy();
  instance_ = {};
}

engine::GameObject* PrefabCollectionLoader::Instantiate(const std::string& templatePath, const std::string& name,
                                                        engine::GameObject& container, bool inject) {
  engine::SceneManager& scenes = container.GetSceneManager();
  if (!scenes.GetEngine().GetResources().Exists(templatePath)) {
    engine::Log::Error("No prefab found at path " + templatePath);
    return nullptr;
  }
  engine::GameObject* made =
      scenes.Instantiate(templatePath, &container, inject ? engine::eInjection::Inject : engine::eInjection::None);
  if (!made) {
    engine::Log::Error("No prefab found at path " + templatePath);
    return nullptr;
  }
  // Position and rotation are reset relative to the container, while the template's own scale is
  // kept.
  made->GetTransform().SetLocalPosition(engine::Vector3::Zero());
  made->GetTransform().SetLocalRotation(engine::Quaternion::Identity());
  made->SetName(name);
  return made;
}

std::string CommonPrefabPrefix(const std::vector<std::string>& names) {
  if (names.empty()) return {};
  if (names.size() == 1) {
    // A single name is cut after its last underscore, as "badge_gold" gives "badge_"; without an
    // underscore the result is empty.
    size_t last = names[0].rfind('_');
    return last == std::string::npos ? std::string() : names[0].substr(0, last + 1);
  }
  size_t shortest = names[0].size();
  for (const auto& n : names) shortest = std::min(shortest, n.size());
  size_t length = 0;
  while (length < shortest &&
         std::all_of(names.begin(), names.end(), [&](const std::string& n) { return n[length] == names[0][length]; }))
    ++length;
  std::string prefix = names[0].substr(0, length);
  // Numbered names share their leading zero: "badge_01" and "badge_02" have "badge_0" in common,
  // which becomes "badge_". One zero at most is dropped.
  if (!prefix.empty() && prefix.back() == '0') prefix.pop_back();
  return prefix;
}

}  // namespace zentaro::prefabloader
