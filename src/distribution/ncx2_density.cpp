/*
 * Evaluates the noncentral chi-square density or its logarithm, singly or over arrays. density_of
 * tries Hankel's expansion, then the power series, then the direct Debye form, each through its
 * lane routine at width one. It falls back to density_logarithm, which returns boundary values
 * first, then the uniform expansion, then the mixture sum. The array entry picks the widest lane
 * width the processor runs and loops one value at a time where no lane routine exists. Both public
 * entries hold a PrecisionScope while they run.
 */
#include "ncx2_density.h"

#include <cmath>
#include <limits>
#include <optional>

#include "constants.h"
#include "debye_expansion_lanes.h"
#include "density_in_lanes.h"
#include "density_parts.h"
#include "exponential.h"
#include "hankel_expansion_lanes.h"
#include "log_gamma.h"
#include "log_probabilities.h"
#include "mixture.h"
#include "power_series_lanes.h"
#include "precision_scope.h"
#include "processor.h"
#include "uniform_expansion.h"

namespace kelvaro::distribution {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A double as a two-double value with a zero low part, for results that need no extra digits.
constexpr DoubleDouble exactly(double value) { return {value, 0.0}; }

// ln f where neither form is summed: ncx2pdf's special values, and ln of
// e^(-delta/2)/2 at x = 0 for df = 2 formed before it rounds, so that it
// stays finite for every finite delta.
std::optional<DoubleDouble> boundary_log_density(double x, double df,
                                                 double delta) {
  if (std::isnan(x) || std::isnan(df) || std::isnan(delta)) {
    return exactly(kNaN);
  }
  if (df < 0.0 || delta < 0.0 || df == kInfinity) return exactly(kNaN);
  if (x < 0.0 || x == kInfinity || delta == kInfinity) {
    return exactly(-kInfinity);
  }
  if (x == 0.0) {
    if (df < 2.0) return exactly(kInfinity);
    // At x = 0, df = 2 this is -delta/2 - ln 2, formed in the log domain: delta = 2000 gives about
    // -1000.69 rather than ln of an underflowed 0.
    if (df == 2.0) return double_double::sub({-0.5 * delta, 0.0}, ln2);
    return exactly(-kInfinity);
  }
  // All of the mass sits at x = 0, which the continuous part leaves out.
  if (df == 0.0 && delta == 0.0) return exactly(-kInfinity);
  return std::nullopt;
}

}  // namespace

// Boundary inputs are tested first, in the same order as density_logarithm, so a boundary case
// never counts as taken by the uniform expansion.
bool uniform_expansion_takes(double x, double df, double delta) {
  return !boundary_log_density(x, df, delta) &&
         uniform_expansion_serves(x, df, delta);
}

bool hankel_expansion_takes(double x, double df, double delta) {
  // The scalar is copied into both lanes of the width-one lane form, and lane 0's answer is read
  // back.
  return hankel_expansion_serves<kOneValueWidth>(
      in_both_lanes(x), in_both_lanes(df), in_both_lanes(delta))[0];
}

bool power_series_takes(double x, double df, double delta) {
  return power_series_serves<kOneValueWidth>(
      in_both_lanes(x), in_both_lanes(df), in_both_lanes(delta))[0];
}

bool direct_debye_takes(double x, double df, double delta) {
  return direct_debye_serves<kOneValueWidth>(
      in_both_lanes(x), in_both_lanes(df), in_both_lanes(delta))[0];
}

DoubleDouble log_gamma_of_half(double df) {
  // The shift df/2 - 1 goes in as an exact two_sum pair, so its rounding error is kept rather than
  // lost.
  return log_gamma_one_plus(double_double::two_sum(0.5 * df, -1.0));
}

double density_of(double x, double df, double delta, Scale scale) {
  const bool log_scale = scale == Scale::log_density;
  // Order matters: the first form whose test passes gives the result, and later forms are never
  // tried for that input.
  if (hankel_expansion_takes(x, df, delta)) {
    return hankel_density<kOneValueWidth>(in_both_lanes(x), in_both_lanes(df),
                                          in_both_lanes(delta), log_scale)[0];
  }
  if (power_series_takes(x, df, delta)) {
    const DoubleDouble log_gamma = log_gamma_of_half(df);
    return power_series_density<kOneValueWidth>(
        in_both_lanes(x), in_both_lanes(df), in_both_lanes(delta),
        {in_both_lanes(log_gamma.hi), in_both_lanes(log_gamma.lo)},
        log_scale)[0];
  }
  if (direct_debye_takes(x, df, delta)) {
    return direct_debye_density<kOneValueWidth>(
        in_both_lanes(x), in_both_lanes(df), in_both_lanes(delta),
        log_scale)[0];
  }
  const DoubleDouble log_f = density_logarithm(x, df, delta);
  if (scale == Scale::log_density) return log_f.hi;
  // Passing hi and lo separately lets the exponential use lo's digits, which rounding hi + lo
  // first would drop.
  return exponential_of_sum(log_f.hi, log_f.lo);
}

void densities_one_at_a_time(Operand x, Operand df, Operand delta,
                             std::size_t first, std::size_t count, Scale scale,
                             double* out) {
  // i runs from first up to count, so count is an end index. A step of 0 reads element 0 for every
  // i. Adding +0 turns -0 into 0.
  for (std::size_t i = first; i < count; ++i) {
    out[i] =
        density_of(x.values[i * x.step] + 0.0, df.values[i * df.step] + 0.0,
                   delta.values[i * delta.step] + 0.0, scale);
  }
}

DoubleDouble density_logarithm(double x, double df, double delta) {
  if (const std::optional<DoubleDouble> boundary =
          boundary_log_density(x, df, delta)) {
    return *boundary;
  }
  if (uniform_expansion_serves(x, df, delta)) {
    return log_uniform_density(x, df, delta);
  }
  return log_mixture_density(x, df, delta);
}

// -0 is 0, as the host's comparisons have it; adding +0 makes it so
// before any sign or logarithm sees it.
double ncx2_density(double x, double df, double delta, Scale scale) {
  const PrecisionScope precision;
  return density_of(x + 0.0, df + 0.0, delta + 0.0, scale);
}

bool density_lanes_available(int width) {
  // Widths 1 and 2 need no processor check; 4 and 8 depend on AVX2 and AVX-512F; any other width
  // is refused.
  switch (width) {
    case 1:
    case 2:
      return true;
    case 4:
      return processor_runs_avx2();
    case 8:
      return processor_runs_avx512f();
  }
  return false;
}

void ncx2_densities_in_lanes(int width, Operand x, Operand df, Operand delta,
                             std::size_t count, Scale scale, double* out) {
  const PrecisionScope precision;
#if KELVARO_SIMD_TERMS
  switch (width) {
    case 2:
      return densities_in_two_lanes(x, df, delta, count, scale, out);
    case 4:
      return densities_in_four_lanes(x, df, delta, count, scale, out);
    case 8:
      return densities_in_eight_lanes(x, df, delta, count, scale, out);
  }
#else
  // Without SIMD term support only width 2 has a lane routine; every other width goes to the
  // scalar loop below.
  if (width == 2) return densities_in_lanes<2>(x, df, delta, count, scale, out);
#endif
  densities_one_at_a_time(x, df, delta, 0, count, scale, out);
}

void ncx2_densities(Operand x, Operand df, Operand delta, std::size_t count,
                    Scale scale, double* out) {
  int width = 8;
  while (!density_lanes_available(width)) width /= 2;
  ncx2_densities_in_lanes(width, x, df, delta, count, scale, out);
}

}  // namespace kelvaro::distribution
