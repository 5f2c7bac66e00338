/*
 * Splits a script line into words and turns its target field into a scene object. Parse,
 * GetParsedLine and TargetKey share _quotedName, so Parse has to see a line before the other two
 * are used for it.
 */
#include "scripts/domain/TxtCommandTargetable.h"

#include "platform/log/Log.h"
#include "platform/log/LogText.h"
#include "platform/scene/SceneManager.h"

namespace zentaro::txtcommands {

TxtCommandTargetable::TxtCommandTargetable(engine::Injector& injector)
    : TxtCommandTargetable(injector.TryResolve<ITargetableService>(), injector.TryResolve<engine::SceneManager>()) {}

void TxtCommandTargetable::Parse(const std::string& line) {
  _quotedName.reset();
  const size_t open = line.find('"');
  if (open == std::string::npos) return;
  const size_t close = line.find('"', open + 1);
  if (close == std::string::npos) return;
  // The quotes stay in the stored text, so GetParsedLine replaces the name where it is quoted and
  // leaves the same words without quotes alone.
  _quotedName = line.substr(open, close - open + 1);
}

std::vector<std::string> TxtCommandTargetable::GetParsedLine(const std::string& line) {
  if (!_quotedName) return SplitWords(line);
  std::string replaced;
  replaced.reserve(line.size());
  size_t start = 0;
  // Each repeat of the same quoted text is replaced: move "Old Desk" 3 "Old Desk" becomes move _ 3
  // _.
  for (size_t at = line.find(*_quotedName); at != std::string::npos; at = line.find(*_quotedName, start)) {
    replaced.append(line, start, at - start);
    replaced += '_';
    start = at + _quotedName->size();
  }
  replaced.append(line, start, std::string::npos);
  return SplitWords(replaced);
}

std::string TxtCommandTargetable::TargetKey(const std::string& name) const {
  // A bare pair of quotes has size 2 and gives an empty key, which ParseTarget rejects.
  return _quotedName ? _quotedName->substr(1, _quotedName->size() - 2) : name;
}

void TxtCommandTargetable::ParseTarget(const std::string& name) {
  const std::string key = TargetKey(name);
  // Cleared first, so a failed lookup does not leave the previous target in place.
  _target.Reset();
  if (key.empty()) {
    engine::Log::Error("#TxtCommands# The command at line " + std::to_string(LineNumber) + " names no target");
    return;
  }
  if (_targetableService)
    if (ITargetable* target = _targetableService->GetTarget(key)) _target = target->Transform();
  if (!_target && _scenes) _target = _scenes->FindObject(key);
  if (!_target) engine::Log::Error("#TxtCommands# Command targetable: target not found " + engine::LogText(key));
}

}  // namespace zentaro::txtcommands
