// The lower tail summed upward from the first index, where the terms
// that count lie among the first few:
//   F = sum_{m>=0} g(a + m, y) C(m),  C(m) = sum_{n<=m} w(n)
// (mixture_tails.h), a sum of positive terms, with the gamma densities g
// anchored at their peak index p and the Poisson weights w at 0, whose
// value e^-mu needs no logarithm. Where the peak lies within 8 of the
// start, this takes one two-lane logarithm and one exponential where the
// walks from a split point take four logarithms, two exponentials and a
// Poisson tail: a third of their cost on sums of about 35 terms.
//
// Precision: g(a + m)/g(a + p) within 1 ulp a step from p (two roundings,
// and the bits a + m drops tracked as the runs track them); the weights'
// ratios and their partial sums C within 1 ulp a step from 0 and 2 ulp,
// the sum compensated; the anchor g(a + p, y) e^-mu within 1 ulp
// (log_gamma.h, a rounding of its exponential and of its product's
// mantissa). The terms that count lie within 8 steps of the start, where
// these errors grow as a random walk: measured against mpmath on 2400
// random points of the region, within 4.7e-16.
#pragma once

#include <optional>

#include "scaled.h"

namespace kelvaro::distribution {

// F for df = 2a >= 0, x > 0, lambda > 0, where the peak of the terms,
// at most max(x/2 - a, J) (joint_root.h), lies at or below 8 and lambda/2
// at or below 2^20, so that no ratio of terms leaves the double range;
// nullopt elsewhere, or where the sum has not ended within 200 terms.
// Where density is given, the density at x is summed beside it, from the
// same terms, within about 1e-15 where it is not far below F x (a slope
// for Newton's steps), and stored there where it is positive.
std::optional<Scaled> ascending_lower_tail(double df, double x, double lambda,
                                           Scaled* density = nullptr);

}  // namespace kelvaro::distribution
