// The quantile against the reference table of mpmath quantiles
// (scripts/make_quantile_references.py), its special values, its shape
// (monotone in p, the distribution function of its result bracketing p)
// and the array form.
#include "ncx2_quantile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "quantile_references.h"

namespace kelvaro::distribution {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

const char* name_of(Tail tail) {
  return tail == Tail::lower ? "lower" : "upper";
}

TEST(Ncx2Quantile, MatchesTheReferencesInBothTails) {
  const std::vector<QuantileReference> references =
      read_quantile_references(KELVARO_QUANTILE_REFERENCES);
  ASSERT_GT(references.size(), 1000u);
  for (const QuantileReference& r : references) {
    const double x = ncx2_quantile(r.p, r.df, r.lambda, r.tail);
    EXPECT_LE(std::fabs(x - r.x), quantile_tolerance(r))
        << name_of(r.tail) << " p " << r.p << " df " << r.df << " lambda "
        << r.lambda << ": " << x << " instead of " << static_cast<double>(r.x);
  }
}

struct SpecialValue {
  double p, df, delta;
  Tail tail;
  double x;
};

// Octave's ncx2inv conventions, and the upper tail's mirror of them.
const SpecialValue kSpecialValues[] = {
    {kNaN, 3, 2, Tail::lower, kNaN},
    {0.5, kNaN, 2, Tail::lower, kNaN},
    {0.5, 3, kNaN, Tail::upper, kNaN},
    {-0.1, 3, 2, Tail::lower, kNaN},
    {1.1, 3, 2, Tail::upper, kNaN},
    {0.5, -1, 2, Tail::lower, kNaN},
    {0.5, 3, -1, Tail::lower, kNaN},
    {0.5, kInfinity, 2, Tail::lower, kNaN},
    {0, 3, 2, Tail::lower, 0},
    {-0.0, 3, 2, Tail::lower, 0},
    {1, 3, 2, Tail::lower, kInfinity},
    {1, 3, 2, Tail::upper, 0},
    {0, 3, 2, Tail::upper, kInfinity},
    {0.5, 3, kInfinity, Tail::lower, kInfinity},
    {0.5, 3, kInfinity, Tail::upper, kInfinity},
    // df = 0: the point mass e^-1 at 0 reaches p, and 1 - e^-1 above it.
    {0.36787944117144233, 0, 2, Tail::lower, 0},
    {0.2, 0, 2, Tail::lower, 0},
    {0.63212055882855767, 0, 2, Tail::upper, 0},
    {0.9, 0, 2, Tail::upper, 0},
    {1, 0, 0, Tail::lower, 0},  // all of the mass at 0
    // Masses that round to 1, whose complement or half underflows.
    {1, 0, 0x1p-1070, Tail::lower, kInfinity},
    {1, 0, 0x1p-1074, Tail::lower, kInfinity},
    {0, 0, 0x1p-1074, Tail::upper, kInfinity},
    {0x1p-1074, 0, 0x1p-1074, Tail::upper, 0},
    {0, 0, 0, Tail::upper, 0},
    // Where the distribution function ends: df/2 + x/2 + delta/2 = 2^42.
    {0.5, 3, 0x1p43, Tail::lower, kNaN},
    {0.5, 8.79e12, 0, Tail::lower, kNaN},
    {1e-300, 8.79e12, 0, Tail::upper, kNaN},
};

TEST(Ncx2Quantile, GivesTheSpecialValues) {
  for (const SpecialValue& s : kSpecialValues) {
    const double x = ncx2_quantile(s.p, s.df, s.delta, s.tail);
    if (std::isnan(s.x)) {
      EXPECT_TRUE(std::isnan(x)) << name_of(s.tail) << " p " << s.p << " df "
                                 << s.df << " delta " << s.delta;
    } else {
      EXPECT_EQ(x, s.x) << name_of(s.tail) << " p " << s.p << " df " << s.df
                        << " delta " << s.delta;
    }
  }
}

TEST(Ncx2Quantile, LeavesThePointMassForTheContinuousPart) {
  // Just above the mass the lower quantile is positive, and small.
  const double x = ncx2_quantile(0.37, 0, 2, Tail::lower);
  EXPECT_GT(x, 0.0);
  EXPECT_LT(x, 0.1);
}

// Over p from 1e-300 to 1 - 1e-16 in each tail: x is monotone in p, and
// the tail at the neighbouring doubles of x brackets p, within the
// distribution function's own error, wherever x > 0.
TEST(Ncx2Quantile, IsMonotoneAndInvertsTheDistributionFunction) {
  struct Family {
    double df, delta;
  };
  const Family families[] = {{0, 3},    {1e-3, 0},  {0.5, 2},   {2, 0},
                             {3.5, 40}, {30, 1e-3}, {1e3, 1e4}, {5, 1e5}};
  const std::vector<double> ps = [] {
    std::vector<double> values;
    for (double p = 1e-300; p < 0.4; p *= 1e15) values.push_back(p);
    for (double p = 0.05; p < 1.0; p += 0.05) values.push_back(p);
    for (double q = 1e-4; q >= 1e-16; q *= 1e-2) values.push_back(1.0 - q);
    return values;
  }();
  for (const Family& family : families) {
    for (const Tail tail : {Tail::lower, Tail::upper}) {
      double previous = tail == Tail::lower ? 0.0 : kInfinity;
      for (const double p : ps) {
        const double x = ncx2_quantile(p, family.df, family.delta, tail);
        const std::string where = std::string(name_of(tail)) + " df " +
                                  std::to_string(family.df) + " delta " +
                                  std::to_string(family.delta) + " p " +
                                  std::to_string(p);
        ASSERT_TRUE(std::isfinite(x)) << where;
        if (tail == Tail::lower) {
          EXPECT_GE(x, previous) << where;
        } else {
          EXPECT_LE(x, previous) << where;
        }
        previous = x;
        if (x == 0.0) continue;
        const double below =
            ncx2_distribution(std::nextafter(x, 0.0), family.df, family.delta,
                              tail, Form::probability);
        const double above =
            ncx2_distribution(std::nextafter(x, kInfinity), family.df,
                              family.delta, tail, Form::probability);
        const double low = tail == Tail::lower ? below : above;
        const double high = tail == Tail::lower ? above : below;
        EXPECT_LE(low, p * (1 + 4e-15)) << where;
        EXPECT_GE(high, p * (1 - 4e-15)) << where;
      }
    }
  }
}

TEST(Ncx2Quantiles, ExpandScalarsAndMatchOneAtATime) {
  const double p[] = {1e-200, 0.3, 0.999, 0.5};
  const double delta[] = {0, 2, 1e4, kNaN};
  const double df = 3.5;
  for (const Tail tail : {Tail::lower, Tail::upper}) {
    double out[4];
    ncx2_quantiles({p, 1}, {&df, 0}, {delta, 1}, 4, tail, out);
    for (int i = 0; i < 4; ++i) {
      const double one = ncx2_quantile(p[i], df, delta[i], tail);
      EXPECT_TRUE(out[i] == one || (std::isnan(out[i]) && std::isnan(one)))
          << name_of(tail) << " " << i;
    }
  }
}

}  // namespace
}  // namespace kelvaro::distribution
