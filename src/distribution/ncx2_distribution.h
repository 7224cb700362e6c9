// The noncentral chi-square distribution function F(x) = P(X <= x) and its
// complement Q(x) = P(X > x), each summed directly where it is the smaller
// (never as 1 minus a value near 1), and their natural logarithms, in the
// conventions of Octave's ncx2cdf. Host-free: the Octave module and
// kelvaro-run call it.
#pragma once

#include <cstddef>

#include "operand.h"

namespace kelvaro::distribution {

enum class Tail { lower, upper };

// The distribution function's reach: df/2 + x/2 + delta/2 at most this.
inline constexpr double kLargestHalfSum = 0x1p42;
enum class Form { probability, log_probability };

// F(x; df, delta) (Tail::lower) or Q (Tail::upper), or ln of either, with
// these values outside the interior:
//   NaN in any input, df < 0, delta < 0 or df = +inf: NaN;
//   x < 0: F = 0; x = +inf: F = 1; delta = +inf (x finite): F = 0;
//   x = 0: F = exp(-delta/2) for df = 0 (its point mass), else 0;
//   df = delta = 0: F = 1 for x >= 0;
//   df/2 + x/2 + delta/2 above 2^42 (4.4e12, beyond the domain's
//   5.1e11), where the sums would take more than a second: NaN.
// Q is 1 - F in each case. ln F and ln Q are finite wherever the
// probability is positive, however far it lies below the smallest double.
double ncx2_distribution(double x, double df, double delta, Tail tail,
                         Form form);

// out[i] = ncx2_distribution(x[i], df[i], delta[i], tail, form), i < count.
void ncx2_distributions(Operand x, Operand df, Operand delta, std::size_t count,
                        Tail tail, Form form, double* out);

}  // namespace kelvaro::distribution
