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

// The value type is a double, or a vector of doubles whose lanes each
// hold their own value (lanes.h): every step is the same IEEE operation
// in every lane, so each lane gets the bits one double would.
template <class T>
struct DoubleDoubleOf {
  T hi{};
  T lo{};
};

using DoubleDouble = DoubleDoubleOf<double>;

// Internal linkage: a file built for a wider instruction set instantiates
// these for its own vectors, and must not lend that copy to another file.
namespace double_double {
namespace {

// The second operand's type follows the first's, so that a double mixes
// with a two-double value without a cast.
template <class T>
struct SameAs {
  using type = T;
};
template <class T>
using Same = typename SameAs<T>::type;

// A two-double constant in every lane.
template <class T>
DoubleDoubleOf<T> broadcast(DoubleDoubleOf<double> c) {
  return {T{} + c.hi, T{} + c.lo};
}

// a + b exactly (Knuth).
template <class T>
inline DoubleDoubleOf<T> two_sum(T a, Same<T> b) {
  const T s = a + b;
  const T b_part = s - a;
  const T a_part = s - b_part;
  return {s, (a - a_part) + (b - b_part)};
}

// a + b exactly for |a| >= |b| or a = 0 (Dekker).
template <class T>
inline DoubleDoubleOf<T> fast_two_sum(T a, Same<T> b) {
  const T s = a + b;
  return {s, b - (s - a)};
}

// a = hi + lo with hi holding the upper 26 bits, exactly.
template <class T>
inline DoubleDoubleOf<T> split(T a) {
  constexpr double splitter = 0x1p27 + 1.0;
  const T t = splitter * a;
  const T hi = t - (t - a);
  return {hi, a - hi};
}

// a b exactly (Dekker).
template <class T>
inline DoubleDoubleOf<T> two_product(T a, Same<T> b) {
  const T p = a * b;
  const DoubleDoubleOf<T> as = split(a);
  const DoubleDoubleOf<T> bs = split<T>(b);
  const T err =
      ((as.hi * bs.hi - p) + as.hi * bs.lo + as.lo * bs.hi) + as.lo * bs.lo;
  return {p, err};
}

template <class T>
inline DoubleDoubleOf<T> add(DoubleDoubleOf<T> a, DoubleDoubleOf<T> b) {
  const DoubleDoubleOf<T> s = two_sum(a.hi, b.hi);
  const DoubleDoubleOf<T> t = two_sum(a.lo, b.lo);
  const DoubleDoubleOf<T> u = fast_two_sum(s.hi, s.lo + t.hi);
  return fast_two_sum(u.hi, u.lo + t.lo);
}

template <class T>
inline DoubleDoubleOf<T> add(DoubleDoubleOf<T> a, Same<T> b) {
  const DoubleDoubleOf<T> s = two_sum(a.hi, b);
  return fast_two_sum(s.hi, s.lo + a.lo);
}

template <class T>
inline DoubleDoubleOf<T> negate(DoubleDoubleOf<T> a) {
  return {-a.hi, -a.lo};
}

template <class T>
inline DoubleDoubleOf<T> sub(DoubleDoubleOf<T> a, DoubleDoubleOf<T> b) {
  return add(a, negate(b));
}

template <class T>
inline DoubleDoubleOf<T> mul(DoubleDoubleOf<T> a, DoubleDoubleOf<T> b) {
  const DoubleDoubleOf<T> p = two_product(a.hi, b.hi);
  return fast_two_sum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

template <class T>
inline DoubleDoubleOf<T> mul(DoubleDoubleOf<T> a, Same<T> b) {
  const DoubleDoubleOf<T> p = two_product(a.hi, b);
  return fast_two_sum(p.hi, p.lo + a.lo * b);
}

// a / b: the quotient of the high parts, then one correction from the
// exact remainder.
template <class T>
inline DoubleDoubleOf<T> div(DoubleDoubleOf<T> a, DoubleDoubleOf<T> b) {
  const T q = a.hi / b.hi;
  const DoubleDoubleOf<T> qb = mul(b, q);
  const DoubleDoubleOf<T> remainder = sub(a, qb);
  return fast_two_sum(q, remainder.hi / b.hi);
}

// sqrt(a) from its rounded root, the square root of a.hi (whose square
// root function, an instruction for vectors, the caller supplies): one
// correction (a - root^2)/(2 root) from the exact remainder.
template <class T>
inline DoubleDoubleOf<T> refined_square_root(DoubleDoubleOf<T> a, T root) {
  const DoubleDoubleOf<T> remainder = sub(a, two_product(root, root));
  return fast_two_sum(root, remainder.hi / (2.0 * root));
}

// Multiplying by a power of two is exact.
template <class T>
inline DoubleDoubleOf<T> scale(DoubleDoubleOf<T> a, double power_of_two) {
  return {a.hi * power_of_two, a.lo * power_of_two};
}

}  // namespace
}  // namespace double_double
}  // namespace kelvaro
