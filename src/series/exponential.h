// The exponential of the double arithmetic, one value at a time: the
// one-lane build of the exponential the vector paths use (elementary.h), so
// all of them agree to the last bit on every processor. Finite or not, the
// input is passed as it is: the caller decides what a non-finite exponent
// means.
#pragma once

namespace kelvaro {

double exponential(double a);

}  // namespace kelvaro
