// Double-double arithmetic: a value kept as hi + lo, |lo| <= ulp(hi)/2,
// built from IEEE additions and multiplications alone. Products are split
// after Dekker, not fused, so that the exact steps hold and give the same
// bits on every processor, with or without FMA. The steps are exact only
// where doubles round once: SSE2 or wider, AArch64, or the x87 unit at
// 53-bit precision control (precision_scope.h), and only away from
// overflow (|operands| below 2^995, where Dekker's split stays finite) and
// from the subnormal range.
//
// Error bounds, relative to the result, with u = 2^-53: add and sub
// 2 u^2 (Dekker's add with both tails), mul 4 u^2, mul by a double 2 u^2,
// division 4 u^2 (one correction step).
#pragma once

namespace kelvaro {

struct DoubleDouble {
  double hi = 0.0;
  double lo = 0.0;
};

namespace double_double {

// a + b exactly (Knuth).
inline DoubleDouble two_sum(double a, double b) {
  const double s = a + b;
  const double b_part = s - a;
  const double a_part = s - b_part;
  return {s, (a - a_part) + (b - b_part)};
}

// a + b exactly for |a| >= |b| or a = 0 (Dekker).
inline DoubleDouble fast_two_sum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

// a = hi + lo with hi holding the upper 26 bits, exactly.
inline DoubleDouble split(double a) {
  constexpr double splitter = 0x1p27 + 1.0;
  const double t = splitter * a;
  const double hi = t - (t - a);
  return {hi, a - hi};
}

// a b exactly (Dekker).
inline DoubleDouble two_product(double a, double b) {
  const double p = a * b;
  const DoubleDouble as = split(a);
  const DoubleDouble bs = split(b);
  const double err =
      ((as.hi * bs.hi - p) + as.hi * bs.lo + as.lo * bs.hi) + as.lo * bs.lo;
  return {p, err};
}

inline DoubleDouble add(DoubleDouble a, DoubleDouble b) {
  const DoubleDouble s = two_sum(a.hi, b.hi);
  const DoubleDouble t = two_sum(a.lo, b.lo);
  const DoubleDouble u = fast_two_sum(s.hi, s.lo + t.hi);
  return fast_two_sum(u.hi, u.lo + t.lo);
}

inline DoubleDouble add(DoubleDouble a, double b) {
  const DoubleDouble s = two_sum(a.hi, b);
  return fast_two_sum(s.hi, s.lo + a.lo);
}

inline DoubleDouble negate(DoubleDouble a) { return {-a.hi, -a.lo}; }

inline DoubleDouble sub(DoubleDouble a, DoubleDouble b) {
  return add(a, negate(b));
}

inline DoubleDouble mul(DoubleDouble a, DoubleDouble b) {
  const DoubleDouble p = two_product(a.hi, b.hi);
  return fast_two_sum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

inline DoubleDouble mul(DoubleDouble a, double b) {
  const DoubleDouble p = two_product(a.hi, b);
  return fast_two_sum(p.hi, p.lo + a.lo * b);
}

// a / b: the quotient of the high parts, then one correction from the
// exact remainder.
inline DoubleDouble div(DoubleDouble a, DoubleDouble b) {
  const double q = a.hi / b.hi;
  const DoubleDouble qb = mul(b, q);
  const DoubleDouble remainder = sub(a, qb);
  return fast_two_sum(q, remainder.hi / b.hi);
}

// Multiplying by a power of two is exact.
inline DoubleDouble scale(DoubleDouble a, double power_of_two) {
  return {a.hi * power_of_two, a.lo * power_of_two};
}

}  // namespace double_double
}  // namespace kelvaro
