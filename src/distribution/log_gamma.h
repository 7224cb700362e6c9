// ln Gamma, written for the density: the Poisson and gamma densities need
// it to about 1e-17 absolute, and the command line's default log-normaliser
// needs the same bits on every build.
#pragma once

#include "double_double.h"

namespace kelvaro::distribution {

// ln Gamma(n + 1) - (n + 1/2) ln n + n - ln(2 pi)/2, Stirling's error, for
// n >= 16, within 2e-18 absolute.
double stirling_error(double n);

// ln Gamma(1 + n) = (n + 1/2) ln n - n + ln(2 pi)/2 + Stirling's error
// for n >= 8, with ln n given. The products and the difference are kept
// in two doubles: at n = 10^8 the parts are 1.8e9 and 1e8 and the result
// must hold 1e-17.
DoubleDouble stirling_form(DoubleDouble n, DoubleDouble log_n);

// Below 8, Gamma(1 + n) = Gamma(1 + N) / product, with N = n + m >= 8 and
// product = (n + 1) ... (n + m), both exact to two doubles; from 8 on,
// N = n and product = 1.
struct ShiftedGamma {
  DoubleDouble shape;
  DoubleDouble product;
};
ShiftedGamma shifted_to_stirling(DoubleDouble n);

// ln Gamma(1 + n) for n >= -1 given as two doubles, within
// 5e-17 + 2e-23 n + 4e-32 |ln Gamma(1 + n)| absolute (the logarithm's
// error grows n-fold in the Stirling form; tests/accuracy/); +inf for
// n = -1.
DoubleDouble log_gamma_one_plus(DoubleDouble n);

// ln |Gamma(a)| rounded to a double: +inf at 0 and the negative whole
// numbers, NaN for NaN and for a below -2^24, where the shift would take
// too long, +inf for +inf.
double log_gamma(double a);

}  // namespace kelvaro::distribution
