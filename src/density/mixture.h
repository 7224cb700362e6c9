// The noncentral chi-square density as its Poisson mixture of central
// ones, summed outward from the largest term.
#pragma once

#include "double_double.h"

namespace kelvaro::density {

// ln f(x; df, lambda) for x > 0 finite, df >= 0 finite and lambda >= 0
// finite, not both 0, in two doubles.
// Where the peak's index passes 2^52 (lambda x beyond 1e31, far outside
// the domain) the sum cannot be formed and the result may be NaN.
DoubleDouble log_mixture_density(double x, double df, double lambda);

// The leading term of the Bessel form's expansion for large sqrt(lambda x),
//   ln f ~ -ln 2 - (sqrt x - sqrt lambda)^2 / 2 + (df/4 - 1/2) ln(x / lambda)
//          - ln(2 pi sqrt(lambda x)) / 2,
// in plain doubles: a finite stand-in where the sum cannot be formed.
double log_density_far_out(double x, double df, double lambda);

}  // namespace kelvaro::density
