#include "hankel_tails.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "compensated_sum.h"
#include "double_double.h"
#include "exponential.h"
#include "log_double_double.h"
#include "logarithm.h"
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
// (|beta|/c)^j, its smallest term about e^(-lambda/2) near j = lambda,
// the outer one in (nu^2/(2 lambda))^k/k!. The limits below keep both
// below 2^-60 of their sums within 112 terms (64 about sqrt(x)) and 40,
// where they do not the expansion declines (about a tenth of the points
// with lambda from 80 to 90), and the region v < -c where (1 + v/c)^p
// has no series below e^-37 of the tail.
// The inner sum's terms add up to about (1 + |beta|/c)^|m| where it is
// about (1 - |beta|/c)^|m| (the algebraic factor across the tail): with
// |m beta| <= c/2 it loses at most a factor e to cancellation.
// The tail on beta's side (Q for beta >= 0, F below) is formed directly,
// with E from beta^2 in two doubles, so that it keeps its digits however
// far below the smallest double it lies; the other tail, at least about
// 0.4, is 1 minus it, formed by the caller. About sqrt(lambda) the inner
// sums of all orders but the first two follow from a recurrence in the
// order (recurred_bessel_series), so that a tail costs two inner sums
// instead of one an order. Measured against mpmath (tests/distribution/):
// within 5.3e-16 relative on the references.
namespace {

constexpr double kSmallestLambda = 80.0;
constexpr double kWideBetaFromLambda = 112.0;
// About sqrt(x), sqrt(lambda x) from here.
constexpr double kSmallestRootProduct = 100.0;
// Where |beta| reaches it, the expansion about sqrt(x) serves.
constexpr double kFarFromT = 8.0;
constexpr int kMostBesselTerms = 40;
constexpr int kMostPowerTerms = 64;
constexpr int kMostRootLambdaTerms = 112;
constexpr double kNegligible = 0x1p-60;
// 1/sqrt(2 pi), rounded.
constexpr double kInverseSqrtTwoPi = 0.3989422804014327;

// sqrt(a) in two doubles.
DoubleDouble square_root(double a) {
  return double_double::refined_square_root(DoubleDouble{a, 0.0}, std::sqrt(a));
}

// The inner sums' moments with c^-j taken in, q_j = g_j / c^j (so that
// nothing overflows: |beta|/c <= 1/4), with the sign (-1)^j of the lower
// tail folded into the ratio t/c: q_j = (j - 1) q_(j-2) / c^2 + r_j,
// r_1 = +-1/(c sqrt(2 pi)), r_j = r_(j-1) (+-t/c). Formed as far as the
// series ask for them.
class Moments {
 public:
  static constexpr int kCount = kMostRootLambdaTerms;

  Moments(double t, double t_squared, double c, bool upper)
      : inverse_c_squared_(1.0 / (c * c)),
        ratio_(upper ? t / c : -t / c),
        first_power_((upper ? kInverseSqrtTwoPi : -kInverseSqrtTwoPi) / c),
        power_(first_power_) {
    q_[0] = half_scaled_complement(t_squared);
    q_[1] = power_;
  }

  double inverse_c_squared() const { return inverse_c_squared_; }
  double ratio() const { return ratio_; }
  double first_power() const { return first_power_; }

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
  double first_power_;
  double power_;
  int count_ = 2;
  std::array<double, kMostRootLambdaTerms> q_{};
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

// std::fmax is a library call where NaN rules are kept.
double larger(double a, double b) { return a > b ? a : b; }

// One order's inner sum S_p = sum_j binom(p, j) v_j over the moments v_j,
// compensated, until two terms in a row are below 2^-60 of it or of
// against (an order whose share of the whole is small need not hold its
// own digits), with a bound on its error: the sum's rounding and the two
// last terms, which bound the rest of the series where it is cut off.
struct OrderSum {
  double value;
  double error;
};

class OrderSummation {
 public:
  // Adds term to a sum that has not ended; whether it now has.
  bool add(double term, double against) {
    sum_.add(term);
    ended_ = end_.reached(term, larger(std::fabs(sum_.sum), against));
    previous_ = last_;
    last_ = term;
    return ended_;
  }
  bool ended() const { return ended_; }
  double running() const { return sum_.sum; }
  OrderSum result() const {
    const double value = sum_.value();
    return {value, 0x1p-53 * std::fabs(value) + std::fabs(last_) +
                       std::fabs(previous_)};
  }

 private:
  CompensatedSum sum_;
  SeriesEnd end_;
  double last_ = 0.0;
  double previous_ = 0.0;
  bool ended_ = false;
};

constexpr OrderSum kUnended{std::numeric_limits<double>::quiet_NaN(), 0.0};

// S_p; NaN where it would not end within the moments formed.
template <class MomentsOfV>
OrderSum power_sum(double p, MomentsOfV& moments, double against) {
  OrderSummation sum;
  double coefficient = 1.0;
  for (int j = 0; j < MomentsOfV::kCount; ++j) {
    if (sum.add(coefficient * moments[j], against)) return sum.result();
    coefficient *= (p - j) / (j + 1);
  }
  return kUnended;
}

// S_m and S_(m-1) in one pass over the moments, S_(m-1) negligible
// against S_m / first_coefficient, its weight in the whole. (The
// identity S_m = sum_j binom(m - 1, j) (v_j + v_(j+1)) would save a
// division a term, but its terms fall a factor j slower.)
struct FirstOrders {
  OrderSum zeroth;
  OrderSum first;
};

template <class MomentsOfV>
FirstOrders first_power_sums(double m, MomentsOfV& moments,
                             double first_coefficient) {
  OrderSummation zeroth;
  OrderSummation first;
  double zeroth_coefficient = 1.0;
  double first_coefficient_j = 1.0;
  for (int j = 0; j < MomentsOfV::kCount; ++j) {
    const double moment = moments[j];
    if (!zeroth.ended()) zeroth.add(zeroth_coefficient * moment, 0.0);
    if (!first.ended()) {
      first.add(first_coefficient_j * moment,
                std::fabs(zeroth.running() / first_coefficient));
    }
    if (zeroth.ended() && first.ended()) {
      return {zeroth.result(), first.result()};
    }
    zeroth_coefficient *= (m - j) / (j + 1);
    first_coefficient_j *= (m - 1.0 - j) / (j + 1);
  }
  return {kUnended, kUnended};
}

// Hankel's coefficients (-1)^k a_k(nu) Z^-k for k = 0, 1, ..., as far as
// they are asked for.
class BesselCoefficients {
 public:
  BesselCoefficients(double nu, double bessel_scale)
      : four_nu_squared_(4.0 * nu * nu), bessel_scale_(bessel_scale) {}

  double operator[](int k) {
    for (; count_ <= k; ++count_) {
      const double odd = 2.0 * count_ - 1.0;
      b_[count_] = b_[count_ - 1] * -(four_nu_squared_ - odd * odd) /
                   (8.0 * count_ * bessel_scale_);
    }
    return b_[k];
  }

 private:
  double four_nu_squared_;
  double bessel_scale_;
  int count_ = 1;
  std::array<double, kMostBesselTerms + 2> b_{1.0};
};

// sum_k (-1)^k a_k(nu) Z^-k S_(m - k), Z = sqrt(lambda x) about sqrt(x):
// each inner sum ends where its terms are negligible against the whole,
// and the outer one after two orders k in a row that add nothing that
// counts. NaN where a series does not end in time.
template <class MomentsOfV>
double bessel_series(double df, double bessel_scale, MomentsOfV& moments) {
  const double nu = 0.5 * df - 1.0;
  const double m = nu + 0.5;
  BesselCoefficients bessel(nu, bessel_scale);
  CompensatedSum sum;
  SeriesEnd orders_end;
  for (int k = 0; k < kMostBesselTerms; ++k) {
    const double b = bessel[k];
    double order = 0.0;
    if (b != 0.0) {
      const double against = k == 0 ? 0.0 : std::fabs(sum.sum / b);
      order = b * power_sum(m - k, moments, against).value;
    }
    sum.add(order);
    if (std::isnan(sum.sum)) return sum.sum;
    if (orders_end.reached(order, sum.sum)) return sum.value();
  }
  return std::nan("");
}

// About sqrt(lambda), the inner sums T_k = S_(m - k) of the orders follow
// one another: with binom(p, j) = binom(p - 1, j) + binom(p - 1, j - 1),
// j binom(p - 1, j) = (p - 1) binom(p - 2, j - 1) and the moments'
// recurrence q_j = (j - 1) q_(j-2) / c^2 + r_1 rho^(j-1),
//   T_k = T_(k+1) + (m - k - 1) T_(k+2) / c^2 + r_1 (1 + rho)^(m - k - 1),
// an identity of the series term by term (with the moments' own rounded
// 1/c^2, rho and r_1). T_0 and T_1 are summed (each order to 2^-60 of
// the whole, as the other form's orders are), and each later T_(k+2) is
// solved from the two before it where that is accurate enough. Solving
// divides the errors of T_k and T_(k+1), and the roundings of a
// difference that mostly cancels, by (m - k - 1)/c^2, so the loop keeps
// a bound on each T's absolute error: a summed T's from power_sum; a
// solved T's from the two before it, the power's (below), and a rounding
// each for the difference T_k - T_(k+1), the subtraction and the
// division. It takes the solved T only where its coefficient times that
// bound is below 2^-57 of the sum, a sixteenth of an ulp, and sums the
// order where it is not (large nu, odd df).
//
// The power (1 + rho)^(m - k - 1) is exp((m - 1) ln(1 + rho)) from our
// own exponential and logarithm, divided by 1 + rho a step: the rounding
// of 1 + rho moves the logarithm by up to 2^-53, the power by |m - 1|
// 2^-53 relative; the logarithm (0.86 ulp), the product and the
// exponential, with |(m - 1) ln(1 + rho)| below about 0.7 (|m beta| <=
// c/2), add under 2^-51; each step's division and the rounded 1 + rho
// 2^-52 more.
//
// NaN where the orders do not fall within kMostBesselTerms or a sum does
// not end.
double recurred_bessel_series(double df, double lambda, Moments& moments) {
  const double nu = 0.5 * df - 1.0;
  const double m = nu + 0.5;
  BesselCoefficients bessel(nu, lambda);
  const double one_plus_rho = 1.0 + moments.ratio();
  double power = exponential((m - 1.0) * logarithm(one_plus_rho));
  double power_error = std::fabs(m - 1.0) * 0x1p-53 + 0x1p-51;
  const FirstOrders summed = first_power_sums(m, moments, bessel[1]);
  double lower = summed.zeroth.value;
  double upper = summed.first.value;
  double lower_error = summed.zeroth.error;
  double upper_error = summed.first.error;
  CompensatedSum sum;
  sum.add(lower);
  const double first_order = bessel[1] * upper;
  sum.add(first_order);
  SeriesEnd orders_end;
  orders_end.reached(first_order, sum.sum);
  for (int k = 0; k + 2 < kMostBesselTerms; ++k) {
    const double b = bessel[k + 2];
    double order = 0.0;
    if (b != 0.0) {
      const double inhomogeneous = moments.first_power() * power;
      const double solving = (m - k - 1.0) * moments.inverse_c_squared();
      const double difference = lower - upper;
      double next = (difference - inhomogeneous) / solving;
      double next_error =
          (lower_error + upper_error + 0x1p-53 * std::fabs(difference) +
           (power_error + 0x1p-53) * std::fabs(inhomogeneous)) /
              std::fabs(solving) +
          0x1p-52 * std::fabs(next);
      if (!(std::fabs(b) * next_error <= 0x1p-57 * std::fabs(sum.sum))) {
        const OrderSum summed =
            power_sum(m - k - 2.0, moments, std::fabs(sum.sum / b));
        next = summed.value;
        next_error = summed.error;
      }
      lower = upper;
      lower_error = upper_error;
      upper = next;
      upper_error = next_error;
      order = b * next;
    }
    sum.add(order);
    if (std::isnan(sum.sum)) return sum.sum;
    if (orders_end.reached(order, sum.sum)) return sum.value();
    power /= one_plus_rho;
    power_error += 0x1p-52;
  }
  return std::nan("");
}

// About sqrt(x): the moments h_j / X^j, X = sqrt(x), of
// H_j = int_0^inf w^j e^(-t w - w^2/2) dw / sqrt(2 pi), with the lower
// tail's sign (-1)^j. H_(j+1) = j H_(j-1) - t H_j, of which H is the
// solution that falls fastest with j: by Miller's algorithm, downward
// from j = 120 (H_121 = 0, H_120 = 1) and normalized by H_0 = g_0, within
// 6.3e-16 of mpmath for t >= 8 and j <= 40. Values that a rescaling
// takes below the smallest subnormal are negligible against H_0.
class EndpointMoments {
 public:
  static constexpr int kCount = kMostPowerTerms;

  EndpointMoments(double t, double t_squared, double root_x, bool upper) {
    constexpr int kStart = 120;
    double above = 0.0;
    double current = 1.0;
    for (int j = kStart; j >= 1; --j) {
      // root_x / j is off the recurrence's chain, a division is not.
      const double below = (root_x / j) * (root_x * above + t * current);
      above = current;
      current = below;
      if (j - 1 < kMostPowerTerms) e_[j - 1] = current;
      if (current > 0x1p500) {
        above *= 0x1p-500;
        current *= 0x1p-500;
        for (int i = std::max(j - 1, 0); i < kMostPowerTerms; ++i) {
          e_[i] *= 0x1p-500;
        }
      }
    }
    const double normalization = half_scaled_complement(t_squared) / e_[0];
    for (int j = 0; j < kMostPowerTerms; ++j) {
      e_[j] *= (upper || j % 2 == 0) ? normalization : -normalization;
    }
  }

  double operator[](int j) const { return e_[j]; }

 private:
  std::array<double, kMostPowerTerms> e_{};
};

// The tail on beta's side as e^exponent times a series.
struct Expanded {
  DoubleDouble exponent;
  double series;
};

// About sqrt(lambda): lambda >= 80, |df - 1| and |df - 2| at most c/2,
// |beta| at most c/4 (from lambda = 112, where e^(-(c^2 - beta^2)/2)
// stays below e^-42, c/2 short of the far tails' 8) and |m beta| at most
// c/2.
std::optional<Expanded> about_root_lambda(double df, double lambda, double c,
                                          double t, double t_squared,
                                          bool direct_upper) {
  const double quarter = 0.25 * c;
  const double m = std::fabs(0.5 * df - 0.5);
  const double widest =
      lambda >= kWideBetaFromLambda
          ? std::max(quarter, std::min(2.0 * quarter, kFarFromT))
          : quarter;
  if (!(lambda >= kSmallestLambda && std::fabs(df - 1.0) <= 2.0 * quarter &&
        std::fabs(df - 2.0) <= 2.0 * quarter && t <= widest &&
        m * t <= 2.0 * quarter)) {
    return std::nullopt;
  }
  Moments moments(t, t_squared, c, direct_upper);
  return Expanded{{0.0, 0.0}, recurred_bessel_series(df, lambda, moments)};
}

// About sqrt(x): with s = sqrt(x) + w, the factors (s/c)^m (c s)^-k are
// (sqrt(x)/c)^m (c sqrt(x))^-k (1 + w/sqrt(x))^(m - k), and the tail
//   e^(-beta^2/2) (sqrt(x)/c)^m sum_k (-1)^k a_k(nu) z^-k
//       sum_j binom(m - k, j) h_j / sqrt(x)^j,     z = sqrt(lambda x).
// It serves the far tails, where |beta| = t >= 8 (Miller's algorithm
// holds) and t sqrt(x) >= 64: the inner series is asymptotic in
// j / (t sqrt(x)) (|m| at most an eighth of t sqrt(x)), and the region
// s < 0 that the lower tail's moments take in lies below e^-64 of it;
// z >= 100 and nu^2 <= z/4 keep Hankel's series short.
std::optional<Expanded> about_root_x(double df, double x, double lambda,
                                     double c, double root_x, double t,
                                     double t_squared, bool direct_upper) {
  const double z = c * root_x;
  const double nu = 0.5 * df - 1.0;
  const double m = nu + 0.5;
  const double reach = t * root_x;
  if (!(z >= kSmallestRootProduct && nu * nu <= 0.25 * z && t >= kFarFromT &&
        reach >= 64.0 && std::fabs(m) <= 0.125 * reach)) {
    return std::nullopt;
  }
  EndpointMoments moments(t, t_squared, root_x, direct_upper);
  const LogPair logs = log_double_double({x, 0.0}, {lambda, 0.0});
  const DoubleDouble log_ratio =
      double_double::scale(double_double::sub(logs.first, logs.second), 0.5);
  return Expanded{double_double::mul(log_ratio, m),
                  bessel_series(df, z, moments)};
}

}  // namespace

std::optional<ExpandedTail> hankel_tail(double df, double x, double lambda) {
  if (!(lambda > 0.0) || !(x > 0.0)) return std::nullopt;
  // Neither form serves below both lambda's and sqrt(lambda x)'s limits:
  // decline before the square roots.
  if (lambda < kSmallestLambda &&
      lambda * x < kSmallestRootProduct * kSmallestRootProduct) {
    return std::nullopt;
  }
  const DoubleDouble c = square_root(lambda);
  const DoubleDouble root_x = square_root(x);
  const DoubleDouble beta = double_double::sub(root_x, c);
  const bool direct_upper = beta.hi >= 0.0;
  const DoubleDouble beta_squared = double_double::mul(beta, beta);
  const double t = std::fabs(beta.hi);
  std::optional<Expanded> expanded =
      about_root_lambda(df, lambda, c.hi, t, beta_squared.hi, direct_upper);
  if (!expanded) {
    expanded = about_root_x(df, x, lambda, c.hi, root_x.hi, t, beta_squared.hi,
                            direct_upper);
  }
  if (!expanded || !(expanded->series > 0.0)) return std::nullopt;
  const DoubleDouble exponent = double_double::add(
      double_double::scale(beta_squared, -0.5), expanded->exponent);
  return ExpandedTail{product(scaled_from_log(exponent), {expanded->series, 0}),
                      direct_upper};
}

}  // namespace kelvaro::distribution
