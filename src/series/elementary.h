// The exponential of the double arithmetic, written once for every lane
// count: one lane (the scalar path), two (SSE2), four (AVX2) and eight
// (AVX-512, or any processor through the compiler's generic vectors). It
// uses only IEEE additions, subtractions and multiplications of doubles,
// each rounded to nearest (the files are compiled with -ffp-contract=off,
// so nothing is fused), bit moves and selections. Its result is thus a
// function of its argument alone: the same bits on every processor, vector
// width and compiler that keeps IEEE double arithmetic (x86-64 with SSE2 or
// wider, AArch64).
//
// Method (Cody and Waite's reduction, a polynomial, exact scaling):
//   n = nearest integer to x log2(e), r = x - n ln2, |r| <= ln2/2 + 1e-13;
//   ln2 = ln2_hi + ln2_lo with ln2_hi 42 bits wide, so that n ln2_hi is
//   exact for |n| < 2^11 and x - n ln2_hi is exact (Sterbenz); the reduced
//   argument is then r + r_err exactly up to 1e-29, with r and r_err from
//   one subtraction and its error;
//   e^r = 1 + r + r^2 P(r), P of degree 10 (scripts/
//   fit_elementary_coefficients.py, fit error 1.4e-18 relative);
//   1 + r is split exactly into s + e (|r| < 1), and the result is
//   s + (e + (r^2 P(r) + r_err (1 + r))), rounded once at the end;
//   2^n is applied as two normal powers of two, 2^(n - n/2) 2^(n/2): the
//   first product is exact, the second rounds once, also into the subnormal
//   range or to infinity.
// Arguments above 710 and below -746 are clamped there first, which gives
// +inf and +0 as the true values round to; NaN stays NaN.
//
// P is evaluated by Estrin's scheme, whose short chains matter more here
// than its few extra roundings.
//
// Error: at most 0.66 ulp for normal results and 0.78 ulp for subnormal
// ones, measured against MPFR over 10^8 arguments and the edges
// (tests/accuracy/, README "Accuracy"): 0.5 ulp for the final rounding,
// about 0.15 from P and the tail, and for subnormal results one more
// rounding.
//
// Everything here has internal linkage: each file that includes it, built
// for its own instruction set, gets its own copy.
#pragma once

#include <cfloat>
#include <cstdint>

namespace kelvaro {
namespace {

// width doubles, and the same number of 64-bit integers for their bits.
template <int width>
struct LaneTypes {
  typedef double Doubles __attribute__((vector_size(8 * width)));
  typedef std::int64_t Integers __attribute__((vector_size(8 * width)));
  typedef std::uint64_t Bits __attribute__((vector_size(8 * width)));
};

// ln 2 = ln2_hi + ln2_lo to 2e-31; ln2_hi has 42 significant bits.
inline constexpr double ln2_hi = 0x1.62e42fefa3800p-1;
inline constexpr double ln2_lo = 0x1.ef35793c76730p-45;

template <class Doubles>
Doubles splat(double value) {
  return Doubles{} + value;
}

// a rounded to double. Only a build that keeps wider intermediates (the
// x87-only 32-bit one, FLT_EVAL_METHOD 2, where the double arithmetic is
// neither IEEE nor reproducible) needs the store; there the shifter's sum
// must still be a whole number for the reduction to match the scaling.
template <class Doubles>
Doubles rounded(Doubles a) {
#if FLT_EVAL_METHOD == 0
  return a;
#else
  volatile Doubles kept = a;
  return kept;
#endif
}

template <int width>
typename LaneTypes<width>::Doubles exponential_lanes(
    typename LaneTypes<width>::Doubles x) {
  using Doubles = typename LaneTypes<width>::Doubles;
  using Integers = typename LaneTypes<width>::Integers;
  using Bits = typename LaneTypes<width>::Bits;
  constexpr double log2_e = 0x1.71547652b82fep0;
  // Adding 1.5 2^52 rounds to an integer, to nearest with ties to even,
  // and leaves it in the low bits of the sum.
  constexpr double shifter = 0x1.8p52;
  // P(r) ~ (e^r - 1 - r) / r^2, lowest degree first.
  constexpr double p[] = {
      0x1.0000000000000p-1,  0x1.5555555555557p-3,  0x1.5555555555556p-5,
      0x1.11111111100dfp-7,  0x1.6c16c16c162d6p-10, 0x1.a01a01abe62ddp-13,
      0x1.a01a01a6d7808p-16, 0x1.71de02375656cp-19, 0x1.27e4db67b4303p-22,
      0x1.af4ddd8488352p-26, 0x1.1f72fc730b52fp-29,
  };

  const Doubles high = splat<Doubles>(710.0);
  const Doubles low = splat<Doubles>(-746.0);
  const Doubles clamped = x > high ? high : (x < low ? low : x);

  const Doubles t = rounded(clamped * log2_e + shifter);
  const Doubles n = t - shifter;
  const Doubles r_hi = clamped - n * ln2_hi;
  const Doubles r_lo = n * ln2_lo;
  const Doubles r = r_hi - r_lo;
  const Doubles r_err = (r_hi - r) - r_lo;

  // Estrin's scheme: pairs, then powers of r^2, for shorter chains.
  const Doubles r2 = r * r;
  const Doubles r4 = r2 * r2;
  const Doubles q01 = p[1] * r + p[0];
  const Doubles q23 = p[3] * r + p[2];
  const Doubles q45 = p[5] * r + p[4];
  const Doubles q67 = p[7] * r + p[6];
  const Doubles q89 = p[9] * r + p[8];
  const Doubles q0_3 = q23 * r2 + q01;
  const Doubles q4_7 = q67 * r2 + q45;
  const Doubles q8_10 = p[10] * r2 + q89;
  const Doubles q4_10 = q8_10 * r4 + q4_7;
  const Doubles poly = r2 * (q4_10 * r4 + q0_3);

  const Doubles s = 1.0 + r;
  const Doubles e = (1.0 - s) + r;
  const Doubles y = s + (e + (poly + (r_err + r * r_err)));

  // n from the bits of t; its halves are within [-538, 512].
  const Integers whole = (Integers)t - (Integers)splat<Doubles>(shifter);
  const Integers half = whole >> 1;
  const Doubles first = (Doubles)((Bits)(whole - half + 1023) << 52);
  const Doubles second = (Doubles)((Bits)(half + 1023) << 52);
  return (y * first) * second;
}

}  // namespace
}  // namespace kelvaro
