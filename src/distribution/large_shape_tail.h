// The central gamma distribution's tails for large shapes in a fixed
// number of operations, where their sums take about sqrt(a) terms:
// Temme's uniform asymptotic expansion.
#pragma once

#include <optional>

#include "double_double.h"
#include "expanded_tail.h"
#include "poisson_term.h"

namespace kelvaro::distribution {

// The tail on eta's side of the central gamma distribution with shape a,
// given in two doubles (the mixture's a + n), at y = x/2 (half_x, whose
// logarithm a caller asking at many shapes forms once): Q (upper) for
// y >= a, P below, where the expansion serves, a >= 100 and |eta| <= 3/2
// (the deviance a ln(a/y) + y - a at most 9a/8); nullopt elsewhere. Within
// 1e-15 relative however far below the smallest double (the bound is in
// large_shape_tail.cpp).
std::optional<ExpandedTail> large_shape_tail(DoubleDouble a,
                                             const HalfMean& half_x);

}  // namespace kelvaro::distribution
