// ln a = k ln2 + ln m with a = 2^k m, m in [sqrt2/2, sqrt2), and for
// m = 1 + f (f exact, by Sterbenz)
//   ln(1 + f) = 2 atanh(s) = 2s + s R(z),  s = f / (2 + f),  z = s^2,
// where 2s = f - s f and s f = hfsq - s hfsq with hfsq = f^2 / 2, so that
//   ln a = (k ln2_hi + f) - (hfsq - (s (hfsq + R(z)) + k ln2_lo)).
// The large parts are exact (f by Sterbenz, k ln2_hi because ln2_hi is 42
// bits wide and |k| < 2^11) and their sum is kept exactly as two doubles;
// s, whose division and 2 + f round, only scales the small correction.
// R(z) = z G(z) with G of degree 7 on z in [0, 0.0295]
// (scripts/fit_elementary_coefficients.py, fit error 2.1e-18). Only IEEE
// operations on doubles, each rounded to nearest, nothing fused
// (-ffp-contract=off).
//
// Error: at most 0.86 ulp, measured against MPFR over 10^8 arguments and
// the edges (tests/accuracy/, README "Accuracy"); the worst cases lie near
// 0.7 and sqrt2, where the correction is a tenth of the result and its
// roundings (f^2, s, the sum) add to the final one.
#include "logarithm.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace kelvaro {
namespace {

// ln 2 = ln2_hi + ln2_lo to 2e-31; ln2_hi has 42 significant bits.
constexpr double ln2_hi = 0x1.62e42fefa3800p-1;
constexpr double ln2_lo = 0x1.ef35793c76730p-45;

}  // namespace

double logarithm(double a) {
  constexpr double infinity = std::numeric_limits<double>::infinity();
  if (!(a > 0)) {
    return a == 0 ? -infinity : std::numeric_limits<double>::quiet_NaN();
  }
  if (a == infinity) return a;
  int k = 0;
  if (a < 0x1p-1022) {  // subnormal: scaled exactly into the normal range
    a *= 0x1p54;
    k = -54;
  }
  std::uint64_t bits;
  std::memcpy(&bits, &a, sizeof bits);
  k += static_cast<int>(bits >> 52) - 1023;
  bits = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1023} << 52);
  double m;
  std::memcpy(&m, &bits, sizeof m);
  if (m > 0x1.6a09e667f3bcdp0) {  // sqrt2, rounded
    m *= 0.5;
    ++k;
  }
  // G(z) ~ (2 atanh(sqrt z) / sqrt z - 2) / z, lowest degree first.
  constexpr double g[] = {
      0x1.5555555555555p-1, 0x1.9999999999a38p-2, 0x1.2492492476cccp-2,
      0x1.c71c720159177p-3, 0x1.745cf9048dd94p-3, 0x1.3b1c355a8f7dap-3,
      0x1.0fbe95d715a44p-3, 0x1.0c039c499c706p-3,
  };
  const double f = m - 1.0;
  const double s = f / (2.0 + f);
  const double z = s * s;
  // Estrin's scheme, for shorter chains than Horner's.
  const double z2 = z * z;
  const double z4 = z2 * z2;
  const double g0_3 = (g[3] * z + g[2]) * z2 + (g[1] * z + g[0]);
  const double g4_7 = (g[7] * z + g[6]) * z2 + (g[5] * z + g[4]);
  const double r = z * (g4_7 * z4 + g0_3);
  const double hfsq = 0.5 * f * f;
  const double dk = k;
  // k ln2_hi + f as hi + hi_err exactly (Knuth's two-sum), so that only the
  // last addition rounds where k ln2 and ln m nearly cancel.
  const double big = dk * ln2_hi;
  const double hi = big + f;
  const double f_part = hi - big;
  const double hi_err = (big - (hi - f_part)) + (f - f_part);
  const double correction = hfsq - (s * (hfsq + r) + dk * ln2_lo);
  return hi + (hi_err - correction);
}

}  // namespace kelvaro
