// The host's operations on shapes of any number of dimensions and on text
// arrays, for the Octave modules' gateways.
#include <cstring>
#include <stdexcept>

#include "array_storage.h"
#include "mex_array_api.h"

using kelvaro::standin::ArrayClass;

extern "C" mwSize mxGetNumberOfDimensions(const mxArray* array) {
  return 2 + array->contents.more_dimensions.size();
}

extern "C" const mwSize* mxGetDimensions(const mxArray* array) {
  // The host keeps the answer with the array; the stand-in does the same
  // through a handle the caller sees as read-only.
  auto& dimensions = const_cast<mxArray*>(array)->dimensions;
  const auto& contents = array->contents;
  dimensions = {contents.rows, contents.cols};
  dimensions.insert(dimensions.end(), contents.more_dimensions.begin(),
                    contents.more_dimensions.end());
  return dimensions.data();
}

// A new shape for the same elements. The host would take any count and
// leave the storage as it is; the stand-in refuses a count that does not
// match, which only a faulty module asks for.
extern "C" int mxSetDimensions(mxArray* array, const mwSize* dimensions,
                               mwSize dimension_count) {
  mwSize count = 1;
  for (mwSize i = 0; i < dimension_count; ++i) count *= dimensions[i];
  auto& contents = array->contents;
  if (count != element_count(contents)) {
    throw std::logic_error("mxSetDimensions would change the element count");
  }
  contents.rows = dimension_count > 0 ? dimensions[0] : 1;
  contents.cols = dimension_count > 1 ? dimensions[1] : 1;
  contents.more_dimensions.assign(
      dimensions + (dimension_count > 2 ? 2 : dimension_count),
      dimensions + dimension_count);
  return 0;
}

extern "C" bool mxIsChar(const mxArray* array) {
  return array->contents.array_class == ArrayClass::char_class;
}

// The characters and a terminating NUL; 1, with as much as fits, when
// they do not fit or the array is not text.
extern "C" int mxGetString(const mxArray* array, char* buffer,
                           mwSize buffer_length) {
  if (buffer_length == 0) return 1;
  const auto& codes = array->contents.real;
  const bool is_text = mxIsChar(array);
  mwSize written = 0;
  if (is_text) {
    for (; written < codes.size() && written + 1 < buffer_length; ++written) {
      // Codes beyond ASCII would need the host's locale.
      const double code = codes[written];
      buffer[written] = code >= 0 && code < 128 ? static_cast<char>(code) : '?';
    }
  }
  buffer[written] = '\0';
  return is_text && written == codes.size() ? 0 : 1;
}
