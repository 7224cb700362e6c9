// Terms too small to change the running sum need neither their exponential
// nor their addition. Where a pass's tail runs far below the sample's
// largest term (tol 1e-300), that is most of a walk.
//
// Let L_max be the exponent of a term added before the one of exponent L.
// The sum s is then at least e^L_max (1 - 2^-52), and a positive t below
// 2^-54 s is below half an ulp of s, so s + t rounds back to s (in the x87
// arithmetic too, whose additions round to 53 bits). For
// L < L_max - audible_range the computed t is at most
// e^-38 (1 + 2^-52) / (1 - 2^-52) s = 3.2e-17 s, below the 5.55e-17 s
// needed, since both arithmetics' exponentials are within a relative 2^-52
// of e^L for normal results. A term is only left out where it is also
// surely above tol (tol_band.h), so that it could not have ended the pass;
// then L > ln(tol) >= ln(DBL_MIN), and L_max > -670 keeps s normal and far
// above where a subnormal t's absolute error of 2^-1074 could matter.
// Rounding L_max - audible_range moves it by 2^-43 at most, and the slack
// is a factor of 1.7. A sum already +inf or NaN stays so whatever finite t
// is added.
#pragma once

#include <cmath>
#include <limits>

namespace kelvaro {

inline constexpr double audible_range = 38.0;

// The walk keeps audible = max(L - audible_range) over the terms added so
// far, -inf before the first.
template <class Real>
bool lost_in_sum(Real exponent, double surely_above, Real audible) {
  return exponent > surely_above && exponent < audible;
}

template <class Real>
Real audible_after(Real audible, Real exponent) {
  const Real lowest = exponent - audible_range;
  return lowest > audible ? lowest : audible;
}

// The largest double q whose L - audible_range, rounded in the walk's
// arithmetic, is at most surely_above: while every exponent added is at
// most q, audible stays at most surely_above and no term is lost. Rounding
// is monotonic, so testing q alone covers every exponent below it.
template <class Wide>
double quiet_below(double surely_above) {
  double quiet = surely_above + audible_range;
  while (Wide{quiet} - audible_range > surely_above) {
    quiet = std::nextafter(quiet, -std::numeric_limits<double>::infinity());
  }
  return quiet;
}

}  // namespace kelvaro
