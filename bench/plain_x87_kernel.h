// The x87 kernel as one would write it by hand, with the extended
// arithmetic's bits: the whole table first, each sample's u, v and P - Q
// once, then frndint, f2xm1 and fscale a term, the running sum kept in an
// x87 register and rounded to double after every addition. The yardstick
// of the extended arithmetic's speed, as the plain kernel is of the double
// one's.
#pragma once

#include "workloads.h"

namespace kelvaro::bench {

#if KELVARO_HAS_EXTENDED
void plain_x87_densities(const Workload& w, double* density);
#endif

}  // namespace kelvaro::bench
