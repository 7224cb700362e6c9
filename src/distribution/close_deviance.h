// The deviance n ln(n / mu) + mu - n where n and mu are close, for one
// value or a vector of them (the value type T of double_double.h).
#pragma once

#include "double_double.h"

namespace kelvaro::distribution {
// Internal linkage, as in double_double.h.
namespace {

// 1/3 in two doubles, to 2^-107.
inline constexpr DoubleDouble kOneThird{0x1.5555555555555p-2,
                                        0x1.5555555555555p-56};

// Where n and mu lie within a tenth of their sum, the deviance is formed
// from their difference and sum (close_deviance) without a logarithm;
// elsewhere as n ln(n / mu) - (n - mu), which cancels to no less than a
// fifth. A bool, or a mask of the lanes.
template <class T>
auto deviance_is_close(DoubleDoubleOf<T> difference, DoubleDoubleOf<T> total) {
  const T bound = 0.1 * total.hi;
  return (difference.hi < bound) & (-difference.hi < bound);
}

// Near n = mu the deviance is a small difference of large parts; with
// v = (n - mu) / (n + mu),
//   n ln(n / mu) + mu - n = (n - mu) v + 2n (v^3/3 + v^5/5 + ...)
// (Loader's bd0), where the leading product and 2n v^3/3 (up to 7% of it
// for |v| < 0.1) are kept in two doubles and the rest, below 0.05% of it,
// is a double: its rounding adds at most 0.001 ulp of the deviance, which
// at the mixture's peak may reach a few hundred. The series stops at
// v^21, below 1e-20 of the leading term. difference = n - mu and
// total = n + mu must hold the last bits of two doubles.
template <class T>
DoubleDoubleOf<T> close_deviance(DoubleDoubleOf<T> n,
                                 DoubleDoubleOf<T> difference,
                                 DoubleDoubleOf<T> total) {
  using namespace double_double;
  const DoubleDoubleOf<T> v = div(difference, total);
  const T w = v.hi * v.hi;
  T series = T{} + 1.0 / 21;
  for (int odd = 19; odd >= 5; odd -= 2) series = series * w + 1.0 / odd;
  const DoubleDoubleOf<T> cubic = mul(scale(mul(mul(n, v), mul(v, v)), 2.0),
                                      double_double::broadcast<T>(kOneThird));
  const T rest = 2.0 * n.hi * v.hi * w * w * series;
  return add(add(mul(difference, v), cubic), rest);
}

}  // namespace
}  // namespace kelvaro::distribution
