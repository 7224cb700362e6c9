#include "distribution_inputs.h"

#include <cstring>

namespace kelvaro::octave {

namespace {

constexpr Refusal kInputType[] = {
    {"kelvaro:xType", "input 1 (x) must be a real, full numeric array"},
    {"kelvaro:dfType", "input 2 (df) must be a real, full numeric array"},
    {"kelvaro:deltaType", "input 3 (delta) must be a real, full numeric array"},
};
constexpr Refusal kSizeMismatch{
    "kelvaro:sizeMismatch",
    "inputs 1 to 3 (x, df, delta) must have the same size, or be scalars"};

// Logical and integer inputs are numbers too, as in the statistics
// package: the host converts them to a double array that belongs to this
// call.
const mxArray* as_double(const mxArray* input, const Refusal& refusal) {
  if (!(mxIsNumeric(input) || mxIsLogical(input)) || mxIsComplex(input) ||
      mxIsSparse(input)) {
    refuse(refusal);
  }
  if (mxIsDouble(input)) return input;
  // The host's signature takes its inputs as non-const; double () only
  // reads this one.
  mxArray* argument = const_cast<mxArray*>(input);
  mxArray* converted = nullptr;
  mexCallMATLAB(1, &converted, 1, &argument, "double");
  return converted;
}

bool same_shape(const mxArray* a, const mxArray* b) {
  const mwSize count = mxGetNumberOfDimensions(a);
  return count == mxGetNumberOfDimensions(b) &&
         std::memcmp(mxGetDimensions(a), mxGetDimensions(b),
                     count * sizeof(mwSize)) == 0;
}

distribution::Operand operand_of(const mxArray* input) {
  const std::size_t step = mxGetNumberOfElements(input) == 1 ? 0 : 1;
  return {mxGetPr(input), step};
}

}  // namespace

void refuse(const Refusal& refusal) {
  mexErrMsgIdAndTxt(refusal.identifier, "%s", refusal.message);
}

ElementwiseCall prepare_elementwise_call(mxArray* plhs[],
                                         const mxArray* const prhs[]) {
  const mxArray* inputs[3];
  for (int i = 0; i < 3; ++i) inputs[i] = as_double(prhs[i], kInputType[i]);

  // The common size is that of the first input that is not a scalar; every
  // other non-scalar must have it.
  const mxArray* shape = inputs[0];
  for (const mxArray* input : inputs) {
    if (mxGetNumberOfElements(input) != 1) {
      shape = input;
      break;
    }
  }
  for (const mxArray* input : inputs) {
    if (mxGetNumberOfElements(input) != 1 && !same_shape(input, shape)) {
      refuse(kSizeMismatch);
    }
  }

  const mwSize count = mxGetNumberOfElements(shape);
  plhs[0] = mxCreateDoubleMatrix(count, 1, mxREAL);
  mxSetDimensions(plhs[0], mxGetDimensions(shape),
                  mxGetNumberOfDimensions(shape));
  return {operand_of(inputs[0]), operand_of(inputs[1]), operand_of(inputs[2]),
          count, mxGetPr(plhs[0])};
}

bool is_text(const mxArray* input, const char* expected) {
  char text[16] = {};
  return mxIsChar(input) && mxGetString(input, text, sizeof text) == 0 &&
         std::strcmp(text, expected) == 0;
}

}  // namespace kelvaro::octave
