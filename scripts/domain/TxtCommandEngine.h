#pragma once
// The script engine, a component of the game scene. Launch puts the shared macros text in
// front of the script, deletes carriage returns and tabs, cuts the text at line feeds, has
// the text processor make the commands and runs them one after another in a routine on this
// component: before each command the input filter is set by its lock type (Lock: nothing can
// be pressed; Background: only the dialog's background; None: unchanged), then its Process
// runs to its end. After the last one every command gets OnFinish, the listener hears the
// end, then the callback runs (it may launch the next script).
//
// One script runs at a time: a launch while one runs stops it and its current command, calls
// OnFinish on each of its commands and drops them; its callback never runs, unless the bound
// script keeper keeps the running one, which refuses the launch instead. The engine never
// clears the filter: the caller gives input back. Script files come only from the resources
// folder; a path that could leave it is refused and logged, and runs as an empty script.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/di/DiContainer.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "scripts/domain/Primary.h"
#include "scripts/domain/TextProcessor.h"

namespace zentaro::vexmoor::game {
class ISelectService;
}

namespace zentaro::txtcommands {

class TxtCommandEngine final : public engine::Component, public engine::IInjectable, public ITxtCommandEngine {
 public:
  static constexpr const char* BACKGROUND_FILTER = "DialogBackgroundButton";
  static constexpr const char* LOAD_ERROR = "ERROR LOADING DIALOG FROM FILE ";
  // The name of no object: the filter under which nothing can be pressed or tapped.
  static const std::string& LockAllFilter();

  // The resource path of the shared macros text, set in the scene; empty: none.
  std::string _macros;

  void Inject(engine::Injector& injector) override;
  void InjectDependencies(vexmoor::game::ISelectService* selectService, engine::DiContainer* container,
                          ITxtEngineEventListener* listener);
  // Replaces the macros text (none: no text in front of scripts).
  void SetMacrosText(std::optional<std::string> text) { _macrosText = std::move(text); }

  void Launch(const std::string& text, Callback onFinished, const std::string& id) override;
  void LaunchFromFile(const std::string& fileName, Callback onFinished) override;
  void Stop() override { EndRunningScript(); }

  bool IsRunning() const { return _commands != nullptr; }
  const std::string& RunningId() const { return _id; }
  // The running script's commands, in script order; null when idle.
  const TxtCommandList* Commands() const { return _commands.get(); }
  TextProcessor* Processor() const { return _fileLoader.get(); }

  // The text split as the engine splits it: no carriage returns or tabs, cut at line feeds.
  static std::vector<std::string> SplitLines(const std::string& text);

 private:
  engine::Routine Run(std::shared_ptr<TxtCommandList> commands, std::string id);
  void EndRunningScript();
  void SetFilter(TxtCommandBase::eLockType lockType);

  vexmoor::game::ISelectService* _selectService = nullptr;
  engine::DiContainer* _container = nullptr;
  ITxtEngineEventListener* _engineEventListener = nullptr;
  std::optional<std::string> _macrosText;
  std::unique_ptr<TextProcessor> _fileLoader;
  // Shared with the run routine, so a launch from inside a running command leaves that
  // command alive until its routine has unwound.
  std::shared_ptr<TxtCommandList> _commands;
  Callback _onFinished;
  std::string _id;
};

}  // namespace zentaro::txtcommands
