// ln f from Debye's uniform expansion of the Bessel form, for one lane
// (uniform_expansion.h, where the promise is) or many (the density's array
// form): every step is the same IEEE operation in every lane, and where
// lanes need different branches both are formed and each lane takes its
// own, so that each lane's bits are those of one.
//
// Internal linkage, as in lanes.h.
#pragma once

#include <cfloat>

#include "close_deviance.h"
#include "constants.h"
#include "debye_coefficients.h"
#include "lanes.h"
#include "log_double_double_lanes.h"

namespace kelvaro::distribution {
namespace {

// Debye's expansion, with p = 1/sqrt(1 + t^2),
//   I_nu(nu t) = e^(nu eta) / (sqrt(2 pi nu) (1 + t^2)^(1/4))
//                (1 + U_1(p)/nu + U_2(p)/nu^2 + ...),
//   eta = sqrt(1 + t^2) + ln(t / (1 + sqrt(1 + t^2))),
// taken at nu t = z = sqrt(lambda x). With R = sqrt(nu^2 + z^2) = nu/p the
// prefactor is 1/sqrt(2 pi R), and since U_k(p) holds only the powers
// p^k to p^3k, U_k(p)/nu^k = u_k(q)/R^k with q = p^2 = nu^2/R^2
// (debye_coefficients.h).
//
// Olver's bound (DLMF 10.41(iv)) on what the terms from U_(K+1) on add is
// 2 exp(2 V(U_1)/nu) V(U_(K+1))/nu^(K+1), V the variation on [0, p]; with
// V(U_k) <= c_k p^k that is 2 exp(0.32/R) c_(K+1)/R^(K+1), whatever
// nu > 0 and t: the expansion is uniform in R alone, and at nu -> 0 it is
// Hankel's. kDebyeFrom gives for each K where that falls below 2^-66, so
// that 16 terms serve from R = 44 on and 4 from 64006 on. For
// -1 <= nu < 0 (df < 2), I_nu = I_-nu + (2/pi) sin(-nu pi) K_-nu, and
// K_-nu / I_-nu < pi e^(-2z) < e^-86 where R >= 44; nu eta and q are even
// in nu, so the same formulas hold.
constexpr double kSmallestR = kDebyeFrom[kDebyeTerms - 1];

template <int width>
using LaneDD = DoubleDoubleOf<Doubles<width>>;

// a 2^e for whole e in [-2044, 2046], as two exact scalings: exact
// wherever the result is normal.
template <int width>
Doubles<width> times_power_of_two(Doubles<width> a, Doubles<width> e) {
  constexpr double shifter = 0x1.8p52;
  const Doubles<width> half = (e * 0.5 + shifter) - shifter;
  return (a * power_of_two<width>(half)) * power_of_two<width>(e - half);
}

// Results below 2^-2040 round to 0 in either part.
template <int width>
LaneDD<width> shifted(LaneDD<width> a, Doubles<width> e) {
  const Doubles<width> bounded = maximum(e, splat<Doubles<width>>(-2044.0));
  return {times_power_of_two<width>(a.hi, bounded),
          times_power_of_two<width>(a.lo, bounded)};
}

// a b 2^shift in two doubles, exact unless the result leaves the normal
// range: each factor is first brought to [1, 2), so that Dekker's split
// and the partial products stay finite and normal whatever a and b are.
template <int width>
LaneDD<width> scaled_product(Doubles<width> a, Doubles<width> b,
                             Doubles<width> shift) {
  Doubles<width> a_m, a_e, b_m, b_e;
  decompose<width>(a, a_m, a_e);
  decompose<width>(b, b_m, b_e);
  const LaneDD<width> p =
      shifted<width>(double_double::two_product(a_m, b_m), a_e + b_e + shift);
  const auto zero = (a == 0.0) | (b == 0.0);
  return select(zero, LaneDD<width>{}, p);
}

// ln(n/mu) for mu = given/2 in units of 2^k, where n and mu are not
// close: one logarithm of their quotient, in two doubles, wherever it is
// a normal double; otherwise the difference of two logarithms, with
// ln mu from given itself, whose half or scaled value may have left the
// normal range. Both hold 2e-23 + 3e-32 |ln| absolute.
template <int width>
LaneDD<width> log_ratio(LaneDD<width> n, Doubles<width> mu,
                        Doubles<width> given, Doubles<width> k) {
  using namespace double_double;
  constexpr double kSmallest = 0x1p-500;
  constexpr double kLargest = 0x1p500;
  const auto quotient_serves = (mu >= kSmallest) & (mu <= kLargest) &
                               (n.hi >= kSmallest) & (n.hi <= kLargest);
  LaneDD<width> log{};
  if (any_lane(quotient_serves)) {
    log = log_double_double_lanes<width>(div(n, LaneDD<width>{mu, {}}));
  }
  if (any_lane(~quotient_serves)) {
    const LaneDD<width> log_mu =
        sub(log_double_double_lanes<width>(given),
            mul(double_double::broadcast<Doubles<width>>(ln2), k + 1.0));
    log = select(quotient_serves, log,
                 sub(log_double_double_lanes<width>(n), log_mu));
  }
  return log;
}

// The deviance D(n, mu) = n ln(n/mu) + mu - n of mu = given/2, all in
// units of 2^k. Where n and mu are close, close_difference() gives n - mu
// to the last bits, which their own difference does not: each of them
// holds its value to 2 u^2 relative, far coarser than their difference
// near the density's peak.
template <int width, class CloseDifference>
LaneDD<width> deviance_in_units(LaneDD<width> n, Doubles<width> given,
                                Doubles<width> k,
                                CloseDifference close_difference) {
  using namespace double_double;
  const Doubles<width> mu = given * power_of_two<width>(-k - 1.0);
  const LaneDD<width> difference = add(n, -mu);
  const LaneDD<width> total = add(n, mu);
  const auto close = deviance_is_close(difference, total);
  LaneDD<width> deviance{};
  if (any_lane(close)) {
    deviance = close_deviance(n, close_difference(), total);
  }
  if (any_lane(~close)) {
    deviance =
        select(close, deviance,
               sub(mul(n, log_ratio<width>(n, mu, given, k)), difference));
  }
  return select(n.hi == 0.0, LaneDD<width>{mu, {}}, deviance);
}

// s = u_1(q)/R + ... + u_K(q)/R^K, |s| <= 0.13/44 = 3e-3. u_k(q) is at
// most c_k in size and its terms up to 3e16 (u_16), which at R >= 44
// leaves their roundings below 1e-24 of the sum; s holds a relative
// 1e-15, 3e-18 absolute. Each lane sums its own K terms: the terms above
// it leave s at 0.
template <int width>
Doubles<width> debye_sum(Doubles<width> q, Doubles<width> reciprocal_r,
                         Doubles<width> r) {
  using Lane = Doubles<width>;
  Lane terms = splat<Lane>(1.0);
  for (int j = 0; j < kDebyeTerms - 1; ++j) {
    terms += where(r < kDebyeFrom[j], splat<Lane>(1.0), splat<Lane>(0.0));
  }
  double most = 1.0;
  for (int lane = 0; lane < width; ++lane) most = std::fmax(most, terms[lane]);
  Lane s{};
  for (int k = static_cast<int>(most); k >= 1; --k) {
    Lane u = splat<Lane>(kDebye[k - 1][k]);
    for (int j = k - 1; j >= 0; --j) u = u * q + kDebye[k - 1][j];
    const Lane next = reciprocal_r * (u + s);
    s = where(terms >= k, next, s);
  }
  return s;
}

// ln(1 + s) for the sum above: nine terms of ln(1 + s), the tenth below
// 6e-27.
template <int width>
Doubles<width> log_debye_sum(Doubles<width> q, Doubles<width> reciprocal_r,
                             Doubles<width> r) {
  using Lane = Doubles<width>;
  const Lane s = debye_sum<width>(q, reciprocal_r, r);
  Lane series = splat<Lane>(1.0 / 9.0);
  for (int n = 8; n >= 1; --n) series = 1.0 / n - s * series;
  return s * series;
}

// With R = sqrt(nu^2 + lambda x), the exponent of the Bessel form,
//   E = -(x + lambda)/2 + (nu/2) ln(x/lambda) + nu eta
//     = R - (x + lambda)/2 + nu ln(x / (R + nu)),
// is the sum of two deviances' negatives,
//   E = -D(n*, x/2) - D(i*, lambda/2),  n* = (R + nu)/2,  i* = (R - nu)/2,
// the mixture's Poisson and gamma parts at its real-valued peak
// (i*(i* + nu) = lambda x/4, n* - i* = nu, (R - nu)(R + nu) = lambda x).
// Both are >= 0, so E is formed without cancellation once each deviance
// is: near the peak n* - x/2 and i* - lambda/2 are small differences of
// large values, formed instead as
//   n* - x/2 = x w / (2 (R - nu + x)),  i* - lambda/2 = -lambda w / (2 (R + nu
//   + lambda)), w = lambda + df - 2 - x,
// with w the exact sum of four doubles to two doubles' rounding and
// denominators of positive parts. R - nu and R + nu are formed as the
// larger directly and the smaller as lambda x over it.
//
// Units: D(n s, mu s) = s D(n, mu), so the deviances are formed in units
// of 2^k that bring every input below 2^901, where two doubles' products
// stay finite; R beyond 2^500 in units of 2^unit near 1, where nu^2 and
// lambda x are exact products. Values that leave the normal range in these
// units are below 2^-800 of the largest, and change E by less than 2^-900.
//
// Error: the deviances hold 1e-30 relative, E and ln(2 pi R) the same,
// the expansion 2^-66 and its sum 3e-18 absolute, so ln f is within
// 4e-18 + 1e-30 |ln f| of the truth before its final rounding.
template <int width>
LaneDD<width> log_uniform_density_lanes(Doubles<width> x, Doubles<width> df,
                                        Doubles<width> lambda) {
  using namespace double_double;
  using Lane = Doubles<width>;
  using DD = LaneDD<width>;
  const Lane zero = splat<Lane>(0.0);
  const Lane largest = maximum(maximum(x, lambda), df);
  const Lane k = maximum(exponent_of<width>(largest) - 900.0, zero);
  const Lane r_estimate =
      maximum(magnitude<width>(0.5 * df - 1.0),
              square_root<width>(lambda) * square_root<width>(x));
  // Units of 1 unless R is so large that nu^2 or lambda x would overflow.
  const Lane unit =
      where(r_estimate > 0x1p500, exponent_of<width>(r_estimate), zero);

  const DD nu_r = two_sum(times_power_of_two<width>(df, -unit - 1.0),
                          -times_power_of_two<width>(splat<Lane>(1.0), -unit));
  const DD product_r = scaled_product<width>(lambda, x, -2.0 * unit);
  const DD r_r = two_double_square_root<width>(add(mul(nu_r, nu_r), product_r));
  const auto nu_nonnegative = nu_r.hi >= 0.0;
  const DD larger = add(r_r, select(nu_nonnegative, nu_r, negate(nu_r)));
  const DD smaller = div(product_r, larger);
  const DD plus_r = select(nu_nonnegative, larger, smaller);
  const DD minus_r = select(nu_nonnegative, smaller, larger);

  const DD twice_n = shifted<width>(plus_r, unit - k);
  const DD twice_i = shifted<width>(minus_r, unit - k);
  const Lane x_u = x * power_of_two<width>(-k);
  const Lane lambda_u = lambda * power_of_two<width>(-k);
  // Formed once, and only where a deviance is close.
  bool w_known = false;
  DD w_value;
  const auto w = [&] {
    if (!w_known) {
      w_value = add(two_sum(lambda_u, df * power_of_two<width>(-k)),
                    two_sum(-power_of_two<width>(1.0 - k), -x_u));
      w_known = true;
    }
    return w_value;
  };
  const DD gamma_part = deviance_in_units<width>(
      scale(twice_n, 0.5), x, k,
      [&] { return mul(div(w(), scale(add(twice_i, x_u), 2.0)), x_u); });
  const DD poisson_part =
      deviance_in_units<width>(scale(twice_i, 0.5), lambda, k, [&] {
        return negate(
            mul(div(w(), scale(add(twice_n, lambda_u), 2.0)), lambda_u));
      });
  const DD exponent = negate(shifted<width>(add(gamma_part, poisson_part), k));

  const DD log_r = add(log_double_double_lanes<width>(r_r),
                       mul(double_double::broadcast<Lane>(ln2), unit));
  const DD half_log_2pi_r =
      scale(add(double_double::broadcast<Lane>(ln_2pi), log_r), 0.5);
  const Lane p = nu_r.hi / r_r.hi;
  const Lane reciprocal_r = times_power_of_two<width>(1.0 / r_r.hi, -unit);
  const DD log_f = add(
      sub(sub(exponent, double_double::broadcast<Lane>(ln2)), half_log_2pi_r),
      log_debye_sum<width>(p * p, reciprocal_r,
                           times_power_of_two<width>(r_r.hi, unit)));
  return select(exponent.hi >= -DBL_MAX, log_f,
                DD{splat<Lane>(-DBL_MAX), zero});
}

}  // namespace
}  // namespace kelvaro::distribution
