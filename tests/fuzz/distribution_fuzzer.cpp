// Drives the distribution function with any three doubles and checks what
// holds for every input: NaN exactly where an input is NaN or outside the
// distribution's parameters (or beyond the sums' documented reach), both
// tails within [0, 1] and adding to 1 where neither is small, logarithms
// that agree with them and never exceed 0, and no input that hangs or
// crashes.
#include <fuzzer/FuzzedDataProvider.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "fuzz_checks.h"
#include "fuzz_values.h"
#include "ncx2_distribution.h"

namespace kelvaro::fuzzing {
namespace {

// Where the tail is a positive normal double its logarithm is its
// logarithm; where it rounds to 0 the logarithm lies below the smallest
// double's.
void require_log_agrees(double value, double log_value) {
  require(!std::isnan(log_value) && log_value <= 0.0);
  if (value >= DBL_MIN) {
    require(std::fabs(std::log(value) - log_value) <=
            1e-13 * std::fmax(1.0, std::fabs(log_value)));
  } else if (value == 0.0) {
    require(log_value < -708.0);
  }
}

}  // namespace
}  // namespace kelvaro::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  using namespace kelvaro::fuzzing;
  using kelvaro::distribution::Form;
  using kelvaro::distribution::ncx2_distribution;
  using kelvaro::distribution::Tail;
  FuzzedDataProvider input(data, size);
  const double x = draw_double(input);
  const double df = draw_double(input);
  const double delta = draw_double(input);
  const double lower =
      ncx2_distribution(x, df, delta, Tail::lower, Form::probability);
  const double upper =
      ncx2_distribution(x, df, delta, Tail::upper, Form::probability);
  const double log_lower =
      ncx2_distribution(x, df, delta, Tail::lower, Form::log_probability);
  const double log_upper =
      ncx2_distribution(x, df, delta, Tail::upper, Form::log_probability);
  if (outside_parameters(x, df, delta)) {
    require(std::isnan(lower) && std::isnan(upper) && std::isnan(log_lower) &&
            std::isnan(log_upper));
    return 0;
  }
  if (std::isnan(lower)) {
    // Only beyond the sums' reach, and then in every form.
    require(0.5 * df + 0.5 * x + 0.5 * delta > 0x1p42 && std::isnan(upper) &&
            std::isnan(log_lower) && std::isnan(log_upper));
    return 0;
  }
  require(lower >= 0.0 && lower <= 1.0 && upper >= 0.0 && upper <= 1.0);
  if (lower > 1e-3 && upper > 1e-3) {
    require(std::fabs(lower + upper - 1.0) <= 2 * DBL_EPSILON);
  }
  require_log_agrees(lower, log_lower);
  require_log_agrees(upper, log_upper);
  return 0;
}
