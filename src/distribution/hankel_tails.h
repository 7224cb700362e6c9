// The distribution function's tails for large noncentrality, in a few
// hundred operations instead of sums of about (lambda x)^(1/4) terms:
// Hankel's expansion of the Bessel function in the density, integrated
// term by term in s = sqrt(t) about s = sqrt(lambda) or about s = sqrt(x).
#pragma once

#include <optional>

#include "expanded_tail.h"

namespace kelvaro::distribution {

// The tail on beta's side, beta = sqrt(x) - sqrt(lambda): Q (upper) for
// beta >= 0, F below, where one of the expansion's two forms serves: about
// sqrt(lambda) for lambda >= 80, |df - 1| and |df - 2| at most
// sqrt(lambda)/2, |beta| at most sqrt(lambda)/4 (from lambda = 112 at
// most sqrt(lambda)/2 and below 8) and |beta (df - 1)/2| at
// most sqrt(lambda)/2; about sqrt(x) for |beta| >= 8, sqrt(lambda x) >=
// 100, (df/2 - 1)^2 at most sqrt(lambda x)/4 and |df - 1|/2 at most an
// eighth of |beta| sqrt(x). Each declines where its series would not fall
// below 2^-60 within its limits; nullopt elsewhere.
std::optional<ExpandedTail> hankel_tail(double df, double x, double lambda);

}  // namespace kelvaro::distribution
