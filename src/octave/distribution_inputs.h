// What the distribution's gateways (kelvaro_ncx2pdf, kelvaro_ncx2cdf)
// share: three numeric inputs x, df and delta of one common size, or
// scalars that stand for every element, an output of that size, and
// trailing text options.
#pragma once

#include "mex_array_api.h"
#include "operand.h"
#include "refusals.h"

namespace kelvaro::octave {

[[noreturn]] void refuse(const Refusal& refusal);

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
                                         const mxArray* const prhs[]);

// Whether the input is the text expected: at most 15 characters are read,
// and any other input (a number, a longer text) is not it.
bool is_text(const mxArray* input, const char* expected);

}  // namespace kelvaro::octave
