// The pieces of the density that its array forms in lanes call one
// element at a time (density_in_lanes.h): not inline, so that no file
// built for a wider instruction set lends its copy to the others.
#pragma once

#include <cstddef>

#include "double_double.h"
#include "ncx2_density.h"
#include "operand.h"

namespace kelvaro::distribution {

// Whether ln f comes from the uniform expansion: x, df and delta inside
// the interior (none of ncx2pdf's special values) where it serves.
bool uniform_expansion_takes(double x, double df, double delta);

// Whether f comes from Hankel's expansion (hankel_expansion_lanes.h),
// which ncx2_density asks first.
bool hankel_expansion_takes(double x, double df, double delta);

// Whether f comes from the power series (power_series_lanes.h), which
// ncx2_density asks next, and the ln Gamma(df/2) it takes.
bool power_series_takes(double x, double df, double delta);
DoubleDouble log_gamma_of_half(double df);

// Whether f comes from Debye's expansion with its exponent formed
// directly (debye_expansion_lanes.h), which ncx2_density asks next.
bool direct_debye_takes(double x, double df, double delta);

// ncx2_density for inputs whose -0 is already 0, within a precision scope.
double density_of(double x, double df, double delta, Scale scale);

// out[i] = density_of for elements first .. count - 1, each -0 made 0.
void densities_one_at_a_time(Operand x, Operand df, Operand delta,
                             std::size_t first, std::size_t count, Scale scale,
                             double* out);

// The array form with a given number of lanes: 1 (each element on its
// own), 2 (SSE2, or the compiler's generic vectors where the build has no
// vector paths), or where this build and processor have them, 4 (AVX2) or
// 8 (AVX-512F). All give the same bits.
bool density_lanes_available(int width);
void ncx2_densities_in_lanes(int width, Operand x, Operand df, Operand delta,
                             std::size_t count, Scale scale, double* out);

#if KELVARO_SIMD_TERMS
void densities_in_two_lanes(Operand x, Operand df, Operand delta,
                            std::size_t count, Scale scale, double* out);
void densities_in_four_lanes(Operand x, Operand df, Operand delta,
                             std::size_t count, Scale scale, double* out);
void densities_in_eight_lanes(Operand x, Operand df, Operand delta,
                              std::size_t count, Scale scale, double* out);
#endif

}  // namespace kelvaro::distribution
