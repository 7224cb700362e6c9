// Patnaik's central fit of the noncentral chi-square with Wilson and
// Hilferty's cube root: a closed-form x at a given normal deviate, which
// the quantile starts from and the distribution function takes as its
// median (z = 0) to choose which tail to sum first.
#pragma once

#include <cmath>

namespace kelvaro::distribution {

// Patnaik's central fit X ~ c chi2(nu), with the first two moments of X
// (mean m = df + delta, variance 2 s with s = df + 2 delta): c = s/m,
// nu = m^2/s; and Wilson and Hilferty's normal cube root for chi2(nu):
// x = m (1 - h + z sqrt(h))^3, h = 2/(9 nu). The cube's base is
// negative or 0 where nu is small and the tail deep: there the fit has
// nothing to say, and 0 is returned.
inline double patnaik_wilson_hilferty(double z, double df, double delta) {
  const double mean = df + delta;
  const double h = 2.0 * (df + 2.0 * delta) / (9.0 * mean * mean);
  const double base = 1.0 - h + z * std::sqrt(h);
  return base > 0.0 ? mean * base * base * base : 0.0;
}

}  // namespace kelvaro::distribution
