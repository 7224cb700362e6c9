/*
 * Computes the densities with x87 extended arithmetic under 53-bit precision control. The
 * log-normaliser table is built first, with each entry rounded to double. Each sample then gets
 * its start index, u, v and P - Q once, and each term is built as 2 to a power from
 * round_to_integer, exp2_minus_one and scale_by_power_of_two. The running sum is rounded to double
 * after every addition, and the two passes meet at the start index.
 */
#include "plain_x87_kernel.h"

#if KELVARO_HAS_EXTENDED
#include <cfenv>
#include <cstdint>
#include <vector>

#include "literal_walk.h"
#include "x87.h"

namespace kelvaro::bench {
namespace {

void enter_53_bit_precision() {
  std::fesetenv(FE_DFL_ENV);
  x87::set_precision_control(x87::precision_53_bits);
}

// The terms from k in steps of `step` while the previous one is above tol
// and k stays within [0, max_sum], added to sum; gives the index after the
// last term.
std::int64_t add_pass(long double v, long double p_minus_q,
                      const std::vector<double>& log_norm, std::int64_t k,
                      int step, std::int32_t max_sum, double tol,
                      double two_tol, long double& sum) {
  // exp(e) is taken as 2^(e log2 e): y splits into the integer r and the fraction y - r, and 2^r
  // scales 1 + (2^(y - r) - 1).
  constexpr long double log2_e = 1.442695040888963407359924681001892137L;
  // previous starts at two_tol, which is above tol, so each pass evaluates its first term whenever
  // k lies within [0, max_sum].
  long double previous = two_tol;
  while (previous > tol && k >= 0 && k <= max_sum) {
    const long double exponent =
        ((v * static_cast<long double>(k)) - p_minus_q) - log_norm[k];
    const long double y = exponent * log2_e;
    const long double r = x87::round_to_integer(y);
    previous = x87::scale_by_power_of_two(1 + x87::exp2_minus_one(y - r), r);
    sum = x87::rounded_to_double(sum + previous);
    k += step;
  }
  return k;
}

}  // namespace

void plain_x87_densities(const Workload& w, double* density) {
  const literal::CallerEnvironment caller(enter_53_bit_precision);
  const long double dfl = w.df;
  const long double c = (dfl - 2) * -0.5L;
  const std::vector<double> log_norm = literal::log_norm_table(
      w.max_sum, w.log_norm0, [c](double previous, std::int32_t j) {
        const long double jl = j;
        return x87::round_to_double(previous + x87::ln((jl - c) * jl));
      });
  const double df_squared = x87::round_to_double(dfl * dfl);
  const double minus_four_df = x87::round_to_double(-4 * dfl);
  const double two_minus_df = x87::round_to_double(2 - dfl);
  const double two_tol =
      x87::round_to_double(2 * static_cast<long double>(w.tol));
  const auto samples = static_cast<std::int32_t>(w.x.size());
  for (std::int32_t i = 0; i < samples; ++i) {
    const long double x = w.x[i];
    const long double lambda = w.lambda[i];
    // Subtracting minus_four_df adds 4 df, so the radicand is df squared + 4 lambda x + 4 df + 4.
    const long double radicand =
        ((df_squared + 4 * (lambda * x)) - minus_four_df) + 4;
    const std::int32_t k_start = literal::start_index(
        x87::round_to_double((x87::sqrt(radicand) + two_minus_df) * 0.25L),
        w.max_sum);
    const long double u = x87::ln(x * 0.5L);
    const long double v = x87::ln((lambda * x) * 0.25L);
    const long double p_minus_q =
        (u * (dfl - 2)) * -0.5L - (lambda + x) * -0.5L;
    long double sum = 0;
    const std::int64_t upward_end = add_pass(v, p_minus_q, log_norm, k_start, 1,
                                             w.max_sum, w.tol, two_tol, sum);
    // The upward pass returns one past its last index, so an end of max_sum + 1 means it ran all
    // the way to the cap and a warning is raised.
    if (upward_end - 1 == w.max_sum) {
      literal::warn_max_sum_reached(i, caller.saved());
    }
    // The downward pass starts one below k_start and adds into the same sum, stopping below index
    // 0 or after a term at or below tol.
    add_pass(v, p_minus_q, log_norm, std::int64_t{k_start} - 1, -1, w.max_sum,
             w.tol, two_tol, sum);
    density[i] = x87::round_to_double(static_cast<double>(sum) * 0.5L);
  }
}

}  // namespace kelvaro::bench
#endif
