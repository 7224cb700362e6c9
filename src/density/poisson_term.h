// The logarithm of the Poisson density mu^n e^-mu / Gamma(n + 1) for real
// n, which is also the gamma density with shape n + 1 at mu. Every term of
// the noncentral chi-square mixture is a product of two of them.
#pragma once

#include "double_double.h"

namespace kelvaro::density {

// mu > 0 with log_mu = ln mu; n >= -1 given as two doubles, n.hi + n.lo.
// -inf for n = -1. Within about 1e-16 absolute where the result is above
// -800 (tests/density/), so that its exponential keeps 1e-16 relative.
DoubleDouble log_poisson_term(DoubleDouble n, double mu, DoubleDouble log_mu);

// The deviance n ln(n / mu) + mu - n >= 0 for n, mu > 0 with log_n = ln n
// and log_mu = ln mu, in two doubles.
DoubleDouble deviance(DoubleDouble n, DoubleDouble log_n, double mu,
                      DoubleDouble log_mu);

}  // namespace kelvaro::density
