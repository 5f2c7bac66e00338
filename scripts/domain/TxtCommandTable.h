#pragma once
// Every command id of the script language, and the stand-in for an id whose command is not
// bound in this build: it logs the line it skips and ends at once, so a script that names it
// runs on.
#include <string>
#include <vector>

#include "kernel/txtcommands/TxtCommandBase.h"

namespace zentaro::txtcommands {

// The ids of the script engine's own installer, then the dialogs', then the other modules'.
const std::vector<std::string>& TxtCommandIds();
bool IsTableCommandId(const std::string& id);

class TxtCommandNotBuilt final : public TxtCommandBase {
 public:
  explicit TxtCommandNotBuilt(std::string id) : _id(std::move(id)) {}
  // It does nothing, so it leaves the input filter as it was.
  eLockType BlockType() const override { return eLockType::None; }
  void Parse(const std::string& line) override { _line = line; }
  engine::Routine Process() override;
  const std::string& Id() const { return _id; }

 private:
  std::string _id;
  std::string _line;
};

}  // namespace zentaro::txtcommands
