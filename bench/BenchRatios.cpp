#include "bench/BenchRatios.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace vexmoor_bench {
namespace {

class RatioReporter final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration && !run.error_occurred)
        times[run.benchmark_name()] = run.GetAdjustedRealTime();
  }
  std::map<std::string, double> times;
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
    for (const auto& [name, time] : reporter.times) {
      if (name.rfind(subject + "/", 0) != 0 && name != subject) continue;
      auto base = reporter.times.find(baseline + SizeOf(name));
      if (base == reporter.times.end() || base->second <= 0) continue;
      std::printf("%s / %s = %.3f\n", name.c_str(), base->first.c_str(), time / base->second);
    }
  benchmark::Shutdown();
  return 0;
}

}  // namespace vexmoor_bench
