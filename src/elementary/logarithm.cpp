/*
 * Evaluates the lane logarithm with a in both lanes, returning lane 0.
 */
#include "logarithm.h"

#include "elementary.h"
#include "lanes.h"

namespace kelvaro {

double logarithm(double a) {
  return logarithm_lanes<kOneValueWidth>(in_both_lanes(a))[0];
}

}  // namespace kelvaro
