// ln f and ln F or ln Q in two doubles, for the quantile's iteration: a
// logarithm rounded to a double near -700 carries an absolute error of
// 6e-14, a relative error of as much in the probability, where the two
// doubles keep it within 1e-16 of the probability's own. Both take the
// caller's precision scope and the same special values as their public
// forms; -0 must already be +0.
#pragma once

#include "double_double.h"
#include "ncx2_distribution.h"

namespace kelvaro::distribution {

DoubleDouble density_logarithm(double x, double df, double delta);

// Except at df = 0 and x = 0, whose point mass the public form closes.
// Where log_density is given, ln f rounded to a double is stored there:
// from the tail's own sum where it gives the density on the way (the
// ascending sum, within about 1e-15: a slope for Newton's steps), else
// from density_logarithm.
DoubleDouble tail_logarithm(double x, double df, double delta, Tail tail,
                            double* log_density = nullptr);

}  // namespace kelvaro::distribution
