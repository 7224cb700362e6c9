// kelvaro_ncx2cdf (x, df, delta [, "upper"] [, "log"]): the accurate
// distribution function, or its upper tail, with ncx2cdf's shapes. A thin
// gateway over the host-free core (src/distribution/), sharing its input
// handling with kelvaro_ncx2pdf.
#include "distribution_inputs.h"
#include "ncx2_distribution.h"

namespace {

using kelvaro::Refusal;
using kelvaro::octave::is_text;
using kelvaro::octave::refuse;

constexpr Refusal kInputCount{
    "kelvaro:nargin",
    "needs 3 to 5 inputs: x, df, delta and optionally \"upper\" and \"log\""};
constexpr Refusal kOutputCount{"kelvaro:nargout",
                               "gives 1 output: the probability"};
constexpr Refusal kOption{
    "kelvaro:option",
    "inputs 4 and 5 must be the texts \"upper\" or \"log\", each at most once"};

}  // namespace

// Nothing here has a destructor: the host's error service may leave the
// function without unwinding. The host frees what the call created.
extern "C" void mexFunction(int nlhs, mxArray* plhs[], int nrhs,
                            const mxArray* prhs[]) {
  if (nrhs < 3 || nrhs > 5) refuse(kInputCount);
  if (nlhs > 1) refuse(kOutputCount);
  bool upper = false;
  bool log = false;
  for (int i = 3; i < nrhs; ++i) {
    bool& option = is_text(prhs[i], "upper") ? upper : log;
    if (option || !(is_text(prhs[i], "upper") || is_text(prhs[i], "log"))) {
      refuse(kOption);
    }
    option = true;
  }
  const kelvaro::octave::ElementwiseCall call =
      kelvaro::octave::prepare_elementwise_call(plhs, prhs,
                                                kelvaro::octave::kX);
  using kelvaro::distribution::Form;
  using kelvaro::distribution::Tail;
  kelvaro::distribution::ncx2_distributions(
      call.x, call.df, call.delta, call.count,
      upper ? Tail::upper : Tail::lower,
      log ? Form::log_probability : Form::probability, call.out);
}
