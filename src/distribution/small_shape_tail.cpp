#include "small_shape_tail.h"

#include <algorithm>
#include <cmath>

#include "erfcx_coefficients.h"
#include "exponential_minus_one.h"
#include "log_gamma.h"
#include "poisson_term.h"

namespace kelvaro::distribution {

namespace {

// Below y = 3/4 the series; above it Legendre's continued fraction, at
// most 182 steps deep.
constexpr double kContinuedFractionFrom = 0.75;
constexpr double kSmallShapeSeriesUpTo = 0.2;
// Q = a V is formed as V (2a 2^600) 2^-601, exact for every a <= 1, so
// that a subnormal df = 2a keeps its bits; V itself depends on a only to
// first order, where the rounding of a = df/2 costs nothing.
constexpr double kShapeScale = 0x1p600;
constexpr int kShapeScaleExponent = 601;
// 1/sqrt(pi), rounded.
constexpr double kInverseRootPi = 0x1.20dd750429b6dp-1;

Scaled times_shape(double v, double twice_a) {
  return {v * (twice_a * kShapeScale), -kShapeScaleExponent};
}

// ln Gamma(1 + a) / a = -gamma + sum_{k>=2} (-1)^k zeta(k)/k a^(k-1) for
// a <= 0.2, where 28 terms leave less than 1e-18 of the value
// (scripts/make_small_shape_coefficients.py); above, ln Gamma(1 + a)
// within 5e-17 absolute, which is 3e-16 of a at a = 0.2.
double log_gamma_one_plus_over(double a) {
  if (a > kSmallShapeSeriesUpTo) return log_gamma_one_plus({a, 0.0}).hi / a;
  constexpr double c[] = {
      -0x1.2788cfc6fb619p-1, 0x1.a51a6625307d3p-1,  -0x1.9a4d55beab2d7p-2,
      0x1.151322ac7d848p-2,  -0x1.a8b9c17aa6149p-3, 0x1.5b40cb100c306p-3,
      -0x1.2703a1dcea3aep-3, 0x1.010b36af86397p-3,  -0x1.c806706d57db4p-4,
      0x1.9a01e385d5f8fp-4,  -0x1.748c33114c6d6p-4, 0x1.556ad63243bc4p-4,
      -0x1.3b1d971fc5985p-4, 0x1.2496df8320c5fp-4,  -0x1.11133476e7fe0p-4,
      0x1.00010064cdeb2p-4,  -0x1.e1e2d311e8abdp-5, 0x1.c71ce3a20b419p-5,
      -0x1.af28a1b5688a0p-5, 0x1.9999b3352d5bap-5,  -0x1.86186db77bfbfp-5,
      0x1.745d1d1778df9p-5,  -0x1.642c88591b66dp-5, 0x1.555556aaafdcdp-5,
      -0x1.47ae151eb9fb7p-5, 0x1.3b13b189d925ep-5,  -0x1.2f684c00002bcp-5,
      0x1.24924936db7bcp-5,
  };
  double sum = 0.0;
  for (int k = 27; k >= 0; --k) sum = sum * a + c[k];
  return sum;
}

// y < 3/4: with t = a ln y - ln Gamma(1 + a),
//   Q(a, y) = 1 - e^t + e^t a sum_{k>=1} (-1)^(k+1) y^k / (k! (a + k))
//           = a V,  V = -(t/a) expm1(t)/t + e^t S,
// so that no 1 - P is ever formed and a as small as 2^-1074 keeps its
// relative accuracy. The alternating S stops below 2^-60 of its value;
// -t/a and S have the same sign except where y > 0.56, where the two
// parts of V partly cancel. Measured against mpmath on a grid of x = 2y
// (steps of 0.01, 2a = 0.01, 0.3, 1, 1.9): within 8.4e-16 below y = 3/4,
// and up to 8e-15 near y = 3/2, where the series used to serve.
Scaled series_tail(double twice_a, double x) {
  const double a = 0.5 * twice_a;
  const double y = 0.5 * x;
  const double log_y = HalfMean(x).log().hi;
  const double t_over_a = log_y - log_gamma_one_plus_over(a);
  const double t = a * t_over_a;
  double series = 0.0;
  double power = 1.0;  // y^k / k!
  for (int k = 1; k < 60; ++k) {
    power *= y / k;
    const double term = power / (a + k);
    series += (k % 2 == 1) ? term : -term;
    if (term < 0x1p-60 * series) break;
  }
  const double expm1_over_t = t == 0.0 ? 1.0 : exponential_minus_one(t) / t;
  const double v =
      -t_over_a * expm1_over_t + (1.0 + exponential_minus_one(t)) * series;
  return times_shape(v, twice_a);
}

// y >= 3/4: Gamma(a, y) = e^-y y^a h with Legendre's continued fraction
//   h = 1/(y + 1 - a - 1 (1 - a)/(y + 3 - a - 2 (2 - a)/(y + 5 - a - ...))),
// evaluated from the bottom up at the depth n = ceil(130/y) + 8, below
// which the fraction changes h by about e^(-4 sqrt(n y)) < 2^-60. From
// the bottom up each step's rounding is damped by the steps above it; a
// forward (Lentz) evaluation compounds them, and lost up to 4e-15 near
// y = 3/2. Measured against mpmath, h stays within 3.6e-16 (400 random
// a in (0, 1] and y in [1.5, 1000], 600 more with y in [0.6, 1.2]).
double legendre_fraction(double a, double y) {
  const int depth = static_cast<int>(std::ceil(130.0 / y)) + 8;
  double rest = 0.0;
  for (int i = depth; i >= 1; --i) {
    const double numerator = -i * (i - a);
    rest = numerator / ((y + (2.0 * i + 1.0 - a)) + rest);
  }
  return 1.0 / ((y + (1.0 - a)) + rest);
}

// Q = g(a, y) a h, g the gamma density of log_poisson_term (1e-16).
Scaled continued_fraction_tail(double twice_a, double x) {
  const double a = 0.5 * twice_a;
  const double h = legendre_fraction(a, 0.5 * x);
  Scaled density = scaled_from_log(log_poisson_term({a, 0.0}, HalfMean(x)));
  const Scaled scaled = times_shape(density.mantissa * h, twice_a);
  return {scaled.mantissa, scaled.exponent + density.exponent};
}

}  // namespace

Scaled small_shape_upper_tail(double twice_a, double x) {
  if (twice_a == 2.0) return scaled_from_log({-0.5 * x, 0.0});
  if (0.5 * x >= kContinuedFractionFrom) {
    return continued_fraction_tail(twice_a, x);
  }
  return series_tail(twice_a, x);
}

// With a = 1/2 and y = t^2/2, e^y Q(1/2, y) = erfcx(t/sqrt 2)/2 = g(t).
// Below t = 8, g from its Taylor polynomial about the midpoint of t's
// interval of width 1/8 (erfcx_coefficients.h: the rest below 2^-64 of
// it), in twelve products instead of a fraction up to 182 steps deep:
// t = sqrt(t^2) and t - t0 (exact but on the first interval) cost under
// half an ulp, the coefficients' and Horner's roundings about one. Above
// it, sqrt(y/pi) h, the fraction at most 13 steps deep (within 3.6e-16
// and three roundings). Measured against mpmath on 2500 random t below
// 8: within 2.2e-16 (tests/distribution/central_tail_test.cpp).
double half_scaled_complement(double t_squared) {
  if (t_squared == 0.0) return 0.5;
  if (t_squared < 64.0) {
    using namespace erfcx_taylor;
    const double t = std::sqrt(t_squared);
    // t < 8, so that t * 8 < 64; the bound holds it whatever sqrt rounds.
    const int interval =
        std::min(static_cast<int>(t * kIntervalsPerUnit), kIntervals - 1);
    const double* a = kCoefficients[interval];
    const double u = t - (interval + 0.5) / kIntervalsPerUnit;
    double g = a[kDegree];
    for (int n = kDegree - 1; n >= 0; --n) g = g * u + a[n];
    return g;
  }
  const double y = 0.5 * t_squared;
  return 0.5 * std::sqrt(y) * kInverseRootPi * legendre_fraction(0.5, y);
}

}  // namespace kelvaro::distribution
