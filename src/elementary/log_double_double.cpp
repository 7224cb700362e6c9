/*
 * Computes two-double natural logarithms through the lane template at kOneValueWidth: each single
 * argument fills both lanes, and only lane 0 is read back.
 */
#include "log_double_double.h"

#include "log_double_double_lanes.h"

namespace kelvaro {

DoubleDouble log_double_double(double a) {
  const auto log = log_double_double_lanes<kOneValueWidth>(in_both_lanes(a));
  return {log.hi[0], log.lo[0]};
}

DoubleDouble log_double_double(DoubleDouble a) {
  const auto log = log_double_double_lanes<kOneValueWidth>(
      DoubleDoubleOf<Doubles<kOneValueWidth>>{in_both_lanes(a.hi),
                                              in_both_lanes(a.lo)});
  return {log.hi[0], log.lo[0]};
}

LogPair log_double_double(DoubleDouble a, DoubleDouble b) {
  // a goes to lane 0 and b to lane 1, so one lane call gives both logarithms.
  const auto log = log_double_double_lanes<kOneValueWidth>(
      DoubleDoubleOf<Doubles<kOneValueWidth>>{{a.hi, b.hi}, {a.lo, b.lo}});
  return {{log.hi[0], log.lo[0]}, {log.hi[1], log.lo[1]}};
}

}  // namespace kelvaro
