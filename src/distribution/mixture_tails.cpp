#include "mixture_tails.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "compensated_sum.h"
#include "gamma_tails.h"
#include "joint_root.h"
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

// 2^e as high times low, both normal doubles where 2^e alone would be
// subnormal (low = 2^-1000): a product with a subnormal factor costs
// about a hundred cycles, and a walk whose scales drift apart would pay
// it on every step. The two exact scalings round as the one would.
struct PowerFactor {
  double high = 0.0;
  double low = 1.0;
};

PowerFactor power_factor(std::int64_t e) {
  if (e < -1000) return {shifted(1.0, e + 1000), 0x1p-1000};
  return {shifted(1.0, e), 1.0};
}

double scaled_by(double value, PowerFactor factor) {
  return value * factor.high * factor.low;
}

// A walk's running values, and the binary scales of A and of the sum:
// R's mantissa times added_factor is R in A's scale, and M's mantissa
// times A times term_factor is the term in the sum's. Each factor is a
// power of two in two normal doubles (power_factor).
struct WalkState {
  CompensatedSum accumulated;
  CompensatedSum sum;
  double previous = 0.0;
  std::int64_t accumulated_exponent = 0;
  std::int64_t sum_exponent = 0;
  std::int64_t multiplier_exponent = 0;
  std::int64_t added_exponent = 0;
  PowerFactor added_factor;
  PowerFactor term_factor;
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
  s.added_factor = power_factor(added_exponent - s.accumulated_exponent);
  std::int64_t sum_shift =
      multiplier_exponent + s.accumulated_exponent - s.sum_exponent;
  if (s.sum.sum > 0x1p500) sum_shift = std::max<std::int64_t>(sum_shift, 500);
  if (sum_shift > 0) {
    s.sum = shifted_sum(s.sum, -sum_shift);
    s.previous = shifted(s.previous, -sum_shift);
    s.sum_exponent += sum_shift;
  }
  s.term_factor = power_factor(multiplier_exponent + s.accumulated_exponent -
                               s.sum_exponent);
  return s;
}

// Terms until the rest is negligible, or through index 0 going down. The
// first term of an excluding walk is 0; two zero terms in a row mean that
// the walk's terms lie below the smallest subnormal of a scale that its
// first term set, and so far below the sum of the tail. kTracks: whether
// a run tracks the bits its shapes drop (PoissonTermRun::may_drop_bits).
// The inner loop steps both runs' stretches, in registers, until one of
// them must anchor or rescale or a sum grows large; only then do the runs
// and the scales change.
template <int kStep, Order kOrder, bool kTracks>
Scaled walk_runs(PoissonTermRun multiplier, PoissonTermRun added,
                 Scaled start) {
  WalkState s;
  s.accumulated = {start.mantissa, 0.0};
  s.accumulated_exponent =
      start.mantissa > 0.0 ? start.exponent : added.exponent();
  s.sum_exponent = multiplier.exponent() + s.accumulated_exponent;
  s = rescaled(s, multiplier.exponent(), added.exponent());
  std::int64_t taken = 0;
  for (;;) {
    RunStretch m = multiplier.stretch();
    RunStretch r = added.stretch();
    for (;;) {
      const double added_term =
          scaled_by(r.mantissa<kTracks>(), s.added_factor);
      if (kOrder == Order::including) s.accumulated.add(added_term);
      const double term = scaled_by(
          m.mantissa<kTracks>() * s.accumulated.value(), s.term_factor);
      if (kOrder == Order::excluding) s.accumulated.add(added_term);
      s.sum.add(term);
      if (taken > 0) {
        const bool rest_negligible =
            s.previous > 0.0 ? rest_is_negligible(s.previous, term, s.sum.sum)
                             : term == 0.0;
        if (rest_negligible) return {s.sum.value(), s.sum_exponent};
      }
      if (kStep < 0 && m.index() == 0.0) {
        return {s.sum.value(), s.sum_exponent};
      }
      s.previous = term;
      ++taken;
      step_together<kStep, kTracks>(m, r);
      if (m.ended() || r.ended() || s.accumulated.sum > 0x1p500 ||
          s.sum.sum > 0x1p500) {
        break;
      }
    }
    // A NaN stays in the sum, whose stopping test it never passes: it is
    // caught here, at the latest an anchor spacing on.
    if (std::isnan(s.sum.sum) || taken > kMostTerms) {
      return {std::numeric_limits<double>::quiet_NaN(), 0};
    }
    multiplier.resume(m);
    added.resume(r);
    if (multiplier.exponent() != s.multiplier_exponent ||
        added.exponent() != s.added_exponent || s.accumulated.sum > 0x1p500 ||
        s.sum.sum > 0x1p500) {
      s = rescaled(s, multiplier.exponent(), added.exponent());
    }
  }
}

template <int kStep, Order kOrder>
Scaled walk(const PoissonTermRun& multiplier, const PoissonTermRun& added,
            Scaled start) {
  if (multiplier.may_drop_bits() || added.may_drop_bits()) {
    return walk_runs<kStep, kOrder, true>(multiplier, added, start);
  }
  return walk_runs<kStep, kOrder, false>(multiplier, added, start);
}

// The split point: the peak of u(n) = g(a + n, y) A(n), where ln(y/(a + n))
// plus the slope of ln A vanishes. Where A's slope is the Poisson
// weight's, ln(mu/n) (C below mu, S above it), the peak is n* with
// n* (a + n*) = mu y; where A is flat (C above mu, S below it), the peak
// of g, y - a. Below 2^43: the caller keeps a + y + mu below 2^42.
std::int64_t split_point(double a, double x, double lambda, bool lower) {
  const double y = 0.5 * x;
  const double mu = 0.5 * lambda;
  const double joint = joint_root(a, x, lambda);
  const bool joint_serves = (y - a <= mu) == lower;
  return static_cast<std::int64_t>(std::max(0.0, joint_serves ? joint : y - a));
}

// The runs at p and at p - 1 are anchored once, for both parts and the
// Poisson tail between them; ln(x/2) and ln(lambda/2) are formed together
// (form_logs_together), and x/2 kept for the upper tail's Q(a, y).
struct RunsAtSplit {
  HalfMean half_x;
  PoissonTermRun density;
  PoissonTermRun weight;
  PoissonTermRun density_below;
  PoissonTermRun weight_below;
};

RunsAtSplit runs_at_split(double a, double x, double lambda, std::int64_t p) {
  const HalfMean half_x(x);
  const HalfMean half_lambda(lambda);
  form_logs_together(half_x, half_lambda);
  const PoissonTermRun density(a, half_x, p);
  const PoissonTermRun weight(0.0, half_lambda, p);
  RunsAtSplit runs{half_x, density, weight, density, weight};
  if (p > 0) {
    runs.density_below.step_down();
    runs.weight_below.step_down();
  }
  return runs;
}

// Where the Poisson weights w are narrower than the gamma densities
// (lambda <= df, df >= 200), the textbook sums are the shorter walks:
//   F = sum_n w(n) P(a + n, y),  P(a + n, y) = P(a + n + 1, y) + g(n),
//   Q = sum_n w(n) Q(a + n, y),  Q(a + n + 1, y) = Q(a + n, y) + g(n),
// each P and Q a sum of positive terms grown from one central tail by
// the gamma densities g(n) = g(a + n, y): F walks down from above the
// peak of its terms h(n), Q up from below it, about 20 sqrt(n) terms
// where the rearranged walks take about 20 sqrt(y).
//
// Where the walks start: ln h is concave, with slope ln mu - psi(n + 1)
// + d ln P(a + n, y)/dn. Since d ln P(s, y)/ds <= min(0, ln y - psi(s +
// 1)) and psi(s + 1) > ln(s + 1/2), F's peak lies below both mu and J,
// the root of n (a + n) = mu y; since d ln Q(s, y)/ds >= max(0, ln y -
// psi(s)) and psi(s) < ln s, Q's peak lies above both mu - 1 and J - 1.
// Beyond a point p on the far side of the peak, ln h falls at least as
// k^2/(2 (m + 1)), m the larger index (psi'(m + 1) >= 1/(m + 1)): k with
// k^2 >= 100 (m + 1) leaves the terms beyond below e^-50 of h(p). The
// walks start a whole number of the runs' anchor spacings from p, so
// that an anchor lies near the peak.
//
// The start's central tail comes from Temme's expansion at the shape
// a + n in two doubles; where it declines (x far from a + n, where the
// gamma densities fall fast and the rearranged walks are short), nullopt.
// Measured against mpmath on 120 random points of this region: within
// 1.3e-15 (the sums of the g terms that count lie up to 64 steps from
// the nearest anchor).
constexpr double kNarrowWeightsFromDf = 200.0;

bool weights_are_narrow(double df, double lambda) {
  return df >= kNarrowWeightsFromDf && lambda <= df;
}

// reach rounded up to a whole number of anchor spacings.
double anchor_spacings(double reach) {
  constexpr double spacing = PoissonTermRun::kStepsBetweenAnchors;
  return spacing * std::ceil(reach / spacing);
}

std::optional<Scaled> narrow_weights_lower_tail(double df, double x,
                                                double lambda) {
  const double a = 0.5 * df;
  const double above_peak =
      std::ceil(std::min(0.5 * lambda, joint_root(a, x, lambda))) + 1.0;
  const double reach = 50.0 + std::sqrt(2500.0 + 100.0 * (above_peak + 1.0));
  const auto top =
      static_cast<std::int64_t>(above_peak + anchor_spacings(reach));
  const HalfMean half_x(x);
  const std::optional<Scaled> start =
      expanded_shape_tail(df, top + 1, half_x, false);
  if (!start) return std::nullopt;
  return walk<-1, Order::including>(PoissonTermRun(0.0, lambda, top),
                                    PoissonTermRun(a, half_x, top), *start);
}

std::optional<Scaled> narrow_weights_upper_tail(double df, double x,
                                                double lambda) {
  const double a = 0.5 * df;
  const double below_peak = std::max(
      0.0, std::floor(std::max(0.5 * lambda, joint_root(a, x, lambda))) - 2.0);
  const double reach = 10.0 * std::sqrt(below_peak + 1.0);
  const auto bottom = static_cast<std::int64_t>(
      std::max(0.0, below_peak - anchor_spacings(reach)));
  const HalfMean half_x(x);
  const std::optional<Scaled> start =
      expanded_shape_tail(df, bottom, half_x, true);
  if (!start) return std::nullopt;
  return walk<+1, Order::excluding>(PoissonTermRun(0.0, lambda, bottom),
                                    PoissonTermRun(a, half_x, bottom), *start);
}

}  // namespace

Scaled mixture_lower_tail(double df, double x, double lambda) {
  const double a = 0.5 * df;
  if (weights_are_narrow(df, lambda)) {
    if (const std::optional<Scaled> sum =
            narrow_weights_lower_tail(df, x, lambda)) {
      return *sum;
    }
  }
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
  if (weights_are_narrow(df, lambda)) {
    if (const std::optional<Scaled> sum =
            narrow_weights_upper_tail(df, x, lambda)) {
      return *sum;
    }
  }
  const std::int64_t p = split_point(a, x, lambda, false);
  const RunsAtSplit runs = runs_at_split(a, x, lambda, p);
  ScaledSum total;
  total.add(central_upper_tail(df, runs.half_x));
  if (p > 0) {
    total.add(walk<-1, Order::excluding>(
        runs.density_below, runs.weight_below,
        poisson_above(runs.weight_below, runs.weight)));
  }
  total.add(walk<+1, Order::excluding>(runs.weight, runs.density, Scaled{}));
  return total.total();
}

}  // namespace kelvaro::distribution
