// The committed table of densities (data/double_runs.txt) on every term
// path this processor has: the double arithmetic's bits do not depend on
// the path, nor, since the same table is checked on other processors and
// systems, on the machine.
#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "eight_lane_passes.h"
#include "log_gamma.h"
#include "series_call.h"
#include "series_variants.h"

namespace kelvaro::testing {
namespace {

// One line of the table: the call it describes and the densities expected for its samples, in
// sample order.
struct TableRun {
  std::string name;
  SeriesCall call;
  std::vector<double> densities;
};

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, separator);) {
    const auto first = part.find_first_not_of(' ');
    const auto last = part.find_last_not_of(' ');
    // Each part is trimmed of spaces at both ends, and a part that is empty or all spaces is
    // dropped, so " a | | b " gives a and b.
    if (first != std::string::npos) {
      parts.push_back(part.substr(first, last - first + 1));
    }
  }
  return parts;
}

double number(const std::string& text) {
  double value = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must parse as a double; otherwise a nonfatal failure is recorded and 0 is
  // returned, since from_chars leaves value unchanged on error.
  EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << text;
  return value;
}

std::vector<TableRun> table_runs() {
  // A file that cannot be opened yields no runs, on which expect_table stops.
  std::ifstream file(KELVARO_DOUBLE_RUNS);
  std::vector<TableRun> runs;
  for (std::string line; std::getline(file, line);) {
    // Each remaining line is name | options | samples | densities; a line with fewer fields throws
    // from at.
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> fields = split(line, '|');
    // The distribution's own runs (--ncx2pdf, --ncx2cdf) are kelvaro-run's
    // alone.
    if (fields.at(1).find("--ncx2") != std::string::npos) continue;
    TableRun run{fields.at(0), {}, {}};
    std::optional<double> log_norm0;
    std::istringstream options(fields.at(1));
    // Options are read as flag and value pairs; an unknown flag is ignored, and anything never set
    // keeps the SeriesCall's own value.
    for (std::string option, value; options >> option >> value;) {
      if (option == "--df") run.call.df = number(value);
      if (option == "--max-sum") {
        // MAX_SUM is parsed as a double and then narrowed.
        run.call.max_sum = static_cast<std::int32_t>(number(value));
      }
      if (option == "--tol") run.call.tol = number(value);
      if (option == "--log-norm0") log_norm0 = number(value);
    }
    // kelvaro-run's default is the project's own ln Gamma(df / 2).
    run.call.log_norm0 =
        log_norm0.value_or(distribution::log_gamma(run.call.df / 2));
    for (const std::string& sample : split(fields.at(2), ';')) {
      std::istringstream pair(sample);
      std::string x, lambda;
      // Each sample is an x and a lambda separated by whitespace.
      pair >> x >> lambda;
      run.call.x.push_back(number(x));
      run.call.lambda.push_back(number(lambda));
    }
    for (const std::string& density : split(fields.at(3), ';')) {
      run.densities.push_back(number(density));
    }
    runs.push_back(run);
  }
  return runs;
}

void expect_table(const ArithmeticVariant& variant) {
  const std::vector<TableRun> runs = table_runs();
  ASSERT_FALSE(runs.empty());
  for (const TableRun& run : runs) {
    const SeriesOutcome outcome = run_series(variant, run.call);
    // A count mismatch ends only this variant's check, since densities could not be paired.
    ASSERT_EQ(outcome.density.size(), run.densities.size()) << run.name;
    for (std::size_t i = 0; i < run.densities.size(); ++i) {
      // Compared by bits, so +0 and −0 differ and a NaN must match in payload.
      EXPECT_EQ(
          std::memcmp(&outcome.density[i], &run.densities[i], sizeof(double)),
          0)
          << variant.name << ", " << run.name << ", sample " << i << ": "
          << outcome.density[i] << " instead of " << run.densities[i];
    }
  }
}

TEST(DoubleRuns, EveryTermPathGivesTheTablesBits) {
  if (!doubles_are_ieee) GTEST_SKIP() << doubles_not_ieee;
  for (TermPath path : all_term_paths) {
    if (!term_path_available(path)) continue;
    // Every path this processor can run must reproduce the same table.
    expect_table({term_path_name(path), [path](auto... arguments) {
                    return evaluate_series_double_on(path, arguments...);
                  }});
  }
#if KELVARO_SIMD_TERMS
  if (term_path_available(TermPath::avx2)) {
    expect_table({"eight lanes on AVX", [](auto... arguments) {
                    return evaluate_series_double_with(eight_lane_passes(),
                                                       arguments...);
                  }});
  }
#endif
}

}  // namespace
}  // namespace kelvaro::testing
