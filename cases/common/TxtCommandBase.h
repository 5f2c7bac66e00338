#pragma once
// The base of a text-script command: the script engine makes one per script line that names
// the command's upper-case id, parses the line, then runs Process until it ends.
#include <sstream>
#include <string>
#include <vector>

#include "platform/routines/Routine.h"

namespace zentaro::vexmoor::cases {

class TxtCommandBase {
 public:
  virtual ~TxtCommandBase() = default;
  virtual void Parse(const std::string&) {}
  virtual engine::Routine Process() = 0;
  virtual void OnFinish() {}
  // 0: input locked while the command runs.
  virtual int BlockType() const { return 0; }

  static std::vector<std::string> GetParsedLine(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
  }
};

}  // namespace zentaro::vexmoor::cases
