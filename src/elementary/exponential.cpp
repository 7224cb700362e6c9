/*
 * Computes each scalar exponential with the two-lane template, the value in both lanes, and
 * returns lane 0's bits.
 */
#include "exponential.h"

#include "elementary.h"
#include "lanes.h"

namespace kelvaro {

double exponential(double a) {
  return exponential_lanes<kOneValueWidth>(in_both_lanes(a))[0];
}

double exponential_of_sum(double hi, double lo) {
  return exponential_of_sum_lanes<kOneValueWidth>(in_both_lanes(hi),
                                                  in_both_lanes(lo))[0];
}

}  // namespace kelvaro
