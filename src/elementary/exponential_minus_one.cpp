/*
 * Gives e^t - 1 from a Horner-summed Taylor series for |t| <= 1/2, and from the exponential
 * elsewhere, NaN included.
 */
#include "exponential_minus_one.h"

#include "exponential.h"

namespace kelvaro {

double exponential_minus_one(double t) {
  if (!(t >= -0.5 && t <= 0.5)) return exponential(t) - 1.0;
  // 1/k! for k = 18 down to 2.
  constexpr double inverse_factorials[] = {
      1.0 / 6402373705728000.0,
      1.0 / 355687428096000.0,
      1.0 / 20922789888000.0,
      1.0 / 1307674368000.0,
      1.0 / 87178291200.0,
      1.0 / 6227020800.0,
      1.0 / 479001600.0,
      1.0 / 39916800.0,
      1.0 / 3628800.0,
      1.0 / 362880.0,
      1.0 / 40320.0,
      1.0 / 5040.0,
      1.0 / 720.0,
      1.0 / 120.0,
      1.0 / 24.0,
      1.0 / 6.0,
      0.5,
  };
  double series = 0.0;
  for (const double c : inverse_factorials) series = series * t + c;
  // series holds the sum of t^(k-2)/k! for k = 2..18, so this adds the terms t^2 through t^18 to
  // t.
  return t + t * (t * series);
}

}  // namespace kelvaro
