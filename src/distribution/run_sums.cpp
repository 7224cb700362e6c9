#include "run_sums.h"

#include "poisson_term_run.h"

namespace kelvaro::distribution {

RunSum sum_falling_run(double offset, double given_mean, std::int64_t first,
                       int step, std::int64_t last) {
  PoissonTermRun run(offset, given_mean, first);
  ScaledSum total;
  total.add(run.term());
  for (;;) {
    if (step < 0 && run.index() == last) return {total.total(), true};
    const Scaled before = run.term();
    if (step < 0) {
      run.step_down();
    } else {
      run.step_up();
    }
    const Scaled term = run.term();
    total.add(term);
    if (rest_is_negligible(before, term, total)) {
      return {total.total(), false};
    }
  }
}

// The Poisson median lies within [mu - ln 2, mu + 1/3]: below mu the lower
// sum is at most about a half, and above it the upper one.
Scaled poisson_at_most(std::int64_t n, double lambda) {
  if (static_cast<double>(n) < 0.5 * lambda) {
    return sum_falling_run(0.0, lambda, n, -1, 0).sum;
  }
  return one_minus(sum_falling_run(0.0, lambda, n + 1, +1, 0).sum);
}

Scaled poisson_above(std::int64_t n, double lambda) {
  if (static_cast<double>(n) < 0.5 * lambda) {
    return one_minus(sum_falling_run(0.0, lambda, n, -1, 0).sum);
  }
  return sum_falling_run(0.0, lambda, n + 1, +1, 0).sum;
}

}  // namespace kelvaro::distribution
