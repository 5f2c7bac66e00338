/*
 * Runs scripts on the game scene's component, one at a time. Launch has the text processor make
 * the commands, stores them and starts Run, which awaits each command's Process in turn and then
 * does the clean-up and the callback. _commands is the shared state that tells whether a script
 * runs: it is cleared before any OnFinish call, both at the normal end and in EndRunningScript, so
 * code called from there finds the engine idle.
 */
#include "scripts/domain/TxtCommandEngine.h"

#include <algorithm>

#include "game/root/Select.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/log/LogText.h"
#include "platform/resources/ResourcePath.h"
#include "platform/resources/Resources.h"
#include "ui/framework/core/FilteredInput.h"

namespace zentaro::txtcommands {

const std::string& TxtCommandEngine::LockAllFilter() { return core::ui::InputConstants::LOCK_ALL_FILTER; }

void TxtCommandEngine::Inject(engine::Injector& injector) {
  InjectDependencies(injector.TryResolve<vexmoor::game::ISelectService>(), &injector.Container(),
                     injector.TryResolve<ITxtEngineEventListener>());
  // A macros text already set, by SetMacrosText or an earlier injection, is kept and not loaded
  // again.
  if (!_macros.empty() && !_macrosText) {
    if (const char* reason = engine::UnsafeRelativePathReason(_macros)) {
      engine::Log::Error("#TxtCommands# Refused the macros path '" + _macros + "': " + reason);
    } else if (auto asset = GetEngine().GetResources().LoadText(_macros)) {
      _macrosText = asset->text;
    } else {
      engine::Log::Error("#TxtCommands# No macros text at " + _macros);
    }
  }
}

void TxtCommandEngine::InjectDependencies(vexmoor::game::ISelectService* selectService, engine::DiContainer* container,
                                          ITxtEngineEventListener* listener) {
  _selectService = selectService;
  _container = container;
  _engineEventListener = listener;
  // Made once and kept through later injections, because the macros defined so far live in it.
  if (!_fileLoader) _fileLoader = std::make_unique<TextProcessor>(_container);
}

std::vector<std::string> TxtCommandEngine::SplitLines(const std::string& text) {
  // Starts with one line, so an empty text gives one empty line and "a\n" gives "a" and an empty
  // line. Tabs are deleted, not turned into spaces: "SAY\tHi" becomes "SAYHi".
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\r' || c == '\t') continue;
    if (c == '\n')
      lines.emplace_back();
    else
      lines.back() += c;
  }
  return lines;
}

void TxtCommandEngine::Launch(const std::string& text, Callback onFinished, const std::string& id) {
  if (_commands && _container) {
    if (const auto* keeper = _container->TryResolve<ITxtScriptKeeper>(); keeper && keeper->Keeps(_id)) {
      engine::Log::Warning("#TxtCommands# The script " + engine::LogText(id) + " is refused: " + engine::LogText(_id) + " runs to its end first");
      // The refused launch's callback is dropped without being called.
      return;
    }
  }
  if (!_fileLoader) _fileLoader = std::make_unique<TextProcessor>(_container);
  const std::vector<std::string> lines = SplitLines(_macrosText ? *_macrosText + "\n" + text : text);
  EndRunningScript();
  _id = id;
  _onFinished = std::move(onFinished);
  _commands = std::make_shared<TxtCommandList>(_fileLoader->ProcessLines(lines));
  const engine::RoutineHandle run = StartRoutine(Run(_commands, _id));
  // A script that already ended inside StartRoutine has cleared _commands, so it is not taken for
  // a fault.
  if (run.Empty() && _commands) {
    // The engine's object is inactive (a scene fault): the script is ended, not left hanging.
    engine::Log::Error("#TxtCommands# The script " + engine::LogText(id) + " can't run: the script engine is inactive");
    EndRunningScript();
  }
}

void TxtCommandEngine::LaunchFromFile(const std::string& fileName, Callback onFinished) {
  std::string text;
  // The resources layer refuses such paths too; this says which script asked.
  if (const char* reason = engine::UnsafeRelativePathReason(fileName)) {
    engine::Log::Error("#TxtCommands# Refused the script path '" + engine::LogText(fileName) + "': " + reason);
    engine::Log::Error(std::string("#TxtCommands# ") + LOAD_ERROR + engine::LogText(fileName));
  } else if (auto asset = GetEngine().GetResources().LoadText(fileName)) {
    text = asset->text;
  } else {
    engine::Log::Error(std::string("#TxtCommands# ") + LOAD_ERROR + engine::LogText(fileName));
  }
  // A failed load is launched too, with empty text, so it still replaces the running script unless
  // the keeper refuses.
  Launch(text, std::move(onFinished), fileName);
}

void TxtCommandEngine::SetFilter(TxtCommandBase::eLockType lockType) {
  if (!_selectService) return;
  switch (lockType) {
    case TxtCommandBase::eLockType::Lock:
      _selectService->Lock(LockAllFilter());
      break;
    case TxtCommandBase::eLockType::Background:
      _selectService->Lock(BACKGROUND_FILTER);
      break;
    case TxtCommandBase::eLockType::None:
      break;
  }
}

// Both parameters are taken by value because the routine outlives the call that starts it;
// references could dangle at the first wait.
engine::Routine TxtCommandEngine::Run(std::shared_ptr<TxtCommandList> commands, std::string id) {
  int step = 1;
  for (const auto& command : *commands) {
    SetFilter(command->BlockType());
    co_await command->Process();
    if (_engineEventListener) _engineEventListener->OnCommandCompleted(*command, step++, id);
  }
  // A replaced script's routine is stopped before it gets here.
  if (_commands != commands) co_return;
  _commands.reset();
  // Taken first: a command's clean-up or the callback may launch the next script.
  Callback onFinished = std::move(_onFinished);
  // A moved-from std::function has an unspecified value, so it is emptied by hand. This must come
  // before OnFinish, or it would wipe the callback of a script launched there.
  _onFinished = nullptr;
  for (const auto& command : *commands) command->OnFinish();
  if (_engineEventListener) _engineEventListener->OnTxtFileCompleted(id);
  if (onFinished) onFinished();
}

void TxtCommandEngine::EndRunningScript() {
  if (!_commands) return;
  std::shared_ptr<TxtCommandList> ended = std::move(_commands);
  _commands.reset();
  // The script's one routine, also when this launch comes from inside it, before
  // StartRoutine has even answered its handle.
  StopAllRoutines();
  _onFinished = nullptr;
  // Commands that never started get OnFinish as well, so an OnFinish must not assume that Process
  // has run.
  for (const auto& command : *ended) command->OnFinish();
}

}  // namespace zentaro::txtcommands
