#include "distribution_inputs.h"

#include <cstring>

namespace kelvaro::octave {

namespace {

constexpr Refusal kDfType{"kelvaro:dfType",
                          "input 2 (df) must be a real, full numeric array"};
constexpr Refusal kDeltaType{
    "kelvaro:deltaType", "input 3 (delta) must be a real, full numeric array"};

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
                                         const mxArray* const prhs[],
                                         const FirstInput& first) {
  const mxArray* const inputs[3] = {as_double(prhs[0], first.type),
                                    as_double(prhs[1], kDfType),
                                    as_double(prhs[2], kDeltaType)};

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
      refuse(first.size_mismatch);
    }
  }

  const mwSize count = mxGetNumberOfElements(shape);
  plhs[0] = mxCreateDoubleMatrix(count, 1, mxREAL);
  mxSetDimensions(plhs[0], mxGetDimensions(shape),
                  mxGetNumberOfDimensions(shape));
  return {operand_of(inputs[0]), operand_of(inputs[1]), operand_of(inputs[2]),
          count, mxGetPr(plhs[0])};
}

// The length first: a text with a NUL inside ("log" followed by NUL and
// more) reads as a C string that ends early.
bool is_text(const mxArray* input, const char* expected) {
  char text[16] = {};
  return mxIsChar(input) &&
         mxGetNumberOfElements(input) == std::strlen(expected) &&
         mxGetString(input, text, sizeof text) == 0 &&
         std::strcmp(text, expected) == 0;
}

}  // namespace kelvaro::octave
