// Where the terms of the distribution function's sums peak when both of
// their factors, a Poisson weight with mean mu = lambda/2 and a gamma
// term at y = x/2, fall like their densities: the index n at which their
// slopes ln(mu/n) and ln(y/(a + n)) add to 0.
#pragma once

#include <cmath>

namespace kelvaro::distribution {

// J, the root of n (a + n) = mu y, as 2 mu y/(a + sqrt(a^2 + 4 mu y)),
// which does not cancel.
inline double joint_root(double a, double x, double lambda) {
  const double product = (0.5 * lambda) * (0.5 * x);
  return 2.0 * product / (a + std::sqrt(a * a + 4.0 * product));
}

}  // namespace kelvaro::distribution
