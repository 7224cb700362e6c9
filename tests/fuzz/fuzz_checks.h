// What every fuzz target checks with: a failed requirement aborts, which
// libFuzzer reports with the input that caused it; and the inputs for which
// the distribution has no value at all.
#pragma once

#include <cmath>
#include <cstdlib>

namespace kelvaro::fuzzing {

inline void require(bool condition) {
  if (!condition) std::abort();
}

// NaN in any input, df < 0, delta < 0 or df = +inf: the density, the
// distribution function and its logarithms are NaN there.
inline bool outside_parameters(double x, double df, double delta) {
  return std::isnan(x) || std::isnan(df) || std::isnan(delta) || df < 0 ||
         delta < 0 || std::isinf(df);
}

}  // namespace kelvaro::fuzzing
