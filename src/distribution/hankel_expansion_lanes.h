// The density from Hankel's expansion of the Bessel form, for one lane or
// many, where sqrt(lambda x) is large beside the order: most of the
// domain's samples, at a fraction of the uniform expansion's cost.
//
// Internal linkage, as in lanes.h.
#pragma once

#include "bessel_form_lanes.h"
#include "constants.h"
#include "double_double.h"
#include "elementary.h"
#include "lanes.h"
#include "log_double_double_lanes.h"

namespace kelvaro::distribution {
namespace {

// Where the expansion serves: z = sqrt(lambda x) >= 25 and nu^2 <= 2z,
// nu = df/2 - 1, with |nu| <= 1e5, since the two-double logarithm of
// x/lambda holds 2e-23 absolute, not relative, near x = lambda, and E
// takes nu/2 times it (1e-18); and with x and lambda within [2^-500, 2^500] so
// that every two-double step below stays exact. Decided in plain doubles: near
// the edges either method is accurate. False for NaN, infinities, negative
// inputs and lambda = 0.
template <int width>
auto hankel_expansion_serves(Doubles<width> x, Doubles<width> df,
                             Doubles<width> lambda) {
  const Doubles<width> z = square_root<width>(lambda * x);
  const Doubles<width> nu = 0.5 * df - 1.0;
  const Doubles<width> nu_squared = nu * nu;
  return (z >= 25.0) & (nu_squared <= 2.0 * z) & (nu_squared <= 1e10) &
         (df >= 0.0) & (x >= 0x1p-500) & (x <= 0x1p500) & (lambda >= 0x1p-500) &
         (lambda <= 0x1p500);
}

// f = e^E M, ln f = E + ln M, with E in two doubles.
template <int width>
struct HankelParts {
  DoubleDoubleOf<Doubles<width>> exponent;
  Doubles<width> factor;
};

// With z = sqrt(lambda x) and nu = df/2 - 1, Hankel's expansion
//   I_nu(z) = e^z / sqrt(2 pi z) (1 + t_1 + t_2 + ...),
//   t_k = t_(k-1) ((2k - 1)^2 - 4 nu^2) / (8 k z),
// omits only a part e^(-2z) < 2e-22 of the whole (for nu < 0 as well, as
// I_nu - I_-nu is of that order), and gives
//   f = e^(-(x + lambda)/2) (x/lambda)^(nu/2) I_nu(z) / 2 = e^E M,
//   E = -(x - lambda)^2 / (2 (x + lambda + 2z)) + (nu/2) ln(x/lambda),
//   M = (1 + t_1 + ...) / (2 sqrt(2 pi z)),
// since z - (x + lambda)/2 = -(sqrt x - sqrt lambda)^2 / 2. E holds no
// cancelling parts: x - lambda, lambda x and its root, the quotient and
// the logarithm are two-double values, to about 1e-30 relative, so that
// E, which may reach hundreds where f is still a normal double, keeps
// 1e-17 absolute there.
//
// The sum: with nu^2 <= 2z the ratio of successive terms lies below 1 from
// the first and falls as 1/k until (2k - 1)^2 passes 4 nu^2, then grows
// again as k/(2z): the smallest term, near k = 2z >= 50, lies below
// 5e-21. Each lane stops at the first term below 2^-60, by k = 28 at
// z = 25 and 5 at z = 1e4, so that the terms left out stay below 3e-18 of
// the sum. The sum lies in [0.36, 1.1]: at nu^2 = 2z its first
// terms alternate as 1/k! (1 - 1 + 1/2 - ...); its roundings, each term's
// within 3k ulps of a term that falls at least as 1/k, add at most 4 ulps;
// with larger orders the sum cancels further. M then holds 5 ulps.
template <int width>
HankelParts<width> hankel_parts(Doubles<width> x, Doubles<width> df,
                                Doubles<width> lambda) {
  using namespace double_double;
  using Lane = Doubles<width>;
  using DD = DoubleDoubleOf<Lane>;
  constexpr double kNegligible = 0x1p-60;
  constexpr int kMostTerms = 64;

  const DD z = two_double_square_root<width>(two_product(lambda, x));
  const DD difference = two_sum(x, -lambda);
  const DD twice_spread = scale(add(two_sum(x, lambda), scale(z, 2.0)), 2.0);
  const DD square_part = div(mul(difference, difference), twice_spread);
  const DD nu = two_sum(0.5 * df, splat<Lane>(-1.0));
  const DD log_ratio =
      log_double_double_lanes<width>(div(DD{x, {}}, DD{lambda, {}}));
  const DD exponent = sub(scale(mul(nu, log_ratio), 0.5), square_part);

  const Lane four_nu_squared = 4.0 * nu.hi * nu.hi;
  const Lane eighth_over_z = 0.125 / z.hi;
  Lane term = splat<Lane>(1.0);
  Lane sum = term;
  // Kept as bits: the compiler keeps a mask it combines in a loop as
  // truth values, one lane at a time. The test reads the term alone (the
  // terms never pass the first, 1), so that the sum's chain of dependent
  // steps is its additions alone.
  Bits<width> active = ~Bits<width>{};
  for (int k = 1; k <= kMostTerms; ++k) {
    const double odd = 2.0 * k - 1.0;
    term = term * ((odd * odd - four_nu_squared) * eighth_over_z) * (1.0 / k);
    active &= (Bits<width>)(magnitude<width>(term) > kNegligible);
    if (!any_lane(active)) break;
    sum = sum + (Lane)((Bits<width>)term & active);
  }
  const Lane factor = sum * kHalfInverseRootTwoPi / square_root<width>(z.hi);
  return {exponent, factor};
}

template <int width>
Doubles<width> hankel_density(Doubles<width> x, Doubles<width> df,
                              Doubles<width> lambda, bool log_scale) {
  const HankelParts<width> parts = hankel_parts<width>(x, df, lambda);
  return density_from_parts<width>(parts.exponent, parts.factor, log_scale);
}

}  // namespace
}  // namespace kelvaro::distribution
