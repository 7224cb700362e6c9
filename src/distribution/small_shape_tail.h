// The central gamma upper tail Q(a, y) = Gamma(a, y)/Gamma(a) for the
// smallest shapes, 0 < a <= 1, from which the larger shapes step up
// (gamma_tails.h).
#pragma once

#include "scaled.h"

namespace kelvaro::distribution {

// Q(a, x/2) for 0 < a <= 1 and x > 0 with a given as twice_a = 2a (df, or
// 2a exactly where a steps down to here), within about 9e-16 relative
// (the bounds are in small_shape_tail.cpp), for every a down to the
// smallest subnormal df: the value then lies near a E1(x/2), below the
// smallest double, and a rounded half of a subnormal df would be off by
// up to a third.
Scaled small_shape_upper_tail(double twice_a, double x);

// erfcx(t/sqrt 2)/2 = e^(t^2/2) Q(1/2, t^2/2) for t^2 >= 0: the Gaussian's
// upper tail beyond t over its density's exponential, a moderate number
// however large t is. Insensitive to the rounding of t^2: its relative
// change is about 1/t^2 of t^2's.
double half_scaled_complement(double t_squared);

}  // namespace kelvaro::distribution
