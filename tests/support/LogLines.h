#pragma once
// Every log line written while it lives, for tests that check what was logged.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/Log.h"

namespace vexmoor::testing {

class LogLines {
 public:
  LogLines()
      : sink_(engine::Log::AddSink([this](engine::eLogLevel, std::string_view text) { lines.emplace_back(text); })) {}
  ~LogLines() { engine::Log::RemoveSink(sink_); }
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;
  int Count(const std::string& text) const { return static_cast<int>(std::count(lines.begin(), lines.end(), text)); }
  std::vector<std::string> lines;

 private:
  int sink_;
};

}  // namespace vexmoor::testing
