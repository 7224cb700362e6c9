#include "hankel_tails.h"

#include <array>
#include <cmath>

#include "compensated_sum.h"
#include "double_double.h"
#include "small_shape_tail.h"

namespace kelvaro::distribution {

// With nu = df/2 - 1, c = sqrt(lambda) and s = sqrt(t), the density is
//   f(t) dt = s (s/c)^nu e^(-(s^2 + c^2)/2) I_nu(c s) ds,
// and Hankel's expansion I_nu(z) = e^z / sqrt(2 pi z) sum_k (-1)^k
// a_k(nu) z^-k, a_k(nu) = prod_{i<=k} (4 nu^2 - (2i - 1)^2) / (k! 8^k)
// (its other exponential, e^-z, is below e^-150 of it here), gives
//   f(t) dt = (s/c)^(m) e^(-(s - c)^2/2) sum_k (-1)^k a_k(nu) (c s)^-k
//             ds / sqrt(2 pi),      m = nu + 1/2.
// With s = c + v and (1 + v/c)^p = sum_j binom(p, j) (v/c)^j,
//   Q = sum_k (-1)^k a_k(nu) lambda^-k sum_j binom(m - k, j) c^-j G_j(beta),
// beta = sqrt(x) - c and G_j(beta) the Gaussian's incomplete moments
// int_beta^inf v^j phi(v) dv; F is the same with int_-inf^beta, which is
// (-1)^j G_j(-beta). G_0 = erfc(beta/sqrt 2)/2, G_1 = phi(beta) and
// G_j = (j - 1) G_(j-2) + beta^(j-1) phi(beta); with E = e^(-beta^2/2)
// taken out, g_j = G_j/E are moderate numbers that only grow with j.
//
// Both series are asymptotic: the inner one in (j/lambda)^(j/2) and
// (|beta|/c)^j, the outer one in (nu^2/(2 lambda))^k/k!. The limits below
// keep both below 2^-60 of their sums within 64 and 40 terms, and the
// region v < -c where (1 + v/c)^p has no series below e^-46 of the tail.
// The inner sum's terms add up to about (1 + |beta|/c)^|m| where it is
// about (1 - |beta|/c)^|m| (the algebraic factor across the tail): with
// |m beta| <= c/2 it loses at most a factor e to cancellation.
// The tail on beta's side (Q for beta >= 0, F below) is formed directly,
// with E from beta^2 in two doubles, so that it keeps its digits however
// far below the smallest double it lies; the other tail, at least about
// 0.4, is 1 minus it. Measured against mpmath (tests/distribution/):
// within 4e-16 relative.
namespace {

constexpr double kSmallestLambda = 100.0;
constexpr int kMostBesselTerms = 40;
constexpr int kMostPowerTerms = 64;
constexpr double kNegligible = 0x1p-60;
// 1/sqrt(2 pi), rounded.
constexpr double kInverseSqrtTwoPi = 0.3989422804014327;

// sqrt(a) in two doubles: the correction (a - h^2)/(2h) from the exact
// square of the rounded root.
DoubleDouble square_root(double a) {
  const double h = std::sqrt(a);
  const DoubleDouble square = double_double::two_product(h, h);
  return double_double::fast_two_sum(h,
                                     ((a - square.hi) - square.lo) / (2.0 * h));
}

// g_0 = erfcx(t/sqrt 2)/2 = Q(1/2, t^2/2) e^(t^2/2)/2 for t = |beta|, both
// factors at the same rounded t^2, to which erfcx is insensitive.
double half_scaled_complement(double t_squared) {
  if (t_squared == 0.0) return 0.5;
  const Scaled tail = small_shape_upper_tail(1.0, t_squared);
  const Scaled growth = scaled_from_log({0.5 * t_squared, 0.0});
  return 0.5 * double_of_scaled(product(tail, growth));
}

// The inner sums' moments with c^-j taken in, q_j = g_j / c^j (so that
// nothing overflows: |beta|/c <= 1/4), with the sign (-1)^j of the lower
// tail folded into the ratio t/c: q_j = (j - 1) q_(j-2) / c^2 + r_j,
// r_1 = +-1/(c sqrt(2 pi)), r_j = r_(j-1) (+-t/c). Formed as far as the
// series ask for them.
class Moments {
 public:
  Moments(double t, double t_squared, double c, bool upper)
      : inverse_c_squared_(1.0 / (c * c)),
        ratio_(upper ? t / c : -t / c),
        power_((upper ? kInverseSqrtTwoPi : -kInverseSqrtTwoPi) / c) {
    q_[0] = half_scaled_complement(t_squared);
    q_[1] = power_;
  }

  double operator[](int j) {
    for (; count_ <= j; ++count_) {
      power_ *= ratio_;
      q_[count_] = (count_ - 1) * q_[count_ - 2] * inverse_c_squared_ + power_;
    }
    return q_[j];
  }

 private:
  double inverse_c_squared_;
  double ratio_;
  double power_;
  int count_ = 2;
  std::array<double, kMostPowerTerms> q_{};
};

// A series ends after two terms in a row below 2^-60 of the whole sum.
class SeriesEnd {
 public:
  bool reached(double term, double sum) {
    small_ = std::fabs(term) <= kNegligible * std::fabs(sum) ? small_ + 1 : 0;
    return small_ == 2;
  }

 private:
  int small_ = 0;
};

// sum_k (-1)^k a_k(nu) lambda^-k sum_j binom(m - k, j) q_j in one
// compensated sum: each inner series ends where its terms are negligible
// against the whole, and the outer one after two orders k in a row that
// add nothing that counts. NaN where a series does not end in time.
double bessel_series(double df, double lambda, Moments& moments) {
  const double nu = 0.5 * df - 1.0;
  const double four_nu_squared = 4.0 * nu * nu;
  const double m = nu + 0.5;
  CompensatedSum sum;
  SeriesEnd orders_end;
  double bessel = 1.0;
  for (int k = 0; k < kMostBesselTerms; ++k) {
    if (k > 0) {
      const double odd = 2.0 * k - 1.0;
      bessel *= -(four_nu_squared - odd * odd) / (8.0 * k * lambda);
    }
    const double p = m - k;
    double coefficient = bessel;
    double order = 0.0;
    SeriesEnd terms_end;
    for (int j = 0;; ++j) {
      if (j == kMostPowerTerms) return std::nan("");
      const double term = coefficient * moments[j];
      sum.add(term);
      order += term;
      if (terms_end.reached(term, sum.sum)) break;
      coefficient *= (p - j) / (j + 1);
    }
    if (orders_end.reached(order, sum.sum)) return sum.value();
  }
  return std::nan("");
}

}  // namespace

std::optional<Scaled> hankel_tail(double df, double x, double lambda,
                                  bool upper) {
  if (!(lambda >= kSmallestLambda) || !(x > 0.0)) return std::nullopt;
  const DoubleDouble c = square_root(lambda);
  const double quarter = 0.25 * c.hi;
  if (!(std::fabs(df - 1.0) <= 2.0 * quarter &&
        std::fabs(df - 2.0) <= 2.0 * quarter)) {
    return std::nullopt;
  }
  const DoubleDouble beta = double_double::sub(square_root(x), c);
  const double m = std::fabs(0.5 * df - 0.5);
  if (!(std::fabs(beta.hi) <= quarter &&
        m * std::fabs(beta.hi) <= 2.0 * quarter)) {
    return std::nullopt;
  }
  const bool direct_upper = beta.hi >= 0.0;
  const DoubleDouble beta_squared = double_double::mul(beta, beta);
  Moments moments(std::fabs(beta.hi), beta_squared.hi, c.hi, direct_upper);
  const double series = bessel_series(df, lambda, moments);
  if (!(series > 0.0)) return std::nullopt;
  const Scaled direct = product(
      scaled_from_log(double_double::scale(beta_squared, -0.5)), {series, 0});
  return upper == direct_upper ? direct : one_minus(direct);
}

}  // namespace kelvaro::distribution
