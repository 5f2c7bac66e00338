#pragma once
// The base of the commands that act on a named object of the scene. A name with blanks is
// written in double quotes: the first quoted stretch of the line counts as the one word "_",
// so the fields after it keep their numbers. The target is looked up when the command runs,
// so objects that appear during the script can be targets: the registry's key first, then
// an active object of that name.
#include <optional>
#include <string>
#include <vector>

#include "kernel/txtcommands/TxtCommandBase.h"
#include "platform/di/DiContainer.h"
#include "platform/scene/GameObject.h"
#include "scripts/domain/Primary.h"

namespace engine {
class SceneManager;
}

namespace zentaro::txtcommands {

class TxtCommandTargetable : public TxtCommandBase {
 public:
  TxtCommandTargetable(ITargetableService* targetableService, engine::SceneManager* scenes)
      : _targetableService(targetableService), _scenes(scenes) {}
  explicit TxtCommandTargetable(engine::Injector& injector);

  void Parse(const std::string& line) override;
  engine::GameObject* Target() const { return _target.Get(); }
  const std::optional<std::string>& QuotedName() const { return _quotedName; }

 protected:
  std::vector<std::string> GetParsedLine(const std::string& line) override;
  // The name looked up for `name` (the target field): the quoted name without its quotes, if any.
  std::string TargetKey(const std::string& name) const;
  // Sets Target, or logs "Command targetable: target not found " with the name. An empty name
  // finds nothing: the command says so and ends.
  void ParseTarget(const std::string& name);

  ITargetableService* _targetableService = nullptr;
  engine::SceneManager* _scenes = nullptr;
  engine::WeakRef<engine::GameObject> _target;
  std::optional<std::string> _quotedName;
};

}  // namespace zentaro::txtcommands
