#include "log_double_double.h"

#include "elementary.h"

namespace kelvaro {

// With a = 2^k m, m = 1 + f in [sqrt2/2, sqrt2) (the logarithm's own exact
// reduction, elementary.h) and s = f / (2 + f),
//   ln a = k ln2 + 2 atanh(s) = k ln2 + 2s + s z G(z),  z = s^2.
// k ln2 is k ln2_hi, exact, plus k ln2_lo; 2s is a double-double quotient
// (2 + f and the division kept exact to 2^-104). Only the series tail
// s z G(z), at most 3.4e-3, is a plain double: its roundings and G's fit
// (2.1e-18 relative) give at most 1.5e-18, and the tail's dependence on
// s.lo, 2z s.lo to first order, is added. Measured against MPFR
// (tests/accuracy/): see the README's accuracy table.
DoubleDouble log_double_double(double a) {
  using namespace double_double;
  using Doubles = LaneTypes<1>::Doubles;
  const LogReduction<Doubles> reduction = reduce_for_logarithm<1>(Doubles{a});
  const double k = reduction.k[0];
  const double f = reduction.f[0];

  const DoubleDouble s = div(DoubleDouble{f, 0.0}, two_sum(2.0, f));
  const double z = s.hi * s.hi;
  const double tail =
      s.hi * z * log_series_tail(Doubles{z})[0] + s.lo * (2.0 * z);
  const DoubleDouble log_m = add(scale(s, 2.0), tail);
  const DoubleDouble k_ln2 = fast_two_sum(k * log_ln2_hi, k * log_ln2_lo);
  return add(k_ln2, log_m);
}

DoubleDouble log_double_double(DoubleDouble a) {
  return double_double::add(log_double_double(a.hi), a.lo / a.hi);
}

}  // namespace kelvaro
