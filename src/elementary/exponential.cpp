#include "exponential.h"

#include "elementary.h"

namespace kelvaro {

double exponential(double a) {
  return exponential_lanes<1>(LaneTypes<1>::Doubles{a})[0];
}

double exponential_of_sum(double hi, double lo) {
  return exponential_of_sum_lanes<1>(LaneTypes<1>::Doubles{hi},
                                     LaneTypes<1>::Doubles{lo})[0];
}

}  // namespace kelvaro
