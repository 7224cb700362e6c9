// Calling a host function from a module. The stand-in knows one, double
// (), which the gateways use to convert logical and integer inputs; any
// other name stops the call through the error service, as the host does
// for a function it cannot find.
#include <cstring>
#include <utility>

#include "array_storage.h"
#include "call_record.h"
#include "mex_array_api.h"

using kelvaro::standin::ArrayClass;

extern "C" int mexCallMATLAB(int nlhs, mxArray* plhs[], int nrhs,
                             mxArray* prhs[], const char* name) {
  if (std::strcmp(name, "double") != 0 || nrhs != 1 || nlhs > 1) {
    mexErrMsgIdAndTxt("standin:undefinedFunction",
                      "the stand-in host has no function %s with %d inputs",
                      name, nrhs);
  }
  const auto& given = prhs[0]->contents;
  if (given.array_class == ArrayClass::char_class ||
      given.array_class == ArrayClass::cell_class || !given.imag.empty()) {
    mexErrMsgIdAndTxt("standin:double", "double () takes only real numbers");
  }
  // The stand-in stores every class's values as doubles already: single
  // and int32 values are exact in double, logical ones are 0 and 1.
  kelvaro::standin::ArrayContents converted = given;
  converted.array_class = ArrayClass::double_class;
  plhs[0] = kelvaro::standin::create_for_call(std::move(converted));
  return 0;
}
