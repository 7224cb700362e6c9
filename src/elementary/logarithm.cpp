#include "logarithm.h"

#include "elementary.h"

namespace kelvaro {

double logarithm(double a) {
  return logarithm_lanes<1>(LaneTypes<1>::Doubles{a})[0];
}

}  // namespace kelvaro
