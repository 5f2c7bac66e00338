#include "platform/system/OpenUrl.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>

#include "platform/log/Log.h"

extern char** environ;

namespace engine {

bool IsWebAddress(const std::string& url) {
  const auto starts = [&url](const char* prefix) { return url.rfind(prefix, 0) == 0; };
  if (!starts("http://") && !starts("https://")) return false;
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7f) return false;
  return true;
}

namespace {

bool Spawn(const std::string& what) {
  Log::Info("#App# Opening " + what);
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(what.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
    Log::Warning("#App# No opener for " + what);
    return false;
  }
  // The opener hands the address over and ends; don't leave it a zombie.
  int status = 0;
  waitpid(pid, &status, 0);
  return true;
}

}  // namespace

bool OpenUrl(const std::string& url) {
  if (!IsWebAddress(url)) {
    Log::Warning("#App# Not opening '" + url + "': only http and https addresses are opened");
    return false;
  }
  return Spawn(url);
}

bool OpenLocalFile(const std::string& path) {
  // Headless there is no desktop to show it on (and a test must not start a browser).
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    Log::Info("#App# Not opening " + path + ": no window");
    return false;
  }
  std::error_code error;
  if (path.empty() || path.front() != '/' || !std::filesystem::is_regular_file(path, error)) {
    Log::Warning("#App# Not opening '" + path + "': not a file the game ships");
    return false;
  }
  return Spawn(path);
}

}  // namespace engine
