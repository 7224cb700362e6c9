// The density from the power series of the Bessel form, for one lane or
// many, where lambda x is small: below the reach of Hankel's expansion
// and of the uniform one.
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

// Where the series serves: lambda x < 625 (z = sqrt(lambda x) < 25) and
// nu^2 + lambda x < 44^2, nu = df/2 - 1, so that the uniform expansion does
// not (the same sum decides both); df >= 2^-20, where the first term
// c/(df/2) stays below 2^30 (smaller df go to the mixture); x and lambda (or
// lambda = 0) within [2^-900, 2^900], where the two-double steps below stay
// exact. False for NaN, infinities and negative inputs.
template <int width>
auto power_series_serves(Doubles<width> x, Doubles<width> df,
                         Doubles<width> lambda) {
  const Doubles<width> product = lambda * x;
  const Doubles<width> nu = 0.5 * df - 1.0;
  return (product < 625.0) & (nu * nu + product < 1936.0) & (df >= 0x1p-20) &
         (x >= 0x1p-900) & (x <= 0x1p900) &
         ((lambda == 0.0) | (lambda >= 0x1p-900)) & (lambda <= 0x1p900);
}

// With a = df/2 = nu + 1 and c = lambda x/4,
//   f = e^(-(x + lambda)/2) (x/2)^nu / (2 Gamma(a)) S,
//   S = sum_k c^k / (k! (a)_k),  t_k = t_(k-1) c / (k (a + k - 1)),
// the Bessel function's own series, whose terms are all positive. c is
// a two-double value: the sum takes its high part, and the rounding of
// that, c_lo/c_hi, enters to first order as (c_lo/c_hi) sum_k k t_k.
// The terms grow while c > k (a + k - 1) and then fall faster than
// geometrically; each lane sums as many as kSeriesBins gives for its c. Each
// term holds 4k roundings at most and the sum's weight lies near k = sqrt(c) <
// 13, so S keeps about 1e-15 relative (measured against mpmath in the
// references).
//
// ln Gamma(a), in two doubles, is the caller's: the array form forms it
// once for a run of elements with the same df. The rest of the exponent,
//   E = nu ln(x/2) - (x + lambda)/2 - ln Gamma(a) - ln 2,
// is kept in two doubles, since its parts may reach hundreds where f is
// still a normal double.
// The number of terms past 12 where c passes each bin's lower end: with
// K(c) terms after the first, the first left out lies below 2^-61 of the
// largest and each later one below half the one before, so that what is
// left out stays below 2^-60 of the sum, for every a > 0 (the terms fall
// slowest as a -> 0, where K(c) is 12 at c = 1, 14 at 2, 17 at 5, 20 at
// 10, 25 at 25, 30 at 50, 36 at 100 and 41 at 156.25, mpmath at 30
// digits).
struct SeriesBin {
  double above;
  double more;
};
constexpr SeriesBin kSeriesBins[] = {{1.0, 2.0},  {2.0, 3.0},  {5.0, 3.0},
                                     {10.0, 5.0}, {25.0, 5.0}, {50.0, 6.0},
                                     {100.0, 5.0}};

template <int width>
Doubles<width> power_series_density(Doubles<width> x, Doubles<width> df,
                                    Doubles<width> lambda,
                                    DoubleDoubleOf<Doubles<width>> log_gamma_a,
                                    bool log_scale) {
  using namespace double_double;
  using Lane = Doubles<width>;
  using DD = DoubleDoubleOf<Lane>;

  const DD c = scale(two_product(lambda, x), 0.25);
  const Lane a = 0.5 * df;
  // Each lane's number of terms from its c alone, so that the loop needs
  // no test of the terms (kSeriesBins).
  Lane terms = splat<Lane>(12.0);
  for (const SeriesBin& bin : kSeriesBins) {
    terms += where(c.hi > bin.above, splat<Lane>(bin.more), Lane{});
  }
  double most = 0.0;
  for (int lane = 0; lane < width; ++lane) most = std::fmax(most, terms[lane]);
  Lane term = splat<Lane>(1.0);
  Lane sum = term;
  Lane weighted{};
  for (int k = 1; k <= static_cast<int>(most); ++k) {
    const Lane divisor = k * (a + (k - 1.0));
    // Nothing waits for the term but its product: the division and the
    // lanes' masks stay off the chains of dependent steps.
    term = term * (c.hi / divisor);
    const Lane taken = (Lane)((Bits<width>)term & (Bits<width>)(terms >= k));
    sum = sum + taken;
    weighted = weighted + k * taken;
  }
  const Lane correction = where(c.hi > 0.0, c.lo / c.hi * weighted, Lane{});
  sum = sum + correction;

  const DD nu = two_sum(a, splat<Lane>(-1.0));
  const DD half_total = scale(two_sum(x, lambda), 0.5);
  const DD exponent =
      sub(sub(sub(mul(nu, log_double_double_lanes<width>(0.5 * x)), half_total),
              log_gamma_a),
          double_double::broadcast<Lane>(ln2));
  if (log_scale) return density_from_parts<width>(exponent, sum, true);
  // sum = s 2^e with s in [0.5, 1), the factor the exponential takes.
  const Lane e = exponent_of<width>(sum) + 1.0;
  const Lane s = sum * power_of_two<width>(-e);
  const DD scaled_exponent =
      add(exponent, mul(double_double::broadcast<Lane>(ln2), e));
  return density_from_parts<width>(scaled_exponent, s, false);
}

}  // namespace
}  // namespace kelvaro::distribution
