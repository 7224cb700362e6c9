/*
 * Evaluates one double through the one-lane build of the shared exponential.
 */
#include "exponential.h"

#include "elementary.h"

namespace kelvaro {

double exponential(double a) {
  return exponential_lanes<1>(LaneTypes<1>::Doubles{a})[0];
}

}  // namespace kelvaro
