// vexmoor-server: the local game server as a process of its own.
#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "localserver/ServerOptions.h"
#include "platform/log/Log.h"

int main(int argc, char** argv) {
  using namespace zentaro::localserver;
  std::string error;
  const auto options = ParseServerOptions({argv + 1, argv + argc}, error);
  if (!options) {
    std::fprintf(stderr, "vexmoor-server: %s\n%s\n", error.c_str(), ServerUsage());
    return 2;
  }
  if (options->help) {
    std::printf("%s\n", ServerUsage());
    return 0;
  }
  // The signals are taken by sigwait below, not by whichever thread they would land on.
  sigset_t stops;
  sigemptyset(&stops);
  sigaddset(&stops, SIGINT);
  sigaddset(&stops, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stops, nullptr);

  auto server = StartServer(*options, error);
  if (!server) {
    std::fprintf(stderr, "vexmoor-server: %s\n", error.c_str());
    return 1;
  }
  std::printf("listening on 127.0.0.1:%d\n", server->Port());
  std::fflush(stdout);
  int signal = 0;
  sigwait(&stops, &signal);
  engine::Log::Info("#LocalServer# Stopping");
  server->Stop();
  return 0;
}
