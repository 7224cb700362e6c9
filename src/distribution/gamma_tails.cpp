#include "gamma_tails.h"

#include <cmath>
#include <cstdint>

#include "run_sums.h"
#include "small_shape_tail.h"

namespace kelvaro::distribution {

namespace {

// Where y < a the terms g(a + k, y) fall by y/(a + k + 1) < 1 a step.
Scaled lower_sum(double a, double x) {
  return sum_falling_run(a, x, 0, +1, 0).sum;
}

// Where y >= a the terms g(a - j, y) fall by (a - j)/y < 1 a step down,
// and Q(a0, y) <= g(a0 - 1, y) continues them, so the stopping bound
// covers it until the run reaches a0. a - m is exact (Sterbenz).
Scaled upper_sum(double a, double x) {
  if (a <= 1.0) return small_shape_upper_tail(a, x);
  const auto m = static_cast<std::int64_t>(std::ceil(a) - 1.0);
  const RunSum run = sum_falling_run(a, x, -1, -1, -m);
  if (!run.reached_last) return run.sum;
  ScaledSum total;
  total.add(run.sum);
  total.add(small_shape_upper_tail(a - static_cast<double>(m), x));
  return total.total();
}

}  // namespace

Scaled central_lower_tail(double a, double x) {
  if (a == 0.0) return {1.0, 0};
  if (0.5 * x < a) return lower_sum(a, x);
  return one_minus(upper_sum(a, x));
}

Scaled central_upper_tail(double a, double x) {
  if (a == 0.0) return {};
  if (0.5 * x < a) return one_minus(lower_sum(a, x));
  return upper_sum(a, x);
}

}  // namespace kelvaro::distribution
