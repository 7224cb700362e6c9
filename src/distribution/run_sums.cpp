#include "run_sums.h"

#include <cmath>

#include "compensated_sum.h"

namespace kelvaro::distribution {

// In the binary scale of the first term, the largest: the sum stays
// within a few thousand times it, and later terms come in by a power of
// two that changes only where the run's exponent does.
RunSum sum_falling_run(PoissonTermRun run, int step, std::int64_t last) {
  const std::int64_t exponent = run.exponent();
  std::int64_t run_exponent = exponent;
  double factor = 1.0;
  CompensatedSum total;
  double previous = run.mantissa();
  total.add(previous);
  for (;;) {
    if (step < 0 && run.index() == last) {
      return {{total.value(), exponent}, true};
    }
    if (step < 0) {
      run.step_down();
    } else {
      run.step_up();
    }
    if (run.exponent() != run_exponent) {
      run_exponent = run.exponent();
      factor = shifted(1.0, run_exponent - exponent);
    }
    const double term = run.mantissa() * factor;
    total.add(term);
    // A NaN never compares as falling: give it back instead of walking on.
    if (std::isnan(total.sum)) return {{total.sum, exponent}, false};
    if (rest_is_negligible(previous, term, total.sum)) {
      return {{total.value(), exponent}, false};
    }
    previous = term;
  }
}

RunSum sum_falling_run(double offset, double given_mean, std::int64_t first,
                       int step, std::int64_t last) {
  return sum_falling_run(PoissonTermRun(offset, given_mean, first), step, last);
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
