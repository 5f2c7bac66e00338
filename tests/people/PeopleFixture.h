/*
 * Gives tests an engine that runs on a manual clock over the shipped resources and scenes,
 * together with a record of the log lines written meanwhile. Machine graphs can be loaded through
 * the engine's resources or built straight from text.
 */
#pragma once
// What the people tests share: an engine over the shipped resources, the log lines written,
// and machines made from graph text.
#include "vexmoor/SourcePaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/fsm/Graph.h"
#include "platform/fsm/MachineComponent.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"

namespace people_testing {

inline const std::filesystem::path kData = std::filesystem::path(VEXMOOR_SOURCE_DATA_DIR);

// The sink holds this object's address, so the destructor must remove it. The mutex guards the
// list on both sides, because lines may be logged from other threads.
class LogLines {
 public:
  LogLines()
      : sink_(engine::Log::AddSink([this](engine::eLogLevel, std::string_view text) {
          std::lock_guard lock(mutex_);
          lines_.emplace_back(text);
        })) {}
  ~LogLines() { engine::Log::RemoveSink(sink_); }
  // Has and Count compare whole lines, while Contains accepts a part of one.
  bool Has(const std::string& line) const {
    std::lock_guard lock(mutex_);
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
  }
  int Count(const std::string& line) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
  }
  bool Contains(const std::string& part) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
  }

 private:
  int sink_;
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

struct EngineFixture : ::testing::Test {
  engine::Engine engine{engine::EngineOptions(std::make_shared<engine::ManualClock>(), kData / "resources",
                                              kData / "scenes")};
  // Declared after engine, so lines logged while the engine is constructed are missing from it.
  LogLines log;

  EngineFixture() { engine::fsm::RegisterGraphLoader(engine.GetResources()); }

  engine::Scene& SceneNamed(const std::string& name) { return engine.Scenes().CreateScene(name); }

  // Text that does not parse marks the test as failed but does not stop it, and the caller then
  // gets a null graph.
  static std::shared_ptr<const engine::fsm::Graph> GraphOf(const std::string& text) {
    auto graph = engine::fsm::Graph::FromText(text, "test");
    EXPECT_TRUE(graph) << text;
    return graph;
  }
};

}  // namespace people_testing
