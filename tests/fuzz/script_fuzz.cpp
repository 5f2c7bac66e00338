// Script texts: the text processor and the engine over any text (comments, macros, every
// command's fields), run for a few frames with events sent, then replaced. Nothing may crash,
// hang or grow without bound; the replacing launch must leave the engine idle.
#include <optional>
#include <string>
#include <vector>

#include "game/root/Select.h"
#include "platform/di/DiContainer.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Clock.h"
#include "scripts/TxtCommandsInstallers.h"
#include "scripts/domain/TxtCommandEngine.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

struct Select final : zentaro::vexmoor::game::ISelectService {
  std::string filter;
  const std::string& ObjectNameFilter() const override { return filter; }
  void Initialize() override {}
  void Dispose() override {}
  void Lock(const std::string& name) override { filter = name; }
  void Unlock() override { filter.clear(); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zentaro::txtcommands;
  vexmoor_fuzz::QuietLog();
  const std::string text(vexmoor_fuzz::Text(data, size));
  engine::Engine engine{engine::EngineOptions{std::make_shared<engine::ManualClock>(), "/nonexistent/vexmoor-fuzz",
                                              "/nonexistent/vexmoor-fuzz"}};
  engine::Scene& scene = engine.Scenes().CreateScene("Fuzz");
  engine::DiContainer container;
  Select select;
  container.Bind<engine::SceneManager>().FromInstance(&engine.Scenes());
  container.Bind<zentaro::vexmoor::game::ISelectService>().FromInstance(&select);
  TxtCommandsInstaller::InstallServicesAndCommands(container);
  auto& txt = scene.CreateObject("TxtCommands").AddComponent<TxtCommandEngine>();
  txt.InjectDependencies(&select, &container, nullptr);
  container.Bind<TxtCommandEngine, ITxtCommandEngine>().FromInstance(&txt);

  // The first line doubles as the macros text, so definitions meet later scripts too.
  txt.SetMacrosText(text.substr(0, text.find('\n')));
  int ends = 0;
  txt.Launch(text, [&] { ++ends; }, "fuzz");
  // Events named by the text's first words, so its waits can end.
  std::vector<std::string> words;
  for (const std::string& line : TxtCommandEngine::SplitLines(text)) {
    for (const std::string& word : TxtCommandBase::SplitWords(line))
      if (words.size() < 16) words.push_back(word);
  }
  auto* events = container.Resolve<ITxtEventService>();
  for (int frame = 0; frame < 4; ++frame) {
    for (const std::string& word : words) events->SendEvent(word);
    engine.Step(0.75f);
  }
  // The macros text runs ahead of every script, so a command in it would keep even the empty
  // replacing script running.
  txt.SetMacrosText(std::nullopt);
  txt.Launch("", [&] { ++ends; }, "end");
  vexmoor_fuzz::Require(!txt.IsRunning() && ends >= 1 && ends <= 2);
  return 0;
}
