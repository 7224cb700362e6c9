#include "gamma_tails.h"

#include <cmath>
#include <cstdint>

#include "large_shape_tail.h"
#include "run_sums.h"
#include "small_shape_tail.h"

namespace kelvaro::distribution {

namespace {

// Where y < a + n the terms g(a + n + k, y) fall by y/(a + n + k + 1) < 1
// a step.
Scaled lower_sum(double a, std::int64_t n, const HalfMean& half_x) {
  return sum_falling_run(a, half_x, n, +1, n).sum;
}

// Where y >= a + n the terms g(a + n - j, y) fall by (a + n - j)/y < 1 a
// step down, and Q(a0, y) <= g(a0 - 1, y) continues them, so the stopping
// bound covers it until the run reaches a0 = a - m, 0 < a0 <= 1; a - m is
// exact (Sterbenz), and for a <= 1 a0 is a itself, given as df.
Scaled upper_sum(double df, std::int64_t n, const HalfMean& half_x) {
  const double a = 0.5 * df;
  const auto m = a <= 1.0 ? std::int64_t{0}
                          : static_cast<std::int64_t>(std::ceil(a) - 1.0);
  const double twice_a0 = a <= 1.0 ? df : 2.0 * (a - static_cast<double>(m));
  const double x = half_x.given();
  if (n == 0 && m == 0) return small_shape_upper_tail(twice_a0, x);
  const RunSum run = sum_falling_run(a, half_x, n - 1, -1, -m);
  if (!run.reached_last) return run.sum;
  ScaledSum total;
  total.add(run.sum);
  total.add(small_shape_upper_tail(twice_a0, x));
  return total.total();
}

}  // namespace

std::optional<Scaled> expanded_shape_tail(double df, std::int64_t n,
                                          const HalfMean& half_x, bool upper) {
  const std::optional<ExpandedTail> expanded = large_shape_tail(
      double_double::two_sum(0.5 * df, static_cast<double>(n)), half_x);
  if (!expanded) return std::nullopt;
  return expanded->upper == upper ? expanded->value
                                  : one_minus(expanded->value);
}

// Temme's expansion where it serves; elsewhere the sum on y's side, the
// other tail being at least 0.37 there (the median of a shape above 1
// lies within [s - 1/3, s]).
Scaled shifted_shape_tail(double df, std::int64_t n, const HalfMean& half_x,
                          bool upper) {
  if (const std::optional<Scaled> expanded =
          expanded_shape_tail(df, n, half_x, upper)) {
    return *expanded;
  }
  // The runs copy half_x: its logarithm, formed here once, serves every
  // later call with it (the samples of a sampled sum).
  half_x.log();
  const double a = 0.5 * df;
  if (half_x.mu() < a + static_cast<double>(n)) {
    const Scaled lower = lower_sum(a, n, half_x);
    return upper ? one_minus(lower) : lower;
  }
  const Scaled tail = upper_sum(df, n, half_x);
  return upper ? tail : one_minus(tail);
}

// Below a = 1 the upper tail may be small on either side of a (a E1(y)
// for tiny a), so it is always summed by itself, and P is 1 - Q only
// where Q <= 1/2.
Scaled central_lower_tail(double df, double x) {
  if (df == 0.0) return {1.0, 0};
  if (0.5 * df <= 1.0) {
    const HalfMean half_x(x);
    const Scaled upper = upper_sum(df, 0, half_x);
    return double_of_scaled(upper) <= 0.5 ? one_minus(upper)
                                          : lower_sum(0.5 * df, 0, half_x);
  }
  return shifted_shape_tail(df, 0, HalfMean(x), false);
}

Scaled central_upper_tail(double df, double x) {
  return central_upper_tail(df, HalfMean(x));
}

Scaled central_upper_tail(double df, const HalfMean& half_x) {
  if (df == 0.0) return {};
  if (0.5 * df <= 1.0) return upper_sum(df, 0, half_x);
  return shifted_shape_tail(df, 0, half_x, true);
}

}  // namespace kelvaro::distribution
