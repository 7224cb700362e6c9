// Every vector path the processor can run gives, for every exponent, the
// bits of the one-lane exponential: e^L for finite L, NaN otherwise.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <vector>

#include "exponential.h"
#include "logarithm.h"
#include "pass_types.h"
#include "sample_sum.h"
#include "term_path.h"
#if KELVARO_SIMD_TERMS
#include "eight_lane_passes.h"
#endif

namespace kelvaro {

// Found by argument-dependent lookup, so test logs name the path.
inline void PrintTo(TermPath path, std::ostream* out) {
  *out << term_path_name(path);
}

namespace testing {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

// Exponents around every place where an exponential goes wrong: overflow
// (709.78), the normal and subnormal underflow limits (-708.4, -745.13),
// results that round to 1, signed zeros, non-finite values, and a spread
// of ordinary ones.
std::vector<double> exponents() {
  std::vector<double> values{0.0,
                             -0.0,
                             1e-300,
                             -1e-300,
                             5e-324,
                             1e-17,
                             -1e-17,
                             0.5,
                             -0.5,
                             1.0,
                             709.782712893384,
                             std::nextafter(709.782712893384, inf),
                             709.79,
                             710.0,
                             -708.3964185322641,
                             -708.4,
                             -720.0,
                             -744.4400719213812,
                             -745.1332191019411,
                             -745.1332191019412,
                             -746.0,
                             1e300,
                             -1e300,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::lowest(),
                             inf,
                             -inf,
                             std::numeric_limits<double>::quiet_NaN(),
                             -std::numeric_limits<double>::quiet_NaN()};
  std::mt19937_64 random(6);
  std::uniform_real_distribution<double> spread(-760.0, 720.0);
  for (int i = 0; i < 4000; ++i) values.push_back(spread(random));
  return values;
}

double expected_term(double exponent) {
  return std::isfinite(exponent) ? exponential(exponent)
                                 : std::numeric_limits<double>::quiet_NaN();
}

bool same_bits(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// Arguments around every place where the logarithm goes wrong: signed
// zeros, the subnormal range and its edge, 1 and its neighbours, both
// sides of sqrt2 and sqrt2/2 where the reduction switches, the largest
// double, non-finite and negative values, and a spread of ordinary ones.
std::vector<double> logarithm_arguments() {
  std::vector<double> values{
      0.0,
      -0.0,
      5e-324,
      1e-310,
      std::numeric_limits<double>::min(),
      std::nextafter(std::numeric_limits<double>::min(), 0.0),
      1.0,
      std::nextafter(1.0, 0.0),
      std::nextafter(1.0, 2.0),
      0x1.6a09e667f3bcdp0,
      std::nextafter(0x1.6a09e667f3bcdp0, 2.0),
      0x1.6a09e667f3bcdp-1,
      0.7,
      2.0,
      std::numeric_limits<double>::max(),
      inf,
      -inf,
      -1.0,
      -5e-324,
      std::numeric_limits<double>::quiet_NaN(),
      -std::numeric_limits<double>::quiet_NaN()};
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> spread(-750.0, 710.0);
  for (int i = 0; i < 4000; ++i) values.push_back(std::exp(spread(random)));
  return values;
}

// Every count, so that the short vector at the end of a run is covered, and
// every start, so that each argument passes through every lane.
void expect_one_lane_bits(void (*lanes)(double*, int),
                          double (*one_lane)(double),
                          const std::vector<double>& wanted) {
  for (int count = 1; count <= 17; ++count) {
    for (std::size_t first = 0; first + count <= wanted.size(); ++first) {
      std::vector<double> values(wanted.begin() + first,
                                 wanted.begin() + first + count);
      values.resize(count + TermBuffer::widest_vector);
      lanes(values.data(), count);
      for (int j = 0; j < count; ++j) {
        const double expected = one_lane(wanted[first + j]);
        ASSERT_TRUE(same_bits(values[j], expected))
            << "argument " << wanted[first + j] << ": " << values[j]
            << " instead of " << expected << " (" << count << " from " << first
            << ")";
      }
    }
  }
}

class TermPaths : public ::testing::TestWithParam<TermPath> {
 protected:
  // The path's vector passes; nullptr for the scalar path and for a path
  // this processor lacks.
  const VectorPasses* passes_here() const {
    return term_path_available(GetParam()) ? vector_passes(GetParam())
                                           : nullptr;
  }
};

TEST_P(TermPaths, GiveTheOneLaneExponentialOfEveryExponent) {
  const VectorPasses* passes = passes_here();
  if (passes == nullptr) GTEST_SKIP() << "no vectors on this path here";
  expect_one_lane_bits(passes->exponentiate, expected_term, exponents());
}

TEST_P(TermPaths, GiveTheOneLaneLogarithmOfEveryArgument) {
  const VectorPasses* passes = passes_here();
  if (passes == nullptr) GTEST_SKIP() << "no vectors on this path here";
  expect_one_lane_bits(passes->logarithms, logarithm, logarithm_arguments());
}

// A sum of about 1.99, so half its ulp is 5.6e-17 of it, and terms of
// exponent L(k) = -log_norm[k] (v = P - Q = 0). Index 16 holds the one large
// term, e^0.688, in lane 0 of every width. Indices 24 and 15, also in lane 0
// of their vectors, lie 37.2 below it: e^-37.2 = 7.0e-17 of the sum, so
// each moves the sum by an ulp and must be added, although a vector filled
// with them looks lost at first sight. Every other index but the last of
// each pass is far too small to count, so whole vectors are left out.
void expect_steep_tails_summed(const VectorPasses& passes) {
  constexpr double largest = 0.688;
  std::vector<double> exponent(33, -100.0);
  for (int k = 17; k < 24; ++k) exponent[k] = -50.0;
  exponent[16] = largest;
  exponent[24] = largest - 37.2;
  exponent[15] = largest - 37.2;
  exponent[32] = -700.0;
  for (int k = 0; k < 8; ++k) exponent[k] = -700.0;
  std::vector<double> log_norm(exponent.size());
  for (std::size_t k = 0; k < exponent.size(); ++k) {
    log_norm[k] = -exponent[k];
  }

  LogNormReach reach{log_norm.data(), 0,
                     static_cast<std::int64_t>(log_norm.size()), nullptr,
                     [](LogNormReach&, std::int64_t, std::int64_t) {
                       ADD_FAILURE() << "the whole table is held";
                     }};
  // ln(1e-300) = -690.78.
  const PassArgs args{0.0, 0.0, 1e-300, -690.0, -691.0, 16, 32};
  TermBuffer buffer{};
  const SampleSum sum = passes.sum_sample(args, reach, buffer);
  EXPECT_EQ(sum.upward_end, 33);

  double expected = 0.0;
  for (int k = 16; k <= 32; ++k) expected += exponential(exponent[k]);
  for (int k = 15; k >= 7; --k) expected += exponential(exponent[k]);
  EXPECT_TRUE(same_bits(sum.sum, expected))
      << sum.sum << " instead of " << expected;
}

TEST_P(TermPaths, LeaveOutOnlyTermsThatCannotChangeTheSum) {
  const VectorPasses* passes = passes_here();
  if (passes == nullptr) GTEST_SKIP() << "no vectors on this path here";
  expect_steep_tails_summed(*passes);
}

INSTANTIATE_TEST_SUITE_P(Every, TermPaths, ::testing::ValuesIn(all_term_paths),
                         [](const ::testing::TestParamInfo<TermPath>& info) {
                           return std::string(term_path_name(info.param));
                         });

TEST(TermPathDispatch, ChoosesAnAvailablePathAndNeverTheScalarOneOnX86_64) {
  const TermPath chosen = fastest_term_path();
  EXPECT_TRUE(term_path_available(chosen));
#if KELVARO_SIMD_TERMS
  EXPECT_NE(chosen, TermPath::scalar);
  if (term_path_available(TermPath::avx2)) {
    EXPECT_NE(chosen, TermPath::sse2);
  }
#endif
}

#if KELVARO_SIMD_TERMS
TEST(EightLanePasses, LeaveOutOnlyTermsThatCannotChangeTheSum) {
  if (!term_path_available(TermPath::avx2)) GTEST_SKIP() << "no AVX2 here";
  expect_steep_tails_summed(eight_lane_passes());
}
#endif

}  // namespace
}  // namespace testing
}  // namespace kelvaro
