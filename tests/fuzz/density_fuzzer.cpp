// Drives the accurate density with any three doubles and checks what holds
// for every input: NaN exactly where an input is NaN or outside the
// distribution's parameters, a density never negative, a logarithm that
// agrees with it, and no input that hangs or crashes. Then the array form,
// in the widest lanes this processor has, on a block of such triples: each
// element with the bits of its one-value form, whatever its neighbours.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz_checks.h"
#include "fuzz_values.h"
#include "ncx2_density.h"

namespace {

using kelvaro::distribution::ncx2_density;
using kelvaro::distribution::Scale;

void check_one(double x, double df, double delta) {
  using namespace kelvaro::fuzzing;
  const double density = ncx2_density(x, df, delta, Scale::density);
  const double log_density = ncx2_density(x, df, delta, Scale::log_density);
  if (outside_parameters(x, df, delta)) {
    require(std::isnan(density) && std::isnan(log_density));
    return;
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
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  using namespace kelvaro::fuzzing;
  // Nine elements: a block of eight lanes and one left over.
  constexpr std::size_t kCount = 9;
  FuzzedDataProvider input(data, size);
  double x[kCount], df[kCount], delta[kCount];
  for (std::size_t i = 0; i < kCount; ++i) {
    x[i] = draw_double(input);
    df[i] = draw_double(input);
    delta[i] = draw_double(input);
  }
  for (std::size_t i = 0; i < kCount; ++i) check_one(x[i], df[i], delta[i]);
  for (Scale scale : {Scale::density, Scale::log_density}) {
    double out[kCount];
    kelvaro::distribution::ncx2_densities({x, 1}, {df, 1}, {delta, 1}, kCount,
                                          scale, out);
    for (std::size_t i = 0; i < kCount; ++i) {
      const double one = ncx2_density(x[i], df[i], delta[i], scale);
      require(std::memcmp(&out[i], &one, sizeof one) == 0);
    }
  }
  return 0;
}
