#include "run_sums.h"

#include <cmath>

#include "compensated_sum.h"

namespace kelvaro::distribution {

namespace {

// In the binary scale of the first term, the largest: the sum stays
// within a few thousand times it, and later terms come in by a power of
// two that changes only where the run's exponent does. The inner loop
// steps the run's stretch, in registers, until it must anchor or
// rescale.
template <bool kTracks>
RunSum sum_run(PoissonTermRun run, int step, std::int64_t last) {
  const std::int64_t exponent = run.exponent();
  const double last_index = static_cast<double>(last);
  double factor = 1.0;
  CompensatedSum total;
  double previous = run.mantissa();
  total.add(previous);
  // Whether the sum ends at term; a NaN never compares as falling, and
  // ends it too instead of walking on.
  const auto ends_at = [&](double term) {
    total.add(term);
    if (std::isnan(total.sum)) return true;
    if (rest_is_negligible(previous, term, total.sum)) return true;
    previous = term;
    return false;
  };
  const auto result = [&](bool reached_last) {
    return RunSum{{std::isnan(total.sum) ? total.sum : total.value(), exponent},
                  reached_last};
  };
  for (;;) {
    RunStretch s = run.stretch();
    for (;;) {
      if (step < 0 && s.index() == last_index) return result(true);
      s.step_alone<kTracks>(step);
      if (s.ended()) break;
      if (ends_at(s.mantissa<kTracks>() * factor)) return result(false);
    }
    run.resume(s);
    factor = shifted(1.0, run.exponent() - exponent);
    if (ends_at(run.mantissa() * factor)) return result(false);
  }
}

}  // namespace

RunSum sum_falling_run(PoissonTermRun run, int step, std::int64_t last) {
  if (run.may_drop_bits()) return sum_run<true>(run, step, last);
  return sum_run<false>(run, step, last);
}

RunSum sum_falling_run(double offset, const HalfMean& mean, std::int64_t first,
                       int step, std::int64_t last) {
  return sum_falling_run(PoissonTermRun(offset, mean, first), step, last);
}

// The Poisson median lies within [mu - ln 2, mu + 1/3]: below mu the lower
// sum is at most about a half, and above it the upper one.
Scaled poisson_at_most(const PoissonTermRun& at_n,
                       const PoissonTermRun& at_next) {
  if (static_cast<double>(at_n.index()) < at_n.mean()) {
    return sum_falling_run(at_n, -1, 0).sum;
  }
  return one_minus(sum_falling_run(at_next, +1, 0).sum);
}

Scaled poisson_above(const PoissonTermRun& at_n,
                     const PoissonTermRun& at_next) {
  if (static_cast<double>(at_n.index()) < at_n.mean()) {
    return one_minus(sum_falling_run(at_n, -1, 0).sum);
  }
  return sum_falling_run(at_next, +1, 0).sum;
}

}  // namespace kelvaro::distribution
