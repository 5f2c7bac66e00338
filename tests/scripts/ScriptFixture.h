#pragma once
// A scene with the script engine, its services and command table, a tap selection that
// records the filter, and "PROBE" commands that write what happens to them into one journal.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/root/Select.h"
#include "platform/di/DiContainer.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Clock.h"
#include "scripts/TxtCommandsInstallers.h"
#include "scripts/domain/TxtCommandEngine.h"
#include "scripts/domain/TxtEvents.h"

namespace zentaro::txtcommands::testing {

struct Journal {
  std::vector<std::string> lines;
  void Add(std::string line) { lines.push_back(std::move(line)); }
  size_t Count(const std::string& line) const {
    size_t n = 0;
    for (const auto& l : lines) n += l == line;
    return n;
  }
};

// Keeps the filter; with a journal, writes each change there too.
struct RecordingSelect final : vexmoor::game::ISelectService {
  std::string filter = "CALLER";
  std::vector<std::string> locks;
  Journal* journal = nullptr;
  const std::string& ObjectNameFilter() const override { return filter; }
  void Initialize() override {}
  void Dispose() override {}
  void Lock(const std::string& name) override {
    filter = name;
    locks.push_back(name);
    if (journal) journal->Add(name == TxtCommandEngine::LockAllFilter() ? "filter lock-all" : "filter " + name);
  }
  void Unlock() override { filter.clear(); }
};

// PROBE name [Lock|Background|None] [frames]: journals "parse", "process", "end" and
// "finish" with its name; runs for that many frames (0: ends at once).
class ProbeCommand final : public TxtCommandBase {
 public:
  explicit ProbeCommand(engine::Injector& injector) : journal_(injector.Resolve<Journal>()) {}
  eLockType BlockType() const override { return lock_; }
  void Parse(const std::string& line) override {
    line_ = line;
    const auto fields = GetParsedLine(line);
    name_ = fields.size() > 1 ? fields[1] : "";
    if (fields.size() > 2) lock_ = fields[2] == "None" ? eLockType::None
                                   : fields[2] == "Background" ? eLockType::Background
                                                               : eLockType::Lock;
    if (fields.size() > 3) TryParseInt(fields[3], frames_);
    journal_->Add("parse " + name_);
  }
  engine::Routine Process() override {
    journal_->Add("process " + name_);
    for (int i = 0; i < frames_; ++i) co_await engine::NextFrame{};
    journal_->Add("end " + name_);
  }
  void OnFinish() override { journal_->Add("finish " + name_); }
  const std::string& Line() const { return line_; }

 private:
  Journal* journal_;
  std::string line_, name_;
  eLockType lock_ = eLockType::Lock;
  int frames_ = 0;
};

struct RecordingListener final : ITxtEngineEventListener {
  std::vector<std::string> calls;
  void OnCommandCompleted(TxtCommandBase&, int step, const std::string& id) override {
    calls.push_back("step " + std::to_string(step) + " " + id);
  }
  void OnTxtFileCompleted(const std::string& id) override { calls.push_back("end " + id); }
};

class ScriptFixture : public ::testing::Test {
 protected:
  explicit ScriptFixture(std::filesystem::path resources = {})
      : engine(engine::EngineOptions{std::make_shared<engine::ManualClock>(), std::move(resources)}) {
    container.Bind<Journal>().FromInstance(&journal);
    container.Bind<engine::SceneManager>().FromInstance(&engine.Scenes());
    container.Bind<vexmoor::game::ISelectService>().FromInstance(&select);
    TxtCommandsInstaller::InstallServicesAndCommands(container);
    container.BindFactory<TxtCommandBase>().To<ProbeCommand>().WithId("PROBE");
  }
  void SetUp() override { MakeEngine(); }

  // The engine component, injected, with the macros text given (none: no text in front).
  void MakeEngine(std::optional<std::string> macros = std::nullopt, ITxtEngineEventListener* listener = nullptr) {
    txt = &scene.CreateObject("TxtCommands").AddComponent<TxtCommandEngine>();
    txt->InjectDependencies(&select, &container, listener);
    txt->SetMacrosText(std::move(macros));
  }
  ITxtEventService& Events() { return *container.Resolve<ITxtEventService>(); }
  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }
  // Runs the text and answers the seconds of game time until its callback, stepping `dt`.
  float SecondsToEnd(const std::string& text, float dt = 0.05f, float limit = 30.0f) {
    bool done = false;
    txt->Launch(text, [&] { done = true; }, "timed");
    float seconds = 0;
    while (!done && seconds < limit) {
      engine.Step(dt);
      seconds += dt;
    }
    return done ? seconds : -1.0f;
  }

  engine::Engine engine;
  engine::Scene& scene = engine.Scenes().CreateScene("Game");
  engine::DiContainer container;
  Journal journal;
  RecordingSelect select;
  TxtCommandEngine* txt = nullptr;
};

}  // namespace zentaro::txtcommands::testing
