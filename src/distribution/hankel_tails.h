// The distribution function's tails for large noncentrality, in a few
// hundred operations instead of sums of about (lambda x)^(1/4) terms:
// Hankel's expansion of the Bessel function in the density, integrated
// term by term in s = sqrt(t) about s = sqrt(lambda).
#pragma once

#include <optional>

#include "scaled.h"

namespace kelvaro::distribution {

// F (upper false) or Q (upper true) for lambda >= 100, |df - 1| and
// |df - 2| at most sqrt(lambda)/2, and beta = sqrt(x) - sqrt(lambda) with
// |beta| at most sqrt(lambda)/4 and |beta (df - 1)/2| at most
// sqrt(lambda)/2, where both
// expansions' terms fall below 2^-60 of their sums within their limits;
// nullopt elsewhere.
std::optional<Scaled> hankel_tail(double df, double x, double lambda,
                                  bool upper);

}  // namespace kelvaro::distribution
