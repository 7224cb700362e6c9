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
//
// The sum itself gives such a bound: for L < ln(s) - audible_range the
// computed t is below e^-38 (1 + 2^-52) s, the same 3.2e-17 s, and the sum
// only grows. ln(s), within 1 ulp (at most 2^-43 here), less the margin
// 2^-30 covers the logarithm's and the subtraction's roundings. A walk that
// runs a stretch without the lost test takes audible from the sum at its
// end; audible_after then keeps it the larger of the two bounds.
#pragma once

#include <cfloat>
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

// ln(sum) - audible_range less the margin, for a normal sum; -inf, which
// leaves nothing out, for any other. log_of_sum is the walk's logarithm.
template <class Wide, class Logarithm>
Wide audible_from_sum(Wide sum, Logarithm log_of_sum) {
  if (!(sum >= DBL_MIN && sum <= DBL_MAX)) {
    return -std::numeric_limits<Wide>::infinity();
  }
  return (log_of_sum(sum) - audible_range) - 0x1p-30;
}

}  // namespace kelvaro
