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

// Below e^-(2^60) the exponent would not fit its 64 bits; no sum comes
// near it (the distribution's logarithms stay above -2^44).
constexpr double kLowestLog = 0x1p60;

}  // namespace

// k = nearest whole number to log / ln 2; k ln 2 in two doubles is exact
// to 2^-106 relative for |k| < 2^53, and the reduced argument lies within
// [-0.35, 0.35].
Scaled scaled_from_log(DoubleDouble log) {
  if (!(log.hi > -kLowestLog)) return {};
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

namespace {

// The mantissa brought within [1, 2), exactly; finite positive values only.
Scaled normalized(double mantissa, std::int64_t exponent) {
  const int e = binary_exponent(mantissa);
  return {scale_by_power_of_two(mantissa, -e), exponent + e};
}

}  // namespace

Scaled product_far(Scaled a, Scaled b) {
  if (!(a.mantissa > 0.0 && b.mantissa > 0.0) ||
      !(std::isfinite(a.mantissa) && std::isfinite(b.mantissa))) {
    return {a.mantissa * b.mantissa, 0};
  }
  const Scaled left = normalized(a.mantissa, a.exponent);
  const Scaled right = normalized(b.mantissa, b.exponent);
  return {left.mantissa * right.mantissa, left.exponent + right.exponent};
}

void ScaledSum::add_far(double term_mantissa, std::int64_t term_exponent) {
  if (!std::isfinite(term_mantissa)) {
    sum_ = {std::numeric_limits<double>::quiet_NaN(), 0.0};
    return;
  }
  if (!(term_mantissa > 0.0)) return;
  const auto [mantissa, exponent] = normalized(term_mantissa, term_exponent);
  if (sum_.hi == 0.0) {
    sum_ = {mantissa, 0.0};
    exponent_ = exponent;
  } else {
    if (exponent > exponent_ + 600) {
      const std::int64_t shift = exponent - exponent_;
      sum_ = {shifted(sum_.hi, -shift), shifted(sum_.lo, -shift)};
      exponent_ = exponent;
    }
    sum_ = double_double::add(sum_, shifted(mantissa, exponent - exponent_));
  }
  if (sum_.hi > kRebaseAbove) rebase();
}

}  // namespace kelvaro::distribution
