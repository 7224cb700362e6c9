/*
 * Measures the kernel's exponential and logarithm against MPFR at 256 bits, in units of the last
 * place of the true result. ulp_error gives the error for one argument. The two worst_over
 * overloads apply it over a list of arguments or over random ones drawn from a Range, keeping the
 * largest error and where it occurred. ranges_of and edges_of supply those ranges and the edge
 * arguments.
 */
#include "ulp_error.h"

#include <mpfr.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "exponential.h"
#include "logarithm.h"

namespace kelvaro::accuracy {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

double computed(Function function, double argument) {
  return function == Function::exponential ? exponential(argument)
                                           : logarithm(argument);
}

// The argument between the bit patterns of two positive doubles.
double from_bits(std::uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

std::uint64_t bits_of(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

}  // namespace

const char* name_of(Function function) {
  return function == Function::exponential ? "exp" : "log";
}

double ulp_error(Function function, double argument) {
  const double result = computed(function, argument);
  mpfr_t exact, difference;
  // mpfr_inits2 and mpfr_clears take a variable list ended by a null pointer, which needs the cast
  // to mpfr_ptr to pass through the varargs.
  mpfr_inits2(256, exact, difference, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_d(exact, argument, MPFR_RNDN);
  if (function == Function::exponential) {
    mpfr_exp(exact, exact, MPFR_RNDN);
  } else {
    mpfr_log(exact, exact, MPFR_RNDN);
  }
  // Rounding the true value to double shows which results the ulp scale cannot measure. For
  // example, exp(710) rounds to infinity, so a result for it counts only if it is also infinite.
  const double rounded = mpfr_get_d(exact, MPFR_RNDN);
  double error;
  if (std::isnan(rounded) || std::isinf(rounded) || !std::isfinite(result)) {
    // NaN, infinite results and their arguments: exact or wrong.
    error = (std::isnan(rounded) && std::isnan(result)) || rounded == result
                ? 0.0
                : inf;
  } else {
    // ulp of the true value: 2^(e - 52) for 2^e <= |y| < 2^(e + 1), and
    // 2^-1074 below the normal range.
    const long exponent =
        mpfr_zero_p(exact) ? -1074 : mpfr_get_exp(exact) - 1 - 52;
    // Scales the difference by 2^-exponent, with the exponent clamped so that no ulp is taken
    // below 2^-1074. For a true value of 3, mpfr's exponent is 2 (3 = 0.75 * 2^2), giving 2 - 1 -
    // 52 = -51, the ulp of numbers in [2, 4).
    mpfr_set_d(difference, result, MPFR_RNDN);
    mpfr_sub(difference, difference, exact, MPFR_RNDN);
    mpfr_mul_2si(difference, difference, -(exponent < -1074 ? -1074 : exponent),
                 MPFR_RNDN);
    error = std::fabs(mpfr_get_d(difference, MPFR_RNDN));
  }
  mpfr_clears(exact, difference, static_cast<mpfr_ptr>(nullptr));
  return error;
}

Worst worst_over(Function function, const std::vector<double>& arguments) {
  Worst worst;
  for (const double argument : arguments) {
    const double error = ulp_error(function, argument);
    // Written as a negated <= so that a NaN error also replaces the worst; an error equal to the
    // current worst keeps the earlier argument.
    if (!(error <= worst.error_ulps)) {
      worst.error_ulps = error;
      worst.argument = argument;
    }
    ++worst.count;
  }
  return worst;
}

Worst worst_over(Function function, const Range& range, std::uint64_t count,
                 std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> value(range.low, range.high);
  // Every by_bits range here has positive ends, so bit patterns order like their values and the
  // draw spreads evenly over the representable doubles between them.
  std::uniform_int_distribution<std::uint64_t> bits(bits_of(range.low),
                                                    bits_of(range.high));
  Worst worst;
  for (std::uint64_t i = 0; i < count; ++i) {
    const double argument =
        range.by_bits ? from_bits(bits(random)) : value(random);
    const double error = ulp_error(function, argument);
    if (!(error <= worst.error_ulps)) {
      worst.error_ulps = error;
      worst.argument = argument;
    }
  }
  // Every draw is counted, so the count is simply the number of draws.
  worst.count = count;
  return worst;
}

std::vector<Range> ranges_of(Function function) {
  if (function == Function::exponential) {
    return {
        // The kernel's terms: exponents from far below to a little above 0.
        {"[-745.2, 0]", -745.2, 0.0, false},
        {"[-1, 1]", -1.0, 1.0, false},
        {"[0, 709.8]", 0.0, 709.8, false},
        {"|x| in [2^-60, 1], by bits", 0x1p-60, 1.0, true},
        {"gradual underflow [-745.2, -708]", -745.2, -708.0, false},
    };
  }
  return {
      {"(0, 2^1024), by bits", DBL_TRUE_MIN, DBL_MAX, true},
      {"[0.5, 2]", 0.5, 2.0, false},
      {"[1, 1e20] (table factors)", 1.0, 1e20, false},
      {"subnormals, by bits", DBL_TRUE_MIN, DBL_MIN, true},
  };
}

std::vector<double> edges_of(Function function) {
  std::vector<double> edges{0.0, -0.0, inf, -inf,
                            std::numeric_limits<double>::quiet_NaN()};
  if (function == Function::exponential) {
    for (double x :
         {709.782712893384, 709.7827128933840, 709.78271289338397,
          709.782712893384 + 1e-13, -708.3964185322641, -708.39641853226408,
          -744.44007192138126, -745.13321910194110, -745.1332191019411 - 1e-13,
          1e-300, -1e-300, DBL_TRUE_MIN, -DBL_TRUE_MIN, 0.5 * M_LN2,
          -0.5 * M_LN2, 710.0, -746.0, 1e308, -1e308}) {
      // Tests each edge and its three nearest neighbours on either side; step 0 is the edge
      // itself.
      for (int step = -3; step <= 3; ++step) {
        double value = x;
        for (int i = 0; i < std::abs(step); ++i) {
          value = std::nextafter(value, step < 0 ? -inf : inf);
        }
        edges.push_back(value);
      }
    }
  } else {
    for (double x : {1.0, DBL_TRUE_MIN, DBL_MIN, DBL_MAX, 0x1p-1022 * 0.75,
                     M_SQRT2, M_SQRT1_2, 2.0, 0.5, M_E}) {
      // Walks eight doubles up and eight toward zero from each point, so x itself is pushed twice.
      // From DBL_TRUE_MIN the downward walk reaches 0 and stays there.
      double up = x, down = x;
      for (int i = 0; i < 8; ++i) {
        edges.push_back(up);
        edges.push_back(down);
        up = std::nextafter(up, inf);
        down = std::nextafter(down, 0.0);
      }
    }
    // Negative arguments, whose true logarithm is NaN, are judged as exact only when the result is
    // NaN too.
    edges.push_back(-1.0);
    edges.push_back(-DBL_TRUE_MIN);
  }
  return edges;
}

}  // namespace kelvaro::accuracy
