#include "ncx2_quantile.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "binary_scaling.h"
#include "elementwise.h"
#include "exponential.h"
#include "exponential_minus_one.h"
#include "log_double_double.h"
#include "log_probabilities.h"
#include "precision_scope.h"
#include "quantile_start.h"
#include "rounded.h"

namespace kelvaro::distribution {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Newton's steps stop where ln T(x) - ln p is within this of 0: the
// distribution function's own error is below 2e-15 relative, so nothing
// smaller means anything, and the step then taken moves x by this times
// T/f at most, a third of the promise.
constexpr double kResidualNoise = 0x1p-47;
// ... or where the step is at most 2 ulps.
constexpr double kStepUlps = 0x1p-51;
// After this many Newton steps the iteration only bisects, which ends
// within 64 more: a safeguard. From quantile_start's start Newton takes a
// handful; from a start far out on a tail like the normal's, where ln T
// is close to a parabola, it halves the distance each step before it
// turns quadratic, so that even a start 1e9 standard deviations off
// takes fewer than this.
constexpr int kNewtonSteps = 40;

// Nonnegative doubles are ordered as their bit patterns, so the midpoint
// of the patterns halves the doubles left in a bracket: bisection ends in
// 64 steps from any bracket, and where the ends lie orders of magnitude
// apart it halves their ratio, as a geometric mean would.
double bit_midpoint(double low, double high) {
  const std::uint64_t a = bits_of(low);
  return double_of_bits(a + (bits_of(high) - a) / 2);
}

// ln T(x) - ln p from the two-double logarithms, so that near
// ln p = -700 it keeps a relative error of T within 1e-16 rather than
// the 6e-14 of a rounded logarithm; and Newton's proposal from x, with
// the slope d ln T/dx = +-f/T:
//   up to the mean df + delta, in u = ln x, where ln T changes slowly
//   wherever x is small: ln F ~ (df/2) u + c near 0, and for df < 2,
//   where the mass crowds towards 0, Q ~ -c' u, whose logarithm bends
//   far less in u than in x;
//   beyond the mean, in x itself, where ln Q ~ -x/2 far out and ln F
//   bends towards 0, and x = e^u would make either curve.
// Both ln F and ln Q are concave in x for df >= 2, where the density is
// log-concave, so that Newton in x converges from either side, each step
// after the first on one side of the root, quadratically once near; the
// bracket catches the rest (df < 2 near 0, and noise). The slope needs
// few digits (off by a relative e, it moves the settled step by e times
// at most a third of the promise): where the tail's sum gives the density
// on the way, that one serves.
struct Probe {
  double residual;
  double proposal;
};

Probe newton_probe(double x, double df, double delta, Tail tail,
                   DoubleDouble log_p) {
  double log_f;
  const DoubleDouble log_t = tail_logarithm(x, df, delta, tail, &log_f);
  const DoubleDouble difference = double_double::sub(log_t, log_p);
  const double residual = difference.hi + difference.lo;
  // -g/(d ln T/dx)
  const double t_over_f = exponential(log_t.hi - log_f);
  const double step =
      tail == Tail::lower ? -residual * t_over_f : residual * t_over_f;
  // Rounded as it will be stored: a wider register could hold a proposal
  // below the smallest double, inside a bracket that it leaves on storing.
  if (x <= df + delta) return {residual, rounded(x * exponential(step / x))};
  return {residual, rounded(x + step)};
}

// The root of T(x) = p, 0 < p <= 1/2, between 0 and x_max.
double solve(double p, double df, double delta, Tail tail, double x_max) {
  const DoubleDouble log_p = log_double_double(p);
  // The root lies in [low, high]; the residuals are oriented to rise
  // with x, and the ends start as never evaluated.
  double low = 0.0;
  double high = x_max;
  double low_residual = -kInfinity;
  double high_residual = kInfinity;
  double x = quantile_start(p, df, delta, tail);
  if (!(x > low && x < high)) x = bit_midpoint(low, high);
  for (int step = 0;; ++step) {
    const Probe probe = newton_probe(x, df, delta, tail, log_p);
    if (std::isnan(probe.residual)) return kNaN;
    const double rising =
        tail == Tail::lower ? probe.residual : -probe.residual;
    if (rising == 0.0) return x;
    if (rising < 0.0) {
      low = x;
      low_residual = rising;
    } else {
      high = x;
      high_residual = rising;
    }
    const double proposal = probe.proposal;
    const bool inside = proposal > low && proposal < high;
    const bool settled = std::fabs(probe.residual) <= kResidualNoise ||
                         std::fabs(proposal - x) <= kStepUlps * x;
    // A settled step that leaves the bracket leaves x, which is within
    // the promise already, where it is.
    if (settled) return inside ? proposal : x;
    const double next =
        inside && step < kNewtonSteps ? proposal : bit_midpoint(low, high);
    if (next == low || next == high) {
      // No double left between the ends: the nearer end, by Newton's
      // proposal where it has one (it rounds a subnormal quantile to 0
      // correctly), else by the residuals.
      const double end = !std::isnan(proposal)
                             ? std::fmin(std::fmax(proposal, low), high)
                         : -low_residual <= high_residual ? low
                                                          : high;
      // The root lies beyond where the distribution function ends.
      if (end == x_max && high_residual == kInfinity) return kNaN;
      return end;
    }
    x = next;
  }
}

// The largest x at which the distribution function is defined; 0 where
// df and delta alone leave it none. The factor keeps the rounding of
// 2^43 - df - delta from passing the boundary.
double largest_x(double df, double delta) {
  const double room = 2.0 * kLargestHalfSum - df - delta;
  return room > 0.0 ? room * (1.0 - 0x1p-50) : 0.0;
}

// Whether q >= 1 - m for the point mass m = e^(-delta/2), 1 - m =
// -expm1(-delta/2). Below delta = 2^-60 that is delta/2 within 2^-62
// relative, and no q lies between the two (a double below delta/2 is
// below it by 2^-53 relative at least): there it is compared as
// 2q >= delta, exactly, so that a delta whose half underflows (2^-1074)
// still leaves q = 0 outside the mass.
bool beyond_point_mass(double q, double delta) {
  if (delta < 0x1p-60) return 2.0 * q >= delta;
  return q >= -exponential_minus_one(-0.5 * delta);
}

// Whether df = 0's point mass m = e^(-delta/2) at 0 reaches p: lower
// p <= m, upper p >= 1 - m. Near 1 the lower tail compares 1 - p, which
// is exact, with 1 - m, so that p = 1 stays above every mass below 1.
bool point_mass_reaches(double p, double delta, Tail tail) {
  if (tail == Tail::upper) return beyond_point_mass(p, delta);
  return p < 0.5 ? p <= exponential(-0.5 * delta)
                 : beyond_point_mass(1.0 - p, delta);
}

double evaluate(double p, double df, double delta, Tail tail) {
  // -0 is 0, as the host's comparisons have it.
  p += 0.0;
  df += 0.0;
  delta += 0.0;
  if (std::isnan(p) || std::isnan(df) || std::isnan(delta)) return kNaN;
  if (p < 0.0 || p > 1.0 || df < 0.0 || delta < 0.0 || df == kInfinity) {
    return kNaN;
  }
  const bool lower = tail == Tail::lower;
  if (df == 0.0 && point_mass_reaches(p, delta, tail)) return 0.0;
  if (p == (lower ? 0.0 : 1.0)) return 0.0;
  if (p == (lower ? 1.0 : 0.0) || delta == kInfinity) return kInfinity;
  const double x_max = largest_x(df, delta);
  if (x_max == 0.0) return kNaN;
  // The smaller tail is solved for: 1 - p is exact for p >= 1/2.
  if (p > 0.5) {
    return solve(1.0 - p, df, delta, lower ? Tail::upper : Tail::lower, x_max);
  }
  return solve(p, df, delta, tail, x_max);
}

}  // namespace

double ncx2_quantile(double p, double df, double delta, Tail tail) {
  const PrecisionScope precision;
  return evaluate(p, df, delta, tail);
}

void ncx2_quantiles(Operand p, Operand df, Operand delta, std::size_t count,
                    Tail tail, double* out) {
  evaluate_elementwise(p, df, delta, count, out,
                       [tail](double p_i, double df_i, double delta_i) {
                         return evaluate(p_i, df_i, delta_i, tail);
                       });
}

}  // namespace kelvaro::distribution
