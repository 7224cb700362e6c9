// Every value an IEEE double.
#include <cfenv>
#include <cmath>
#include <limits>
#include <vector>

#include "exponential.h"
#include "literal_series.h"
#include "literal_walk.h"
#include "logarithm.h"

namespace kelvaro::literal {
namespace {

// Forms one term as exp(k·ln(λx/4) + ((df − 2)/2)·ln(x/2) − (λ + x)/2 − log_norm_k); the grouping
// and the factors 0.5 and 0.25 fix each rounding, and the kernel must repeat them exactly to give
// the same bits.
double term(double x, double lambda, double df, std::int32_t k,
            double log_norm_k) {
  const double u = logarithm(x * 0.5);
  const double v = logarithm((lambda * x) * 0.25);
  const double p = (u * (df - 2)) * -0.5;
  const double q = (lambda + x) * -0.5;
  const double exponent = ((v * k) - (p - q)) - log_norm_k;
  // An infinite or NaN exponent gives NaN, not exponential's value for it.
  if (!std::isfinite(exponent)) return std::numeric_limits<double>::quiet_NaN();
  return exponential(exponent);
}

// Sets the default floating-point environment, so the caller's rounding mode cannot alter the
// terms.
void enter_default_environment() { std::fesetenv(FE_DFL_ENV); }

std::vector<double> log_norm_table_double(std::int32_t MAX_SUM, double df,
                                          double log_norm0) {
  // With c = (2 − df)/2, each entry adds ln(j·(j + df/2 − 1)) to the one before; for df = 3.5, c =
  // −0.75 and entry 1 is log_norm0 + ln 1.75.
  const double c = (df - 2) * -0.5;
  return log_norm_table(
      MAX_SUM, log_norm0, [c](double previous, std::int32_t j) {
        return previous + logarithm((j - c) * static_cast<double>(j));
      });
}

}  // namespace

// Returns one term for each table index k from 0, under the same environment as the series; the
// bit identity workloads take tol values from it.
std::vector<double> terms_double(double x, double lambda, double df,
                                 std::int32_t MAX_SUM, double log_norm0) {
  const CallerEnvironment caller(enter_default_environment);
  const std::vector<double> log_norm =
      log_norm_table_double(MAX_SUM, df, log_norm0);
  std::vector<double> terms;
  for (std::size_t k = 0; k < log_norm.size(); ++k) {
    terms.push_back(
        term(x, lambda, df, static_cast<std::int32_t>(k), log_norm[k]));
  }
  return terms;
}

SeriesStatus series_double(const double* x, const double* lambda, double df,
                           double* density, std::int32_t MAX_SUM,
                           std::int32_t sample_count, double tol,
                           double log_norm0) {
  std::int64_t terms = 0;
  return counting_series_double(x, lambda, df, density, MAX_SUM, sample_count,
                                tol, log_norm0, terms);
}

std::int64_t visited_terms_double(const double* x, const double* lambda,
                                  double df, std::int32_t MAX_SUM,
                                  std::int32_t sample_count, double tol,
                                  double log_norm0) {
  // A sample_count of zero or less gives an empty buffer rather than a negative count turned into
  // a size.
  std::vector<double> density(sample_count > 0 ? sample_count : 0);
  std::int64_t terms = 0;
  counting_series_double(x, lambda, df, density.data(), MAX_SUM, sample_count,
                         tol, log_norm0, terms);
  return terms;
}

SeriesStatus counting_series_double(const double* x, const double* lambda,
                                    double df, double* density,
                                    std::int32_t MAX_SUM,
                                    std::int32_t sample_count, double tol,
                                    double log_norm0, std::int64_t& terms) {
  const CallerEnvironment caller(enter_default_environment);
  const std::vector<double> log_norm =
      log_norm_table_double(MAX_SUM, df, log_norm0);
  const auto max_sum = static_cast<std::int32_t>(log_norm.size() - 1);

  // With sample_count zero or negative, density is never touched.
  if (sample_count > 0) {
    const double df_squared = df * df;
    const double minus_four_df = -4 * df;
    const double two_minus_df = 2 - df;
    const double two_tol = 2 * tol;
    for (std::int32_t i = 0; i < sample_count; ++i) {
      // The estimate is (sqrt(df² + 4λx + 4df + 4) + 2 − df)/4; for x = 20, λ = 50, df = 3.5 it is
      // (sqrt(4030.25) − 1.5)/4 ≈ 15.5, beside the index 16 the bit identity workloads name as
      // that sample's start.
      const double estimate =
          (std::sqrt(((df_squared + 4 * (lambda[i] * x[i])) - minus_four_df) +
                     4) +
           two_minus_df) *
          0.25;
      sum_both_passes<double>(
          i, start_index(estimate, max_sum), max_sum, tol, two_tol,
          caller.saved(), density[i],
          [&](std::int32_t k) {
            // Counts every term evaluated, which visited_terms_double reports.
            ++terms;
            return term(x[i], lambda[i], df, k, log_norm[k]);
          },
          [](double sum, double term) { return sum + term; });
      density[i] = density[i] * 0.5;
    }
  }
  return SeriesStatus::ok;
}

}  // namespace kelvaro::literal
