// The distribution function and its complement against the reference
// table of mpmath values (scripts/make_distribution_references.py), their
// special values, their shape (monotone, adding to 1) and the array form.
#include "ncx2_distribution.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

#include "accuracy_promise.h"
#include "distribution_references.h"

namespace kelvaro::distribution {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double tail_of(double x, double df, double lambda, Tail tail) {
  return ncx2_distribution(x, df, lambda, tail, Form::probability);
}

double log_tail_of(double x, double df, double lambda, Tail tail) {
  return ncx2_distribution(x, df, lambda, tail, Form::log_probability);
}

// Each tail within 1e-14 relative where it is a normal double, and 1e-14
// relative plus one unit of 2^-1074 where it is subnormal or rounds to 0;
// each logarithm within 1e-14 max(1, |ln|), finite however far the tail
// lies below the smallest double.
TEST(Ncx2Distribution, MatchesTheReferencesInBothTails) {
  const std::vector<DistributionReference> references =
      read_distribution_references(KELVARO_DISTRIBUTION_REFERENCES);
  ASSERT_GT(references.size(), 900u);
  for (const DistributionReference& r : references) {
    struct Expected {
      Tail tail;
      double value, log_value;
    };
    for (const Expected& e : {Expected{Tail::lower, r.lower, r.log_lower},
                              Expected{Tail::upper, r.upper, r.log_upper}}) {
      const double value = tail_of(r.x, r.df, r.lambda, e.tail);
      const double log_value = log_tail_of(r.x, r.df, r.lambda, e.tail);
      const char* name = e.tail == Tail::lower ? "lower" : "upper";
      EXPECT_TRUE(meets_value_promise(value, e.value))
          << name << " x " << r.x << " df " << r.df << " lambda " << r.lambda;
      EXPECT_TRUE(meets_log_promise(log_value, e.log_value))
          << name << " x " << r.x << " df " << r.df << " lambda " << r.lambda;
    }
  }
}

struct SpecialValue {
  double x, df, delta, lower;
};

// Octave's ncx2cdf conventions; the upper tail is 1 minus each.
const SpecialValue kSpecialValues[] = {
    {kNaN, 3, 2, kNaN},
    {1, kNaN, 2, kNaN},
    {1, 3, kNaN, kNaN},
    {1, -1, 2, kNaN},
    {1, 3, -1, kNaN},
    {1, kInfinity, 2, kNaN},
    {-1, 3, 2, 0},
    {-kInfinity, 3, 2, 0},
    {kInfinity, 3, 2, 1},
    {1, 3, kInfinity, 0},
    {0, 1, 2, 0},
    {-0.0, 3, 2, 0},
    {0, 0, 2, 0.36787944117144233},  // the point mass e^-1 of df = 0
    {0, -0.0, 2, 0.36787944117144233},
    {1, 0, 0, 1},        // all of the mass at 0
    {8e12, 3, 4, 1},     // x/2 just below 2^42
    {9e12, 3, 4, kNaN},  // beyond the sums' reach
    {1, 3, 1e300, kNaN},
    {2, 2, 0, 0.63212055882855767},  // the central 1 - e^-1
};

TEST(Ncx2Distribution, GivesTheSpecialValuesAndTheirLogarithms) {
  for (const SpecialValue& v : kSpecialValues) {
    const double lower = tail_of(v.x, v.df, v.delta, Tail::lower);
    const double upper = tail_of(v.x, v.df, v.delta, Tail::upper);
    const double log_lower = log_tail_of(v.x, v.df, v.delta, Tail::lower);
    if (std::isnan(v.lower)) {
      EXPECT_TRUE(std::isnan(lower) && std::isnan(upper) &&
                  std::isnan(log_lower))
          << v.x << " " << v.df << " " << v.delta;
      continue;
    }
    EXPECT_NEAR(lower, v.lower, 2e-16) << v.x << " " << v.df << " " << v.delta;
    EXPECT_NEAR(upper, 1.0 - v.lower, 2e-16)
        << v.x << " " << v.df << " " << v.delta;
    if (v.lower == 0.0) {
      EXPECT_EQ(log_lower, -kInfinity) << v.x << " " << v.df << " " << v.delta;
    } else {
      EXPECT_NEAR(log_lower, std::log(v.lower), 4e-16)
          << v.x << " " << v.df << " " << v.delta;
    }
  }
}

// F rises and Q falls with x with no plateau, through the seams where the
// sums change their start and where the smaller tail changes side, and the
// two add to 1 within 2 ulps wherever both are above 1e-3.
TEST(Ncx2Distribution, TailsAreMonotoneAndAddToOne) {
  struct Family {
    double df, lambda, from, to;
  };
  const Family families[] = {{0, 5, 0.01, 60},        {0.3, 0.2, 1e-4, 40},
                             {3.5, 10, 0.01, 120},    {3.5, 500, 300, 800},
                             {100, 1e4, 9000, 11500}, {1e4, 10, 9400, 10700}};
  for (const Family& f : families) {
    double previous_lower = -1.0;
    double previous_upper = 2.0;
    for (int i = 0; i <= 400; ++i) {
      const double x = f.from + (f.to - f.from) * i / 400.0;
      const double lower = tail_of(x, f.df, f.lambda, Tail::lower);
      const double upper = tail_of(x, f.df, f.lambda, Tail::upper);
      EXPECT_GT(lower, previous_lower) << f.df << " " << f.lambda << " " << x;
      EXPECT_LT(upper, previous_upper) << f.df << " " << f.lambda << " " << x;
      if (lower > 1e-3 && upper > 1e-3) {
        EXPECT_LE(std::fabs(lower + upper - 1.0), 2 * DBL_EPSILON)
            << f.df << " " << f.lambda << " " << x;
      }
      previous_lower = lower;
      previous_upper = upper;
    }
  }
}

TEST(Ncx2Distributions, ExpandScalarsAndMatchOneAtATime) {
  const double x[] = {0.5, 3, 40, 1e-5};
  const double df = 3.5;
  const double delta[] = {1, 10, 5, 0};
  double out[4];
  for (const Tail tail : {Tail::lower, Tail::upper}) {
    for (const Form form : {Form::probability, Form::log_probability}) {
      ncx2_distributions({x, 1}, {&df, 0}, {delta, 1}, 4, tail, form, out);
      for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(out[i], ncx2_distribution(x[i], df, delta[i], tail, form));
      }
    }
  }
}

}  // namespace
}  // namespace kelvaro::distribution
