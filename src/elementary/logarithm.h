// The natural logarithm of the double arithmetic: the same bits on every
// processor and compiler that keeps IEEE double arithmetic, since it uses
// only IEEE operations: the one-lane build of elementary.h's logarithm.
#pragma once

namespace kelvaro {

// ln a, within 0.86 ulp; -inf for +-0, NaN for a < 0 and for NaN, +inf for
// +inf.
double logarithm(double a);

}  // namespace kelvaro
