/*
 * Computes each sample's density the straightforward way, with the C library's exp and log. The
 * log-normaliser table is built once, then for each sample the code finds v, P - Q and a start
 * index near the estimate, runs two passes of one exp a term, and halves the sum.
 * CallerEnvironment enters the default floating-point environment and hands its saved state to the
 * passes.
 */
#include "plain_kernel.h"

#include <cfenv>
#include <cmath>
#include <vector>

#include "literal_walk.h"

namespace kelvaro::bench {
namespace {

void enter_default_environment() { std::fesetenv(FE_DFL_ENV); }

}  // namespace

void plain_densities(const Workload& w, double* density) {
  const literal::CallerEnvironment caller(enter_default_environment);
  // c is (2 - df) / 2, so for df 3.5 it is -0.75 and each table step adds log((j + 0.75) j) to the
  // previous entry.
  const double c = (w.df - 2) * -0.5;
  const std::vector<double> log_norm = literal::log_norm_table(
      w.max_sum, w.log_norm0, [c](double previous, std::int32_t j) {
        return previous + std::log((j - c) * static_cast<double>(j));
      });
  const auto samples = static_cast<std::int32_t>(w.x.size());
  for (std::int32_t i = 0; i < samples; ++i) {
    const double x = w.x[i];
    const double lambda = w.lambda[i];
    const double v = std::log((lambda * x) * 0.25);
    const double p = (std::log(x * 0.5) * (w.df - 2)) * -0.5;
    const double p_minus_q = p - (lambda + x) * -0.5;
    const double estimate =
        (std::sqrt(w.df * w.df + 4 * (lambda * x) + 4 * w.df + 4) + 2 - w.df) *
        0.25;
    literal::sum_both_passes<double>(
        i, literal::start_index(estimate, w.max_sum), w.max_sum, w.tol,
        2 * w.tol, caller.saved(), density[i],
        [&](std::int32_t k) {
          return std::exp(((v * k) - p_minus_q) - log_norm[k]);
        },
        [](double sum, double term) { return sum + term; });
    density[i] *= 0.5;
  }
}

}  // namespace kelvaro::bench
