#include "ascending_lower_tail.h"

#include <algorithm>
#include <cmath>

#include "compensated_sum.h"
#include "constants.h"
#include "joint_root.h"
#include "log_double_double.h"
#include "log_gamma.h"
#include "poisson_term.h"
#include "poisson_term_run.h"

namespace kelvaro::distribution {

namespace {

using namespace double_double;

constexpr int kLatestPeak = 8;
constexpr int kMostSteps = 200;
constexpr double kLargestHalfLambda = 0x1p20;

// Whether the rest after term is below 2^-60 of the sum, as
// rest_is_negligible has it, without its rescaling: the sum here is at
// least its first term g(0)/g(p) >= 9^-8 (y <= a + 8 leaves each factor
// (a + j)/y at least 1/9), so that neither side turns subnormal before
// the rest is negligible. A term that does not fall leaves the right
// side at most 0, and a NaN never passes.
bool rest_is_negligible_from_one(double previous, double term, double sum) {
  return term * term <= 0x1p-60 * (previous - term) * sum;
}

// sum_m g(m) C(m) / (g(p) w(0)), g(m) = g(a + m, y), from m = 0: the
// density's ratios from p = peak down, kept, then up from p with the
// weights' ratios from 0, each step a two-lane division; nullopt where
// the sum has not ended within kMostSteps terms (a NaN). kDensity: also
// sum_m w(m) g(m) (a + m) / (g(p) w(0)), x times the density over the
// same factor (chi2_(df + 2m)(x) = g(a + m - 1, y)/2 = g(m) (a + m)/x),
// in plain doubles and only over the terms the tail takes: a slope for
// the quantile's steps, not the density's digits.
struct RelativeSums {
  double lower;
  double density = 0.0;
};

template <bool kTracks, bool kDensity>
std::optional<RelativeSums> relative_sums(double a, double x, double lambda,
                                          int p) {
  double density_below[kLatestPeak + 1];
  RunStretch density(a, x, 1.0, p, 0.0, kMostSteps);
  RunStretch descent = density;
  density_below[p] = 1.0;
  for (int m = p - 1; m >= 0; --m) {
    descent.step_alone<kTracks>(-1);
    density_below[m] = descent.mantissa<kTracks>();
  }
  RunStretch weight(0.0, lambda, 1.0, 0.0, 0.0, kMostSteps);
  CompensatedSum weights{1.0, 0.0};
  double previous = density_below[0];
  CompensatedSum sum{previous, 0.0};
  double mixed = kDensity ? previous * a : 0.0;
  const auto ends_at = [&](double term, double g, int m) {
    if (kDensity) mixed += g * weight.mantissa<false>() * (a + m);
    sum.add(term);
    if (rest_is_negligible_from_one(previous, term, sum.sum)) return true;
    previous = term;
    return false;
  };
  int m = 1;
  for (; m <= p; ++m) {
    weight.step_alone<false>(+1);
    weights.add(weight.mantissa<false>());
    const double g = density_below[m];
    if (ends_at(g * weights.value(), g, m)) break;
  }
  if (m > p) {
    for (; m < kMostSteps; ++m) {
      step_together<+1, kTracks>(density, weight);
      weights.add(weight.mantissa<false>());
      const double g = density.mantissa<kTracks>();
      if (ends_at(g * weights.value(), g, m)) break;
    }
  }
  if (m == kMostSteps) return std::nullopt;
  return RelativeSums{sum.value(), mixed};
}

template <bool kDensity>
std::optional<RelativeSums> relative_sums(double a, double x, double lambda,
                                          int p) {
  if (offset_may_drop_bits(a)) {
    return relative_sums<true, kDensity>(a, x, lambda, p);
  }
  return relative_sums<false, kDensity>(a, x, lambda, p);
}

// g(b, y) e^-mu: below Loader's shapes, y^b e^-(y + mu) Gamma(N + 1)^-1
// times the product (b + 1)...(b + m) that shifts the shape to N = b + m
// >= 8 (log_gamma.h), so that ln y and ln N come from one two-lane
// logarithm and the product's logarithm is never taken; the parts are
// below 16 |ln y| + y + mu, each kept to 2^-104 of itself. From 16 on,
// Loader's form of g, whose large parts never appear.
Scaled first_factors(DoubleDouble b, double x, double mu) {
  if (b.hi >= kLoaderFrom) {
    return scaled_from_log(add(log_poisson_term(b, HalfMean(x)), -mu));
  }
  const ShiftedGamma shifted = shifted_to_stirling(b);
  const LogPair logs = log_double_double({x, 0.0}, shifted.shape);
  const DoubleDouble log_y = sub(logs.first, ln2);
  const DoubleDouble exponent =
      sub(add(mul(log_y, b), negate(two_sum(0.5 * x, mu))),
          stirling_form(shifted.shape, logs.second));
  const Scaled power = scaled_from_log(exponent);
  return {
      power.mantissa * shifted.product.hi + power.mantissa * shifted.product.lo,
      power.exponent};
}

}  // namespace

std::optional<Scaled> ascending_lower_tail(double df, double x, double lambda,
                                           Scaled* density) {
  const double a = 0.5 * df;
  if (!(0.5 * lambda <= kLargestHalfLambda)) return std::nullopt;
  const double peak = std::max(0.5 * x - a, joint_root(a, x, lambda));
  if (!(peak <= kLatestPeak)) return std::nullopt;
  const int p = static_cast<int>(std::max(0.0, peak));
  const Scaled first =
      first_factors(two_sum(a, static_cast<double>(p)), x, 0.5 * lambda);
  const std::optional<RelativeSums> sums =
      density ? relative_sums<true>(a, x, lambda, p)
              : relative_sums<false>(a, x, lambda, p);
  if (!sums) return std::nullopt;
  if (density && sums->density > 0.0) {
    *density = product(first, Scaled{sums->density / x, 0});
  }
  return product(first, Scaled{sums->lower, 0});
}

}  // namespace kelvaro::distribution
