/*
 * Scalar entry points to the lane code: the test compares R^2 with kSmallestR^2, avoiding a square
 * root, and the density returns lane 0 of the kOneValueWidth evaluation.
 */
#include "uniform_expansion.h"

#include "uniform_expansion_lanes.h"

namespace kelvaro::distribution {

bool uniform_expansion_serves(double x, double df, double lambda) {
  const double nu = 0.5 * df - 1.0;
  return nu * nu + lambda * x >= kSmallestR * kSmallestR;
}

DoubleDouble log_uniform_density(double x, double df, double lambda) {
  const auto log = log_uniform_density_lanes<kOneValueWidth>(
      in_both_lanes(x), in_both_lanes(df), in_both_lanes(lambda));
  return {log.hi[0], log.lo[0]};
}

}  // namespace kelvaro::distribution
