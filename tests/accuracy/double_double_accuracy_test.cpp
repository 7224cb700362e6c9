// The density's building blocks against MPFR at 256 bits: the logarithm
// kept in two doubles, the exponential of a sum of two doubles, and ln
// Gamma. Their bounds are those the density's error analysis counts on.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "exponential.h"
#include "log_double_double.h"
#include "log_gamma.h"

namespace kelvaro::accuracy {
namespace {

class Exact {
 public:
  Exact() { mpfr_init2(value_, 256); }
  ~Exact() { mpfr_clear(value_); }
  Exact(const Exact&) = delete;
  Exact& operator=(const Exact&) = delete;
  mpfr_ptr get() { return value_; }

 private:
  mpfr_t value_;
};

// |hi + lo - exact| as a double.
double distance(DoubleDouble computed, mpfr_ptr exact) {
  Exact difference;
  mpfr_set_d(difference.get(), computed.hi, MPFR_RNDN);
  mpfr_add_d(difference.get(), difference.get(), computed.lo, MPFR_RNDN);
  mpfr_sub(difference.get(), difference.get(), exact, MPFR_RNDN);
  return std::fabs(mpfr_get_d(difference.get(), MPFR_RNDN));
}

// Positive doubles spread evenly over their bit patterns.
double random_positive(std::mt19937_64& random, double low, double high) {
  const auto low_bits = __builtin_bit_cast(std::uint64_t, low);
  const auto high_bits = __builtin_bit_cast(std::uint64_t, high);
  std::uniform_int_distribution<std::uint64_t> bits(low_bits, high_bits);
  return __builtin_bit_cast(double, bits(random));
}

struct Range {
  double low;
  double high;
};

constexpr Range kLogRanges[] = {
    {0x1p-1074, 0x1p-1022}, {1e-300, 1e300}, {0.5, 2.0}, {0.9999, 1.0001}};

// Within 2e-23 + 3e-32 |ln a| absolute.
TEST(LogDoubleDouble, StaysWithinItsBound) {
  std::mt19937_64 random(11);
  Exact exact;
  for (const Range& range : kLogRanges) {
    for (int n = 0; n < 20000; ++n) {
      const double a = random_positive(random, range.low, range.high);
      mpfr_set_d(exact.get(), a, MPFR_RNDN);
      mpfr_log(exact.get(), exact.get(), MPFR_RNDN);
      const double bound =
          2e-23 + 3e-32 * std::fabs(mpfr_get_d(exact.get(), MPFR_RNDN));
      ASSERT_LE(distance(log_double_double(a), exact.get()), bound)
          << std::hexfloat << a;
    }
  }
}

// e^(hi + lo), rounded once: within 0.6 ulp of the true value.
TEST(ExponentialOfSum, RoundsTheSumsExponentialOnce) {
  std::mt19937_64 random(12);
  std::uniform_real_distribution<double> argument(-708.0, 709.0);
  Exact exact;
  for (int n = 0; n < 100000; ++n) {
    const double hi = argument(random);
    const double lo = std::ldexp(argument(random) / 709.0, std::ilogb(hi) - 53);
    mpfr_set_d(exact.get(), hi, MPFR_RNDN);
    mpfr_add_d(exact.get(), exact.get(), lo, MPFR_RNDN);
    mpfr_exp(exact.get(), exact.get(), MPFR_RNDN);
    const double result = exponential_of_sum(hi, lo);
    const double ulp = std::ldexp(1.0, std::ilogb(result) - 52);
    ASSERT_LE(distance({result, 0.0}, exact.get()), 0.6 * ulp)
        << std::hexfloat << hi << " + " << lo;
  }
}

// ln Gamma(1 + n) within 5e-17 + 2e-23 n absolute plus 4e-32 relative
// (the logarithm's error grows n-fold in (n + 1/2) ln n): the part of a
// density term's logarithm it supplies. Near n = -1 the result grows as
// -ln(n + 1), which the shift's product carries.
TEST(LogGammaOnePlus, StaysWithinItsBound) {
  std::mt19937_64 random(13);
  Exact exact;
  const Range ranges[] = {{1e-300, 1.0}, {1.0, 16.0}, {16.0, 1e12}};
  for (const Range& range : ranges) {
    for (int n = 0; n < 5000; ++n) {
      const double a = random_positive(random, range.low, range.high);
      const DoubleDouble computed =
          distribution::log_gamma_one_plus(double_double::two_sum(a, -1.0));
      mpfr_set_d(exact.get(), a, MPFR_RNDN);
      mpfr_lngamma(exact.get(), exact.get(), MPFR_RNDN);
      const double bound =
          5e-17 + 2e-23 * a +
          4e-32 * std::fabs(mpfr_get_d(exact.get(), MPFR_RNDN));
      ASSERT_LE(distance(computed, exact.get()), bound) << std::hexfloat << a;
    }
  }
}

// ln |Gamma(a)| as a double, also below 0: within 1e-16 absolute plus an
// ulp.
TEST(LogGamma, RoundsToWithinAnUlpOrItsAbsoluteBound) {
  std::mt19937_64 random(14);
  std::uniform_real_distribution<double> negative(-300.0, 0.0);
  Exact exact;
  for (int n = 0; n < 20000; ++n) {
    const double a =
        n % 2 ? random_positive(random, 1e-300, 1e15) : negative(random);
    int sign;
    mpfr_set_d(exact.get(), a, MPFR_RNDN);
    mpfr_lgamma(exact.get(), &sign, exact.get(), MPFR_RNDN);
    const double result = distribution::log_gamma(a);
    const double ulp = std::ldexp(1.0, std::ilogb(result) - 52);
    ASSERT_LE(distance({result, 0.0}, exact.get()), 1e-16 + ulp)
        << std::hexfloat << a;
  }
  EXPECT_EQ(distribution::log_gamma(0.0), HUGE_VAL);
  EXPECT_EQ(distribution::log_gamma(-3.0), HUGE_VAL);
  EXPECT_TRUE(std::isnan(distribution::log_gamma(NAN)));
}

}  // namespace
}  // namespace kelvaro::accuracy
