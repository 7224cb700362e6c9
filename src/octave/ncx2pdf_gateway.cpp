// kelvaro_ncx2pdf (x, df, delta [, "log"]): the accurate density with
// ncx2pdf's shapes. A thin gateway: it checks and converts the inputs,
// makes the output of their common size and hands all of it to the
// host-free core (src/distribution/).
#include <cstddef>
#include <cstring>

#include "mex_array_api.h"
#include "ncx2_density.h"
#include "refusals.h"

namespace {

using kelvaro::Refusal;

constexpr Refusal kInputCount{
    "kelvaro:nargin",
    "needs 3 or 4 inputs: x, df, delta and optionally \"log\""};
constexpr Refusal kOutputCount{"kelvaro:nargout",
                               "gives 1 output: the density"};
constexpr Refusal kInputType[] = {
    {"kelvaro:xType", "input 1 (x) must be a real, full numeric array"},
    {"kelvaro:dfType", "input 2 (df) must be a real, full numeric array"},
    {"kelvaro:deltaType", "input 3 (delta) must be a real, full numeric array"},
};
constexpr Refusal kSizeMismatch{
    "kelvaro:sizeMismatch",
    "inputs 1 to 3 (x, df, delta) must have the same size, or be scalars"};
constexpr Refusal kScaleOption{"kelvaro:scaleOption",
                               "input 4 must be the text \"log\""};

[[noreturn]] void refuse(const Refusal& refusal) {
  mexErrMsgIdAndTxt(refusal.identifier, "%s", refusal.message);
}

// Logical and integer inputs are numbers too, as in ncx2pdf: the host
// converts them to a double array that belongs to this call.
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

bool wants_log(int nrhs, const mxArray* const prhs[]) {
  if (nrhs < 4) return false;
  char text[4] = {};
  if (!mxIsChar(prhs[3]) || mxGetString(prhs[3], text, sizeof text) != 0 ||
      std::strcmp(text, "log") != 0) {
    refuse(kScaleOption);
  }
  return true;
}

}  // namespace

// Nothing here has a destructor: the host's error service may leave the
// function without unwinding. The host frees what the call created.
extern "C" void mexFunction(int nlhs, mxArray* plhs[], int nrhs,
                            const mxArray* prhs[]) {
  if (nrhs < 3 || nrhs > 4) refuse(kInputCount);
  if (nlhs > 1) refuse(kOutputCount);
  const mxArray* inputs[3];
  for (int i = 0; i < 3; ++i) inputs[i] = as_double(prhs[i], kInputType[i]);
  const bool log = wants_log(nrhs, prhs);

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
  using kelvaro::distribution::Operand;
  Operand operands[3];
  for (int i = 0; i < 3; ++i) {
    const std::size_t step = mxGetNumberOfElements(inputs[i]) == 1 ? 0 : 1;
    operands[i] = {mxGetPr(inputs[i]), step};
  }
  kelvaro::distribution::ncx2_densities(
      operands[0], operands[1], operands[2], count,
      log ? kelvaro::distribution::Scale::log_density
          : kelvaro::distribution::Scale::density,
      mxGetPr(plhs[0]));
}
