#include "quantile_start.h"

#include <cmath>

#include "central_fit.h"
#include "exponential.h"
#include "exponential_minus_one.h"
#include "log_gamma.h"
#include "logarithm.h"

namespace kelvaro::distribution {
namespace {

// z with 1 - Phi(z) = q, 0 < q <= 1/2: Abramowitz and Stegun 26.2.23, a
// rational function of t = sqrt(-2 ln q), within 4.5e-4 absolute.
double normal_upper_quantile(double q) {
  const double t = std::sqrt(-2.0 * logarithm(q));
  const double numerator = 2.515517 + t * (0.802853 + t * 0.010328);
  const double denominator =
      1.0 + t * (1.432788 + t * (0.189269 + t * 0.001308));
  return t - numerator / denominator;
}

// The lower tail's leading term near 0, F ~ e^(-delta/2) (x/2)^a /
// Gamma(a + 1) with a = df/2, solved for x: the Poisson weight 0 with
// P(a, y) ~ y^a / Gamma(a + 1), y = x/2. The next terms of both sums
// are -a y/(a + 1) and (delta/2) y/(a + 1) of it.
double lower_tail_near_zero(double p, double df, double delta) {
  const double a = 0.5 * df;
  const double log_half_x =
      (logarithm(p) + 0.5 * delta + log_gamma(a + 1.0)) / a;
  return 2.0 * exponential(log_half_x);
}

// Where those next terms stay below a quarter of the first, the leading
// term serves better than the normal fit, which misses the power law of
// the deep lower tail.
bool near_zero_serves(double x, double df, double delta) {
  return 0.5 * x * (1.0 + 0.5 * delta) <= 0.25 * (0.5 * df + 1.0);
}

// The upper tail where the mass crowds towards 0 (df + delta small, the
// only place the normal fit fails for it): Q(a, y) ~ a E1(y) for small
// a = df/2, with E1(y) ~ -ln y - gamma for small y, solved for x = 2y.
double upper_tail_small_shape(double p, double df) {
  constexpr double kEulerGamma = 0.5772156649015329;
  return 2.0 * exponential(-p / (0.5 * df) - kEulerGamma);
}

// The tails of df = 0 (or of a df so small that (x/2)^(df/2) is 1 for
// any x that matters) next to its point mass m = e^(-delta/2) at 0: the
// continuous part starts as the Poisson weight 1's exponential density,
// m (delta/2) (x/2) for small x, which F exceeds m by and Q falls short
// of 1 - m by; solved for x. 0 where p lies on the mass's side.
double tail_beside_point_mass(double p, double delta, Tail tail) {
  const double half = -0.5 * delta;
  const double mass = exponential(half);
  const double beyond =
      tail == Tail::lower ? p - mass : -exponential_minus_one(half) - p;
  return std::fmax(beyond / (mass * 0.25 * delta), 0.0);
}

}  // namespace

double quantile_start(double p, double df, double delta, Tail tail) {
  constexpr double kSmallest = 0x1p-1074;
  // Below this df/2 the point mass's start serves where it applies.
  constexpr double kMassLikeShape = 0x1p-6;
  const double z = normal_upper_quantile(p);
  const double fit =
      patnaik_wilson_hilferty(tail == Tail::lower ? -z : z, df, delta);
  const double beside_mass =
      0.5 * df <= kMassLikeShape ? tail_beside_point_mass(p, delta, tail) : 0.0;
  if (beside_mass > 0.0 && near_zero_serves(beside_mass, 0.0, delta)) {
    return beside_mass;
  }
  if (tail == Tail::upper) {
    if (fit > 0.0) return fit;
    return df > 0.0 ? std::fmax(upper_tail_small_shape(p, df), kSmallest)
                    : df + delta;
  }
  if (df == 0.0) return fit > 0.0 ? fit : kSmallest;
  const double near_zero = lower_tail_near_zero(p, df, delta);
  const bool leading_term =
      fit == 0.0 || near_zero_serves(near_zero, df, delta);
  return std::fmax(leading_term ? near_zero : fit, kSmallest);
}

}  // namespace kelvaro::distribution
