// Two lanes, in SSE2, which every x86-64 processor has; nothing is fused
// (-ffp-contract=off), so each lane has the bits of one.
#include "density_parts.h"

#if KELVARO_SIMD_TERMS
#include "density_in_lanes.h"

namespace kelvaro::distribution {

void densities_in_two_lanes(Operand x, Operand df, Operand delta,
                            std::size_t count, Scale scale, double* out) {
  densities_in_lanes<2>(x, df, delta, count, scale, out);
}

}  // namespace kelvaro::distribution
#endif
