#include "platform/scene/ScenePrefetch.h"

#include <chrono>
#include <string>
#include <system_error>

#include "platform/files/Files.h"

namespace engine {

ScenePrefetch::~ScenePrefetch() {
  for (auto& [file, read] : reads_)
    if (read.valid()) read.wait();
  for (auto& release : releases_) release.wait();
}

void ScenePrefetch::Start(const std::filesystem::path& file) {
  if (reads_.count(file)) return;
  reads_.emplace(file, std::async(std::launch::async, [file] {
                   Fetched fetched;
                   std::string text;
                   // A file that changed while it was read is left to the load.
                   fetched.stamp = ReadFileStamped(file, text);
                   if (!fetched.stamp) return fetched;
                   fetched.objects = ReadSceneObjects(ParseSceneDocument(text), file.string());
                   return fetched;
                 }));
}

std::optional<SceneObjects> ScenePrefetch::Take(const std::filesystem::path& file) {
  auto it = reads_.find(file);
  if (it == reads_.end()) return std::nullopt;
  Fetched fetched = it->second.get();
  reads_.erase(it);
  if (!fetched.stamp || StampOf(file) != fetched.stamp) return std::nullopt;
  return std::move(fetched.objects);
}

void ScenePrefetch::Release(SceneData data) {
  std::erase_if(releases_, [](const std::future<void>& release) {
    return release.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
  try {
    // Freed inside the body: the task's own copy of what it captured may die on this thread.
    releases_.push_back(std::async(std::launch::async, [data = std::move(data)]() mutable {
      SceneData freed = std::move(data);
    }));
  } catch (const std::system_error&) {
    // No thread to spare: it is freed here.
  }
}

}  // namespace engine
