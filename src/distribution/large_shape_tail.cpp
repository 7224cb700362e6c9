#include "large_shape_tail.h"

#include <algorithm>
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
// terms stay below 2^-66 for a >= 100 and |eta| <= 3/2. There c_0 lies
// in [-0.50, -0.23] and erfcx(|w|)/2 >= 1/(|eta| sqrt(2 pi a)) (1 -
// 1/(2 w^2)), so that Q's bracket cancels by at most a factor 1.6 and P's
// not at all.
// Rounding: erfcx within 7e-16, S within a few ulps of the part it adds,
// e^-D within 0.6 ulp.
namespace {

constexpr double kSmallestShape = 100.0;
// |eta| <= 3/2 holds for y/a within [0.1370, 3.3271] (lambda - 1 - ln
// lambda = 9/8); outside these slightly wider bounds the deviance is not
// formed.
constexpr double kLowestRatio = 0.136;
constexpr double kHighestRatio = 3.33;
constexpr double kLargestHalfEtaSquared = 1.125;
// 1/sqrt(2 pi), rounded.
constexpr double kInverseSqrtTwoPi = 0.3989422804014327;

struct Polynomial {
  const double* coefficients;
  std::size_t size;
};

template <std::size_t N>
constexpr Polynomial polynomial_of(const double (&c)[N]) {
  return {c, N};
}

constexpr Polynomial kTerms[] = {
    polynomial_of(temme::kC0), polynomial_of(temme::kC1),
    polynomial_of(temme::kC2), polynomial_of(temme::kC3),
    polynomial_of(temme::kC4), polynomial_of(temme::kC5),
    polynomial_of(temme::kC6), polynomial_of(temme::kC7),
    polynomial_of(temme::kC8),
};
constexpr int kTermCount = sizeof(kTerms) / sizeof(kTerms[0]);
static_assert(sizeof(temme::kBounds) / sizeof(temme::kBounds[0]) == kTermCount);

// The first size coefficients of p at t, by Horner's scheme.
double value_at(const Polynomial& p, std::size_t size, double t) {
  double sum = p.coefficients[size - 1];
  for (std::size_t i = size - 1; i-- > 0;) sum = sum * t + p.coefficients[i];
  return sum;
}

// The band of |eta| whose coefficient counts serve.
constexpr int kBands = sizeof(temme::kBandEtas) / sizeof(temme::kBandEtas[0]);
static_assert(sizeof(temme::kBandSizes[0]) / sizeof(int) == kTermCount);

int band_of(double eta) {
  const double magnitude = std::fabs(eta);
  int band = 0;
  while (band + 1 < kBands && magnitude > temme::kBandEtas[band]) ++band;
  return band;
}

// S by Horner's scheme in 1/a, each c_k by Horner's in eta, without the
// terms whose bound B_k a^-k is below 2^-66 (at a = 1e4 four of the nine
// are left out, at 1e6 six) and, in each c_k, the powers of eta that
// |eta|'s band leaves below 2^-66 a^k (near the transition, where
// |eta| <= 1/8, about a quarter of them).
double expansion_sum(double eta, double inverse_a) {
  int count = kTermCount;
  double power = 1.0;  // a^-(k) for the k below count
  for (int k = 1; k < kTermCount; ++k) {
    power *= inverse_a;
    if (temme::kBounds[k] * power < 0x1p-66) {
      count = k;
      break;
    }
  }
  const int* sizes = temme::kBandSizes[band_of(eta)];
  const auto size_of = [sizes](int k) {
    return std::min(static_cast<std::size_t>(sizes[k]), kTerms[k].size);
  };
  double sum = value_at(kTerms[count - 1], size_of(count - 1), eta);
  for (int k = count - 2; k >= 0; --k) {
    sum = sum * inverse_a + value_at(kTerms[k], size_of(k), eta);
  }
  return sum;
}

}  // namespace

std::optional<ExpandedTail> large_shape_tail(DoubleDouble shape,
                                             const HalfMean& half_x) {
  const double a = shape.hi;
  if (!(a >= kSmallestShape)) return std::nullopt;
  const double y = half_x.mu();
  if (!(y >= kLowestRatio * a && y <= kHighestRatio * a)) return std::nullopt;
  const DoubleDouble d = deviance(shape, log_double_double(shape), half_x);
  if (!(d.hi <= kLargestHalfEtaSquared * a)) return std::nullopt;
  const bool upper = double_double::sub({y, 0.0}, shape).hi >= 0.0;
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
