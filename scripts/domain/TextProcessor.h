#pragma once
// The parser of the script language. Lines (the engine has cut the text at line feeds and
// removed carriage returns and tabs) are trimmed; blank lines and lines starting "//" are
// skipped; a line whose first word is MACRO (any case) defines a macro up to the next
// "END MACRO" line; a line whose first word is a defined macro's name (exact case) is a
// call; any other line is one command, its first word upper-cased the command id and the
// whole line its argument text. Commands carry the 1-based number of the line that made
// them, over the whole text (a macro's commands: the call's line).
//
// Macros: the table lives as long as the processor, so a macro stays defined for every
// later script of the same engine; the first definition of a name stays. In a body "$i" is
// call word i ($0 the macro's name), the longest index first ("$10" is word 10 when the call
// has it), and a word put in is never read again for placeholders. Blank and "//" lines of
// a body are left out. A definition without "END MACRO" is dropped with an error and the
// lines after it are read as script.
//
// Ids resolve through the container's Factory<TxtCommandBase> bound under the id, a new
// object per line. An id of the command table whose command is not bound yet makes a
// command that logs so and ends at once; any other unknown id is logged and its line dropped.
// One script's expansion and command count are bounded, whatever the text.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "kernel/txtcommands/TxtCommandBase.h"
#include "platform/di/DiContainer.h"

namespace zentaro::txtcommands {

using TxtCommandList = std::vector<std::unique_ptr<TxtCommandBase>>;

class TextProcessor {
 public:
  static constexpr size_t kMaxCommands = 10000;
  static constexpr size_t kMaxExpansionBytes = 1 << 20;

  explicit TextProcessor(engine::DiContainer* container) : _container(container) {}

  TxtCommandList ProcessLines(const std::vector<std::string>& lines);
  bool HasMacro(const std::string& name) const { return _macros.count(name) > 0; }

  // Placeholders of a body line filled from a call's words.
  static std::string ExpandPlaceholders(const std::string& body, const std::vector<std::string>& words);

 private:
  // Answers the index of the "END MACRO" line, or lines.size() when there is none.
  size_t SaveMacro(const std::vector<std::string>& lines, size_t start, int lineNumber);
  bool RunMacro(const std::string& line, TxtCommandList& commands, int lineNumber);
  void AddCommand(const std::string& line, TxtCommandList& commands, int lineNumber);
  std::unique_ptr<TxtCommandBase> CreateExtraCommand(const std::string& line);
  bool Full(const TxtCommandList& commands, int lineNumber);

  engine::DiContainer* _container;
  std::unordered_map<std::string, std::vector<std::string>> _macros;
  size_t _expanded = 0;
  bool _limitLogged = false;
};

}  // namespace zentaro::txtcommands
