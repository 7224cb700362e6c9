// What the double arithmetic's vector passes share with the rest of the
// kernel. The passes are compiled once per instruction set, so only plain
// data and function pointers cross between them and the rest: no inline
// function here that a file for a wider instruction set could end up
// supplying to the others.
#pragma once

#include <cmath>
#include <cstdint>

#include "sample_sum.h"

namespace kelvaro {

// The log_norm table as the passes see it: entries first to end - 1 are at
// window[0] to window[end - first - 1]. hold(reach, lo, hi) makes entries
// lo to hi readable (0 <= lo <= hi <= MAX_SUM, hi - lo below a vector's
// width), which may move the window, and updates the fields.
struct LogNormReach {
  const double* window;
  std::int64_t first;
  std::int64_t end;
  void* table;
  void (*hold)(LogNormReach& reach, std::int64_t lo, std::int64_t hi);
};

// One sample's passes.
struct PassArgs {
  double v;          // ln((lambda x) / 4)
  double p_minus_q;  // P - Q of the sample
  double tol;
  // A term whose exponent L lies above surely_above is above tol, and one
  // whose L lies below surely_not_above is not (tol_band.h says why).
  double surely_above;
  double surely_not_above;
  std::int32_t k_start;
  std::int32_t max_sum;
  // How far the stored exponents' increments may rise above an earlier one
  // (concave_tails.h); NaN, which forbids every early stop, where the
  // tails are not known to be concave.
  double tail_slack = NAN;
};

// The terms of one sample that are decided but not yet added: first their
// exponents, in visiting order; when it fills up, and at the end, they are
// exponentiated and added in that order to total. Whole vectors are
// exponentiated, so the values past count must be initialised (to anything).
// The passes reset count, total and all_finite for each sample.
struct TermBuffer {
  static constexpr int capacity = 256;
  // Room past capacity for the rest of a vector stored at the last place.
  static constexpr int widest_vector = 8;

  alignas(64) double values[capacity + widest_vector];
  int count;
  double total;
  // Whether every exponent queued for the sample so far is finite.
  bool all_finite;
};

// The passes for one instruction set.
struct VectorPasses {
  // Both passes of one sample: decides each from k_start (upward) and
  // k_start - 1 (downward), then exponentiates the terms and adds them in
  // visiting order. buffer is the sample's scratch space.
  SampleSum (*sum_sample)(const PassArgs& args, LogNormReach& log_norm,
                          TermBuffer& buffer);
  // values[j] = e^values[j] for finite values, NaN for the others, for
  // j < count; values has room for count rounded up to a whole
  // widest_vector, and what lies past count is overwritten.
  void (*exponentiate)(double* values, int count);
  // values[j] = ln values[j] for j < count, as the one-lane logarithm
  // gives it; room and overwriting as for exponentiate.
  void (*logarithms)(double* values, int count);
};

}  // namespace kelvaro
