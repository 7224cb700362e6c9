#include "mixture_tails.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "gamma_tails.h"
#include "poisson_term_run.h"
#include "run_sums.h"

namespace kelvaro::distribution {

namespace {

constexpr std::int64_t kMostTerms = std::int64_t{1} << 27;

// Both sums' terms u(n) = g(a + n, y) A(n) are log-concave in n: g's
// ratio y/(a + n + 1) falls, and the tails of the log-concave Poisson
// distribution are log-concave. So the ratio of neighbours only falls
// going up and only rises going down, and rest_is_negligible's bound
// holds in either direction of travel.

// u(n) = g(a + n, y) A(n), A the Poisson tail kept as a compensated sum
// that follows its own scale: a step down from far above the Poisson mode
// adds a weight 2^1000 times the tail so far.
Scaled term_of(const PoissonTermRun& density, const ScaledSum& tail) {
  return product(density.term(), tail.total());
}

// A sum of u(n) from start in direction step (+1: A = C, which gains
// w(n + 1) a step up; -1: A = S, which gains w(n) a step down), to last
// inclusive, or without a last until the rest is negligible (or n = 0
// going down). The first two terms tell whether what lies behind start
// is negligible too.
struct Segment {
  Scaled sum;
  Scaled first;
  Scaled second;
};

Segment sum_segment(double a, double x, double lambda, std::int64_t start,
                    int step, std::optional<std::int64_t> last) {
  PoissonTermRun density(a, x, start);
  PoissonTermRun weight(0.0, lambda, start);
  ScaledSum tail;
  tail.add(step > 0 ? poisson_at_most(start, lambda)
                    : poisson_above(start, lambda));
  ScaledSum sum;
  Segment segment{};
  Scaled previous = term_of(density, tail);
  sum.add(previous);
  segment.first = previous;
  for (std::int64_t taken = 1;; ++taken) {
    const std::int64_t n = density.index();
    if (last ? n == *last : (step < 0 && n == 0)) break;
    if (taken > kMostTerms) {
      segment.sum = {std::numeric_limits<double>::quiet_NaN(), 0};
      return segment;
    }
    if (step > 0) {
      density.step_up();
      weight.step_up();
      tail.add(weight.term());
    } else {
      tail.add(weight.term());
      density.step_down();
      weight.step_down();
    }
    const Scaled term = term_of(density, tail);
    sum.add(term);
    if (std::isnan(sum.mantissa())) break;
    if (taken == 1) segment.second = term;
    if (!last && rest_is_negligible(previous, term, sum)) break;
    previous = term;
  }
  segment.sum = sum.total();
  return segment;
}

// The behind of a segment is negligible where the ratio going backwards,
// first/second, which bounds every ratio further back, is below 1 and the
// rest it bounds is below 2^-60 of the sum. A NaN sum (no term of the
// domain's gives one) ends the extensions, and is the result.
bool behind_is_negligible(const Segment& segment, const ScaledSum& sum) {
  if (std::isnan(sum.mantissa())) return true;
  if (!(segment.second.mantissa > 0.0)) return segment.first.mantissa == 0.0;
  return rest_is_negligible(segment.second, segment.first, sum);
}

// The peak of u: ln(y/(a + n)) plus the slope of ln A vanishes. Where
// A's slope is the Poisson weight's, ln(mu/n) (C below mu, S above it),
// the peak is n* with n* (a + n*) = mu y; where A is flat (C above mu, S
// below it), the peak of g, y - a.
struct Window {
  std::int64_t peak;
  std::int64_t half_width;
};

Window window(double a, double x, double lambda, bool lower) {
  const double y = 0.5 * x;
  const double mu = 0.5 * lambda;
  const double joint = 2.0 * mu * y / (a + std::sqrt(a * a + 4.0 * mu * y));
  const bool joint_serves = (y - a <= mu) == lower;
  const double peak = std::max(0.0, joint_serves ? joint : y - a);
  // ln u falls at least as fast as ln g, whose curvature is 1/(a + n + 1):
  // 9 standard deviations are e^-40.
  const double half_width = 9.0 * std::sqrt(a + peak + 1.0) + 4.0;
  // Both below 2^43: the caller keeps a + y + mu below 2^42.
  return {static_cast<std::int64_t>(peak),
          static_cast<std::int64_t>(half_width)};
}

}  // namespace

// Summed upwards, where C(n + 1) = C(n) + w(n + 1) only adds, from a
// start below the peak; blocks below it are added until what lies behind
// is negligible.
Scaled mixture_lower_tail(double df, double x, double lambda) {
  const double a = 0.5 * df;
  const Window w = window(a, x, lambda, true);
  std::int64_t start = std::max<std::int64_t>(0, w.peak - w.half_width);
  Segment segment = sum_segment(a, x, lambda, start, +1, std::nullopt);
  ScaledSum total;
  total.add(segment.sum);
  while (start > 0 && !behind_is_negligible(segment, total)) {
    const std::int64_t end = start - 1;
    start = std::max<std::int64_t>(0, start - 2 * w.half_width);
    segment = sum_segment(a, x, lambda, start, +1, end);
    total.add(segment.sum);
  }
  return total.total();
}

// Summed downwards, where S(n - 1) = S(n) + w(n) only adds, from a start
// above the peak; blocks above it are added until what lies behind is
// negligible.
Scaled mixture_upper_tail(double df, double x, double lambda) {
  const double a = 0.5 * df;
  const Window w = window(a, x, lambda, false);
  std::int64_t start = w.peak + w.half_width;
  Segment segment = sum_segment(a, x, lambda, start, -1, std::nullopt);
  ScaledSum total;
  total.add(central_upper_tail(df, x));
  total.add(segment.sum);
  while (!behind_is_negligible(segment, total)) {
    const std::int64_t end = start + 1;
    start += 2 * w.half_width;
    segment = sum_segment(a, x, lambda, start, -1, end);
    total.add(segment.sum);
  }
  return total.total();
}

}  // namespace kelvaro::distribution
