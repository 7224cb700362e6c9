// Calls kelvaro_ncx2pdf's gateway through the stand-in host with whatever
// a caller could pass: any number of inputs and outputs, any class,
// complexity, sparsity, shape (three and more dimensions included), size
// and contents, with scalars among arrays for the scalar expansion and
// option texts near "log". The call must either stop through the host's
// error service with a kelvaro: identifier and no outputs, or return one
// real double array of the common shape whose every element has the
// core's bits for its inputs; it never writes past its output slots and
// never changes an input.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_values.h"
#include "gateway_call.h"
#include "mex_api.h"
#include "ncx2_density.h"

namespace kelvaro::fuzzing {
namespace {

using standin::ArrayClass;
using standin::ArrayContents;

std::vector<std::size_t> dimensions_of(const ArrayContents& contents) {
  std::vector<std::size_t> dimensions{contents.rows, contents.cols};
  dimensions.insert(dimensions.end(), contents.more_dimensions.begin(),
                    contents.more_dimensions.end());
  return dimensions;
}

ArrayContents draw_text(FuzzedDataProvider& input) {
  static const char* const texts[] = {"log", "LOG",   "lo",  "logs",
                                      "",    "upper", "log "};
  const std::string text = input.ConsumeBool()
                               ? input.PickValueInArray(texts)
                               : input.ConsumeRandomLengthString(6);
  return {ArrayClass::char_class, 1, text.size(),
          std::vector<double>(text.begin(), text.end())};
}

ArrayContents draw_array(FuzzedDataProvider& input) {
  ArrayContents contents;
  contents.array_class = input.PickValueInArray(
      {ArrayClass::double_class, ArrayClass::double_class,
       ArrayClass::double_class, ArrayClass::single_class,
       ArrayClass::int32_class, ArrayClass::logical_class,
       ArrayClass::char_class, ArrayClass::cell_class});
  if (input.ConsumeBool()) {
    contents.rows = contents.cols = 1;
  } else {
    contents.rows = input.ConsumeIntegralInRange<std::size_t>(0, 4);
    contents.cols = input.ConsumeIntegralInRange<std::size_t>(0, 3);
    const int more = input.ConsumeIntegralInRange(0, 2);
    for (int i = 0; i < more; ++i) {
      contents.more_dimensions.push_back(
          input.ConsumeIntegralInRange<std::size_t>(0, 3));
    }
  }
  if (contents.array_class == ArrayClass::cell_class) return contents;
  const std::size_t count = standin::element_count(contents);
  const bool complex = input.ConsumeIntegralInRange(0, 7) == 0;
  contents.sparse = input.ConsumeIntegralInRange(0, 7) == 0 &&
                    contents.array_class == ArrayClass::double_class &&
                    contents.more_dimensions.empty();
  for (std::size_t i = 0; i < count; ++i) {
    double value = draw_double(input);
    // The stand-in keeps each class's values as doubles: give them the
    // values that class can hold.
    if (contents.array_class == ArrayClass::char_class) {
      value = std::isnan(value)
                  ? 0.0
                  : std::fmod(std::fabs(std::trunc(value)), 65536.0);
    } else if (contents.array_class == ArrayClass::logical_class) {
      value = value != 0.0 ? 1.0 : 0.0;
    } else if (contents.array_class == ArrayClass::int32_class) {
      value = std::isnan(value)
                  ? 0.0
                  : std::trunc(std::fmax(std::fmin(value, 2147483647.0),
                                         -2147483648.0));
    } else if (contents.array_class == ArrayClass::single_class) {
      value = static_cast<double>(static_cast<float>(value));
    }
    contents.real.push_back(value);
    if (complex) contents.imag.push_back(draw_double(input));
  }
  return contents;
}

bool is_real_number_array(const ArrayContents& contents) {
  return contents.array_class != ArrayClass::char_class &&
         contents.array_class != ArrayClass::cell_class &&
         contents.imag.empty() && !contents.sparse;
}

// What a successful call must have returned: the common size, and every
// element the core's density (or its log) of the expanded inputs.
void check_densities(const std::vector<ArrayContents>& given,
                     const ArrayContents& output) {
  require(is_real_number_array(given[0]) && is_real_number_array(given[1]) &&
          is_real_number_array(given[2]));
  const bool log = given.size() == 4;
  if (log) {
    require(given[3].array_class == ArrayClass::char_class &&
            given[3].real == std::vector<double>{'l', 'o', 'g'});
  }
  const ArrayContents* shape = &given[0];
  for (int i = 0; i < 3; ++i) {
    if (standin::element_count(given[i]) != 1) {
      shape = &given[i];
      break;
    }
  }
  const std::size_t count = standin::element_count(*shape);
  for (int i = 0; i < 3; ++i) {
    const std::size_t own = standin::element_count(given[i]);
    require(own == 1 || dimensions_of(given[i]) == dimensions_of(*shape));
  }
  require(output.array_class == ArrayClass::double_class &&
          output.imag.empty() && !output.sparse);
  require(dimensions_of(output) == dimensions_of(*shape));
  require(output.real.size() == count);
  const auto element = [&](int input, std::size_t i) {
    return given[input].real[given[input].real.size() == 1 ? 0 : i];
  };
  for (std::size_t i = 0; i < count; ++i) {
    const double expected = distribution::ncx2_density(
        element(0, i), element(1, i), element(2, i),
        log ? distribution::Scale::log_density : distribution::Scale::density);
    require(std::memcmp(&expected, &output.real[i], sizeof expected) == 0 ||
            (std::isnan(expected) && std::isnan(output.real[i])));
  }
}

}  // namespace
}  // namespace kelvaro::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  using namespace kelvaro;
  using namespace kelvaro::fuzzing;
  FuzzedDataProvider input(data, size);
  const int nlhs = input.ConsumeIntegralInRange(0, 2);
  const int nrhs = input.ConsumeIntegralInRange(0, 6);
  std::vector<ArrayContents> given;
  for (int i = 0; i < nrhs; ++i) {
    given.push_back(i == 3 && input.ConsumeIntegralInRange(0, 3) != 0
                        ? draw_text(input)
                        : draw_array(input));
  }
  const standin::CallResult result = call_gateway(mexFunction, nlhs, given);
  if (nrhs < 3 || nrhs > 4 || nlhs > 1) require(result.error.has_value());
  if (!result.error) {
    require(result.outputs.size() == 1 && result.outputs[0] != nullptr);
    check_densities(given, standin::contents_of(result.outputs[0].get()));
  }
  return 0;
}
