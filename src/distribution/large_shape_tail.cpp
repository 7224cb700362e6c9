#include "large_shape_tail.h"

#include <cmath>
#include <cstddef>

#include "log_double_double.h"
#include "poisson_term.h"
#include "small_shape_tail.h"
#include "temme_coefficients.h"

namespace kelvaro::distribution {

// With lambda = y/a and eta^2/2 = lambda - 1 - ln lambda, eta of the sign
// of lambda - 1 (Temme 1979),
//   Q(a, y) = erfc(eta sqrt(a/2))/2 + R,  P(a, y) = erfc(-eta sqrt(a/2))/2 - R,
//   R = e^(-a eta^2/2) / sqrt(2 pi a) sum_k c_k(eta) a^-k.
// a eta^2/2 = a ln(a/y) + y - a = D is the Poisson terms' deviance, formed
// in two doubles, so that e^-D keeps its digits however large D is; with
// erfc(w) = e^(-w^2) erfcx(w), w^2 = D, each tail is e^-D times
//   erfcx(|w|)/2 +- S/sqrt(2 pi a),   S = sum_k c_k(eta) a^-k,
// + for Q (eta >= 0), - for P. The c_k are Taylor polynomials in eta
// (scripts/make_large_shape_coefficients.py) whose omitted powers and
// terms stay below 2^-66 for a >= 100 and |eta| <= 1. There c_0 lies in
// [-0.44, -0.26] and erfcx(|w|)/2 >= 1/(|eta| sqrt(2 pi a)) (1 - 1/(2 w^2)),
// so that Q's bracket cancels by at most a factor 1.5 and P's not at all.
// Rounding: erfcx within 7e-16, S within a few ulps of the part it adds,
// e^-D within 0.6 ulp.
namespace {

constexpr double kSmallestShape = 100.0;
// 1/sqrt(2 pi), rounded.
constexpr double kInverseSqrtTwoPi = 0.3989422804014327;

template <std::size_t N>
double polynomial(const double (&c)[N], double t) {
  double sum = c[N - 1];
  for (std::size_t i = N - 1; i-- > 0;) sum = sum * t + c[i];
  return sum;
}

// S by Horner's scheme in 1/a, each c_k by Horner's in eta.
double expansion_sum(double eta, double inverse_a) {
  using namespace temme;
  double sum = polynomial(kC8, eta);
  sum = sum * inverse_a + polynomial(kC7, eta);
  sum = sum * inverse_a + polynomial(kC6, eta);
  sum = sum * inverse_a + polynomial(kC5, eta);
  sum = sum * inverse_a + polynomial(kC4, eta);
  sum = sum * inverse_a + polynomial(kC3, eta);
  sum = sum * inverse_a + polynomial(kC2, eta);
  sum = sum * inverse_a + polynomial(kC1, eta);
  return sum * inverse_a + polynomial(kC0, eta);
}

}  // namespace

std::optional<ExpandedTail> large_shape_tail(DoubleDouble shape, double x) {
  const double a = shape.hi;
  if (!(a >= kSmallestShape)) return std::nullopt;
  const DoubleDouble d = deviance(shape, log_double_double(shape), HalfMean(x));
  if (!(d.hi <= 0.5 * a)) return std::nullopt;
  const bool upper = double_double::sub({0.5 * x, 0.0}, shape).hi >= 0.0;
  const double magnitude = std::sqrt(2.0 * d.hi / a);
  const double eta = upper ? magnitude : -magnitude;
  const double part =
      expansion_sum(eta, 1.0 / a) * kInverseSqrtTwoPi / std::sqrt(a);
  const double complement = half_scaled_complement(2.0 * d.hi);
  const double bracket = upper ? complement + part : complement - part;
  const Scaled e = scaled_from_log(double_double::negate(d));
  return ExpandedTail{{e.mantissa * bracket, e.exponent}, upper};
}

}  // namespace kelvaro::distribution
