// The double arithmetic's two passes on a vector path (vector_passes.h).
//
// The passes decide where they stop from each exponent L instead of waiting
// for e^L, which is exact because the decision is taken from L only where
// it cannot differ from the one e^L would give (tol_band.h).
#pragma once

#include <cstdint>

#include "concave_tails.h"
#include "double_arithmetic.h"
#include "log_norm_table.h"
#include "pass_types.h"
#include "sample_sum.h"
#include "tol_band.h"

namespace kelvaro {

class VectorWalk {
 public:
  using Sample = DoubleArithmetic::Sample;

  VectorWalk(LogNormTable<DoubleArithmetic>& table, const VectorPasses& passes,
             std::int32_t max_sum, double tol, double two_tol)
      : passes_(passes),
        log_norm_{table.window(), table.first(), table.end(), &table, &hold},
        gate_open_(two_tol > tol),
        table_reach_(table_reach(table.offset(), table.log_norm0(), max_sum)) {
    const TolBand band = tol_band(tol);
    args_.tol = tol;
    args_.surely_above = band.surely_above;
    args_.surely_not_above = band.surely_not_above;
    args_.max_sum = max_sum;
  }

  // The constants of samples x[j], lambda[j], j < count (at most
  // samples_prepared_together), their logarithms taken in vectors.
  void prepare_samples(const double* x, const double* lambda, double df,
                       int count, Sample* samples) const {
    constexpr int most = samples_prepared_together;
    alignas(64) double logs[2 * most + TermBuffer::widest_vector] = {};
    for (int j = 0; j < count; ++j) {
      logs[j] = DoubleArithmetic::u_argument(x[j]);
      logs[most + j] = DoubleArithmetic::v_argument(x[j], lambda[j]);
    }
    passes_.logarithms(logs, 2 * most);
    for (int j = 0; j < count; ++j) {
      samples[j] = DoubleArithmetic::sample_from(x[j], lambda[j], df, logs[j],
                                                 logs[most + j]);
    }
  }

  SampleSum sum_sample(const Sample& sample, std::int32_t k_start) {
    if (!gate_open_) return {k_start, 0.0};
    args_.v = sample.v;
    args_.p_minus_q = sample.p_minus_q;
    args_.k_start = k_start;
    args_.tail_slack =
        tail_slack(sample.v, sample.p_minus_q, table_reach_, args_.max_sum);
    return passes_.sum_sample(args_, log_norm_, buffer_);
  }

 private:
  static void hold(LogNormReach& reach, std::int64_t lo, std::int64_t hi) {
    auto& table = *static_cast<LogNormTable<DoubleArithmetic>*>(reach.table);
    table.hold(lo, hi);
    reach.window = table.window();
    reach.first = table.first();
    reach.end = table.end();
  }

  const VectorPasses& passes_;
  LogNormReach log_norm_;
  bool gate_open_;
  double table_reach_;
  PassArgs args_{};
  TermBuffer buffer_{};
};

}  // namespace kelvaro
