#include <cstdio>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/Game.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = vexmoor::app::ParseAppOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "vexmoor: %s\n%s\n", error.c_str(), vexmoor::app::Usage());
    return 2;
  }
  if (options->help) {
    std::printf("%s\n", vexmoor::app::Usage());
    return 0;
  }
  return vexmoor::app::RunGame(*options);
}
