#pragma once
// Opens a web address with the desktop's opener (a phone would open its store or browser).
// Only http and https addresses are opened; the address goes to the opener as one argument,
// never through a shell.
#include <string>

namespace engine {

bool IsWebAddress(const std::string& url);
// False (logged) when the address is refused or no opener could be started.
bool OpenUrl(const std::string& url);
// Opens a page the game ships (the support desk's FAQ) with the desktop's opener, while a
// window is open: only an absolute path to a regular file, handed over as one argument, never
// through a shell. False (logged) when refused, headless, or no opener could be started.
bool OpenLocalFile(const std::string& path);

}  // namespace engine
