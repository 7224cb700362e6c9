// The noncentral chi-square distribution's two tails as Poisson mixtures
// of central gamma tails, rearranged into single sums of positive terms.
// With a = df/2, y = x/2, mu = lambda/2, w_i the Poisson weights and
// g(b, y) = y^b e^-y / Gamma(b + 1), P(b, y) = sum_{k>=0} g(b + k, y), so
//   F = sum_i w_i P(a + i, y)     = sum_{n>=0} g(a + n, y) C(n),
//   Q = sum_i w_i Q(a + i, y)     = Q(a, y) + sum_{n>=0} g(a + n, y) S(n),
// with C(n) = sum_{i<=n} w_i and S(n) = sum_{i>n} w_i the Poisson tails.
// Every term is positive, so neither tail is ever 1 minus the other.
#pragma once

#include "scaled.h"

namespace kelvaro::distribution {

// F and Q for df = 2a >= 0, x > 0, lambda > 0 with a + x/2 + lambda/2 below
// 2^42; NaN (as the mantissa) where a sum would take more than 2^27 terms,
// which the domain's sums stay far below.
Scaled mixture_lower_tail(double df, double x, double lambda);
Scaled mixture_upper_tail(double df, double x, double lambda);

}  // namespace kelvaro::distribution
