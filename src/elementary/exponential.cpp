#include "exponential.h"

#include "elementary.h"

namespace kelvaro {

double exponential(double a) {
  return exponential_lanes<1>(LaneTypes<1>::Doubles{a})[0];
}

double exponential_of_sum(double hi, double lo) {
  // Where hi alone decides the result (+inf, 0, NaN), the tail, which may
  // then be far from small, must not reach the polynomial.
  if (!(hi > -746.0 && hi < 710.0)) return exponential(hi);
  return exponential_lanes<1, true>(LaneTypes<1>::Doubles{hi},
                                    LaneTypes<1>::Doubles{lo})[0];
}

}  // namespace kelvaro
