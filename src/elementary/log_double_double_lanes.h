// The two-double natural logarithm in lanes (log_double_double.h has the
// one-value form and its promise).
#pragma once

#include <cstdint>

#include "double_double.h"
#include "lanes.h"
#include "log_table.h"

namespace kelvaro {
namespace {

// With a = 2^k m, m in [1, 2), j the top seven bits of m's fraction and
// q = reciprocal[j], within 0.3% of 1/m,
//   ln a = k ln2 - ln q + ln(1 + r),  r = m q - 1,  |r| < 2^-8,
// and no division anywhere. m q is exact in two doubles (Dekker's
// product), and so is r, since m q - 1 is exact by Sterbenz. Then
//   ln(1 + r) = r - r^2/2 + r^3 Q(r),  Q = 1/3 - r/4 + ... - r^7/10,
// with r - r^2/2 in two doubles and only r^3 Q(r), below 2e-8, a plain
// double: its roundings and the terms left out (below 1e-25) cost under
// 1e-23. -ln q comes from the table (to 2^-106), k ln2 is k ln2_hi, exact
// since ln2_hi has 42 bits and |k| < 2^11, plus k ln2_lo. The sums of two
// doubles each add at most 2^-104 of the result, so the error stays below
// 2e-23 + 3e-32 |ln a|; measured against MPFR in tests/accuracy/.
template <int width>
DoubleDoubleOf<Doubles<width>> log_double_double_lanes(Doubles<width> a) {
  using namespace double_double;
  using Lane = Doubles<width>;
  using LaneDD = DoubleDoubleOf<Lane>;
  // 1/3 - r/4 + r^2/5 - ... - r^7/10, lowest degree first.
  constexpr double q[] = {1.0 / 3, -1.0 / 4, 1.0 / 5, -1.0 / 6,
                          1.0 / 7, -1.0 / 8, 1.0 / 9, -1.0 / 10};

  Lane m, k;
  decompose<width>(a, m, k);
  // j: the top seven bits of m's fraction.
  const Bits<width> bits = (Bits<width>)m;
  Lane reciprocal;
  LaneDD minus_log_q;
  for (int lane = 0; lane < width; ++lane) {
    const LogTableEntry& entry = kLogTable[(bits[lane] >> 45) & 127];
    reciprocal[lane] = entry.reciprocal;
    minus_log_q.hi[lane] = entry.minus_log_hi;
    minus_log_q.lo[lane] = entry.minus_log_lo;
  }

  const LaneDD product = two_product(m, reciprocal);
  const LaneDD r = fast_two_sum(product.hi - 1.0, product.lo);
  const LaneDD r_squared = two_product(r.hi, r.hi);
  const LaneDD half_square{0.5 * r_squared.hi,
                           0.5 * r_squared.lo + r.hi * r.lo};
  const Lane r2 = r.hi * r.hi;
  const Lane r4 = r2 * r2;
  const Lane series = ((q[7] * r.hi + q[6]) * r2 + (q[5] * r.hi + q[4])) * r4 +
                      ((q[3] * r.hi + q[2]) * r2 + (q[1] * r.hi + q[0]));
  const LaneDD log_1p = add(sub(r, half_square), r2 * r.hi * series);
  const LaneDD log_m = add(minus_log_q, log_1p);
  const LaneDD k_ln2 = fast_two_sum(k * log_ln2_hi, k * log_ln2_lo);
  return add(k_ln2, log_m);
}

// ln(a.hi + a.lo) = ln a.hi + a.lo / a.hi, the tail's own logarithm
// linearised (its error is below (a.lo / a.hi)^2 / 2 <= 2^-107).
template <int width>
DoubleDoubleOf<Doubles<width>> log_double_double_lanes(
    DoubleDoubleOf<Doubles<width>> a) {
  return double_double::add(log_double_double_lanes<width>(a.hi), a.lo / a.hi);
}

}  // namespace
}  // namespace kelvaro
