// Where a term's exponent L alone tells whether the term e^L is above tol.
//
// The kernel's exponential is within 1 ulp (a relative 2^-52) for normal
// results, and its logarithm within 1 ulp of ln(tol) (at most 2^-52 * 745
// absolute for a normal tol), both measured against MPFR (tests/accuracy/);
// the x87 forms are closer still. With a margin m = 2^-20, an L above
// ln(tol) + m therefore has e^L > tol (1 + 2^-21) and a computed term above
// tol, and an L below ln(tol) - m has one below tol. Between the two, the
// computed terms decide. The relative bound needs normal results: for a tol
// below the smallest normal double the band is the whole line and the terms
// always decide.
#pragma once

#include <cfloat>
#include <limits>

#include "logarithm.h"

namespace kelvaro {

struct TolBand {
  double surely_above;      // an L above it has its term above tol
  double surely_not_above;  // an L below it has its term not above tol
};

inline TolBand tol_band(double tol) {
  constexpr double margin = 0x1p-20;
  constexpr double inf = std::numeric_limits<double>::infinity();
  if (!(tol >= DBL_MIN && tol <= DBL_MAX)) return {inf, -inf};
  const double log_tol = logarithm(tol);
  return {log_tol + margin, log_tol - margin};
}

}  // namespace kelvaro
