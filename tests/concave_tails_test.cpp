// The vector passes stop where the rest of a pass is provably lost in the
// sum, and only there: the sum keeps its bits and the MAX_SUM warning is
// owed exactly as before.
#include "concave_tails.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "double_arithmetic.h"
#include "exponential.h"
#include "log_norm_table.h"
#include "pass_types.h"
#include "sample_sum.h"
#include "table_geometry.h"
#include "term_path.h"
#if KELVARO_SIMD_TERMS
#include "eight_lane_passes.h"
#endif

namespace kelvaro {
namespace testing {
namespace {

// The vector passes this processor can run, by name.
std::vector<std::pair<std::string, const VectorPasses*>> vector_paths() {
  std::vector<std::pair<std::string, const VectorPasses*>> paths;
  for (const TermPath path : all_term_paths) {
    if (const VectorPasses* passes =
            term_path_available(path) ? vector_passes(path) : nullptr) {
      paths.emplace_back(term_path_name(path), passes);
    }
  }
#if KELVARO_SIMD_TERMS
  if (term_path_available(TermPath::avx2)) {
    paths.emplace_back("eight lanes", &eight_lane_passes());
  }
#endif
  return paths;
}

constexpr double tol = 1e-300;     // ln(tol) = -690.78
constexpr double largest = 0.688;  // the terms sum to about 2

// Both passes over exponents[k], one term after another, every term added.
SampleSum every_term(const std::vector<double>& exponent, std::int32_t k_start,
                     std::int32_t max_sum) {
  double sum = 0.0;
  std::int64_t k = k_start;
  for (double previous = 2 * tol; previous > tol && k <= max_sum; ++k) {
    previous = exponential(exponent[k]);
    sum += previous;
  }
  const std::int64_t upward_end = k;
  k = k_start - 1;
  for (double previous = 2 * tol; previous > tol && k >= 0; --k) {
    previous = exponential(exponent[k]);
    sum += previous;
  }
  return {upward_end, sum};
}

// Exponents L(k) = -log_norm[k] (v = P - Q = 0), with the entries from
// first_read on held: a pass that reads below it fails.
SampleSum passes_over(const VectorPasses& passes,
                      const std::vector<double>& exponent, std::int32_t k_start,
                      std::int32_t max_sum, double tail_slack,
                      std::int32_t first_read = 0) {
  std::vector<double> log_norm(exponent.size());
  for (std::size_t k = 0; k < exponent.size(); ++k) {
    log_norm[k] = -exponent[k];
  }
  LogNormReach reach{log_norm.data() + first_read, first_read,
                     static_cast<std::int64_t>(log_norm.size()), nullptr,
                     [](LogNormReach&, std::int64_t lo, std::int64_t) {
                       ADD_FAILURE() << "entry " << lo << " read";
                     }};
  const PassArgs args{0.0,    0.0,     tol,     -690.0,
                      -691.0, k_start, max_sum, tail_slack};
  TermBuffer buffer{};
  return passes.sum_sample(args, reach, buffer);
}

struct HandTable {
  const char* what;
  std::int32_t k_start;
  std::int32_t max_sum;
  std::function<double(std::int32_t)> exponent;
  double tail_slack;  // what the table's rounding is claimed to stay within
  bool upward_stops_early;  // whether a sound stop exists before its end
  std::int32_t first_read;  // the downward pass must stop above it
};

// L(k) = largest - a (k - k_start)^2, a concave peak.
std::function<double(std::int32_t)> peak(std::int32_t k_start, double a) {
  return [k_start, a](std::int32_t k) {
    const double distance = k - k_start;
    return largest - a * distance * distance;
  };
}

// A tail flat at -100 whose increments alternate between -0.5 and +0.5,
// with the largest term at the indices of `high`: every lane of a vector
// then has a term 38 above the tail, so whole vectors of it are lost.
std::function<double(std::int32_t)> wiggle(std::vector<std::int32_t> high) {
  return [high](std::int32_t k) {
    if (std::find(high.begin(), high.end(), k) != high.end()) return largest;
    return -100.0 + (k % 2 == 0 ? 0.25 : -0.25);
  };
}

std::vector<std::int32_t> indices(std::int32_t first, std::int32_t last) {
  std::vector<std::int32_t> all;
  for (std::int32_t k = first; k <= last; ++k) all.push_back(k);
  return all;
}

std::vector<std::int32_t> with(std::vector<std::int32_t> all,
                               std::int32_t more) {
  all.push_back(more);
  return all;
}

const HandTable hand_tables[] = {
    // The last two lanes of every upward vector fall by 0.5. Only the
    // slack, above half the tail's rise, keeps the pass from taking that
    // for a slope that reaches below tol within MAX_SUM, which the tail
    // never does: the warning is owed.
    {"a flat tail that wiggles within the slack", 16, 2000,
     wiggle(indices(16, 23)), 0.3, false, 0},
    // On the downward pass the last two lanes rise by 0.5 towards the
    // higher index, which without the slack would pass for a tail falling
    // away for good, and hide the large term at index 100.
    {"a flat tail with a large term far below", 501, 2000,
     wiggle(with(indices(493, 508), 100)), 0.3, false, 0},
    // Concave all the way and lost past index 78, but still far above tol
    // at MAX_SUM: the pass reaches MAX_SUM and the warning is owed.
    {"a concave tail still above tol at MAX_SUM", 16, 200, peak(16, 0.01), 1e-9,
     false, 0},
    // The same tail with room to fall below tol (at index 279).
    {"a concave tail that falls below tol before MAX_SUM", 16, 2000,
     peak(16, 0.01), 1e-9, true, 0},
    // Lost from 28 indices either side of the peak on, below tol from 118:
    // the downward pass must stop between the two.
    {"a concave peak with both tails lost", 500, 2000, peak(500, 0.05), 1e-9,
     true, 440},
};

TEST(ConcaveTails, StopOnlyWhereTheRestOfThePassCannotCount) {
  for (const auto& [name, passes] : vector_paths()) {
    for (const HandTable& table : hand_tables) {
      SCOPED_TRACE(name + ": " + table.what);
      std::vector<double> exponent(table.max_sum + 1);
      for (std::int32_t k = 0; k <= table.max_sum; ++k) {
        exponent[k] = table.exponent(k);
      }
      const SampleSum wanted =
          every_term(exponent, table.k_start, table.max_sum);
      const SampleSum got =
          passes_over(*passes, exponent, table.k_start, table.max_sum,
                      table.tail_slack, table.first_read);
      EXPECT_EQ(got.sum, wanted.sum);
      const bool warned = wanted.upward_end == table.max_sum + 1;
      EXPECT_EQ(got.upward_end == table.max_sum + 1, warned);
      if (table.upward_stops_early) {
        EXPECT_LT(got.upward_end, wanted.upward_end) << "no early stop";
      } else {
        EXPECT_EQ(got.upward_end, wanted.upward_end);
      }
    }
  }
}

// No slack (NaN) forbids every stop, whatever the exponents look like.
TEST(ConcaveTails, NeverStopWithoutASlack) {
  std::vector<double> exponent(2001);
  for (std::int32_t k = 0; k <= 2000; ++k) {
    exponent[k] = largest - 0.01 * (k - 16) * (k - 16);
  }
  const SampleSum wanted = every_term(exponent, 16, 2000);
  for (const auto& [name, passes] : vector_paths()) {
    SCOPED_TRACE(name);
    const SampleSum got = passes_over(*passes, exponent, 16, 2000, NAN);
    EXPECT_EQ(got.sum, wanted.sum);
    EXPECT_EQ(got.upward_end, wanted.upward_end);
  }
}

// The slack is a bound on the kernel's own stored exponents: for i > k,
// d(i) <= d(k) + slack, where d(i) = L(i) - L(i-1) as stored.
struct RealTable {
  double df;
  double log_norm0;
  double x;
  double lambda;
  std::int32_t max_sum;
};

const RealTable real_tables[] = {
    {3.5, std::lgamma(1.75), 250.0, 300.0, 1000},
    {3.5, std::lgamma(1.75), 0.1, 0.1, 1000},
    {0.5, std::lgamma(0.25), 1e5, 1e5, 200000},
    {1e-15, 0.0, 20.0, 7.0, 5000},
    {1e6, std::lgamma(5e5), 1e6, 3e5, 1000000},
    {1e15, -1e7, 1e15, 1e3, 100000},
    {2.0, 1e9, 1e4, 1e-3, 50000},
    {3.5, 1e12, 250.0, 300.0, 1000000},
};

TEST(ConcaveTails, SlackBoundsTheStoredExponentsRise) {
  for (const RealTable& c : real_tables) {
    const std::string name = "df " + std::to_string(c.df) + ", log_norm0 " +
                             std::to_string(c.log_norm0) + ", x " +
                             std::to_string(c.x) + ", lambda " +
                             std::to_string(c.lambda);
    SCOPED_TRACE(name);
    LogNormTable<DoubleArithmetic> table(default_table_geometry);
    ASSERT_TRUE(table.allocate(c.max_sum));
    table.start(c.log_norm0, c.df);
    const DoubleArithmetic::Sample sample =
        DoubleArithmetic::sample(c.x, c.lambda, c.df);
    const double slack = tail_slack(
        sample.v, sample.p_minus_q,
        table_reach(table.offset(), table.log_norm0(), c.max_sum), c.max_sum);
    ASSERT_TRUE(std::isfinite(slack));

    // Differences in long double, nearer the true ones than a double's.
    LogNormTable<DoubleArithmetic>::Reader log_norm(table);
    long double previous = DoubleArithmetic::exponent(sample, 0, log_norm[0]);
    long double lowest_increment = INFINITY;
    long double worst_rise = -INFINITY;
    for (std::int64_t k = 1; k <= c.max_sum; ++k) {
      const long double exponent =
          DoubleArithmetic::exponent(sample, k, log_norm[k]);
      worst_rise = std::max(worst_rise, exponent - previous - lowest_increment);
      lowest_increment = std::min(lowest_increment, exponent - previous);
      previous = exponent;
    }
    EXPECT_LE(worst_rise, slack);
    RecordProperty("worst rise / slack, " + name,
                   std::to_string(static_cast<double>(worst_rise) / slack));
  }
}

TEST(ConcaveTails, NoSlackWhereTheTableNeedNotBeConcave) {
  constexpr double offsets_without_positive_df[] = {1.0, 5.0, -0x1p60, NAN};
  for (const double offset : offsets_without_positive_df) {
    EXPECT_TRUE(std::isnan(table_reach(offset, 0.0, 1000))) << offset;
  }
  EXPECT_TRUE(std::isnan(table_reach(0.0, INFINITY, 1000)));
  EXPECT_TRUE(std::isnan(table_reach(0.0, NAN, 1000)));
  const double reach = table_reach(0.0, 0.0, 1000);
  EXPECT_FALSE(std::isfinite(tail_slack(INFINITY, 0.0, reach, 1000)));
  EXPECT_FALSE(std::isfinite(tail_slack(0.0, NAN, reach, 1000)));
}

}  // namespace
}  // namespace testing
}  // namespace kelvaro
