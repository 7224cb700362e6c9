// The host operations that the Octave modules use beyond the series
// module's: shapes of any number of dimensions, text inputs and calling a
// host function. Declared as Octave's interpreter library exports them
// (C linkage, the host's own names and argument types).
#pragma once

#include "mex_api.h"

extern "C" {

mwSize mxGetNumberOfDimensions(const mxArray* array);
const mwSize* mxGetDimensions(const mxArray* array);
int mxSetDimensions(mxArray* array, const mwSize* dimensions,
                    mwSize dimension_count);
bool mxIsChar(const mxArray* array);
// Copies the text and a terminating NUL into buffer; nonzero when it does
// not fit.
int mxGetString(const mxArray* array, char* buffer, mwSize buffer_length);
// Calls the host function name; its outputs belong to the call.
int mexCallMATLAB(int nlhs, mxArray* plhs[], int nrhs, mxArray* prhs[],
                  const char* name);
}
