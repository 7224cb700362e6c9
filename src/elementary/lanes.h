// What the lane templates need beyond the arithmetic operators of GCC's
// vectors: magnitudes, square roots, powers of two and table look-ups,
// each an exact or correctly rounded step in every lane, and whether any
// lane of a comparison holds. With these, one template serves one lane
// (the scalar path) and many (the array forms) with the same bits.
//
// Internal linkage, as in elementary.h: each file built for its own
// instruction set gets its own copy.
#pragma once

#include <cmath>
#include <cstdint>

#include "double_double.h"
#include "elementary.h"

namespace kelvaro {
namespace {

template <int width>
using Doubles = typename LaneTypes<width>::Doubles;
template <int width>
using Bits = typename LaneTypes<width>::Bits;

// One value is computed in two lanes that both hold it: a pair of doubles
// is one register of SSE2 or NEON, where a vector of one double would pass
// through memory at every step. Each lane has the bits of one.
constexpr int kOneValueWidth = 2;

inline Doubles<kOneValueWidth> in_both_lanes(double value) {
  return Doubles<kOneValueWidth>{value, value};
}

template <int width>
Doubles<width> magnitude(Doubles<width> a) {
  constexpr std::uint64_t all_but_sign = ~(std::uint64_t{1} << 63);
  return (Doubles<width>)((Bits<width>)a & all_but_sign);
}

// Correctly rounded in every lane, as IEEE requires of sqrt; the vector
// instructions where the file's instruction set has them, since the
// compiler would otherwise take the lanes one at a time.
template <int width>
Doubles<width> square_root(Doubles<width> a) {
#if defined(__AVX512F__)
  if constexpr (width == 8) {
    return (Doubles<width>)_mm512_mask_sqrt_pd((__m512d)a, 0xff, (__m512d)a);
  }
#endif
#if defined(__AVX__)
  if constexpr (width == 4) return (Doubles<width>)_mm256_sqrt_pd((__m256d)a);
#endif
#if defined(__SSE2__)
  if constexpr (width == 2) return (Doubles<width>)_mm_sqrt_pd((__m128d)a);
#endif
  Doubles<width> root;
  for (int lane = 0; lane < width; ++lane) root[lane] = std::sqrt(a[lane]);
  return root;
}

// Whether a comparison (lanes of all ones or all zeros) holds in any lane.
template <class Mask>
bool any_lane(Mask mask) {
  constexpr int width = sizeof(Mask) / 8;
#if defined(__AVX512F__)
  if constexpr (width == 8) {
    return _mm512_test_epi64_mask((__m512i)mask, (__m512i)mask) != 0;
  }
#endif
#if defined(__AVX__)
  if constexpr (width == 4) return _mm256_movemask_pd((__m256d)mask) != 0;
#endif
#if defined(__SSE2__)
  if constexpr (width == 2) return _mm_movemask_pd((__m128d)mask) != 0;
#endif
  for (int lane = 0; lane < width; ++lane) {
    if (mask[lane]) return true;
  }
  return false;
}

// 2^e for whole e in [-1022, 1023], given as a double: its exponent field
// is e + 1023.
template <int width>
Doubles<width> power_of_two(Doubles<width> e) {
  constexpr double shifter_at_bias = 0x1p52 + 1023.0;
  const Doubles<width> biased = e + shifter_at_bias;
  return (Doubles<width>)(((Bits<width>)biased & 0x7ff) << 52);
}

// floor(log2 a) for a normal and positive, as a double.
template <int width>
Doubles<width> exponent_of(Doubles<width> a) {
  // The field's bits over those of 2^52 are 2^52 plus the field.
  constexpr std::uint64_t two_to_52_bits = std::uint64_t{0x433} << 52;
  return (Doubles<width>)(((Bits<width>)a >> 52) | two_to_52_bits) -
         (0x1p52 + 1023.0);
}

// The significand of a normal a, as a double in [1, 2).
template <int width>
Doubles<width> significand_of(Doubles<width> a) {
  constexpr std::uint64_t fraction_mask = (std::uint64_t{1} << 52) - 1;
  constexpr std::uint64_t one_bits = std::uint64_t{1023} << 52;
  return (Doubles<width>)(((Bits<width>)a & fraction_mask) | one_bits);
}

template <class Doubles>
Doubles maximum(Doubles a, Doubles b) {
  return a > b ? a : b;
}

// The lanes of a where the mask holds, of b elsewhere, for a mask of all
// ones or all zeros in each lane (as comparisons and their &, | and ~
// give), in bit operations: the compiler's own selection tests each mask
// lane against zero first, which SSE2 cannot do on 64-bit lanes without
// leaving the vector registers.
template <class Mask, class Doubles>
Doubles where(Mask mask, Doubles a, Doubles b) {
  using Bits = decltype((Mask)a);
  const Bits m = (Bits)mask;
  return (Doubles)(((Bits)a & m) | ((Bits)b & ~m));
}

template <class Mask, class Doubles>
DoubleDoubleOf<Doubles> select(Mask mask, DoubleDoubleOf<Doubles> a,
                               DoubleDoubleOf<Doubles> b) {
  return {where(mask, a.hi, b.hi), where(mask, a.lo, b.lo)};
}

// a = 2^e m, m in [1, 2), for a >= 0, subnormal a included (scaled by
// 2^54 first, exactly); m = 1 and e = -1077 for 0.
template <int width>
void decompose(Doubles<width> a, Doubles<width>& m, Doubles<width>& e) {
  const auto subnormal = a < 0x1p-1022;
  const Doubles<width> normal = where(subnormal, a * 0x1p54, a);
  m = significand_of<width>(normal);
  e = exponent_of<width>(normal) -
      where(subnormal, splat<Doubles<width>>(54.0), splat<Doubles<width>>(0.0));
}

// sqrt(a) for a in the normal range, away from its ends: the double root and
// one Newton step on the exact remainder, within 2 u^2 relative.
template <int width>
DoubleDoubleOf<Doubles<width>> two_double_square_root(
    DoubleDoubleOf<Doubles<width>> a) {
  return double_double::refined_square_root(a, square_root<width>(a.hi));
}

}  // namespace
}  // namespace kelvaro
