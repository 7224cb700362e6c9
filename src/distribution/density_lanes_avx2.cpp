// Four lanes, built for AVX2 (the build gives this file alone its
// instruction set) and called only where the processor has it; nothing is
// fused (-ffp-contract=off), so each lane has the bits of one.
#include "density_parts.h"

#if KELVARO_SIMD_TERMS
#include "density_in_lanes.h"

namespace kelvaro::distribution {

void densities_in_four_lanes(Operand x, Operand df, Operand delta,
                             std::size_t count, Scale scale, double* out) {
  densities_in_lanes<4>(x, df, delta, count, scale, out);
}

}  // namespace kelvaro::distribution
#endif
