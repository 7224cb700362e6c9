// The lower tail summed upward from the first index: against mpmath (two
// of its sums, which agree to 1e-35) at points that take each of its
// branches, against the walks on random points of its region, and where
// it declines.
#include "ascending_lower_tail.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>

#include "log_probabilities.h"
#include "precision_scope.h"
#include "walk_comparison.h"

namespace kelvaro::distribution {
namespace {

TEST(AscendingLowerTail, MatchesMpmathOnEachBranch) {
  const PrecisionScope precision;
  struct Case {
    Point p;
    DoubleDouble log_expected;
  };
  const Case cases[] = {
      // the benchmark's row; the peak at 0; at 7, with a + 7 below 8
      {{10.0, 3.5, 10.0}, {-1.0675721506990767, 7.790482769605627e-17}},
      {{0.5, 3.5, 5.0}, {-5.342691232156798, 2.1067312564168415e-16}},
      {{16.0, 0.5, 1.0}, {-0.0009002882776063525, 3.0425961462152416e-20}},
      // a drops bits in a + m; df = 0
      {{7.0, 0.3, 9.0}, {-0.8913728136670938, 2.673418372210155e-17}},
      {{0.01, 0.001, 2.0}, {-0.9973844014969298, 1.0832538559660494e-17}},
      {{2.0, 0.0, 3.0}, {-0.669324572296447, 3.506925318778257e-17}},
      // 8 <= a < 16, no product; Loader's form from 16
      {{30.0, 31.0, 0.5}, {-0.7808707961400658, -4.289305138428955e-17}},
      {{40.0, 40.0, 0.25}, {-0.6564826497671523, 3.536587128859827e-17}},
      // deep tails, the last below the doubles; the weights' peak at 2
      {{0.001, 40.0, 1.0}, {-194.85412993706785, 1.2492982106897002e-14}},
      {{0.0150925, 11.6642, 21.6351},
       {-45.5787970065157, 1.2605939197150466e-15}},
      {{0.05, 1.0, 600.0}, {-298.6577146926316, 4.8130812248429026e-15}},
      {{1e-300, 3.5, 200.0}, {-1310.5453960547688, 1.840906883847196e-14}},
  };
  for (const Case& c : cases) {
    const std::optional<Scaled> tail =
        ascending_lower_tail(c.p.df, c.p.x, c.p.lambda);
    ASSERT_TRUE(tail) << "x " << c.p.x << " df " << c.p.df;
    const DoubleDouble log_tail = log_of_scaled(*tail);
    const double error =
        (log_tail.hi - c.log_expected.hi) + (log_tail.lo - c.log_expected.lo);
    EXPECT_LE(std::fabs(error), 6e-16)
        << "x " << c.p.x << " df " << c.p.df << " lambda " << c.p.lambda;
  }
}

// df log-uniform in [1e-3, 100], x and lambda log-uniform in [1e-3, 1e3]:
// about a third of the draws fall in the region.
std::optional<Point> near_the_start(std::mt19937_64& random, Uniform& unit) {
  const double df = std::pow(10.0, 5.0 * unit(random) - 3.0);
  const double x = std::pow(10.0, 6.0 * unit(random) - 3.0);
  const double lambda = std::pow(10.0, 6.0 * unit(random) - 3.0);
  return Point{x, df, lambda};
}

TEST(AscendingLowerTail, AgreesWithTheWalks) {
  const TailMethod ascending =
      [](const Point& p) -> std::optional<ExpandedTail> {
    const std::optional<Scaled> value =
        ascending_lower_tail(p.df, p.x, p.lambda);
    if (!value) return std::nullopt;
    return ExpandedTail{*value, false};
  };
  EXPECT_GT(compare_with_walks(ascending, near_the_start, 1500, 61), 300);
}

// The density summed beside the tail, from the same terms, against the
// accurate density, a different sum: the quantile's slope.
TEST(AscendingLowerTail, GivesTheDensityBesideTheTail) {
  const PrecisionScope precision;
  std::mt19937_64 random(67);
  Uniform unit(0.0, 1.0);
  int compared = 0;
  for (int i = 0; i < 3000; ++i) {
    const std::optional<Point> p = near_the_start(random, unit);
    Scaled density{0.0, 0};
    if (!ascending_lower_tail(p->df, p->x, p->lambda, &density)) continue;
    ++compared;
    const double expected = density_logarithm(p->x, p->df, p->lambda).hi;
    EXPECT_LE(std::fabs(log_of_scaled(density).hi - expected),
              1e-15 * std::fmax(1.0, std::fabs(expected)))
        << "x " << p->x << " df " << p->df << " lambda " << p->lambda;
  }
  EXPECT_GT(compared, 1000);
}

TEST(AscendingLowerTail, DeclinesBeyondItsRegion) {
  const PrecisionScope precision;
  for (const Point& p : {
           Point{20.0, 3.5, 20.0},  // the peak near 8.25
           Point{4.0, 1.0, 100.0},  // J near 9.75
           Point{1e-9, 1.0, 3e6},   // lambda/2 above 2^20
       }) {
    EXPECT_FALSE(ascending_lower_tail(p.df, p.x, p.lambda))
        << "x " << p.x << " lambda " << p.lambda;
  }
}

}  // namespace
}  // namespace kelvaro::distribution
