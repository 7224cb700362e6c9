#include "scaled.h"

#include <cmath>
#include <limits>

#include "binary_scaling.h"
#include "constants.h"
#include "exponential.h"
#include "log_double_double.h"

namespace kelvaro::distribution {

using namespace double_double;

namespace {

// Mantissas stay below 2^600 (ScaledSum rebases beyond it), so a shift
// below -1700 leaves less than the smallest subnormal.
constexpr std::int64_t kNegligibleShift = -1700;
constexpr double kRebaseAbove = 0x1p600;

}  // namespace

double shifted(double m, std::int64_t e) {
  if (e < kNegligibleShift) return 0.0;
  if (e > 2100) return m * std::numeric_limits<double>::infinity();
  return scale_by_power_of_two(m, static_cast<int>(e));
}

// k = nearest whole number to log / ln 2; k ln 2 in two doubles is exact
// to 2^-106 relative for |k| < 2^53, and the reduced argument lies within
// [-0.35, 0.35].
Scaled scaled_from_log(DoubleDouble log) {
  if (log.hi == -std::numeric_limits<double>::infinity()) return {};
  const double k = std::nearbyint(log.hi / ln2.hi);
  const DoubleDouble k_ln2 = add(two_product(k, ln2.hi), k * ln2.lo);
  const DoubleDouble reduced = sub(log, k_ln2);
  return {exponential_of_sum(reduced.hi, reduced.lo),
          static_cast<std::int64_t>(k)};
}

DoubleDouble log_of_scaled(Scaled value) {
  if (!(value.mantissa > 0.0)) {
    return {-std::numeric_limits<double>::infinity(), 0.0};
  }
  const double e = static_cast<double>(value.exponent);
  return add(log_double_double(value.mantissa),
             add(two_product(e, ln2.hi), e * ln2.lo));
}

// Exact where the result is a normal double; through the logarithm where
// it is subnormal, so that it rounds once.
double double_of_scaled(Scaled value) {
  const double m = value.mantissa;
  if (!(m > 0.0) || m == std::numeric_limits<double>::infinity()) return m;
  const std::int64_t e = value.exponent + binary_exponent(m);
  if (e > 1023) return std::numeric_limits<double>::infinity();
  if (e >= -1022) return shifted(m, value.exponent);
  const DoubleDouble log = log_of_scaled(value);
  return exponential_of_sum(log.hi, log.lo);
}

Scaled one_minus(Scaled value) { return {1.0 - double_of_scaled(value), 0}; }

void ScaledSum::add(double mantissa, std::int64_t exponent) {
  if (std::isnan(mantissa)) sum_ = {mantissa, 0.0};
  if (!(mantissa > 0.0)) return;
  if (sum_.hi == 0.0) {
    sum_ = {mantissa, 0.0};
    exponent_ = exponent;
  } else {
    if (exponent > exponent_ + 600) {
      const std::int64_t rebase = exponent - exponent_;
      sum_ = {shifted(sum_.hi, -rebase), shifted(sum_.lo, -rebase)};
      exponent_ = exponent;
    }
    sum_ = double_double::add(sum_, shifted(mantissa, exponent - exponent_));
  }
  if (sum_.hi > kRebaseAbove) {
    sum_ = scale(sum_, 0x1p-600);
    exponent_ += 600;
  }
}

Scaled ScaledSum::total() const { return {sum_.hi + sum_.lo, exponent_}; }

}  // namespace kelvaro::distribution
