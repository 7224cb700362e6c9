// kelvaro_ncx2inv (p, df, delta [, "upper"]): the quantile, or that of the
// upper tail, with ncx2inv's shapes. A thin gateway over the host-free
// core (src/distribution/), sharing its input handling with
// kelvaro_ncx2pdf and kelvaro_ncx2cdf.
#include "distribution_inputs.h"
#include "ncx2_quantile.h"

namespace {

using kelvaro::Refusal;
using kelvaro::octave::is_text;
using kelvaro::octave::refuse;

constexpr Refusal kInputCount{
    "kelvaro:nargin",
    "needs 3 or 4 inputs: p, df, delta and optionally \"upper\""};
constexpr Refusal kOutputCount{"kelvaro:nargout",
                               "gives 1 output: the quantile"};
constexpr Refusal kOption{"kelvaro:option",
                          "input 4 must be the text \"upper\""};

}  // namespace

// Nothing here has a destructor: the host's error service may leave the
// function without unwinding. The host frees what the call created.
extern "C" void mexFunction(int nlhs, mxArray* plhs[], int nrhs,
                            const mxArray* prhs[]) {
  if (nrhs < 3 || nrhs > 4) refuse(kInputCount);
  if (nlhs > 1) refuse(kOutputCount);
  if (nrhs == 4 && !is_text(prhs[3], "upper")) refuse(kOption);
  const kelvaro::octave::ElementwiseCall call =
      kelvaro::octave::prepare_elementwise_call(plhs, prhs,
                                                kelvaro::octave::kP);
  using kelvaro::distribution::Tail;
  kelvaro::distribution::ncx2_quantiles(call.x, call.df, call.delta, call.count,
                                        nrhs == 4 ? Tail::upper : Tail::lower,
                                        call.out);
}
