// Probabilities far below the smallest double: a value kept as a mantissa
// and a binary exponent, mantissa 2^exponent. The distribution's tails
// reach e^-(5e11) inside the domain, and their sums add terms that each
// stand far outside the double range while their ratios do not. Scaling
// by a power of two is exact, so the representation costs no accuracy.
#pragma once

#include <cstdint>
#include <limits>

#include "binary_scaling.h"
#include "double_double.h"

namespace kelvaro::distribution {

struct Scaled {
  double mantissa = 0.0;
  std::int64_t exponent = 0;
};

// m 2^e for any whole e: 0 far below the smallest double (mantissas stay
// below 2^900, so a shift below -2000 leaves less than the smallest
// subnormal); the caller keeps e small enough that no finite value
// overflows. Inline: every step of every sum takes several. Where 2^e is
// a normal double, one multiplication by it, built from its bits: exact,
// or where the result is subnormal rounded once, as ldexp rounds it.
inline double shifted(double m, std::int64_t e) {
  if (e >= -1022 && e <= 1023) return m * power_of_two(static_cast<int>(e));
  if (e < -2000) return 0.0;
  if (e > 2100) return m * std::numeric_limits<double>::infinity();
  return scale_by_power_of_two(m, static_cast<int>(e));
}

// Whether a mantissa lies where its products and shifts into a sum's scale
// need no normalizing: within [2^-500, 2^500].
inline bool within_half_range(double m) {
  return m >= 0x1p-500 && m <= 0x1p500;
}

// The product of factors of which one lies outside the half range.
Scaled product_far(Scaled a, Scaled b);

// The product a b, exact but for the one rounding of the product of the
// mantissas. Inline: every term of every sum takes one, and most factors
// need no normalizing, their product staying within [2^-1000, 2^1000].
inline Scaled product(Scaled a, Scaled b) {
  if (within_half_range(a.mantissa) && within_half_range(b.mantissa)) {
    return {a.mantissa * b.mantissa, a.exponent + b.exponent};
  }
  return product_far(a, b);
}

// e^log as a mantissa within [0.7, 1.42] and an exponent: the mantissa is
// e^(log - k ln 2), rounded once (0.6 ulp). A log of -inf, or below
// -2^60, gives 0.
Scaled scaled_from_log(DoubleDouble log);

// ln of a positive scaled value in two doubles, within 2e-23 + 3e-32 |ln|
// absolute plus the mantissa's own error; -inf for 0.
DoubleDouble log_of_scaled(Scaled value);

// A positive scaled value rounded once to a double (subnormal or 0 below
// the smallest double, +inf beyond the largest).
double double_of_scaled(Scaled value);

// 1 - value for a value at most about 1/2, rounded once: within 1 ulp of
// a result that is at least 1/2.
Scaled one_minus(Scaled value);

// A sum of positive terms, compensated (Neumaier's two-sum on every
// addition: the error stays within 2 ulp of the total however many terms
// it takes, where a plain sum of a million terms could lose 1e-10), in a
// binary scale that follows the largest term. Each term is normalized
// before it is shifted into the sum's scale, so that neither overflows
// whatever the terms' own scales; a NaN term makes the total NaN.
class ScaledSum {
 public:
  // Inline for the usual term, which lies near the sum's scale: it is
  // shifted as it is, to below 2^900, so that the sum, at most 2^600
  // before, stays below 2^901 until it is rebased.
  void add(double mantissa, std::int64_t exponent) {
    if (sum_.hi > 0.0 && within_half_range(mantissa)) {
      const std::int64_t shift = exponent - exponent_;
      if (shift >= -1100 && shift <= 400) {
        sum_ = double_double::add(sum_, shifted(mantissa, shift));
        if (sum_.hi > kRebaseAbove) rebase();
        return;
      }
    }
    add_far(mantissa, exponent);
  }
  void add(Scaled term) { add(term.mantissa, term.exponent); }
  Scaled total() const { return {sum_.hi + sum_.lo, exponent_}; }
  // The running total's mantissa and exponent, for the stopping tests
  // of the sums that feed it.
  double mantissa() const { return sum_.hi + sum_.lo; }
  std::int64_t exponent() const { return exponent_; }

 private:
  static constexpr double kRebaseAbove = 0x1p600;

  // Any other term: the first, one far from the sum's scale, 0, inf, NaN.
  void add_far(double mantissa, std::int64_t exponent);
  void rebase() {
    sum_ = double_double::scale(sum_, 0x1p-600);
    exponent_ += 600;
  }

  DoubleDouble sum_{};
  std::int64_t exponent_ = 0;
};

}  // namespace kelvaro::distribution
