// The kernel as anyone would first write it, with the C library's exp and
// log: the whole table first, each sample's constants once, then one exp a
// term through the same two passes. Not the kernel's bits (glibc's
// functions differ by processor), but the honest yardstick for its speed.
#pragma once

#include "workloads.h"

namespace kelvaro::bench {

void plain_densities(const Workload& w, double* density);

}  // namespace kelvaro::bench
