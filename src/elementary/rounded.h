// A value rounded to double, in every build. Only a build that keeps wider
// intermediates (the x87-only 32-bit one, FLT_EVAL_METHOD 2, where the
// double arithmetic is neither IEEE nor reproducible) needs the store: it
// may hold a double's value in a register with more bits and a wider
// exponent, below the smallest double or between two doubles.
#pragma once

#include <cfloat>

namespace kelvaro {

template <class Doubles>
Doubles rounded(Doubles a) {
#if FLT_EVAL_METHOD == 0
  return a;
#else
  volatile Doubles kept = a;
  return kept;
#endif
}

}  // namespace kelvaro
