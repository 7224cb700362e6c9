// The tails from Hankel's expansion against the Poisson sums, two methods
// that share nothing but the central gamma tail's erfcx, on random points
// where each of its two forms serves; and where it declines.
#include "hankel_tails.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>

#include "precision_scope.h"
#include "walk_comparison.h"

namespace kelvaro::distribution {
namespace {

// The expansion on the tail it forms directly, the one on beta's side
// (the smaller): within 5.3e-16 of mpmath on the references.
std::optional<ExpandedTail> expanded(const Point& p) {
  const std::optional<ExpandedTail> tail = hankel_tail(p.df, p.x, p.lambda);
  if (tail) {
    EXPECT_EQ(tail->upper, p.x >= p.lambda);
  }
  return tail;
}

// About sqrt(lambda): lambda log-uniform in [80, 1e6], df log-uniform
// from 1e-3 to the expansion's limit (a tenth of them whole or
// half-whole, where Hankel's series ends), sqrt(x) - sqrt(lambda) uniform
// within the limit (c/4, or from lambda = 112 c/2 and 8).
TEST(HankelTails, AgreeWithThePoissonSumsNearRootLambda) {
  const Draw near = [](std::mt19937_64& random, Uniform& unit) {
    const double lambda = 80.0 * std::pow(10.0, 4.1 * unit(random));
    const double c = std::sqrt(lambda);
    double df =
        std::pow(10.0, -3.0 + (std::log10(0.5 * c + 1.0) + 3.0) * unit(random));
    if (unit(random) < 0.1) df = std::floor(2.0 * df) / 2.0;
    const double reach = lambda >= 112.0 ? std::min(0.5 * c, 8.0) : 0.25 * c;
    const double beta = reach * (2.0 * unit(random) - 1.0);
    return std::optional<Point>{Point{(c + beta) * (c + beta), df, lambda}};
  };
  EXPECT_GT(compare_with_walks(expanded, near, 2000, 29), 1000);
}

// About sqrt(x), the far tails: lambda from 1e-2 to 1e6 and x from 1e-6
// to 1e10 times it, where the sums take at most a few milliseconds.
TEST(HankelTails, AgreeWithThePoissonSumsInTheFarTails) {
  const Draw far = [](std::mt19937_64& random, Uniform& unit) {
    const double lambda = std::pow(10.0, -2.0 + 8.0 * unit(random));
    const double x = lambda * std::pow(10.0, -6.0 + 16.0 * unit(random));
    const double df = std::pow(10.0, -3.0 + 5.0 * unit(random));
    const double c = std::sqrt(lambda);
    if (x > 1e9 || x * lambda > 1e14 ||
        std::fabs(std::sqrt(x) - c) <= 0.25 * c) {
      return std::optional<Point>{};
    }
    return std::optional<Point>{Point{x, df, lambda}};
  };
  EXPECT_GT(compare_with_walks(expanded, far, 3000, 31), 1000);
}

// Beyond both forms' limits the expansion declines, and the sums serve.
TEST(HankelTails, DeclineBeyondTheirLimits) {
  const PrecisionScope precision;
  for (const Point& p : {
           Point{80.0, 3.5, 79.0},       // lambda below 80, beta = 0
           Point{169.0, 3.5, 100.0},     // c/4 < beta = 3, lambda below 112
           Point{468.2896, 3.5, 200.0},  // c/2 < beta = 7.5 < 8
           Point{11025.0, 30.0, 1e4},    // beta = 5 < 8, (df - 1) beta/2 > c/2
           Point{1e4, 102.0, 1e4},       // beta = 0, df - 2 beyond c/2
           Point{1e6, 400.0, 100.0},     // nu^2 beyond sqrt(lambda x)/4
           Point{1e-4, 3.5, 1e4},        // t sqrt(x) below 64
           Point{0.0, 3.5, 1e4},         // x = 0
       }) {
    EXPECT_FALSE(hankel_tail(p.df, p.x, p.lambda))
        << "x " << p.x << " df " << p.df << " lambda " << p.lambda;
  }
}

}  // namespace
}  // namespace kelvaro::distribution
