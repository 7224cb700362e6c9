// The density from the parts the Bessel form's expansions give, for one
// lane or many: f = e^E M with E in two doubles, ln f = E + ln M.
//
// Internal linkage, as in lanes.h.
#pragma once

#include "double_double.h"
#include "elementary.h"
#include "lanes.h"

namespace kelvaro::distribution {
namespace {

// ln f for any M > 0; f for M in [2^-90, 1], multiplied in before the
// exponential's last scaling so that f rounds once after the product.
template <int width>
Doubles<width> density_from_parts(DoubleDoubleOf<Doubles<width>> exponent,
                                  Doubles<width> factor, bool log_scale) {
  if (log_scale) {
    return double_double::add(exponent, logarithm_lanes<width>(factor)).hi;
  }
  return exponential_of_sum_lanes<width, true>(exponent.hi, exponent.lo,
                                               factor);
}

}  // namespace
}  // namespace kelvaro::distribution
