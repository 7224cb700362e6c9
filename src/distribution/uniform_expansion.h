// The noncentral chi-square density in its Bessel form,
//   f = e^(-(x + lambda)/2) (x / lambda)^(nu/2) I_nu(sqrt(lambda x)) / 2,
//   nu = df/2 - 1,
// with I_nu from Debye's uniform asymptotic expansion, where
// R = sqrt(nu^2 + lambda x) is large: large df, large lambda x, or both, up
// to the largest doubles, where the Poisson mixture's sum grows too wide
// or its peak passes the whole numbers a double holds.
#pragma once

#include "double_double.h"

namespace kelvaro::distribution {

// Whether R >= 44, where log_uniform_density holds to 2^-66 relative
// before its roundings. Decided in plain doubles: near the edge either
// form is accurate.
bool uniform_expansion_serves(double x, double df, double lambda);

// ln f for x > 0, df >= 0 and lambda >= 0 finite where
// uniform_expansion_serves, in two doubles; -DBL_MAX where ln f lies below
// it (df or x beyond 1e305).
DoubleDouble log_uniform_density(double x, double df, double lambda);

}  // namespace kelvaro::distribution
