/*
 * Evaluates the noncentral chi-square density at one point or over strided arrays, as a density or
 * its logarithm. Special values come from boundary_density, the rest from the mixture's logarithm
 * in two doubles, or from the far-out leading term where that sum is NaN. Both entry points hold a
 * PrecisionScope across the work.
 */
#include "ncx2_density.h"

#include <cmath>
#include <limits>
#include <optional>

#include "exponential.h"
#include "logarithm.h"
#include "mixture.h"
#include "precision_scope.h"

namespace kelvaro::density {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The density where the mixture is not summed: ncx2pdf's special values.
std::optional<double> boundary_density(double x, double df, double delta) {
  if (std::isnan(x) || std::isnan(df) || std::isnan(delta)) return kNaN;
  if (df < 0.0 || delta < 0.0 || df == kInfinity) return kNaN;
  if (x < 0.0 || x == kInfinity || delta == kInfinity) return 0.0;
  if (x == 0.0) {
    // At x = 0 each central term behaves as x^(df/2 - 1): infinite below df = 2 and 0 above it. At
    // df = 2 only the m = 0 term survives, 1/2 times its Poisson weight e^(-delta/2).
    if (df < 2.0) return kInfinity;
    if (df == 2.0) return 0.5 * exponential(-0.5 * delta);
    return 0.0;
  }
  // All of the mass sits at x = 0, which the continuous part leaves out.
  if (df == 0.0 && delta == 0.0) return 0.0;
  return std::nullopt;
}

double in_scale(double density, Scale scale) {
  return scale == Scale::density ? density : logarithm(density);
}

double evaluate(double x, double df, double delta, Scale scale) {
  if (const std::optional<double> boundary = boundary_density(x, df, delta)) {
    return in_scale(*boundary, scale);
  }
  DoubleDouble log_f = log_mixture_density(x, df, delta);
  // A NaN sum (peak index past 2^52) takes the far-out term, with a zero low part.
  if (std::isnan(log_f.hi)) log_f = {log_density_far_out(x, df, delta), 0.0};
  return scale == Scale::density ? exponential_of_sum(log_f.hi, log_f.lo)
                                 : log_f.hi;
}

}  // namespace

double ncx2_density(double x, double df, double delta, Scale scale) {
  const PrecisionScope precision;
  return evaluate(x, df, delta, scale);
}

void ncx2_densities(Operand x, Operand df, Operand delta, std::size_t count,
                    Scale scale, double* out) {
  const PrecisionScope precision;
  for (std::size_t i = 0; i < count; ++i) {
    // Each operand advances by its own step; a step of 0 repeats one value for every element.
    out[i] = evaluate(x.values[i * x.step], df.values[i * df.step],
                      delta.values[i * delta.step], scale);
  }
}

}  // namespace kelvaro::density
