// The exponential of the double arithmetic, one value at a time: the
// one-lane build of the exponential the vector paths use (elementary.h), so
// all of them agree to the last bit on every processor. Finite or not, the
// input is passed as it is: the caller decides what a non-finite exponent
// means.
#pragma once

namespace kelvaro {

double exponential(double a);

// e^(hi + lo) for |lo| at most half an ulp of hi, rounded once: the
// exponential of a sum kept as two doubles.
double exponential_of_sum(double hi, double lo);

}  // namespace kelvaro
