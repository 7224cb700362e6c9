// The noncentral chi-square density and its natural logarithm, accurate to
// the last digits, in the conventions of Octave's ncx2pdf. Host-free: the
// Octave module and kelvaro-run call it.
#pragma once

#include <cstddef>

#include "operand.h"

namespace kelvaro::distribution {

enum class Scale { density, log_density };

// f(x; df, delta) or ln f, with these values outside the interior:
//   NaN in any input, df < 0, delta < 0 or df = +inf: NaN;
//   x < 0 or x = +inf, and delta = +inf: 0;
//   x = 0: +inf for df < 2, exp(-delta/2)/2 for df = 2, 0 for df > 2;
//   df = 0: the continuous part, without the mass at x = 0.
// ln f is ln of these (-inf for 0), and finite wherever f > 0, however
// far f lies below the smallest double.
double ncx2_density(double x, double df, double delta, Scale scale);

// out[i] = ncx2_density(x[i], df[i], delta[i], scale) for i < count.
void ncx2_densities(Operand x, Operand df, Operand delta, std::size_t count,
                    Scale scale, double* out);

}  // namespace kelvaro::distribution
