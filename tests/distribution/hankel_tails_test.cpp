// The tails from Hankel's expansion against the Poisson sums, two methods
// that share nothing but the central gamma tail's erfcx, on random points
// where each of its two forms serves; and where it declines.
#include "hankel_tails.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>

#include "log_double_double.h"
#include "mixture_tails.h"
#include "precision_scope.h"

namespace kelvaro::distribution {
namespace {

using Uniform = std::uniform_real_distribution<double>;

// ln a - ln b for positive scaled values, in two doubles' precision.
double log_ratio(Scaled a, Scaled b) {
  const DoubleDouble log_a = log_of_scaled(a);
  const DoubleDouble log_b = log_of_scaled(b);
  return (log_a.hi - log_b.hi) + (log_a.lo - log_b.lo);
}

struct Point {
  double x, df, lambda;
};

// Draws a point, or nothing where a region's draw falls outside it.
using Draw = std::function<std::optional<Point>(std::mt19937_64&, Uniform&)>;

// The expansion and the sums on the tail each forms directly, the one on
// beta's side (the smaller), at every drawn point where the expansion
// serves: within 3e-15 relative where the tail is in the double range
// (the expansion is within 4.4e-16 of mpmath on the references, the sums
// within 1.4e-15 where they are widest), and the logarithms within
// 1e-16 |ln| below it (the sums' terms hold 1e-16 |ln| there). Returns
// how many points were compared.
int compare_methods(const Draw& draw, int draws, std::uint64_t seed) {
  const PrecisionScope precision;
  std::mt19937_64 random(seed);
  Uniform unit(0.0, 1.0);
  int compared = 0;
  for (int i = 0; i < draws; ++i) {
    const std::optional<Point> p = draw(random, unit);
    if (!p) continue;
    const std::optional<ExpandedTail> expanded =
        hankel_tail(p->df, p->x, p->lambda);
    if (!expanded) continue;
    const bool upper = expanded->upper;
    EXPECT_EQ(upper, p->x >= p->lambda);
    const Scaled summed = upper ? mixture_upper_tail(p->df, p->x, p->lambda)
                                : mixture_lower_tail(p->df, p->x, p->lambda);
    ++compared;
    const double log_summed = std::fabs(log_of_scaled(summed).hi);
    const double tolerance = log_summed <= 745.0 ? 3e-15 : 1e-16 * log_summed;
    EXPECT_LE(std::fabs(log_ratio(expanded->value, summed)), tolerance)
        << "x " << p->x << " df " << p->df << " lambda " << p->lambda
        << (upper ? " upper" : " lower");
  }
  return compared;
}

// About sqrt(lambda): lambda log-uniform in [100, 1e6], df log-uniform
// from 1e-3 to the expansion's limit (a tenth of them whole or
// half-whole, where Hankel's series ends), sqrt(x) - sqrt(lambda) uniform
// within the limit.
TEST(HankelTails, AgreeWithThePoissonSumsNearRootLambda) {
  const Draw near = [](std::mt19937_64& random, Uniform& unit) {
    const double lambda = std::pow(10.0, 2.0 + 4.0 * unit(random));
    const double c = std::sqrt(lambda);
    double df =
        std::pow(10.0, -3.0 + (std::log10(0.5 * c + 1.0) + 3.0) * unit(random));
    if (unit(random) < 0.1) df = std::floor(2.0 * df) / 2.0;
    const double beta = 0.25 * c * (2.0 * unit(random) - 1.0);
    return std::optional<Point>{Point{(c + beta) * (c + beta), df, lambda}};
  };
  EXPECT_GT(compare_methods(near, 2000, 29), 1000);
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
  EXPECT_GT(compare_methods(far, 3000, 31), 1000);
}

// Beyond both forms' limits the expansion declines, and the sums serve.
TEST(HankelTails, DeclineBeyondTheirLimits) {
  const PrecisionScope precision;
  for (const Point& p : {
           Point{100.0, 3.5, 99.0},     // lambda below 100, beta = 0
           Point{1436.41, 3.5, 900.0},  // c/4 < beta = 7.9 < 8
           Point{11025.0, 30.0, 1e4},   // beta = 5 < 8, (df - 1) beta/2 > c/2
           Point{1e4, 102.0, 1e4},      // beta = 0, df - 2 beyond c/2
           Point{1e6, 400.0, 100.0},    // nu^2 beyond sqrt(lambda x)/4
           Point{1e-4, 3.5, 1e4},       // t sqrt(x) below 64
           Point{0.0, 3.5, 1e4},        // x = 0
       }) {
    EXPECT_FALSE(hankel_tail(p.df, p.x, p.lambda))
        << "x " << p.x << " df " << p.df << " lambda " << p.lambda;
  }
}

}  // namespace
}  // namespace kelvaro::distribution
