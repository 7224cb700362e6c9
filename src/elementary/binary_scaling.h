// Exact scaling by powers of two and the binary exponent, from the bits
// where the value and the result are normal, which is all but the rarest
// inputs: the C library's ldexp and ilogb, which take the other cases,
// cost a call each, and the density takes a dozen of them a sample.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

namespace kelvaro {

// A double's bit pattern, and the double of a bit pattern.
inline std::uint64_t bits_of(double a) {
  std::uint64_t bits;
  std::memcpy(&bits, &a, sizeof bits);
  return bits;
}

inline double double_of_bits(std::uint64_t bits) {
  double a;
  std::memcpy(&a, &bits, sizeof a);
  return a;
}

// 2^e for -1022 <= e <= 1023, where it is a normal double.
inline double power_of_two(int e) {
  return double_of_bits(static_cast<std::uint64_t>(e + 1023) << 52);
}

namespace binary_scaling_detail {

// The biased exponent field: 0 for zero and subnormals, 2047 for inf and
// NaN.
inline int biased_exponent(double a) {
  return static_cast<int>((bits_of(a) >> 52) & 0x7ff);
}

}  // namespace binary_scaling_detail

// a 2^e, as ldexp gives it: exact unless the result is subnormal.
inline double scale_by_power_of_two(double a, int e) {
  using namespace binary_scaling_detail;
  if (a == 0.0) return a;
  const int biased = biased_exponent(a);
  if (biased > 0 && biased < 2047 && biased + e > 0 && biased + e < 2047) {
    return double_of_bits(
        bits_of(a) +
        (static_cast<std::uint64_t>(static_cast<std::int64_t>(e)) << 52));
  }
  return std::ldexp(a, e);
}

// floor(log2 |a|) for finite a != 0, as ilogb gives it.
inline int binary_exponent(double a) {
  const int biased = binary_scaling_detail::biased_exponent(a);
  return biased > 0 && biased < 2047 ? biased - 1023 : std::ilogb(a);
}

}  // namespace kelvaro
