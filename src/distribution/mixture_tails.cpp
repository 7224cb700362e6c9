#include "mixture_tails.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "compensated_sum.h"
#include "gamma_tails.h"
#include "lanes.h"
#include "poisson_term_run.h"
#include "run_sums.h"

namespace kelvaro::distribution {

namespace {

constexpr std::int64_t kMostTerms = std::int64_t{1} << 27;

// Both sums are split at p, near the peak of their terms, and each part
// is rearranged so that it is a sum of positive terms taken outward from
// p, whose rounding errors grow with the distance from p where the terms
// fall:
//   F = sum_{n>=p} g(n) C(n) + sum_{i<p} w(i) G(i),
//       C(n) = C(p-1) + sum_{i=p..n} w(i),  G(i) = sum_{n=i..p-1} g(n);
//   Q - Q(a, y) = sum_{n<p} g(n) S(n) + sum_{i>p} w(i) H(i),
//       S(n) = S(p-1) + sum_{i=n+1..p-1} w(i),  H(i) = sum_{n=p..i-1} g(n).
// Each part is a walk: the terms M(k) A(k) of one run M and the running
// sum A of another run R, from A's start A0 (a Poisson tail, or 0) and
// the walk's first index, with R(k) added before the term is formed
// (including: C, G) or after it (excluding: S, H).
//
// Every term is log-concave in k (g, w and the tails and partial sums of
// log-concave sequences are), so the ratio of neighbours only falls in
// the direction of travel and rest_is_negligible's bound holds.
//
// Precision: M, R and A's terms are within 1.5 min(k, 64) + 1 ulp (k the
// distance from the walk's start; the runs' anchors are 64 steps apart);
// A and the sum are compensated, within 2 ulp whatever their lengths; a
// term is M A rounded twice more. The terms that count lie within a few
// standard deviations of p. Measured against mpmath: within 1.1e-15 on
// the references, 1.4e-15 on the widest sums.
enum class Order { including, excluding };

// A walk's running values, and the binary scales of A and of the sum:
// R's mantissa times added_factor is R in A's scale, and M's mantissa
// times A times term_factor is the term in the sum's.
struct WalkState {
  CompensatedSum accumulated;
  CompensatedSum sum;
  double previous = 0.0;
  std::int64_t accumulated_exponent = 0;
  std::int64_t sum_exponent = 0;
  std::int64_t multiplier_exponent = 0;
  std::int64_t added_exponent = 0;
  double added_factor = 0.0;
  double term_factor = 0.0;
};

CompensatedSum shifted_sum(const CompensatedSum& value, std::int64_t shift) {
  return {shifted(value.sum, shift), shifted(value.error, shift)};
}

// The scales after a run's exponent moved (an anchor, or a mantissa
// brought back within [2^-500, 2^500]) or A or the sum grew large. A
// follows R where R rises above it, and the sum follows M A, so that
// neither factor exceeds 1 and no product leaves the double range
// (mantissas within 2^500, A within 2^500, the sum within 2^500); a
// factor below the smallest subnormal is 0, and its products are
// negligible against what the scale holds. By value: the walk's loop
// keeps its state in registers.
WalkState rescaled(WalkState s, std::int64_t multiplier_exponent,
                   std::int64_t added_exponent) {
  s.multiplier_exponent = multiplier_exponent;
  s.added_exponent = added_exponent;
  if (s.accumulated.sum > 0x1p500) {
    s.accumulated.scale(0x1p-500);
    s.accumulated_exponent += 500;
  }
  const std::int64_t added_shift = added_exponent - s.accumulated_exponent;
  if (added_shift > 0) {
    s.accumulated = shifted_sum(s.accumulated, -added_shift);
    s.accumulated_exponent = added_exponent;
  }
  s.added_factor = shifted(1.0, added_exponent - s.accumulated_exponent);
  std::int64_t sum_shift =
      multiplier_exponent + s.accumulated_exponent - s.sum_exponent;
  if (s.sum.sum > 0x1p500) sum_shift = std::max<std::int64_t>(sum_shift, 500);
  if (sum_shift > 0) {
    s.sum = shifted_sum(s.sum, -sum_shift);
    s.previous = shifted(s.previous, -sum_shift);
    s.sum_exponent += sum_shift;
  }
  s.term_factor = shifted(
      1.0, multiplier_exponent + s.accumulated_exponent - s.sum_exponent);
  return s;
}

// Both runs a step on, their two factors from one two-lane division:
// each lane rounds as the run's own step would.
template <int kStep>
void step_together(PoissonTermRun& first, PoissonTermRun& second) {
  const Doubles<2> dividends =
      kStep > 0
          ? Doubles<2>{first.step_up_dividend(), second.step_up_dividend()}
          : Doubles<2>{first.step_down_dividend(), second.step_down_dividend()};
  const Doubles<2> divisors =
      kStep > 0
          ? Doubles<2>{first.step_up_divisor(), second.step_up_divisor()}
          : Doubles<2>{first.step_down_divisor(), second.step_down_divisor()};
  const Doubles<2> factors = dividends / divisors;
  first.step(factors[0], kStep);
  second.step(factors[1], kStep);
}

// Terms until the rest is negligible, or through index 0 going down. The
// first term of an excluding walk is 0; two zero terms in a row mean that
// the walk's terms lie below the smallest subnormal of a scale that its
// first term set, and so far below the sum of the tail.
template <int kStep, Order kOrder>
Scaled walk(PoissonTermRun multiplier, PoissonTermRun added, Scaled start) {
  WalkState s;
  s.accumulated = {start.mantissa, 0.0};
  s.accumulated_exponent =
      start.mantissa > 0.0 ? start.exponent : added.exponent();
  s.sum_exponent = multiplier.exponent() + s.accumulated_exponent;
  s = rescaled(s, multiplier.exponent(), added.exponent());
  for (std::int64_t taken = 0;; ++taken) {
    const double r = added.mantissa() * s.added_factor;
    if (kOrder == Order::including) s.accumulated.add(r);
    const double term =
        multiplier.mantissa() * s.accumulated.value() * s.term_factor;
    if (kOrder == Order::excluding) s.accumulated.add(r);
    s.sum.add(term);
    if (std::isnan(s.sum.sum) || taken > kMostTerms) {
      return {std::numeric_limits<double>::quiet_NaN(), 0};
    }
    if (taken > 0) {
      if (s.previous > 0.0) {
        if (rest_is_negligible(s.previous, term, s.sum.sum)) break;
      } else if (term == 0.0) {
        break;
      }
    }
    if (kStep < 0 && multiplier.index() == 0) break;
    s.previous = term;
    step_together<kStep>(multiplier, added);
    if (multiplier.exponent() != s.multiplier_exponent ||
        added.exponent() != s.added_exponent || s.accumulated.sum > 0x1p500 ||
        s.sum.sum > 0x1p500) {
      s = rescaled(s, multiplier.exponent(), added.exponent());
    }
  }
  return {s.sum.value(), s.sum_exponent};
}

// The split point: the peak of u(n) = g(a + n, y) A(n), where ln(y/(a + n))
// plus the slope of ln A vanishes. Where A's slope is the Poisson
// weight's, ln(mu/n) (C below mu, S above it), the peak is n* with
// n* (a + n*) = mu y; where A is flat (C above mu, S below it), the peak
// of g, y - a. Below 2^43: the caller keeps a + y + mu below 2^42.
std::int64_t split_point(double a, double x, double lambda, bool lower) {
  const double y = 0.5 * x;
  const double mu = 0.5 * lambda;
  const double joint = 2.0 * mu * y / (a + std::sqrt(a * a + 4.0 * mu * y));
  const bool joint_serves = (y - a <= mu) == lower;
  return static_cast<std::int64_t>(std::max(0.0, joint_serves ? joint : y - a));
}

// The runs at p and at p - 1 are anchored once, for both parts and the
// Poisson tail between them.
struct RunsAtSplit {
  PoissonTermRun density;
  PoissonTermRun weight;
  PoissonTermRun density_below;
  PoissonTermRun weight_below;
};

RunsAtSplit runs_at_split(double a, double x, double lambda, std::int64_t p) {
  const PoissonTermRun density(a, x, p);
  const PoissonTermRun weight(0.0, lambda, p);
  RunsAtSplit runs{density, weight, density, weight};
  if (p > 0) {
    runs.density_below.step_down();
    runs.weight_below.step_down();
  }
  return runs;
}

}  // namespace

Scaled mixture_lower_tail(double df, double x, double lambda) {
  const double a = 0.5 * df;
  const std::int64_t p = split_point(a, x, lambda, true);
  const RunsAtSplit runs = runs_at_split(a, x, lambda, p);
  const Scaled below =
      p > 0 ? poisson_at_most(runs.weight_below, runs.weight) : Scaled{};
  ScaledSum total;
  total.add(walk<+1, Order::including>(runs.density, runs.weight, below));
  if (p > 0) {
    total.add(walk<-1, Order::including>(runs.weight_below, runs.density_below,
                                         Scaled{}));
  }
  return total.total();
}

Scaled mixture_upper_tail(double df, double x, double lambda) {
  const double a = 0.5 * df;
  const std::int64_t p = split_point(a, x, lambda, false);
  const RunsAtSplit runs = runs_at_split(a, x, lambda, p);
  ScaledSum total;
  total.add(central_upper_tail(df, x));
  if (p > 0) {
    total.add(walk<-1, Order::excluding>(
        runs.density_below, runs.weight_below,
        poisson_above(runs.weight_below, runs.weight)));
  }
  total.add(walk<+1, Order::excluding>(runs.weight, runs.density, Scaled{}));
  return total.total();
}

}  // namespace kelvaro::distribution
