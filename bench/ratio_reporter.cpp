/*
 * Gathers the counters of Google Benchmark runs named "group/implementation" and, after the
 * console output, prints summary tables. These cover the exponentials against the SLEEF entry,
 * each workload's times with ratios of baselines over kelvaro entries, and a list of speed targets
 * with whether each is met. Single runs, medians and minima of repetitions are stored under
 * separate statistic keys, and each present key prints its own set of tables. with_fastest
 * supplies the "min" aggregate, and nanoseconds_each builds the inverted rate counters that the
 * tables read.
 */
#include "ratio_reporter.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace kelvaro::bench {
namespace {

std::optional<double> counter(const std::map<std::string, double>& counters,
                              const std::string& name) {
  const auto found = counters.find(name);
  if (found == counters.end()) return std::nullopt;
  return found->second;
}

// A counter of one implementation in one group, if both were run.
std::optional<double> figure(const RatioReporter::Groups& groups,
                             const std::string& group,
                             const std::string& implementation,
                             const std::string& name) {
  // A missing group, implementation or counter each yields nullopt, so a figure whose run was not
  // registered or was filtered out prints as a dash instead of failing.
  const auto table = groups.find(group);
  if (table == groups.end()) return std::nullopt;
  const auto row = table->second.find(implementation);
  if (row == table->second.end()) return std::nullopt;
  return counter(row->second, name);
}

// The SLEEF entry of the exponential group, whichever width it has.
std::optional<std::string> sleef_entry(const RatioReporter::Table& of) {
  // rfind at position 0 tests for a prefix, so any entry whose name starts with "sleef" is taken,
  // whatever its width suffix.
  for (const auto& [implementation, counters] : of) {
    if (implementation.rfind("sleef", 0) == 0) return implementation;
  }
  return std::nullopt;
}

// A missing ratio prints "-" in the same 12-character field, so the columns stay aligned.
void print_ratio(std::optional<double> value) {
  if (value) {
    std::printf("%12.2f", *value);
  } else {
    std::printf("%12s", "-");
  }
}

}  // namespace

benchmark::internal::Benchmark* with_fastest(
    benchmark::internal::Benchmark* benchmark) {
  // Adds a "min" statistic over the repetitions; RatioReporter keeps runs with that aggregate name
  // as the fastest repetitions.
  return benchmark->ComputeStatistics(
      "min", [](const std::vector<double>& values) {
        return *std::min_element(values.begin(), values.end());
      });
}

benchmark::Counter nanoseconds_each(double count) {
  // count * 1e-9 items per iteration as an inverted rate gives nanoseconds each: 4096 values at 20
  // microseconds an iteration give a rate of 0.2048 per second, inverted to about 4.9 ns.
  return benchmark::Counter(count * 1e-9,
                            benchmark::Counter::kIsIterationInvariantRate |
                                benchmark::Counter::kInvert);
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    // With repetitions, only the median and min aggregates are kept; a single run keeps its
    // iteration row, filed under the empty statistic.
    const bool repeated = run.repetitions > 1;
    if (repeated ? run.aggregate_name != "median" && run.aggregate_name != "min"
                 : run.run_type != Run::RT_Iteration) {
      continue;
    }
    const std::string name = run.run_name.function_name;
    // The name splits at the first slash, so "W1/rmath" gives group "W1" and implementation
    // "rmath"; any later slashes stay in the implementation.
    const std::size_t slash = name.find('/');
    const std::string group = name.substr(0, slash);
    auto& counters = figures_[repeated ? run.aggregate_name : ""][group]
                             [name.substr(slash + 1)];
    for (const auto& [counter_name, value] : run.counters) {
      counters[counter_name] = value.value;
    }
  }
}

void RatioReporter::print_exponentials(const std::string& label,
                                       const Table& of) const {
  const std::optional<std::string> sleef = sleef_entry(of);
  std::printf("\n%-24s%12s%12s\n", ("exponential" + label).c_str(), "ns/value",
              "/ SLEEF");
  for (const auto& [implementation, counters] : of) {
    // at() requires every exp entry to carry ns_per_value; each ratio is this entry's time over
    // SLEEF's, so below 1 means faster than SLEEF.
    const double ns = counters.at("ns_per_value");
    std::printf("  %-22s%12.3f", implementation.c_str(), ns);
    print_ratio(
        sleef ? std::optional<double>(ns / of.at(*sleef).at("ns_per_value"))
              : std::nullopt);
    std::printf("\n");
  }
}

void RatioReporter::print_workload(const std::string& title,
                                   const Table& of) const {
  std::printf("\n%-24s%12s%12s%12s%12s%12s%12s\n", title.c_str(), "ns/sample",
              "ns/term", "x literal", "x plain", "x R", "x Boost");
  for (const auto& [implementation, counters] : of) {
    const double ns_per_sample = counters.at("ns_per_sample");
    std::printf("  %-22s%12.1f%12.2f", implementation.c_str(), ns_per_sample,
                counters.at("ns_per_term"));
    // Only rows starting with "kelvaro" get ratios, each a baseline's ns per sample over this
    // row's, so 3.0 means three times as fast. Extended rows are compared with the extended
    // baselines, others with the double ones.
    if (implementation.rfind("kelvaro", 0) == 0) {
      const bool extended =
          implementation.find("extended") != std::string::npos;
      const std::string baselines[] = {
          extended ? "literal_extended" : "literal_double",
          extended ? "plain_x87" : "plain_double", "rmath", "boost"};
      for (const std::string& baseline : baselines) {
        const auto found = of.find(baseline);
        print_ratio(found == of.end() ? std::nullopt
                                      : std::optional<double>(
                                            found->second.at("ns_per_sample") /
                                            ns_per_sample));
      }
    }
    std::printf("\n");
  }
}

void RatioReporter::print_targets(const std::string& label,
                                  const Groups& groups) const {
  const auto exponentials = groups.find("exp");
  const std::optional<std::string> sleef =
      exponentials == groups.end() ? std::nullopt
                                   : sleef_entry(exponentials->second);
  const std::optional<double> sleef_ns =
      sleef ? figure(groups, "exp", *sleef, "ns_per_value") : std::nullopt;
  const auto quotient = [](std::optional<double> a, std::optional<double> b) {
    return a && b ? std::optional<double>(*a / *b) : std::nullopt;
  };
  // kelvaro_double's time per term in a workload over SLEEF's time per value.
  const auto per_term_over_sleef = [&](const std::string& workload) {
    return quotient(figure(groups, workload, "kelvaro_double", "ns_per_term"),
                    sleef_ns);
  };
  const auto sample_ratio = [&](const std::string& numerator_group,
                                const std::string& numerator,
                                const std::string& denominator_group,
                                const std::string& denominator) {
    return quotient(
        figure(groups, numerator_group, numerator, "ns_per_sample"),
        figure(groups, denominator_group, denominator, "ns_per_sample"));
  };
  struct Target {
    const char* what;
    std::optional<double> measured;
    const char* bound;
    bool (*met)(double);
  };
  // Ratios of a baseline over kelvaro are speedups and must reach the bound; per-term and W4 over
  // W4_1000 ratios are costs and must stay under it.
  const Target targets[] = {
      {"W2 ns/term / SLEEF exp", per_term_over_sleef("W2"), "<= 0.4",
       [](double r) { return r <= 0.4; }},
      {"W1 ns/term / SLEEF exp", per_term_over_sleef("W1"), "<= 1.5",
       [](double r) { return r <= 1.5; }},
      {"W3 ns/term / SLEEF exp", per_term_over_sleef("W3"), "<= 1.5",
       [](double r) { return r <= 1.5; }},
      {"W1 x R dnchisq", sample_ratio("W1", "rmath", "W1", "kelvaro_double"),
       ">= 6", [](double r) { return r >= 6; }},
      {"W4 / W4_1000, double",
       sample_ratio("W4", "kelvaro_double", "W4_1000", "kelvaro_double"),
       "<= 2", [](double r) { return r <= 2; }},
      {"W4 / W4_1000, extended",
       sample_ratio("W4", "kelvaro_extended", "W4_1000", "kelvaro_extended"),
       "<= 2", [](double r) { return r <= 2; }},
      {"W1 extended x literal",
       sample_ratio("W1", "literal_extended", "W1", "kelvaro_extended"), ">= 1",
       [](double r) { return r >= 1; }},
      {"W1 extended x plain x87",
       sample_ratio("W1", "plain_x87", "W1", "kelvaro_extended"), ">= 1",
       [](double r) { return r >= 1; }},
  };
  std::printf("\n%-30s%12s%10s%8s\n", ("targets" + label).c_str(), "measured",
              "bound", "met");
  for (const Target& target : targets) {
    std::printf("  %-28s", target.what);
    print_ratio(target.measured);
    // A target without both figures shows "-" for its measurement and its verdict instead of being
    // judged.
    std::printf("%10s%8s\n", target.bound,
                !target.measured               ? "-"
                : target.met(*target.measured) ? "yes"
                                               : "no");
  }
}

void RatioReporter::Finalize() {
  ConsoleReporter::Finalize();
  // The empty key holds single runs; medians and minima each print a full set of tables with their
  // label appended.
  const std::pair<const char*, const char*> statistics[] = {
      {"", ""}, {"median", ", medians"}, {"min", ", fastest repetitions"}};
  for (const auto& [statistic, label] : statistics) {
    const auto found = figures_.find(statistic);
    if (found == figures_.end()) continue;
    const Groups& groups = found->second;
    const auto exponentials = groups.find("exp");
    if (exponentials != groups.end()) {
      print_exponentials(label, exponentials->second);
    }
    // The workloads in the order of their names (W1, W2, ...), whatever
    // order the interleaved runs came in.
    for (const auto& [group, table] : groups) {
      if (group != "exp") print_workload(group + label, table);
    }
    print_targets(label, groups);
  }
  std::fflush(stdout);
}

}  // namespace kelvaro::bench
