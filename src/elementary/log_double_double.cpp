#include "log_double_double.h"

#include "log_double_double_lanes.h"

namespace kelvaro {

DoubleDouble log_double_double(double a) {
  const auto log = log_double_double_lanes<1>(LaneTypes<1>::Doubles{a});
  return {log.hi[0], log.lo[0]};
}

DoubleDouble log_double_double(DoubleDouble a) {
  return double_double::add(log_double_double(a.hi), a.lo / a.hi);
}

}  // namespace kelvaro
