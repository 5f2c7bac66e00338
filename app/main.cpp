#include <malloc.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/Game.h"

int main(int argc, char** argv) {
  // The heaps grow 16 MB at a time (address space, not memory): page by page, the start's
  // parsing threads grew theirs in hundreds of steps, each one flushing the TLB of every core
  // the game's threads run on.
  mallopt(M_TOP_PAD, 16 << 20);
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
