// The noncentral chi-square density as its Poisson mixture of central
// ones, summed outward from the largest term.
#pragma once

#include "double_double.h"

namespace kelvaro::distribution {

// ln f(x; df, lambda) for x > 0 finite, df >= 0 and lambda >= 0 with
// (df/2 - 1)^2 + lambda x below 44^2, where the peak's index is at most 23
// and the terms at most 4.1 indices wide; beyond that the uniform
// expansion (uniform_expansion.h) takes over. In two doubles; -inf for
// df = lambda = 0, which has no continuous part.
DoubleDouble log_mixture_density(double x, double df, double lambda);

}  // namespace kelvaro::distribution
