#pragma once
// Scene files read and parsed on threads of their own ahead of their load, so that a large
// scene's parse overlaps whatever the start-up does meanwhile. A load of a prefetched file
// takes the objects read from it instead of reading the file, unless the file changed since
// it was read; a file that could not be read is read again by the load, which reports it.
//
// Built scenes' data is let go of on threads of their own as well.
//
// Start, Take and Release are called from one thread (the one that loads scenes).
#include <filesystem>
#include <future>
#include <optional>
#include <vector>

#include "platform/files/FilesAhead.h"
#include "platform/scene/SceneFile.h"

namespace engine {

class ScenePrefetch {
 public:
  ScenePrefetch();
  // Waits for the reads and releases still running.
  ~ScenePrefetch();
  ScenePrefetch(const ScenePrefetch&) = delete;
  ScenePrefetch& operator=(const ScenePrefetch&) = delete;

  // Starts reading the file unless it is being read already.
  void Start(const std::filesystem::path& file);
  // The file's objects when it was prefetched, read and is unchanged; waits for the read.
  // Each prefetch is taken once.
  std::optional<SceneObjects> Take(const std::filesystem::path& file);
  // Frees a built scene's data on a thread of its own: the game scene's takes milliseconds.
  void Release(SceneData data);

 private:
  FilesAhead<SceneObjects> reads_;
  std::vector<std::future<void>> releases_;
};

}  // namespace engine
