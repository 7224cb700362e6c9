// The noncentral chi-square quantile: x with F(x) = p, or with Q(x) = p
// for the upper tail, so that thresholds for probabilities far below
// 1e-16, which 1 - p cannot express, are asked for directly. In the
// conventions of Octave's ncx2inv. Host-free: the Octave module and
// kelvaro-run call it.
#pragma once

#include <cstddef>

#include "ncx2_distribution.h"
#include "operand.h"

namespace kelvaro::distribution {

// x_p with F(x_p) = p (Tail::lower) or Q(x_p) = p (Tail::upper), with
// these values outside the interior:
//   NaN in any input, p outside [0, 1], df < 0, delta < 0 or df = +inf:
//   NaN;
//   lower: p = 0 gives 0, p = 1 gives +inf; upper the other way round;
//   df = 0: 0 where the point mass e^(-delta/2) at 0 reaches p (lower
//   p <= e^(-delta/2), upper p >= 1 - e^(-delta/2));
//   delta = +inf, where all of the mass has left every finite x: +inf;
//   a quantile beyond df/2 + x/2 + delta/2 = 2^42, where the distribution
//   function ends: NaN.
// Elsewhere x_p is within 2e-14 min(p, 1 - p)/f(x_p) + 4 ulps of the
// true quantile, f the density (upper tail: 2e-14 p/f(x_p) + 4 ulps).
double ncx2_quantile(double p, double df, double delta, Tail tail);

// out[i] = ncx2_quantile(p[i], df[i], delta[i], tail) for i < count.
void ncx2_quantiles(Operand p, Operand df, Operand delta, std::size_t count,
                    Tail tail, double* out);

}  // namespace kelvaro::distribution
