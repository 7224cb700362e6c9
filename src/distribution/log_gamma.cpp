#include "log_gamma.h"

#include <cmath>
#include <limits>

#include "constants.h"
#include "log_double_double.h"
#include "precision_scope.h"

namespace kelvaro::distribution {

using namespace double_double;

// The asymptotic series
//   1/(12n) - 1/(360n^3) + 1/(1260n^5) - 1/(1680n^7) + 1/(1188n^9)
//   - 691/(360360n^11) + 1/(156n^13),
// whose next term is below 3e-20 at n = 16; the value is at most 5.2e-3,
// so its few roundings stay below 2e-18.
double stirling_error(double n) {
  constexpr double s[] = {1.0 / 12,   1.0 / 360,      1.0 / 1260, 1.0 / 1680,
                          1.0 / 1188, 691.0 / 360360, 1.0 / 156};
  const double reciprocal = 1.0 / n;
  const double r2 = reciprocal * reciprocal;
  return reciprocal *
         (s[0] -
          r2 * (s[1] -
                r2 * (s[2] -
                      r2 * (s[3] - r2 * (s[4] - r2 * (s[5] - r2 * s[6]))))));
}

namespace {

constexpr double kStirlingFrom = 16.0;
constexpr double kLongStirlingFrom = 8.0;

// Stirling's error for 8 <= n < 16, where the seven terms above fall
// short: B_2j / (2j (2j - 1) n^(2j - 1)) for j = 1..13, the next below
// 1.5e-20 at n = 8 (the series' smallest term lies near j = pi n). The
// value is at most 1.1e-2, its roundings below 3e-18.
double long_stirling_error(double n) {
  constexpr double c[] = {
      0x1.5555555555555p-4,   -0x1.6c16c16c16c17p-9, 0x1.a01a01a01a01ap-11,
      -0x1.3813813813814p-11, 0x1.b951e2b18ff23p-11, -0x1.f6ab0d9993c7dp-10,
      0x1.a41a41a41a41ap-8,   -0x1.e4286cb0f5398p-6, 0x1.6fe96381e0680p-3,
      -0x1.6476701181f3ap+0,  0x1.ace44322ce006p+3,  -0x1.39b2525cccc1bp+7,
      0x1.12234e81b4e82p+11,
  };
  const double reciprocal = 1.0 / n;
  const double r2 = reciprocal * reciprocal;
  double series = c[12];
  for (int j = 11; j >= 0; --j) series = series * r2 + c[j];
  return reciprocal * series;
}

// ln(n!) = hi + lo for n = 0..15, from 300-bit values: the Poisson weights
// of the first terms need no shift.
constexpr DoubleDouble kLogFactorials[16] = {
    {0x0.0p+0, 0x0.0p+0},
    {0x0.0p+0, 0x0.0p+0},
    {0x1.62e42fefa39efp-1, 0x1.abc9e3b39803fp-56},
    {0x1.cab0bfa2a2002p+0, 0x1.9136fea076849p-55},
    {0x1.96ca77c922cf9p+1, -0x1.30bfc76afc5dep-53},
    {0x1.326643c4479c9p+2, 0x1.a53c2789a6631p-53},
    {0x1.a51273acf01cap+2, -0x1.f67618ce3bfbdp-53},
    {0x1.10ce1f32dcc30p+3, -0x1.a6cba31db10b8p-52},
    {0x1.5358e82fcb70dp+3, -0x1.6b4ae43602456p-51},
    {0x1.99a8921a7f7cfp+3, 0x1.2c1f5d62d30afp-51},
    {0x1.e357590954d15p+3, -0x1.510357c26784bp-51},
    {0x1.180973f3a8d74p+4, -0x1.9946fb029adcdp-51},
    {0x1.3fcba16d50143p+4, 0x1.a695620284a5dp-50},
    {0x1.68d5a9c3b32cep+4, -0x1.da275f15ff083p-50},
    {0x1.930f3df162a42p+4, 0x1.e1a3a2cb2a947p-50},
    {0x1.be636a63fd346p+4, 0x1.623db10ff440bp-50},
};

}  // namespace

DoubleDouble stirling_form(DoubleDouble n, DoubleDouble log_n) {
  const DoubleDouble power = mul(add(n, 0.5), log_n);
  const DoubleDouble base = add(sub(power, n), scale(ln_2pi, 0.5));
  return add(base, n.hi >= kStirlingFrom ? stirling_error(n.hi)
                                         : long_stirling_error(n.hi));
}

// The product has at most 9 factors below 16, kept in two doubles, so
// one logarithm of it costs 2e-18.
ShiftedGamma shifted_to_stirling(DoubleDouble n) {
  if (n.hi >= kLongStirlingFrom) return {n, {1.0, 0.0}};
  const double shift = std::ceil(kLongStirlingFrom - n.hi);
  DoubleDouble product{1.0, 0.0};
  for (double j = 1.0; j <= shift; j += 1.0) {
    product = mul(product, add(n, j));
  }
  return {add(n, shift), product};
}

// The Stirling form's (N + 1/2) ln N is the largest part, about 40 below
// n = 16, and its logarithm's 2e-18 grows to 4e-17 there.
DoubleDouble log_gamma_one_plus(DoubleDouble n) {
  if (n.lo == 0.0 && n.hi >= 0.0 && n.hi < kStirlingFrom &&
      n.hi == std::floor(n.hi)) {
    return kLogFactorials[static_cast<int>(n.hi)];
  }
  if (n.hi >= kLongStirlingFrom) return stirling_form(n, log_double_double(n));
  const ShiftedGamma shifted = shifted_to_stirling(n);
  if (shifted.product.hi == 0.0) {
    return {std::numeric_limits<double>::infinity(), 0.0};
  }
  const LogPair logs = log_double_double(shifted.shape, shifted.product);
  return sub(stirling_form(shifted.shape, logs.first), logs.second);
}

// For a <= 0, Gamma(a) = Gamma(a + m) / (a (a + 1) ... (a + m - 1)) with
// a + m in (0, 1]: a whole number below 2^53 minus one is exact there, and
// so is each a + j. The product's magnitude is taken into logarithms
// whenever it passes 2^600, before it could overflow.
double log_gamma(double a) {
  const PrecisionScope precision;
  constexpr double infinity = std::numeric_limits<double>::infinity();
  if (!(a > 0.0)) {
    if (a == std::floor(a)) return a == a ? infinity : a;
    if (a < -0x1p24) return std::numeric_limits<double>::quiet_NaN();
    const double shift = std::ceil(-a);
    DoubleDouble logs{0.0, 0.0};
    DoubleDouble product{1.0, 0.0};
    for (double j = 0.0; j < shift; j += 1.0) {
      product = mul(product, std::fabs(a + j));
      if (product.hi > 0x1p600) {
        logs = add(logs, log_double_double(product));
        product = {1.0, 0.0};
      }
    }
    logs = add(logs, log_double_double(product));
    return sub(log_gamma_one_plus(two_sum(a + shift, -1.0)), logs).hi;
  }
  if (a == infinity) return a;
  return log_gamma_one_plus(two_sum(a, -1.0)).hi;
}

}  // namespace kelvaro::distribution
