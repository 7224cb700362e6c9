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

}  // namespace kelvaro::distribution
