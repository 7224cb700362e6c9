// The distribution function's textbook sums, sum_n w(n) T(a + n, y), from
// every H-th term where the terms are wide: a fixed number of terms in
// place of walks of about 20 sigma, sigma the terms' width.
#pragma once

#include <optional>

#include "scaled.h"

namespace kelvaro::distribution {

// F (upper false) or Q where the terms' width lets the samples stand for
// the sum (a spacing H of at least 24, the peak at least 32 widths above
// 0); nullopt elsewhere. Within about 1e-15 relative, as its terms.
std::optional<Scaled> sampled_mixture_tail(double df, double x, double lambda,
                                           bool upper);

}  // namespace kelvaro::distribution
