// The two passes of one sample, one term at a time: the walk of the x87
// arithmetic, and of the double arithmetic where no vector path is chosen.
#pragma once

#include <cstdint>
#include <limits>

#include "log_norm_table.h"
#include "lost_terms.h"
#include "sample_sum.h"
#include "tol_band.h"

namespace kelvaro {

template <class Arithmetic>
class SeriesWalk {
 public:
  using Wide = typename Arithmetic::Wide;
  using Sample = typename Arithmetic::Sample;

  SeriesWalk(LogNormTable<Arithmetic>& table, std::int32_t max_sum, double tol,
             double two_tol)
      : table_(table),
        max_sum_(max_sum),
        tol_(tol),
        two_tol_(two_tol),
        surely_above_(tol_band(tol).surely_above) {}

  // The constants of samples x[j], lambda[j], j < count.
  static void prepare_samples(const double* x, const double* lambda, double df,
                              int count, Sample* samples) {
    for (int j = 0; j < count; ++j) {
      samples[j] = Arithmetic::sample(x[j], lambda[j], df);
    }
  }

  // Adds terms k_start, k_start + 1, ... while the previous term is above
  // tol (the first test is against the stored 2 tol, which shuts both
  // passes for tol <= 0, +inf and NaN), then k_start - 1, k_start - 2, ...
  // the same way. Indices are 64-bit so that the step past MAX_SUM =
  // 2^31 - 1 cannot wrap into a negative table index. A term lost in the
  // sum (lost_terms.h) is surely above tol, so leaving it out keeps the
  // previous term's verdict.
  SampleSum sum_sample(const Sample& sample, std::int32_t k_start) {
    // Always a double's value, held in the arithmetic's wide type.
    Wide sum = 0.0;
    Wide audible = -std::numeric_limits<Wide>::infinity();
    const auto add_term = [&](std::int64_t k, Wide& previous) {
      const Wide exponent = Arithmetic::exponent(sample, k, table_.entry(k));
      if (lost_in_sum(exponent, surely_above_, audible)) return;
      previous = Arithmetic::term(exponent);
      sum = Arithmetic::accumulate(sum, previous);
      audible = audible_after(audible, exponent);
    };
    std::int64_t k = k_start;
    for (Wide previous = two_tol_; previous > tol_ && k <= max_sum_; ++k) {
      add_term(k, previous);
    }
    const std::int64_t upward_end = k;
    k = std::int64_t{k_start} - 1;
    for (Wide previous = two_tol_; previous > tol_ && k >= 0; --k) {
      add_term(k, previous);
    }
    return {upward_end, static_cast<double>(sum)};
  }

 private:
  LogNormTable<Arithmetic>& table_;
  std::int32_t max_sum_;
  double tol_;
  double two_tol_;
  double surely_above_;
};

}  // namespace kelvaro
