#include "uniform_expansion.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "binary_scaling.h"
#include "constants.h"
#include "debye_coefficients.h"
#include "log_double_double.h"
#include "poisson_term.h"

namespace kelvaro::distribution {

using namespace double_double;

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

// ln(1 + s), s = u_1(q)/R + ... + u_K(q)/R^K with |s| <= 0.13/44 =
// 3e-3: nine terms of ln(1 + s), the tenth below 6e-27. u_k(q) is at most
// c_k in size and its terms up to 3e16 (u_16), which at R >= 44 leaves
// their roundings below 1e-24 of the sum; s holds a relative 1e-15,
// 3e-18 absolute.
double log_debye_sum(double q, double reciprocal_r, double r) {
  int terms = 1;
  while (terms < kDebyeTerms && r < kDebyeFrom[terms - 1]) ++terms;
  double s = 0.0;
  for (int k = terms; k >= 1; --k) {
    double u = kDebye[k - 1][k];
    for (int j = k - 1; j >= 0; --j) u = u * q + kDebye[k - 1][j];
    s = reciprocal_r * (u + s);
  }
  double series = 1.0 / 9.0;
  for (int n = 8; n >= 1; --n) series = 1.0 / n - s * series;
  return s * series;
}

DoubleDouble shifted(DoubleDouble a, int exponent) {
  if (exponent == 0) return a;
  return {scale_by_power_of_two(a.hi, exponent),
          scale_by_power_of_two(a.lo, exponent)};
}

// a b 2^shift in two doubles, exact unless the result leaves the normal
// range: each factor is first brought to [1, 2), so that Dekker's split
// and the partial products stay finite and normal whatever a and b are.
DoubleDouble scaled_product(double a, double b, int shift) {
  if (a == 0.0 || b == 0.0) return {0.0, 0.0};
  const int a_exponent = binary_exponent(a);
  const int b_exponent = binary_exponent(b);
  const DoubleDouble p = two_product(scale_by_power_of_two(a, -a_exponent),
                                     scale_by_power_of_two(b, -b_exponent));
  return shifted(p, a_exponent + b_exponent + shift);
}

// sqrt(a) for a of order 1: the double root and one Newton step on the
// exact remainder, within 2 u^2 relative.
DoubleDouble square_root(DoubleDouble a) {
  const double root = std::sqrt(a.hi);
  const DoubleDouble remainder = sub(a, two_product(root, root));
  return fast_two_sum(root, remainder.hi / (2.0 * root));
}

// ln(n/mu) for mu = given/2 in units of 2^k, where n and mu are not
// close: one logarithm of their quotient, in two doubles, wherever it is
// a normal double; otherwise the difference of two logarithms, with
// ln mu from given itself, whose half or scaled value may have left the
// normal range. Both hold 2e-23 + 3e-32 |ln| absolute.
DoubleDouble log_ratio(DoubleDouble n, double mu, double given, int k) {
  constexpr double kSmallest = 0x1p-500;
  constexpr double kLargest = 0x1p500;
  if (mu >= kSmallest && mu <= kLargest && n.hi >= kSmallest &&
      n.hi <= kLargest) {
    return log_double_double(div(n, {mu, 0.0}));
  }
  const DoubleDouble log_mu =
      sub(log_double_double(given), mul(ln2, static_cast<double>(k + 1)));
  return sub(log_double_double(n), log_mu);
}

// The deviance D(n, mu) = n ln(n/mu) + mu - n of mu = given/2, all in
// units of 2^k. Where n and mu are close, close_difference() gives n - mu
// to the last bits, which their own difference does not: each of them
// holds its value to 2 u^2 relative, far coarser than their difference
// near the density's peak.
template <class CloseDifference>
DoubleDouble deviance_in_units(DoubleDouble n, double given, int k,
                               CloseDifference close_difference) {
  const double mu = scale_by_power_of_two(given, -k - 1);
  if (n.hi == 0.0) return {mu, 0.0};
  const DoubleDouble difference = add(n, -mu);
  const DoubleDouble total = add(n, mu);
  if (deviance_is_close(difference, total)) {
    return close_deviance(n, close_difference(), total);
  }
  return sub(mul(n, log_ratio(n, mu, given, k)), difference);
}

}  // namespace

bool uniform_expansion_serves(double x, double df, double lambda) {
  const double nu = 0.5 * df - 1.0;
  return nu * nu + lambda * x >= kSmallestR * kSmallestR;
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
DoubleDouble log_uniform_density(double x, double df, double lambda) {
  const double largest = std::fmax(std::fmax(x, lambda), df);
  const int k = std::max(0, binary_exponent(largest) - 900);
  const double r_estimate =
      std::fmax(std::fabs(0.5 * df - 1.0), std::sqrt(lambda) * std::sqrt(x));
  // Units of 1 unless R is so large that nu^2 or lambda x would overflow.
  const int unit = r_estimate > 0x1p500 ? binary_exponent(r_estimate) : 0;

  const DoubleDouble nu_r = two_sum(scale_by_power_of_two(df, -unit - 1),
                                    -scale_by_power_of_two(1.0, -unit));
  const DoubleDouble product_r = scaled_product(lambda, x, -2 * unit);
  const DoubleDouble r_r = square_root(add(mul(nu_r, nu_r), product_r));
  DoubleDouble plus_r;
  DoubleDouble minus_r;
  if (nu_r.hi >= 0.0) {
    plus_r = add(r_r, nu_r);
    minus_r = div(product_r, plus_r);
  } else {
    minus_r = sub(r_r, nu_r);
    plus_r = div(product_r, minus_r);
  }

  const DoubleDouble twice_n = shifted(plus_r, unit - k);
  const DoubleDouble twice_i = shifted(minus_r, unit - k);
  const double x_u = scale_by_power_of_two(x, -k);
  const double lambda_u = scale_by_power_of_two(lambda, -k);
  // Formed once, and only where a deviance is close.
  bool w_known = false;
  DoubleDouble w_value;
  const auto w = [&] {
    if (!w_known) {
      w_value = add(two_sum(lambda_u, scale_by_power_of_two(df, -k)),
                    two_sum(-scale_by_power_of_two(2.0, -k), -x_u));
      w_known = true;
    }
    return w_value;
  };
  const DoubleDouble gamma_part = deviance_in_units(
      scale(twice_n, 0.5), x, k,
      [&] { return mul(div(w(), scale(add(twice_i, x_u), 2.0)), x_u); });
  const DoubleDouble poisson_part =
      deviance_in_units(scale(twice_i, 0.5), lambda, k, [&] {
        return negate(
            mul(div(w(), scale(add(twice_n, lambda_u), 2.0)), lambda_u));
      });
  const DoubleDouble exponent =
      negate(shifted(add(gamma_part, poisson_part), k));
  if (!(exponent.hi >= -DBL_MAX)) return {-DBL_MAX, 0.0};

  const DoubleDouble log_r =
      add(log_double_double(r_r), mul(ln2, static_cast<double>(unit)));
  const DoubleDouble half_log_2pi_r = scale(add(ln_2pi, log_r), 0.5);
  const double p = nu_r.hi / r_r.hi;
  const double reciprocal_r = scale_by_power_of_two(1.0 / r_r.hi, -unit);
  return add(
      sub(sub(exponent, ln2), half_log_2pi_r),
      log_debye_sum(p * p, reciprocal_r, scale_by_power_of_two(r_r.hi, unit)));
}

}  // namespace kelvaro::distribution
