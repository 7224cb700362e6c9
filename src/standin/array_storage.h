// What a host array is inside the stand-in host; only the stand-in sees it.
#pragma once

#include <vector>

#include "array.h"
#include "mex_api.h"

struct mxArray_tag {
  kelvaro::standin::ArrayContents contents;
  // What mxGetDimensions last handed out, kept while the array lives.
  std::vector<mwSize> dimensions{};
};
