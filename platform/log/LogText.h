#pragma once
// Text read from outside (a script line, a name in a file) as it goes into a log line.
#include <string>
#include <string_view>

namespace engine {

// Control bytes and DEL written as escapes ("\n", "\x1b"), so the text can neither break its
// line nor move or clear the terminal; printable text stays as it is.
std::string LogText(std::string_view text);

}  // namespace engine
