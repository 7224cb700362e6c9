// Where the rest of a pass is provably lost in the sum, so that the vector
// passes may stop there without visiting it.
//
// The exact exponent L(k) = v k - (P - Q) - N(k), with N(k) = N(k-1) +
// g(k) and g(k) = ln((k - c) k), is concave in k >= 0 when df > 0: then
// c = 1 - df/2 < 1, so (k - c) k is positive and increasing for k >= 1 and
// the increments L(k) - L(k-1) = v - g(k) fall as k grows.
//
// The stored exponents keep that shape up to rounding. Let R bound |v| K,
// |(v k) - (P - Q)|, the entries and the stored L over k <= K = MAX_SUM:
// R = |v| K + |P - Q| + |log_norm0| + 745 + 64 K, since each logarithm lies
// in [ln(df/2), ln(2 K^2)] within [-745, 64] for df <= 2^60. Then
//   - each stored entry's step D(k) = N~(k) - N~(k-1) is g(k) within
//     eta = R 2^-53 (the addition's rounding) + 2^-43 (the logarithm, within
//     1 ulp of a value below 745 in size) + 2^-51 (the argument's two
//     roundings), so for i > k, D(i) >= g(i) - eta >= g(k) - eta >=
//     D(k) - 2 eta;
//   - each stored L~(k) is v k - (P - Q) - N~(k) within Delta = 3 R 2^-53
//     (three roundings of values below R).
// So for i > k the stored increments d(i) = L~(i) - L~(i-1) satisfy
//   d(i) <= d(k) + E,  E = 4 Delta + 2 eta = 14 R 2^-53 + 2^-42 + 2^-50,
// and tail_slack's R 2^-49 + 2^-40 exceeds that with room for its own
// rounding. Summing the increments:
//   upward,   L~(k + j) <= L~(k) + j (d(k) + E),
//   downward, L~(k - j) <= L~(k) - j (d(k + 1) - E).
// A computed difference is within 2^-53 of its size of the true one, and
// the tests below widen it by 2^-40 of its size and by E twice over.
//
// Where a whole vector is lost (lost_terms.h), its last exponent lies
// below audible, and where the tail falls from it, every later exponent of
// the pass lies below that one: each of their terms, whether above tol or
// the one below it that ends the pass, is finite (the exponents are, see
// tail_slack) and below 2^-54 of the sum, so adding it gives the sum back,
// whatever index the pass would have ended at. Only the upward pass's end
// is observable, through the MAX_SUM warning: it stops early only where the
// falling line reaches below surely_not_above, where a term surely ends the
// pass, at an index before MAX_SUM, so the warning is owed neither way.
#pragma once

#include <cmath>
#include <cstdint>

namespace kelvaro {
namespace {

// The part of R that belongs to the call: |log_norm0| + 745 + 64 K where
// the stored tail is concave to within tail_slack (df in (0, 2^60],
// log_norm0 finite), and NaN where it is not known to be. The offset c is
// the table's 1 - df/2.
inline double table_reach(double offset, double log_norm0,
                          std::int32_t max_sum) {
  const bool positive_df = offset < 1 && offset >= 1 - 0x1p59;
  if (!positive_df || !std::isfinite(log_norm0)) return NAN;
  return std::fabs(log_norm0) + 745 + 64.0 * max_sum;
}

// E for a sample, NaN where a stop is not sound: a table not known to be
// concave, or a sample whose v or P - Q is not finite (then its exponents
// need not be). Finite v, P - Q and entries below R keep every exponent
// finite.
inline double tail_slack(double v, double p_minus_q, double table_reach,
                         std::int32_t max_sum) {
  const double reach =
      std::fabs(v) * max_sum + std::fabs(p_minus_q) + table_reach;
  return reach * 0x1p-49 + 0x1p-40;
}

// The upward pass may stop after index last, whose exponent is `at` and
// the one before it `before`, when the tail falls from there and provably
// reaches surely_not_above by MAX_SUM. slack is NaN where no stop is sound,
// which makes every comparison false.
inline bool upward_tail_ends(double before, double at, std::int64_t last,
                             double slack, double surely_not_above,
                             std::int32_t max_sum) {
  const double difference = at - before;
  const double slope = difference * (1 - 0x1p-40) + 2 * slack;
  if (!(slope < 0)) return false;
  const double steps_left = static_cast<double>(max_sum - last - 1);
  // Some j <= (at - surely_not_above) / -slope + 1 has its exponent below
  // surely_not_above; the factor covers both sides' rounding.
  return (at - surely_not_above) * (1 + 0x1p-40) < steps_left * -slope;
}

// The downward pass may stop after the index of `at`, when the exponents
// rise from it to the one above, `above`, by more than the slack allows.
inline bool downward_tail_falls(double above, double at, double slack) {
  const double difference = above - at;
  return difference * (1 - 0x1p-40) - 2 * slack > 0;
}

}  // namespace
}  // namespace kelvaro
