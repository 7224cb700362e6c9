// The two passes of one sample, one term at a time: the walk of the x87
// arithmetic, and of the double arithmetic where no vector path is chosen.
#pragma once

#include <algorithm>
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
  // 2^31 - 1 cannot wrap into a negative table index.
  SampleSum sum_sample(const Sample& sample, std::int32_t k_start) {
    // Always a double's value, held in the arithmetic's wide type.
    Wide sum = 0.0;
    Wide audible = -std::numeric_limits<Wide>::infinity();
    const std::int64_t upward_end = pass<+1>(sample, k_start, sum, audible);
    pass<-1>(sample, std::int64_t{k_start} - 1, sum, audible);
    return {upward_end, static_cast<double>(sum)};
  }

 private:
  template <int step>
  bool in_range(std::int64_t k) const {
    return step > 0 ? k <= max_sum_ : k >= 0;
  }

  // Terms a pass adds before it tests for lost ones: at tol 1e-12 with
  // x and lambda below 500, most passes end within them.
  static constexpr std::int64_t plain_stretch = 64;

  // One pass from k; gives the index after its last term. A term lost in
  // the sum (lost_terms.h) is surely above tol, so leaving it out keeps the
  // previous term's verdict. While audible is still -inf, the first
  // plain_stretch terms are added as they come, with nothing between the
  // exponential and the next term but the end test: the x87 stack then
  // keeps v and P - Q instead of reloading them on every term. A pass
  // that goes on takes audible from the sum and continues with the test,
  // moving audible before the exponential so that the exponent dies there.
  template <int step>
  std::int64_t pass(const Sample& sample, std::int64_t k, Wide& sum,
                    Wide& audible) {
    Wide previous = two_tol_;
    typename LogNormTable<Arithmetic>::Reader log_norm(table_);
    const Sample held = Arithmetic::held_in_registers(sample);
    if (audible == -std::numeric_limits<Wide>::infinity()) {
      const std::int64_t last =
          step > 0 ? std::min<std::int64_t>(max_sum_, k + (plain_stretch - 1))
                   : std::max<std::int64_t>(0, k - (plain_stretch - 1));
      for (; previous > tol_ && k != last + step; k += step) {
        const Wide exponent = Arithmetic::exponent(held, k, log_norm[k]);
        previous = Arithmetic::term(exponent);
        sum = Arithmetic::accumulate(sum, previous);
      }
      if (!(previous > tol_ && in_range<step>(k))) return k;
      audible = audible_from_sum(sum, Arithmetic::natural_log);
    }
    for (; previous > tol_ && in_range<step>(k); k += step) {
      const Wide exponent = Arithmetic::exponent(held, k, log_norm[k]);
      if (lost_in_sum(exponent, surely_above_, audible)) continue;
      audible = audible_after(audible, exponent);
      previous = Arithmetic::term(exponent);
      sum = Arithmetic::accumulate(sum, previous);
    }
    return k;
  }

  LogNormTable<Arithmetic>& table_;
  std::int32_t max_sum_;
  double tol_;
  double two_tol_;
  double surely_above_;
};

}  // namespace kelvaro
