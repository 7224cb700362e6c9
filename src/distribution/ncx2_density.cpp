#include "ncx2_density.h"

#include <cmath>
#include <limits>
#include <optional>

#include "constants.h"
#include "elementwise.h"
#include "exponential.h"
#include "log_probabilities.h"
#include "mixture.h"
#include "precision_scope.h"
#include "uniform_expansion.h"

namespace kelvaro::distribution {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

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
    if (df == 2.0) return double_double::sub({-0.5 * delta, 0.0}, ln2);
    return exactly(-kInfinity);
  }
  // All of the mass sits at x = 0, which the continuous part leaves out.
  if (df == 0.0 && delta == 0.0) return exactly(-kInfinity);
  return std::nullopt;
}

double evaluate(double x, double df, double delta, Scale scale) {
  // -0 is 0, as the host's comparisons have it; adding +0 makes it so
  // before any sign or logarithm sees it.
  const DoubleDouble log_f = density_logarithm(x + 0.0, df + 0.0, delta + 0.0);
  if (scale == Scale::log_density) return log_f.hi;
  return exponential_of_sum(log_f.hi, log_f.lo);
}

}  // namespace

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

double ncx2_density(double x, double df, double delta, Scale scale) {
  const PrecisionScope precision;
  return evaluate(x, df, delta, scale);
}

void ncx2_densities(Operand x, Operand df, Operand delta, std::size_t count,
                    Scale scale, double* out) {
  evaluate_elementwise(x, df, delta, count, out,
                       [scale](double x_i, double df_i, double delta_i) {
                         return evaluate(x_i, df_i, delta_i, scale);
                       });
}

}  // namespace kelvaro::distribution
