// The exponential and the logarithm of the double arithmetic, each written
// once for every lane count: one lane (the scalar path), two (SSE2), four
// (AVX2) and eight (AVX-512, or any processor through the compiler's
// generic vectors). They use only IEEE additions, subtractions,
// multiplications and (the logarithm) one division of doubles, each rounded
// to nearest (the files are compiled with -ffp-contract=off, so nothing is
// fused), exact operations (bit moves, table look-ups, selections, minimum
// and maximum) and, in the exponential, one scaling by a power of two that
// rounds once. Each result is thus a function of its argument alone: the
// same bits on every processor, vector width and compiler that keeps IEEE
// double arithmetic (x86-64 with SSE2 or wider, AArch64). The instruction
// sets differ only in how they do the exponential's exact steps and its
// scaling.
//
// The exponential's method (Tang's table-driven reduction, a short polynomial,
// exact scaling):
//   N = nearest integer to x 16 log2(e), N = 16 n + j with 0 <= j < 16,
//   r = x - N ln2/16, |r| <= ln2/32 + 1e-13;
//   ln2 = ln2_hi + ln2_lo with ln2_hi 37 bits wide, so that N ln2_hi/16 is
//   exact for |N| < 2^16 and x - N ln2_hi/16 is exact (Sterbenz); r then
//   rounds once, which costs under 0.01 ulp as |r| < 0.022;
//   e^r - 1 = r + r^2 P(r), P of degree 5 (scripts/
//   fit_elementary_coefficients.py, fit error 4e-20 absolute);
//   2^(j/16) = T_hi + T_lo from a table of 16 pairs, T_hi rounded to
//   nearest and T_lo the rest;
//   y = T_hi + (T_lo + T_hi (e^r - 1)), rounded once at the end, is
//   2^(j/16) e^r within [0.97, 2);
//   e^x = y 2^n, rounded once: exact for normal results, and the only other
//   rounding for subnormal ones (or to infinity).
// Arguments above 710 and below -746 are clamped there first, which gives
// +inf and +0 as the true values round to; NaN stays NaN.
//
// Error: at most 0.60 ulp for normal results and 0.76 ulp for subnormal
// ones, measured against MPFR over 10^8 arguments and the edges
// (tests/accuracy/, README "Accuracy"): 0.5 ulp for the rounding of y,
// about 0.05 from the table, P and the small products, doubled where y
// lies below 1, and for subnormal results one more rounding.
//
// Everything here has internal linkage: each file that includes it, built
// for its own instruction set, gets its own copy.
#pragma once

#include <cfloat>
#include <cstdint>

#include "rounded.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace kelvaro {
namespace {

// width doubles, and the same number of 64-bit integers for their bits.
template <int width>
struct LaneTypes {
  typedef double Doubles __attribute__((vector_size(8 * width)));
  typedef std::uint64_t Bits __attribute__((vector_size(8 * width)));
};

template <class Doubles>
Doubles splat(double value) {
  return Doubles{} + value;
}

// Adding 1.5 2^52 rounds to an integer, to nearest with ties to even, and
// leaves it in the low bits of the sum.
constexpr double shifter = 0x1.8p52;
constexpr std::uint64_t shifter_bits =
    __builtin_bit_cast(std::uint64_t, shifter);

// 2^(j/16) = exp_table_hi[j] + exp_table_lo[j].
alignas(64) constexpr double exp_table_hi[16] = {
    0x1.0000000000000p+0, 0x1.0b5586cf9890fp+0, 0x1.172b83c7d517bp+0,
    0x1.2387a6e756238p+0, 0x1.306fe0a31b715p+0, 0x1.3dea64c123422p+0,
    0x1.4bfdad5362a27p+0, 0x1.5ab07dd485429p+0, 0x1.6a09e667f3bcdp+0,
    0x1.7a11473eb0187p+0, 0x1.8ace5422aa0dbp+0, 0x1.9c49182a3f090p+0,
    0x1.ae89f995ad3adp+0, 0x1.c199bdd85529cp+0, 0x1.d5818dcfba487p+0,
    0x1.ea4afa2a490dap+0,
};
alignas(64) constexpr double exp_table_lo[16] = {
    0x0.0p+0,
    0x1.8a62e4adc610bp-54,
    -0x1.19041b9d78a76p-55,
    0x1.9b07eb6c70573p-54,
    0x1.6f46ad23182e4p-55,
    0x1.ada0911f09ebcp-55,
    0x1.d4397afec42e2p-56,
    0x1.6324c054647adp-54,
    -0x1.bdd3413b26456p-54,
    -0x1.41577ee04992fp-55,
    0x1.6e9f156864b27p-54,
    0x1.c7c46b071f2bep-56,
    0x1.7a1cd345dcc81p-54,
    0x1.11065895048ddp-55,
    0x1.2ed02d75b3707p-55,
    -0x1.e9c23179c2893p-54,
};

// The exact steps and the scaling, by instruction set. Each must give what
// the generic form gives, bit for bit.
template <int width>
struct ExactSteps {
  using Doubles = typename LaneTypes<width>::Doubles;
  using Bits = typename LaneTypes<width>::Bits;

  // x within [low, high]; NaN stays NaN.
  static Doubles clamp(Doubles x, double low, double high) {
    const Doubles at_least_low = x < splat<Doubles>(low) ? low : x;
    return at_least_low > splat<Doubles>(high) ? high : at_least_low;
  }

  // table[index mod 16] in each lane.
  static Doubles look_up(const double* table, Bits index) {
    Doubles found;
    for (int lane = 0; lane < width; ++lane) {
      found[lane] = table[index[lane] & 15];
    }
    return found;
  }

  // y 2^n, rounded once, for y within [2^-100, 2) and whole n in [-1080,
  // 1030], given as N = 16 n + j (0 <= j < 16), a double, and as the bits
  // of 1.5 2^52 + N: y 2^(n - n/2) is exact, and the product by 2^(n/2)
  // rounds. The bias keeps the shifts unsigned.
  static Doubles scale(Doubles y, Doubles, Bits shifted_bits) {
    const Bits sixteenths_biased = shifted_bits - (shifter_bits - 16 * 2046);
    const Bits n_biased = sixteenths_biased >> 4;  // n + 2046
    const Bits half_field = n_biased >> 1;         // floor(n / 2) + 1023
    const Doubles first = (Doubles)((n_biased - half_field) << 52);
    const Doubles second = (Doubles)(half_field << 52);
    return (y * first) * second;
  }
};

// max and min return their second operand when one is NaN: one instruction
// each where the generic selections take two or three.
#if defined(__SSE2__)
template <>
inline LaneTypes<2>::Doubles ExactSteps<2>::clamp(Doubles x, double low,
                                                  double high) {
  const __m128d at_least_low = _mm_max_pd(_mm_set1_pd(low), (__m128d)x);
  return (Doubles)_mm_min_pd(_mm_set1_pd(high), at_least_low);
}
#endif

#if defined(__AVX2__)
template <>
inline LaneTypes<4>::Doubles ExactSteps<4>::clamp(Doubles x, double low,
                                                  double high) {
  const __m256d at_least_low = _mm256_max_pd(_mm256_set1_pd(low), (__m256d)x);
  return (Doubles)_mm256_min_pd(_mm256_set1_pd(high), at_least_low);
}

template <>
inline LaneTypes<4>::Doubles ExactSteps<4>::look_up(const double* table,
                                                    Bits index) {
  return (Doubles)_mm256_i64gather_pd(table, (__m256i)(index & 15), 8);
}
#endif

#if defined(__AVX512F__)
// The masked forms with every lane selected: GCC 12 warns that the plain
// ones read an undefined vector.
constexpr __mmask8 all_eight = 0xff;

template <>
inline LaneTypes<8>::Doubles ExactSteps<8>::clamp(Doubles x, double low,
                                                  double high) {
  const __m512d at_least_low = _mm512_mask_max_pd(
      (__m512d)x, all_eight, _mm512_set1_pd(low), (__m512d)x);
  return (Doubles)_mm512_mask_min_pd(at_least_low, all_eight,
                                     _mm512_set1_pd(high), at_least_low);
}

// A two-register permutation reads the low four bits of each index.
template <>
inline LaneTypes<8>::Doubles ExactSteps<8>::look_up(const double* table,
                                                    Bits index) {
  return (Doubles)_mm512_permutex2var_pd(_mm512_load_pd(table), (__m512i)index,
                                         _mm512_load_pd(table + 8));
}

// scalef computes y 2^floor(b) and rounds once; floor(N / 16) = n, and the
// division is exact.
template <>
inline LaneTypes<8>::Doubles ExactSteps<8>::scale(Doubles y, Doubles sixteenths,
                                                  Bits) {
  return (Doubles)_mm512_mask_scalef_pd((__m512d)y, all_eight, (__m512d)y,
                                        (__m512d)(sixteenths * 0x1p-4));
}
#endif

// e^x, or with_tail e^(x + tail) for a tail below half an ulp of x: the
// tail joins the reduced argument r, where it rounds once more at under
// 0.01 ulp of the result, so that a sum kept as two doubles is
// exponentiated before the one final rounding. with_factor gives
// factor e^x for a factor in [2^-90, 1]: it multiplies y before the
// scaling, one rounding more, so that the product neither underflows
// early nor loses the bits of a subnormal result twice.
template <int width, bool with_tail = false, bool with_factor = false>
typename LaneTypes<width>::Doubles exponential_lanes(
    typename LaneTypes<width>::Doubles x,
    typename LaneTypes<width>::Doubles tail =
        typename LaneTypes<width>::Doubles(),
    typename LaneTypes<width>::Doubles factor =
        typename LaneTypes<width>::Doubles()) {
  using Doubles = typename LaneTypes<width>::Doubles;
  using Bits = typename LaneTypes<width>::Bits;
  using Steps = ExactSteps<width>;
  constexpr double sixteen_log2_e = 0x1.71547652b82fep+4;
  // ln2/16 = ln2_hi/16 + ln2_lo/16; the divisions are exact.
  constexpr double ln2_hi_16 = 0x1.62e42fefa0000p-1 / 16;
  constexpr double ln2_lo_16 = 0x1.cf79abc9e3b3ap-40 / 16;
  // P(r) ~ (e^r - 1 - r) / r^2, lowest degree first.
  constexpr double p[] = {
      0x1.0000000000001p-1, 0x1.5555555555556p-3,  0x1.55555554e9468p-5,
      0x1.11111110e10a8p-7, 0x1.6c17ed4cc483bp-10, 0x1.a01b0c2edab82p-13,
  };

  const Doubles clamped = Steps::clamp(x, -746.0, 710.0);
  // Where intermediates are wider than doubles the shifter's sum must
  // still be a whole number, for the reduction to match the table index.
  const Doubles t = rounded(clamped * sixteen_log2_e + shifter);
  const Doubles sixteenths = t - shifter;
  const Doubles reduced =
      (clamped - sixteenths * ln2_hi_16) - sixteenths * ln2_lo_16;
  Doubles r = reduced;
  if constexpr (with_tail) r = reduced + tail;

  // Estrin's scheme: pairs, then powers of r^2, for shorter chains.
  const Doubles r2 = r * r;
  const Doubles p01 = p[1] * r + p[0];
  const Doubles p23 = p[3] * r + p[2];
  const Doubles p45 = p[5] * r + p[4];
  const Doubles poly = (p45 * r2 + p23) * r2 + p01;
  const Doubles expm1_r = r2 * poly + r;

  // The bits of t are those of 1.5 2^52 + N, whose low four are j.
  const Bits shifted_bits = (Bits)t;
  const Doubles table_hi = Steps::look_up(exp_table_hi, shifted_bits);
  const Doubles table_lo = Steps::look_up(exp_table_lo, shifted_bits);
  const Doubles y = table_hi + (table_lo + table_hi * expm1_r);
  if constexpr (with_factor) {
    return Steps::scale(y * factor, sixteenths, shifted_bits);
  }
  return Steps::scale(y, sixteenths, shifted_bits);
}

// e^(hi + lo) for |lo| at most half an ulp of hi, rounded once. Where hi
// alone decides the result (+inf, 0, NaN), the tail, which may then be
// far from small, must not reach the polynomial; a zero tail gives the
// bits of e^hi.
template <int width, bool with_factor = false>
typename LaneTypes<width>::Doubles exponential_of_sum_lanes(
    typename LaneTypes<width>::Doubles hi,
    typename LaneTypes<width>::Doubles lo,
    typename LaneTypes<width>::Doubles factor =
        typename LaneTypes<width>::Doubles()) {
  using Doubles = typename LaneTypes<width>::Doubles;
  const auto in_range = (hi > -746.0) & (hi < 710.0);
  return exponential_lanes<width, true, with_factor>(
      hi, in_range ? lo : Doubles{}, factor);
}

// ln 2 = log_ln2_hi + log_ln2_lo to 2e-31; log_ln2_hi has 42 significant
// bits, so that k log_ln2_hi is exact for |k| < 2^11.
constexpr double log_ln2_hi = 0x1.62e42fefa3800p-1;
constexpr double log_ln2_lo = 0x1.ef35793c76730p-45;

// ln a = k ln2 + ln m with a = 2^k m, m in [sqrt2/2, sqrt2), and for
// m = 1 + f (f exact, by Sterbenz)
//   ln(1 + f) = 2 atanh(s) = 2s + s R(z),  s = f / (2 + f),  z = s^2,
// where 2s = f - s f and s f = hfsq - s hfsq with hfsq = f^2 / 2, so that
//   ln a = (k ln2_hi + f) - (hfsq - (s (hfsq + R(z)) + k ln2_lo)).
// The large parts are exact (f by Sterbenz, k ln2_hi because ln2_hi is 42
// bits wide and |k| < 2^11) and their sum is kept exactly as two doubles;
// s, whose division and 2 + f round, only scales the small correction.
// R(z) = z G(z) with G of degree 7 on z in [0, 0.0295]
// (scripts/fit_elementary_coefficients.py, fit error 2.1e-18). Besides the
// IEEE operations, only exact steps: bit moves, selections, and k formed
// as a double from the exponent field (a whole number below 2^11, exact).
// Subnormal arguments are first scaled by 2^54, exactly. The special
// arguments are selected at the end: -inf for +-0, NaN below 0 and for NaN,
// +inf for +inf.
//
// Error: at most 0.86 ulp, measured against MPFR over 10^8 arguments and
// the edges (tests/accuracy/, README "Accuracy"); the worst cases lie near
// 0.7 and sqrt2, where the correction is a tenth of the result and its
// roundings (f^2, s, the sum) add to the final one.
template <int width>
typename LaneTypes<width>::Doubles logarithm_lanes(
    typename LaneTypes<width>::Doubles a) {
  using Doubles = typename LaneTypes<width>::Doubles;
  using Bits = typename LaneTypes<width>::Bits;
  // G(z) ~ (2 atanh(sqrt z) / sqrt z - 2) / z, lowest degree first.
  constexpr double g[] = {
      0x1.5555555555555p-1, 0x1.9999999999a38p-2, 0x1.2492492476cccp-2,
      0x1.c71c720159177p-3, 0x1.745cf9048dd94p-3, 0x1.3b1c355a8f7dap-3,
      0x1.0fbe95d715a44p-3, 0x1.0c039c499c706p-3,
  };
  constexpr double infinity = __builtin_inf();
  constexpr std::uint64_t significand_mask = (std::uint64_t{1} << 52) - 1;
  constexpr std::uint64_t one_bits = std::uint64_t{1023} << 52;
  // e + 2^52 has the bits of 2^52 with the whole number e in its low bits.
  constexpr std::uint64_t two_to_52_bits = std::uint64_t{0x433} << 52;

  const auto subnormal = a < splat<Doubles>(0x1p-1022);
  const Doubles scaled = subnormal ? a * 0x1p54 : a;
  const Bits bits = (Bits)scaled;
  const Doubles biased_exponent =
      (Doubles)((bits >> 52) | two_to_52_bits) - 0x1p52;
  const Doubles unscaled_k =
      biased_exponent -
      (subnormal ? splat<Doubles>(1077.0) : splat<Doubles>(1023.0));
  const Doubles m_low = (Doubles)((bits & significand_mask) | one_bits);
  const auto above_sqrt2 = m_low > splat<Doubles>(0x1.6a09e667f3bcdp0);
  const Doubles m = above_sqrt2 ? m_low * 0.5 : m_low;
  const Doubles dk = above_sqrt2 ? unscaled_k + 1.0 : unscaled_k;

  const Doubles f = m - 1.0;
  const Doubles s = f / (2.0 + f);
  const Doubles z = s * s;
  // Estrin's scheme, for shorter chains than Horner's.
  const Doubles z2 = z * z;
  const Doubles z4 = z2 * z2;
  const Doubles g0_3 = (g[3] * z + g[2]) * z2 + (g[1] * z + g[0]);
  const Doubles g4_7 = (g[7] * z + g[6]) * z2 + (g[5] * z + g[4]);
  const Doubles r = z * (g4_7 * z4 + g0_3);
  const Doubles hfsq = 0.5 * f * f;
  // k ln2_hi + f as hi + hi_err exactly (Knuth's two-sum), so that only the
  // last addition rounds where k ln2 and ln m nearly cancel.
  const Doubles big = dk * log_ln2_hi;
  const Doubles hi = big + f;
  const Doubles f_part = hi - big;
  const Doubles hi_err = (big - (hi - f_part)) + (f - f_part);
  const Doubles correction = hfsq - (s * (hfsq + r) + dk * log_ln2_lo);
  const Doubles finite = hi + (hi_err - correction);

  const Doubles below_zero =
      a == 0.0 ? splat<Doubles>(-infinity) : splat<Doubles>(__builtin_nan(""));
  const Doubles positive = a == infinity ? a : finite;
  return a > 0.0 ? positive : below_zero;
}

}  // namespace
}  // namespace kelvaro
