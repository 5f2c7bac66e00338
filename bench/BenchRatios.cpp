#include "bench/BenchRatios.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace vexmoor_bench {
namespace {

class RatioReporter final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration && !run.error_occurred)
        times[run.benchmark_name()].push_back(run.GetAdjustedRealTime());
  }
  // The median of a case's repetitions: one slow repetition on a shared machine moves it little.
  double Median(const std::string& name) const {
    std::vector<double> runs = times.at(name);
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
  }
  std::map<std::string, std::vector<double>> times;
};

std::string SizeOf(const std::string& name) {
  size_t slash = name.find('/');
  return slash == std::string::npos ? std::string() : name.substr(slash);
}

}  // namespace

int RunWithRatios(int argc, char** argv, const std::vector<std::pair<std::string, std::string>>& pairs) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const auto& [subject, baseline] : pairs)
    for (const auto& [name, runs] : reporter.times) {
      if (name.rfind(subject + "/", 0) != 0 && name != subject) continue;
      const std::string base = baseline + SizeOf(name);
      if (!reporter.times.count(base) || reporter.Median(base) <= 0) continue;
      std::printf("%s / %s = %.3f\n", name.c_str(), base.c_str(), reporter.Median(name) / reporter.Median(base));
    }
  benchmark::Shutdown();
  return 0;
}

}  // namespace vexmoor_bench
