#include "gamma_tails.h"

#include <cmath>
#include <cstdint>

#include "large_shape_tail.h"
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
Scaled upper_sum(double df, double x) {
  const double a = 0.5 * df;
  if (a <= 1.0) return small_shape_upper_tail(df, x);
  const auto m = static_cast<std::int64_t>(std::ceil(a) - 1.0);
  const RunSum run = sum_falling_run(a, x, -1, -1, -m);
  if (!run.reached_last) return run.sum;
  ScaledSum total;
  total.add(run.sum);
  total.add(small_shape_upper_tail(2.0 * (a - static_cast<double>(m)), x));
  return total.total();
}

}  // namespace

// For a > 1 the median lies within [a - 1/3, a], so Q(a, y) >= Q(1, 1) =
// 0.37 for y < a and 1 - P costs under a bit there. Below a = 1 the
// upper tail may be small on either side of a (a E1(y) for tiny a), so it
// is always summed by itself, and P is 1 - Q only where Q <= 1/2.
Scaled central_lower_tail(double df, double x) {
  const double a = 0.5 * df;
  if (df == 0.0) return {1.0, 0};
  if (const std::optional<ExpandedTail> expanded =
          large_shape_tail({a, 0.0}, x)) {
    return expanded->upper ? one_minus(expanded->value) : expanded->value;
  }
  if (a <= 1.0) {
    const Scaled upper = small_shape_upper_tail(df, x);
    return double_of_scaled(upper) <= 0.5 ? one_minus(upper) : lower_sum(a, x);
  }
  if (0.5 * x < a) return lower_sum(a, x);
  return one_minus(upper_sum(df, x));
}

Scaled central_upper_tail(double df, double x) {
  const double a = 0.5 * df;
  if (df == 0.0) return {};
  if (const std::optional<ExpandedTail> expanded =
          large_shape_tail({a, 0.0}, x)) {
    return expanded->upper ? expanded->value : one_minus(expanded->value);
  }
  if (a > 1.0 && 0.5 * x < a) return one_minus(lower_sum(a, x));
  return upper_sum(df, x);
}

}  // namespace kelvaro::distribution
