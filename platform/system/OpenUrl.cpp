#include "platform/system/OpenUrl.h"

#include <spawn.h>
#include <sys/wait.h>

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

bool OpenUrl(const std::string& url) {
  if (!IsWebAddress(url)) {
    Log::Warning("#App# Not opening '" + url + "': only http and https addresses are opened");
    return false;
  }
  Log::Info("#App# Opening " + url);
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
    Log::Warning("#App# No opener for " + url);
    return false;
  }
  // The opener hands the address over and ends; don't leave it a zombie.
  int status = 0;
  waitpid(pid, &status, 0);
  return true;
}

}  // namespace engine
