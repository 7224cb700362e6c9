// The natural logarithm kept as two doubles, for sums whose large parts
// cancel (n ln mu - mu in the Poisson and gamma densities): the density's
// terms need n ln mu to about 1e-17 absolute for n up to 1e8 and beyond,
// far beyond one double.
#pragma once

#include "double_double.h"

namespace kelvaro {

// ln a for a > 0 finite, normal or subnormal, within 2e-23 + 3e-32 |ln a|
// absolute; the reason and the measure are in log_double_double.cpp.
// Other arguments give no meaningful value.
DoubleDouble log_double_double(double a);

// ln(a.hi + a.lo), within the same bound plus 2^-107 relative.
DoubleDouble log_double_double(DoubleDouble a);

// Both logarithms of two-double values at the cost of one: each lane of
// the two-lane form takes one, with the bits of log_double_double.
struct LogPair {
  DoubleDouble first;
  DoubleDouble second;
};
LogPair log_double_double(DoubleDouble a, DoubleDouble b);

}  // namespace kelvaro
