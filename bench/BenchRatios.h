#pragma once
// A benchmark main that prints, after the usual table, each measured case against the
// baseline case of the same size measured in the same run: "<case> / <baseline> = r".
#include <string>
#include <utility>
#include <vector>

namespace vexmoor_bench {

// Pairs of (case name prefix, baseline name prefix); sizes are matched by the "/N" suffix.
int RunWithRatios(int argc, char** argv, const std::vector<std::pair<std::string, std::string>>& pairs);

}  // namespace vexmoor_bench
