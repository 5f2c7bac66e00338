#include "platform/scene/ScenePrefetch.h"

#include <chrono>
#include <string>
#include <system_error>

namespace engine {

ScenePrefetch::ScenePrefetch()
    : reads_([](std::string text, const std::filesystem::path& file) -> std::optional<SceneObjects> {
        // A refused file's objects carry why: its load reports it.
        return ReadSceneObjects(ParseSceneDocument(text), file.string());
      }) {}

// The reads wait in their own member's end.
ScenePrefetch::~ScenePrefetch() {
  for (auto& release : releases_) release.wait();
}

void ScenePrefetch::Start(const std::filesystem::path& file) { reads_.Start(file); }

std::optional<SceneObjects> ScenePrefetch::Take(const std::filesystem::path& file) { return reads_.Take(file); }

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
