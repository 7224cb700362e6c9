// Drives the quantile with any three doubles and either tail, and checks
// what holds for every input: NaN exactly where an input is NaN or outside
// the distribution's parameters, or where the quantile lies beyond the end
// of the distribution function; the tail at the doubles just below and
// just above the result bracketing p; and no input that hangs or crashes.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "fuzz_checks.h"
#include "fuzz_values.h"
#include "ncx2_distribution.h"
#include "ncx2_quantile.h"

namespace kelvaro::fuzzing {
namespace {

using distribution::Form;
using distribution::ncx2_distribution;
using distribution::Tail;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

double ulps_away(double x, int count, double toward) {
  for (int i = 0; i < count; ++i) x = std::nextafter(x, toward);
  return x;
}

// ln T 8 ulps below and above x against ln p: T rises through p for the
// lower tail and falls through it for the upper, within the distribution
// function's error (1e-14 max(1, |ln|)) and the quantile's own (2e-14
// relative in p, or 4 ulps of x, which the 8 ulps cover).
void require_bracket(double x, double p, double df, double delta, Tail tail) {
  const double log_p = std::log(p);
  const double slack = 3e-14 * std::fmax(1.0, std::fabs(log_p));
  const double below = ncx2_distribution(ulps_away(x, 8, 0.0), df, delta, tail,
                                         Form::log_probability);
  const double above = ncx2_distribution(ulps_away(x, 8, kInfinity), df, delta,
                                         tail, Form::log_probability);
  const double rising_below = tail == Tail::lower ? below : above;
  const double rising_above = tail == Tail::lower ? above : below;
  require(rising_below <= log_p + slack && rising_above >= log_p - slack);
}

}  // namespace
}  // namespace kelvaro::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  using namespace kelvaro::fuzzing;
  using kelvaro::distribution::ncx2_quantile;
  using kelvaro::distribution::Tail;
  FuzzedDataProvider input(data, size);
  const double p = draw_double(input);
  const double df = draw_double(input);
  const double delta = draw_double(input);
  const Tail tail = input.ConsumeBool() ? Tail::upper : Tail::lower;
  // Beyond delta (df + delta) = 1e21, far outside the domain (1e20 at
  // most), each distribution function takes up to a second, and the
  // quantile and its checks take a dozen: the unit tests cover that end.
  if (delta * (df + delta) > 1e21) return 0;
  const double x = ncx2_quantile(p, df, delta, tail);
  if (outside_parameters(p, df, delta) || p < 0.0 || p > 1.0) {
    require(std::isnan(x));
    return 0;
  }
  if (std::isnan(x)) {
    // Only where the quantile may lie beyond 2^43 - df - delta.
    require(df + delta > 0x1p40);
    return 0;
  }
  require(x >= 0.0);
  // The whole distribution below x: +inf, or 0 where it all sits at 0.
  if (tail == Tail::lower ? p == 1.0 : p == 0.0) {
    require(x == kInfinity || (df == 0.0 && delta == 0.0 && x == 0.0));
    return 0;
  }
  if (x == kInfinity) {
    require(delta == kInfinity);
    return 0;
  }
  if (x > 0.0) require_bracket(x, p, df, delta, tail);
  return 0;
}
