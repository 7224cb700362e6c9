// The sampled textbook sums against the walks, two methods that share
// only the Poisson terms' logarithms and the central gamma tails, on
// random points where the sampling serves (in both tails); and where it
// declines.
#include "sampled_mixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>

#include "precision_scope.h"
#include "walk_comparison.h"

namespace kelvaro::distribution {
namespace {

std::optional<ExpandedTail> sampled(const Point& p, bool upper) {
  const std::optional<Scaled> value =
      sampled_mixture_tail(p.df, p.x, p.lambda, upper);
  if (!value) return std::nullopt;
  return ExpandedTail{*value, upper};
}

// df log-uniform in [1, 1e6], lambda in [1e4, 1e6]; x within 40 standard
// deviations of the mean, or up to 10 times away from it, where the
// walks take at most about a millisecond.
std::optional<Point> wide_terms(std::mt19937_64& random, Uniform& unit) {
  const double df = std::pow(10.0, 6.0 * unit(random));
  const double lambda = std::pow(10.0, 4.0 + 2.0 * unit(random));
  const double mean = df + lambda;
  const double spread = std::sqrt(2.0 * df + 4.0 * lambda);
  const double x = unit(random) < 0.5
                       ? mean + spread * (80.0 * unit(random) - 40.0)
                       : mean * std::pow(10.0, 2.0 * unit(random) - 1.0);
  if (!(x > 0.0)) return std::nullopt;
  return Point{x, df, lambda};
}

TEST(SampledMixture, AgreesWithTheWalksInBothTails) {
  const TailMethod lower = [](const Point& p) { return sampled(p, false); };
  const TailMethod upper = [](const Point& p) { return sampled(p, true); };
  EXPECT_GT(compare_with_walks(lower, wide_terms, 300, 43), 120);
  EXPECT_GT(compare_with_walks(upper, wide_terms, 300, 47), 120);
}

// Where the terms are narrow (spacing below 24) or their peak lies near
// 0, the walks serve.
TEST(SampledMixture, DeclinesWhereTheTermsAreNarrow) {
  const PrecisionScope precision;
  struct Case {
    Point p;
    bool upper;
  };
  for (const Case& c : {
           Case{{110.0, 3.5, 100.0}, false},  // a width of about 10
           Case{{110.0, 3.5, 100.0}, true},
           Case{{5e3, 3.5, 2.5e3}, true},  // width about 30: spacing 15
           Case{{1e-3, 3.5, 1e8}, false},  // F's peak near 0
           Case{{1e8, 1e8, 1e3}, false},   // Poisson weights narrow
           Case{{1e8, 1e8, 1e3}, true},
       }) {
    EXPECT_FALSE(sampled_mixture_tail(c.p.df, c.p.x, c.p.lambda, c.upper))
        << "x " << c.p.x << " df " << c.p.df << " lambda " << c.p.lambda
        << (c.upper ? " upper" : " lower");
  }
}

}  // namespace
}  // namespace kelvaro::distribution
