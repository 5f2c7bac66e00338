/*
 * Runs the registered benchmarks through a console reporter that also keeps their times, then
 * prints the ratio of each measured case to its baseline. The reporter fills its maps while the
 * benchmarks run, so they are read only after the run returns. Cases and baselines meet by name:
 * the pair gives the prefix, the measured name the size.
 */
#include "bench/BenchRatios.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vexmoor_bench {
namespace {

class RatioReporter final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      if (run.run_type == Run::RT_Iteration) {
        times[run.benchmark_name()].push_back(run.GetAdjustedRealTime());
        units[run.benchmark_name()] = benchmark::GetTimeUnitString(run.time_unit);
      } else if (run.aggregate_name == "median") {  // the repetitions themselves may not be shown
        // Keyed by the run name, because benchmark_name() would append the aggregate's suffix and
        // no longer match the baseline's name.
        medians[run.run_name.str()] = run.GetAdjustedRealTime();
        units[run.run_name.str()] = benchmark::GetTimeUnitString(run.time_unit);
      }
    }
  }
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : times) names.insert(entry.first);
    for (const auto& entry : medians) names.insert(entry.first);
    return names;
  }
  bool Has(const std::string& name) const { return medians.count(name) || times.count(name); }
  // The median of a case's repetitions: one slow repetition on a shared machine moves it little.
  double Median(const std::string& name) const {
    // A median reported by the library wins over one worked out here. Without either, at() throws,
    // so callers check Has first.
    if (auto it = medians.find(name); it != medians.end()) return it->second;
    std::vector<double> runs = times.at(name);
    std::sort(runs.begin(), runs.end());
    // With an even count this is the upper middle one: index 2 of 4.
    return runs[runs.size() / 2];
  }
  std::map<std::string, std::vector<double>> times;
  std::map<std::string, double> medians;
  std::map<std::string, std::string> units;
};

// Everything from the first slash: "BM_X/64/8" gives "/64/8", and a name without a slash gives an
// empty suffix.
std::string SizeOf(const std::string& name) {
  size_t slash = name.find('/');
  return slash == std::string::npos ? std::string() : name.substr(slash);
}

}  // namespace

int RunWithRatios(int argc, char** argv, const std::vector<std::pair<std::string, std::string>>& pairs) {
  // On a shared machine a figure is a median of repetitions, its case and baseline taken in
  // turns in random order, so a busy spell falls on both. Flags given later win.
  std::vector<char*> args(argv, argv + argc);
  static char repetitions[] = "--benchmark_repetitions=9";
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  static char aggregates[] = "--benchmark_report_aggregates_only=true";
  // Placed right after the program name, ahead of the caller's own flags.
  args.insert(args.begin() + (argc > 0 ? 1 : 0), {repetitions, interleave, aggregates});
  argc = static_cast<int>(args.size());
  // Added after argc is taken, so argv[argc] is null as in main.
  args.push_back(nullptr);
  argv = args.data();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const auto& [subject, baseline] : pairs)
    for (const std::string& name : reporter.Names()) {
      // The slash keeps "BM_A" from also matching "BM_AB/8".
      if (name.rfind(subject + "/", 0) != 0 && name != subject) continue;
      const std::string base = baseline + SizeOf(name);
      // Skips a case whose baseline was not measured, for instance when filtered out, and avoids
      // dividing by zero.
      if (!reporter.Has(base) || reporter.Median(base) <= 0) continue;
      std::printf("%s %.4g %s / %s %.4g %s = %.3f\n", name.c_str(), reporter.Median(name), reporter.units[name].c_str(),
                  base.c_str(), reporter.Median(base), reporter.units[base].c_str(),
                  reporter.Median(name) / reporter.Median(base));
    }
  benchmark::Shutdown();
  return 0;
}

}  // namespace vexmoor_bench
