// Where the quantile's iteration starts: a closed-form approximation of x
// with T(x) = p, T the lower or the upper tail and p at most 1/2. It need
// only be near enough for Newton's steps on ln T to take over; its error
// decides how many steps they take, not what they reach.
#pragma once

#include "ncx2_distribution.h"

namespace kelvaro::distribution {

// A positive x for 0 < p <= 1/2, 0 <= df, 0 <= delta, df + delta > 0.
double quantile_start(double p, double df, double delta, Tail tail);

}  // namespace kelvaro::distribution
