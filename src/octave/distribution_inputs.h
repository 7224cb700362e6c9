// What the distribution's gateways (kelvaro_ncx2pdf, kelvaro_ncx2cdf,
// kelvaro_ncx2inv) share: three numeric inputs x (or p), df and delta of one
// common size, or scalars that stand for every element, an output of that size,
// and trailing text options.
#pragma once

#include "mex_array_api.h"
#include "operand.h"
#include "refusals.h"

namespace kelvaro::octave {

[[noreturn]] void refuse(const Refusal& refusal);

// The refusals that name the first input: x for the density and the
// distribution function, p for the quantile.
struct FirstInput {
  Refusal type;
  Refusal size_mismatch;
};

inline constexpr FirstInput kX{
    {"kelvaro:xType", "input 1 (x) must be a real, full numeric array"},
    {"kelvaro:sizeMismatch",
     "inputs 1 to 3 (x, df, delta) must have the same size, or be scalars"}};
inline constexpr FirstInput kP{
    {"kelvaro:pType", "input 1 (p) must be a real, full numeric array"},
    {"kelvaro:sizeMismatch",
     "inputs 1 to 3 (p, df, delta) must have the same size, or be scalars"}};

// The inputs prhs[0..2] as the core's operands, and plhs[0] created with
// their common size for the values. Refuses inputs that are not real, full
// numeric arrays and non-scalars of different sizes.
struct ElementwiseCall {
  distribution::Operand x;
  distribution::Operand df;
  distribution::Operand delta;
  std::size_t count;
  double* out;
};

ElementwiseCall prepare_elementwise_call(mxArray* plhs[],
                                         const mxArray* const prhs[],
                                         const FirstInput& first);

// Whether the input is the text expected, all of it: at most 15
// characters are read, and any other input (a number, a longer text, one
// with a NUL character inside) is not it.
bool is_text(const mxArray* input, const char* expected);

}  // namespace kelvaro::octave
