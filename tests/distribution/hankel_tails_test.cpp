// The tails from Hankel's expansion against the Poisson sums, two methods
// that share nothing but the central gamma tail's erfcx, on random points
// where each of its two forms serves; and where it declines.
#include "hankel_tails.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>

#include "log_double_double.h"
#include "mixture_tails.h"
#include "precision_scope.h"

namespace kelvaro::distribution {
namespace {

// ln a - ln b for positive scaled values, in two doubles' precision.
double log_ratio(Scaled a, Scaled b) {
  const DoubleDouble log_a = log_of_scaled(a);
  const DoubleDouble log_b = log_of_scaled(b);
  return (log_a.hi - log_b.hi) + (log_a.lo - log_b.lo);
}

// lambda log-uniform in [100, 1e6], df log-uniform from 1e-3 to the
// expansion's limit (a tenth of them whole or half-whole, where Hankel's
// series ends), sqrt(x) - sqrt(lambda) uniform within the limit. The sums
// are compared on the smaller tail, which each forms directly: within
// 3e-15 relative (both are within 1.2e-15 of mpmath on the references;
// the sums drift most, about sqrt(k) ulps k steps from their start).
TEST(HankelTails, AgreeWithThePoissonSumsWhereTheyServe) {
  const PrecisionScope precision;
  std::mt19937_64 random(29);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  int compared = 0;
  for (int i = 0; i < 1500; ++i) {
    const double lambda = std::pow(10.0, 2.0 + 4.0 * unit(random));
    const double c = std::sqrt(lambda);
    double df =
        std::pow(10.0, -3.0 + (std::log10(0.5 * c + 1.0) + 3.0) * unit(random));
    if (unit(random) < 0.1) df = std::floor(2.0 * df) / 2.0;
    const double beta = 0.25 * c * (2.0 * unit(random) - 1.0);
    const double x = (c + beta) * (c + beta);
    for (const bool upper : {false, true}) {
      const std::optional<Scaled> expanded = hankel_tail(df, x, lambda, upper);
      if (!expanded) continue;
      const Scaled summed = upper ? mixture_upper_tail(df, x, lambda)
                                  : mixture_lower_tail(df, x, lambda);
      if (log_of_scaled(summed).hi > std::log(0.5)) continue;
      ++compared;
      EXPECT_LE(std::fabs(log_ratio(*expanded, summed)), 3e-15)
          << "x " << x << " df " << df << " lambda " << lambda
          << (upper ? " upper" : " lower");
    }
  }
  EXPECT_GT(compared, 1000);
}

// The far tails, about sqrt(x): lambda from 1e-2 to 1e6 and x from 1e-6
// to 1e10 times it (where the sums take at most a few milliseconds), on
// the side each forms directly: within 3e-15 relative where the tail is
// in the double range, and its logarithm within 1e-16 |ln| below it (the
// sums' terms hold 1e-16 |ln| there).
TEST(HankelTails, AgreeWithThePoissonSumsInTheFarTails) {
  const PrecisionScope precision;
  std::mt19937_64 random(31);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  int compared = 0;
  for (int i = 0; i < 3000; ++i) {
    const double lambda = std::pow(10.0, -2.0 + 8.0 * unit(random));
    const double x = lambda * std::pow(10.0, -6.0 + 16.0 * unit(random));
    const double df = std::pow(10.0, -3.0 + 5.0 * unit(random));
    if (x > 1e9 || x * lambda > 1e14) continue;
    const double c = std::sqrt(lambda);
    const double beta = std::sqrt(x) - c;
    if (std::fabs(beta) <= 0.25 * c) continue;
    const bool upper = beta > 0.0;
    const std::optional<Scaled> expanded = hankel_tail(df, x, lambda, upper);
    if (!expanded) continue;
    const Scaled summed = upper ? mixture_upper_tail(df, x, lambda)
                                : mixture_lower_tail(df, x, lambda);
    ++compared;
    const double log_summed = std::fabs(log_of_scaled(summed).hi);
    const double tolerance = log_summed <= 745.0 ? 3e-15 : 1e-16 * log_summed;
    EXPECT_LE(std::fabs(log_ratio(*expanded, summed)), tolerance)
        << "x " << x << " df " << df << " lambda " << lambda;
  }
  EXPECT_GT(compared, 1000);
}

// Beyond both forms' limits the expansion declines, and the sums serve.
TEST(HankelTails, DeclineBeyondTheirLimits) {
  const PrecisionScope precision;
  struct Point {
    double x, df, lambda;
  };
  for (const Point& p : {
           Point{100.0, 3.5, 99.0},     // lambda below 100, beta = 0
           Point{1436.41, 3.5, 900.0},  // c/4 < beta = 7.9 < 8
           Point{11025.0, 30.0, 1e4},   // beta = 5 < 8, (df - 1) beta/2 > c/2
           Point{1e4, 102.0, 1e4},      // beta = 0, df - 2 beyond c/2
           Point{1e6, 400.0, 100.0},    // nu^2 beyond sqrt(lambda x)/4
           Point{1e-4, 3.5, 1e4},       // t sqrt(x) below 64
           Point{0.0, 3.5, 1e4},        // x = 0
       }) {
    for (const bool upper : {false, true}) {
      EXPECT_FALSE(hankel_tail(p.df, p.x, p.lambda, upper))
          << "x " << p.x << " df " << p.df << " lambda " << p.lambda;
    }
  }
}

}  // namespace
}  // namespace kelvaro::distribution
