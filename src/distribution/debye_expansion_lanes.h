// The density from Debye's expansion with its exponent formed directly,
// for one lane or many, where the order is moderate: the uniform
// expansion's terms at a fraction of its cost, without the deviances that
// let it reach every double.
//
// Internal linkage, as in lanes.h.
#pragma once

#include "bessel_form_lanes.h"
#include "constants.h"
#include "double_double.h"
#include "elementary.h"
#include "lanes.h"
#include "log_double_double_lanes.h"
#include "uniform_expansion_lanes.h"

namespace kelvaro::distribution {
namespace {

// Where the direct form serves: R = sqrt(nu^2 + lambda x) >= 44, the
// uniform expansion's own bound and the same sum, with |nu| <= 1e5,
// since the two-double logarithm below holds 2e-23 absolute and E takes
// nu times it (2e-18), and x and lambda (or lambda = 0) within [2^-500, 1e14],
// since E's parts, each to 2^-104 relative, cancel to about 1e-18
// absolute there. False for NaN, infinities and negative inputs.
template <int width>
auto direct_debye_serves(Doubles<width> x, Doubles<width> df,
                         Doubles<width> lambda) {
  const Doubles<width> nu = 0.5 * df - 1.0;
  const Doubles<width> nu_squared = nu * nu;
  return (nu_squared + lambda * x >= kSmallestR * kSmallestR) &
         (nu_squared <= 1e10) & (df >= 0.0) & (x >= 0x1p-500) & (x <= 1e14) &
         ((lambda == 0.0) | (lambda >= 0x1p-500)) & (lambda <= 1e14);
}

// With R = sqrt(nu^2 + lambda x), Debye's expansion of the Bessel form
// (uniform_expansion_lanes.h) gives f = e^E M with
//   E = R - (x + lambda)/2 + nu ln(x / (R + nu)),
//   M = (1 + u_1(q)/R + ... + u_K(q)/R^K) / (2 sqrt(2 pi R)),
// E's parts in two doubles: R, the exact half sum, R + nu (for nu < 0 as
// lambda x / (R - nu), which does not cancel), the quotient and its
// logarithm. M holds 4 ulps.
template <int width>
Doubles<width> direct_debye_density(Doubles<width> x, Doubles<width> df,
                                    Doubles<width> lambda, bool log_scale) {
  using namespace double_double;
  using Lane = Doubles<width>;
  using DD = DoubleDoubleOf<Lane>;
  const DD nu = two_sum(0.5 * df, splat<Lane>(-1.0));
  const DD product = two_product(lambda, x);
  const DD r = two_double_square_root<width>(add(mul(nu, nu), product));
  DD plus = add(r, nu);
  const auto nu_negative = nu.hi < 0.0;
  if (any_lane(nu_negative)) {
    plus = select(nu_negative, div(product, sub(r, nu)), plus);
  }
  const DD half_sum = scale(two_sum(x, lambda), 0.5);
  const DD log_part = log_double_double_lanes<width>(div(DD{x, {}}, plus));
  const DD exponent = add(sub(r, half_sum), mul(nu, log_part));

  const Lane reciprocal_r = 1.0 / r.hi;
  const Lane p = nu.hi * reciprocal_r;
  const Lane s = debye_sum<width>(p * p, reciprocal_r, r.hi);
  const Lane factor =
      (1.0 + s) * kHalfInverseRootTwoPi / square_root<width>(r.hi);
  return density_from_parts<width>(exponent, factor, log_scale);
}

}  // namespace
}  // namespace kelvaro::distribution
