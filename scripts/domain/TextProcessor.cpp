/*
 * Turns the lines of a script into a list of ready commands. ProcessLines walks the lines once: a
 * definition goes to SaveMacro, a call to RunMacro, and both calls and plain lines end in
 * AddCommand, which makes the command through the container and lets it parse its line. The macro
 * table outlives the script, while the expansion count and the logged flag start afresh with each
 * one. Every entry of the answered list is a parsed, non-null command, so callers may use entries
 * without a check.
 */
#include "scripts/domain/TextProcessor.h"

#include <cctype>
#include <charconv>
#include <exception>

#include "platform/log/Log.h"
#include "platform/log/LogText.h"
#include "scripts/domain/TxtCommandTable.h"

namespace zentaro::txtcommands {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string Trim(const std::string& text) {
  size_t begin = 0, end = text.size();
  while (begin < end && IsSpace(text[begin])) ++begin;
  while (end > begin && IsSpace(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

std::string ToUpper(std::string text) {
  // The cast matters: toupper is undefined for negative values, which a plain char can hold for
  // bytes outside ASCII.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string FirstWord(const std::string& line) { return line.substr(0, line.find(' ')); }

bool IsSkipped(const std::string& trimmed) { return trimmed.empty() || trimmed.rfind("//", 0) == 0; }

constexpr const char* MACRO_KEYWORD = "MACRO";
constexpr const char* END_MACRO = "END MACRO";
constexpr const char* NOT_RECOGNIZED = "Not recognized command on dialog. Command ";

}  // namespace

std::string TextProcessor::ExpandPlaceholders(const std::string& body, const std::vector<std::string>& words) {
  std::string out;
  out.reserve(body.size());
  for (size_t i = 0; i < body.size();) {
    if (body[i] != '$') {
      out += body[i++];
      continue;
    }
    size_t digits = 0;
    while (i + 1 + digits < body.size() && std::isdigit(static_cast<unsigned char>(body[i + 1 + digits]))) ++digits;
    // The longest run of digits that is an index the call has: "$10" is word 10 before
    // word 1 followed by "0". Indices are written without leading zeros.
    bool replaced = false;
    // Tries the longest run first and drops one digit at a time. With two words, "$12" fails as
    // 12, matches as 1 and gives word 1 followed by "2"; "$01" is skipped for its leading zero and
    // gives word 0 followed by "1". An index too big for size_t fails in from_chars and a shorter
    // one is tried.
    for (size_t length = digits; length > 0 && !replaced; --length) {
      const std::string index = body.substr(i + 1, length);
      if (index.size() > 1 && index[0] == '0') continue;
      size_t n = 0;
      auto [end, ec] = std::from_chars(index.data(), index.data() + index.size(), n);
      if (ec != std::errc() || end != index.data() + index.size() || n >= words.size()) continue;
      out += words[n];
      i += 1 + length;
      replaced = true;
    }
    // No index fits, so the "$" itself is kept as text and the digits after it are copied as
    // ordinary characters.
    if (!replaced) out += body[i++];
  }
  return out;
}

// Asked before a command is added, so the macro text can pass its bound by the one line that
// crosses it. RunMacro and ProcessLines can both meet the limit for the same script; the flag
// keeps that to one error.
bool TextProcessor::Full(const TxtCommandList& commands, int lineNumber) {
  if (commands.size() < kMaxCommands && _expanded <= kMaxExpansionBytes) return false;
  if (!_limitLogged)
    engine::Log::Error("#TxtCommands# The script is cut at line " + std::to_string(lineNumber) +
                       ": it makes more than " + std::to_string(kMaxCommands) + " commands or " +
                       std::to_string(kMaxExpansionBytes) + " bytes of macro text");
  _limitLogged = true;
  return true;
}

TxtCommandList TextProcessor::ProcessLines(const std::vector<std::string>& lines) {
  TxtCommandList commands;
  _expanded = 0;
  _limitLogged = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    const int lineNumber = static_cast<int>(i) + 1;
    const std::string line = Trim(lines[i]);
    if (IsSkipped(line)) continue;
    if (ToUpper(FirstWord(line)) == MACRO_KEYWORD) {
      const size_t end = SaveMacro(lines, i, lineNumber);
      // The loop's own increment then steps past the END MACRO line. Without such a line i stays
      // put, so just the MACRO line is passed over and its body is read as script.
      if (end < lines.size()) i = end;
      continue;
    }
    if (Full(commands, lineNumber)) break;
    if (RunMacro(line, commands, lineNumber)) continue;
    AddCommand(line, commands, lineNumber);
  }
  return commands;
}

size_t TextProcessor::SaveMacro(const std::vector<std::string>& lines, size_t start, int lineNumber) {
  const std::vector<std::string> words = TxtCommandBase::SplitWords(Trim(lines[start]));
  const std::string name = words.size() > 1 ? words[1] : std::string();
  std::vector<std::string> body;
  size_t end = start + 1;
  for (; end < lines.size(); ++end) {
    const std::string line = Trim(lines[end]);
    // The whole trimmed line must match, in any case but with exactly one space between the words.
    if (ToUpper(line) == END_MACRO) break;
    if (!IsSkipped(line)) body.push_back(line);
  }
  if (end >= lines.size()) {
    // Read on as script: in the shared macros text, swallowing the rest would empty every script.
    engine::Log::Error("#TxtCommands# MACRO " + engine::LogText(name) + " at line " + std::to_string(lineNumber) +
                       " has no END MACRO line; the definition is dropped");
    return lines.size();
  }
  // A nameless definition still answers its end, so its body is not run as script. A known name is
  // passed over silently, since the shared macros text is read again at every launch.
  if (name.empty())
    engine::Log::Error("#TxtCommands# MACRO at line " + std::to_string(lineNumber) + " has no name; it is dropped");
  else if (!_macros.count(name))
    _macros.emplace(name, std::move(body));
  return end;
}

bool TextProcessor::RunMacro(const std::string& line, TxtCommandList& commands, int lineNumber) {
  const std::vector<std::string> words = TxtCommandBase::SplitWords(line);
  auto it = _macros.find(words[0]);
  if (it == _macros.end()) return false;
  for (const std::string& bodyLine : it->second) {
    if (Full(commands, lineNumber)) break;
    const std::string expanded = ExpandPlaceholders(bodyLine, words);
    // Counted even when the line makes no command, so a macro full of bad lines is bounded too.
    _expanded += expanded.size();
    engine::Log::Info("#macro# Expanding " + engine::LogText(bodyLine) + " to " + engine::LogText(expanded));
    // The expanded line goes straight to AddCommand, not back through RunMacro: a body line that
    // names another macro is looked up as a command id, and macros can't recurse.
    AddCommand(expanded, commands, lineNumber);
  }
  return true;
}

std::unique_ptr<TxtCommandBase> TextProcessor::CreateExtraCommand(const std::string& line) {
  const std::string id = ToUpper(FirstWord(line));
  auto* factory = _container ? _container->TryResolve<engine::Factory<TxtCommandBase>>(id) : nullptr;
  if (!factory) {
    if (IsTableCommandId(id)) return std::make_unique<TxtCommandNotBuilt>(id);
    engine::Log::Error("#TxtCommands# No command is bound under the id \"" + engine::LogText(id) + "\"");
  } else if (auto command = factory->Create()) {
    return command;
  } else {
    engine::Log::Error("#TxtCommands# The command " + engine::LogText(id) + " could not be made");
  }
  engine::Log::Error(std::string("#TxtCommands# ") + NOT_RECOGNIZED + engine::LogText(line));
  return nullptr;
}

void TextProcessor::AddCommand(const std::string& line, TxtCommandList& commands, int lineNumber) {
  std::unique_ptr<TxtCommandBase> command = CreateExtraCommand(line);
  if (!command) return;
  // Commands come from every module; one that throws on its line costs that line only.
  try {
    command->Parse(line);
  } catch (const std::exception& e) {
    engine::Log::Error("#TxtCommands# Line " + std::to_string(lineNumber) + " could not be read (" + e.what() +
                       "): " + engine::LogText(line));
    return;
  } catch (...) {
    engine::Log::Error("#TxtCommands# Line " + std::to_string(lineNumber) + " could not be read: " + engine::LogText(line));
    return;
  }
  // Set after Parse, so a command can't rely on LineNumber while parsing, only from Process on.
  command->LineNumber = lineNumber;
  commands.push_back(std::move(command));
}

}  // namespace zentaro::txtcommands
