// The exponential alone, in ns per value: the kernel's own on every term
// path this processor runs (through the passes' exponentiate, which also
// puts NaN where an argument is not finite: three more instructions a
// vector), SLEEF's deterministic no-FMA one at the widest width it has
// (where libsleef-dev is installed), and glibc's exp. Named
// "exp/<implementation>", with the counter ns_per_value.
#pragma once

namespace kelvaro::bench {

void register_exponential_benchmarks();

}  // namespace kelvaro::bench
