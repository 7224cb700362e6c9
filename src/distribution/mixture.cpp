#include "mixture.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "constants.h"
#include "exponential.h"
#include "log_double_double.h"
#include "poisson_term.h"

namespace kelvaro::distribution {

using namespace double_double;

namespace {

// With a = df/2, the density is
//   f = sum over i >= 0 of p(i; lambda/2) g(a + i; x/2) / 2,
// p the Poisson density and g(s; mu) = mu^(s-1) e^-mu / Gamma(s) the gamma
// density at mu, both log_poisson_term. Consecutive terms have the ratio
//   t(i + 1) / t(i) = c / ((i + 1) (a + i)),  c = lambda x / 4,
// which falls with i: the terms rise to one peak and fall on both sides.
struct Mixture {
  double a;
  double c;
  HalfMean half_x;
  HalfMean half_lambda;

  // ln t(i) + ln 2, for a whole i below 2^52.
  DoubleDouble log_term(double i) const {
    const DoubleDouble weight = log_poisson_term({i, 0.0}, half_lambda);
    const DoubleDouble density = log_poisson_term(two_sum(a, i - 1.0), half_x);
    if (density.hi == -std::numeric_limits<double>::infinity()) return density;
    return add(weight, density);
  }
};

// The peak: the smallest i with t(i + 1) < t(i), from the root of
// (i + 1)(a + i) = c, written as 2(c - a) / ((a + 1) + sqrt((a - 1)^2 + 4c))
// so that it does not cancel for c far below a^2. For df = 0, t(0) = 0 and
// the sum starts at 1. Any index near the peak serves, since the sum goes
// both ways.
double peak_index(double a, double c) {
  const double root =
      2.0 * (c - a) / ((a + 1.0) + std::sqrt((a - 1.0) * (a - 1.0) + 4.0 * c));
  const double peak = root > 0.0 ? std::floor(root) + 1.0 : 0.0;
  return a == 0.0 && peak == 0.0 ? 1.0 : peak;
}

// A side ends when the rest of it, bounded by the geometric series
// u r / (1 - r) since the ratios r keep falling, is below 2^-60 of the sum.
constexpr double kNegligible = 0x1p-60;
// The terms are walked one by one from the peak. Where the mixture serves,
// (df/2 - 1)^2 + lambda x < 44^2, the peak lies at index 23 or below and the
// terms' width, 1/sqrt(psi'(i + 1) + psi'(a + i)) at the peak, stays
// below 4.1: a walk takes at most about 10 widths, 41 steps, a side, each
// step by the ratio of consecutive terms with four roundings. A term d
// steps out carries at most 4d ulps, and weighted by the bell that is
// 4 (0.8 w) < 14 ulps, 1.5e-15, of the sum in the worst case; the
// rounding of c moves the two sides' terms in opposite directions and
// cancels to first order.
constexpr std::int64_t kMaxSteps = 16384;

bool rest_is_negligible(double term, double next_ratio, double sum) {
  return next_ratio < 1.0 &&
         term * next_ratio <= kNegligible * sum * (1.0 - next_ratio);
}

// Two doubles in one vector: the walks' divisions go two at a time.
typedef double Pair __attribute__((vector_size(16)));

// Two running sums with their rounding errors, so that a walk adds two
// terms at a time in two chains. Both lanes start at 1 (one of them is
// taken off at the end, exactly): a lane's sum then never has a smaller
// exponent than a term, u(i) <= 1 up to the peak's rounding, and
// Fast2Sum's error term is exact.
struct PairSum {
  Pair sum{1.0, 1.0};
  Pair compensation{0.0, 0.0};

  void add(const Pair& terms) {
    const Pair s = sum + terms;
    compensation += terms - (s - sum);
    sum = s;
  }
  double estimate() const { return sum[0] + sum[1]; }
  DoubleDouble value() const {
    const DoubleDouble both =
        double_double::add(fast_two_sum(sum[0], compensation[0]),
                           fast_two_sum(sum[1], compensation[1]));
    return double_double::add(both, -1.0);
  }
};

// One side of the walk from the peak, four steps a block. Step k
// multiplies by r(k), the ratio t(i + 1) / t(i) up or t(i) / t(i + 1)
// down; within a block the ratios' products are formed beside the chain,
// so the chain from one block's last term to the next is one product.
// Below index 0 the ratios are 0. Vectors stay inside the function: 32-bit
// x87 builds would pass them otherwise than SSE builds do.
template <bool up>
void walk_side(const Mixture& m, double peak, PairSum& sum) {
  constexpr double step = up ? 1.0 : -1.0;
  const Pair zero{0.0, 0.0};
  const Pair advance = zero + 4.0 * step;
  // The indices whose ratios the block's four steps take.
  Pair i_low = up ? Pair{peak, peak + 1.0} : Pair{peak - 1.0, peak - 2.0};
  Pair i_high = i_low + 2.0 * step;
  Pair low, high;
  const auto take_ratios = [&] {
    const Pair steps_low = (i_low + 1.0) * (m.a + i_low);
    const Pair steps_high = (i_high + 1.0) * (m.a + i_high);
    if constexpr (up) {
      low = m.c / steps_low;
      high = m.c / steps_high;
    } else {
      low = i_low >= zero ? steps_low / m.c : zero;
      high = i_high >= zero ? steps_high / m.c : zero;
    }
    i_low += advance;
    i_high += advance;
  };
  double term = 1.0;
  take_ratios();
  for (std::int64_t block = 1; block * 4 <= kMaxSteps; ++block) {
    const double first_pair = low[0] * low[1];
    const double t1 = term * low[0];
    const double t2 = term * first_pair;
    const double t3 = t2 * high[0];
    term *= first_pair * (high[0] * high[1]);
    sum.add(Pair{t1, t2});
    sum.add(Pair{t3, term});
    if (!up && i_low[0] < 0.0) break;
    take_ratios();
    if (term == 0.0 || rest_is_negligible(term, low[0], sum.estimate())) {
      break;
    }
  }
}

// The sum of u(i), from the peak up and then down. Where c is 0 (df = 0,
// where t(0) = 0 and the peak is 1) the peak is the sum.
DoubleDouble walk_sum(const Mixture& m, double peak) {
  PairSum sum;
  if (m.c > 0.0) {
    walk_side<true>(m, peak, sum);
    if (peak > 0.0) walk_side<false>(m, peak, sum);
  }
  return sum.value();
}

// ln(e^A + e^B) in two doubles; A may be -inf. The larger is told by both
// parts: far out (lambda beyond 1e300) A and B share their high part and
// differ by hundreds in the low one, and the exponential of the
// difference from the smaller would overflow.
DoubleDouble log_of_sum(DoubleDouble a, DoubleDouble b) {
  if (a.hi == -std::numeric_limits<double>::infinity()) return b;
  const bool a_larger = a.hi > b.hi || (a.hi == b.hi && a.lo > b.lo);
  const DoubleDouble larger = a_larger ? a : b;
  const DoubleDouble difference = sub(a_larger ? b : a, larger);
  const double ratio = exponential_of_sum(difference.hi, difference.lo);
  return add(larger, log_double_double(two_sum(1.0, ratio)));
}

// Below c = 2^-900 the ratio t(i + 1) / t(i) = c / ((i + 1)(a + i)) is
// below 2^-901 from i = 1 on, so t(0) + t(1) is the sum to that; but c /
// a, the ratio of these two, may take any value when df is tiny too, and
// c itself may have left the normal range. Both terms are formed from
// their logarithms, which take ln(lambda/2) and ln(x/2) from the given
// values.
constexpr double kNegligibleC = 0x1p-900;

// ln f for the sum over every i, with a = df/2 exact, lambda > 0.
DoubleDouble log_sum_of_terms(const Mixture& m) {
  if (m.c < kNegligibleC) {
    return sub(log_of_sum(m.log_term(0.0), m.log_term(1.0)), ln2);
  }
  const double peak = peak_index(m.a, m.c);
  return sub(add(m.log_term(peak), log_double_double(walk_sum(m, peak))), ln2);
}

}  // namespace

// Below df = 2^-1021 the half df/2 would round to a subnormal, off by up
// to a half. Only the term i = 0 feels a that small, through
// 1/Gamma(a) = a (1 + O(a)): it is formed from ln a = ln df - ln 2,
//   ln t(0) = -lambda/2 + ln a - ln(x/2) - x/2 - ln 2,
// and the terms i >= 1 are summed with a = 0, which changes them by a
// relative O(a ln x), below 1e-290.
DoubleDouble log_mixture_density(double x, double df, double lambda) {
  const bool tiny_df = df > 0.0 && df < 0x1p-1021;
  const HalfMean half_x(x);
  const HalfMean half_lambda(lambda);
  const double a = tiny_df ? 0.0 : df * 0.5;
  DoubleDouble log_f{-std::numeric_limits<double>::infinity(), 0.0};
  if (lambda > 0.0) {
    // lambda x rounds once: the product of the halves would round twice
    // where x or lambda is subnormal.
    log_f =
        log_sum_of_terms(Mixture{a, 0.25 * (lambda * x), half_x, half_lambda});
  } else if (a > 0.0) {
    // The central density, the one term i = 0. lambda/2 may round to 0
    // where lambda does not, so it is lambda that decides.
    log_f = sub(log_poisson_term(two_sum(a, -1.0), half_x), ln2);
  }
  if (!tiny_df) return log_f;
  const DoubleDouble log_a = sub(log_double_double(df), ln2);
  const DoubleDouble log_first = sub(
      add(sub(add(log_a, -half_lambda.mu()), half_x.log()), -half_x.mu()), ln2);
  return log_of_sum(log_f, log_first);
}

}  // namespace kelvaro::distribution
