// Drives the accurate density with any three doubles and checks what holds
// for every input: NaN exactly where an input is NaN or outside the
// distribution's parameters, a density never negative, a logarithm that
// agrees with it, and no input that hangs or crashes.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "fuzz_checks.h"
#include "fuzz_values.h"
#include "ncx2_density.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  using namespace kelvaro::fuzzing;
  using kelvaro::distribution::ncx2_density;
  using kelvaro::distribution::Scale;
  FuzzedDataProvider input(data, size);
  const double x = draw_double(input);
  const double df = draw_double(input);
  const double delta = draw_double(input);
  const double density = ncx2_density(x, df, delta, Scale::density);
  const double log_density = ncx2_density(x, df, delta, Scale::log_density);
  if (outside_parameters(x, df, delta)) {
    require(std::isnan(density) && std::isnan(log_density));
    return 0;
  }
  require(density >= 0 && !std::isnan(log_density));
  // Where the density is a positive normal double its logarithm is its
  // logarithm; where it rounds to 0 the logarithm lies below the smallest
  // double's, and where it is +inf above the largest's.
  if (density >= 0x1p-1022 && std::isfinite(density)) {
    require(std::fabs(std::log(density) - log_density) <=
            1e-13 * std::fmax(1.0, std::fabs(log_density)));
  } else if (density == 0) {
    require(log_density < -708.0);
  } else if (std::isinf(density)) {
    require(log_density > 709.0);
  }
  return 0;
}
