// kelvaro_ncx2pdf (x, df, delta [, "log"]): the accurate density with
// ncx2pdf's shapes. A thin gateway: it checks and converts the inputs,
// makes the output of their common size and hands all of it to the
// host-free core (src/distribution/).
#include "distribution_inputs.h"
#include "ncx2_density.h"

namespace {

using kelvaro::Refusal;
using kelvaro::octave::refuse;

constexpr Refusal kInputCount{
    "kelvaro:nargin",
    "needs 3 or 4 inputs: x, df, delta and optionally \"log\""};
constexpr Refusal kOutputCount{"kelvaro:nargout",
                               "gives 1 output: the density"};
constexpr Refusal kScaleOption{"kelvaro:scaleOption",
                               "input 4 must be the text \"log\""};

}  // namespace

// Nothing here has a destructor: the host's error service may leave the
// function without unwinding. The host frees what the call created.
extern "C" void mexFunction(int nlhs, mxArray* plhs[], int nrhs,
                            const mxArray* prhs[]) {
  if (nrhs < 3 || nrhs > 4) refuse(kInputCount);
  if (nlhs > 1) refuse(kOutputCount);
  if (nrhs == 4 && !kelvaro::octave::is_text(prhs[3], "log")) {
    refuse(kScaleOption);
  }
  const kelvaro::octave::ElementwiseCall call =
      kelvaro::octave::prepare_elementwise_call(plhs, prhs,
                                                kelvaro::octave::kX);
  using kelvaro::distribution::Scale;
  kelvaro::distribution::ncx2_densities(
      call.x, call.df, call.delta, call.count,
      nrhs == 4 ? Scale::log_density : Scale::density, call.out);
}
