// Prints, after Google Benchmark's own lines:
// - the exponential alone, ns per value, and how many times SLEEF's time
//   each one takes;
// - one table per workload: ns per sample and per term of every
//   implementation (CPU time) and how many times faster the kernel is than
//   each yardstick;
// - the performance targets, each as the measured ratio beside its bound.
// With repetitions, each comes twice: for the medians, and for the fastest
// repetitions, which show what the code does when nothing else on the
// machine gets in its way.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace kelvaro::bench {

// Adds the fastest repetition ("min") to a benchmark's statistics.
benchmark::internal::Benchmark* with_fastest(
    benchmark::internal::Benchmark* benchmark);

// A counter of the CPU nanoseconds each of `count` things an iteration does
// took: a rate counted in billions, inverted.
benchmark::Counter nanoseconds_each(double count);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Counter name to value, by implementation.
  using Table = std::map<std::string, std::map<std::string, double>>;
  // Tables by group: a workload, or "exp".
  using Groups = std::map<std::string, Table>;

  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  void print_exponentials(const std::string& label, const Table& of) const;
  void print_workload(const std::string& title, const Table& of) const;
  void print_targets(const std::string& label, const Groups& groups) const;

  // By statistic ("median", "min", or "" for a single run).
  std::map<std::string, Groups> figures_;
};

}  // namespace kelvaro::bench
