// The accurate density against the reference table of mpmath values
// (scripts/make_density_references.py), its special values, and the array
// form's scalar expansion.
#include "ncx2_density.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <sstream>
#include <vector>

#include "accuracy_promise.h"
#include "density_references.h"

namespace kelvaro::distribution {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Within 1e-14 relative where the density is a normal double, and 1e-14
// relative plus one unit of 2^-1074 where it is subnormal or rounds to 0;
// the logarithm within 1e-14 max(1, |ln f|), finite however far f
// underflows, and -DBL_MAX where ln f itself lies below it.
TEST(Ncx2Density, MatchesTheReferencesOverTheDomain) {
  const std::vector<DensityReference> references =
      read_density_references(KELVARO_DENSITY_REFERENCES);
  ASSERT_GT(references.size(), 1000u);
  for (const DensityReference& r : references) {
    const double density = ncx2_density(r.x, r.df, r.lambda, Scale::density);
    const double log_density =
        ncx2_density(r.x, r.df, r.lambda, Scale::log_density);
    EXPECT_TRUE(meets_value_promise(density, r.density))
        << "x " << r.x << " df " << r.df << " lambda " << r.lambda;
    if (r.log_density < -DBL_MAX) {
      EXPECT_EQ(log_density, -DBL_MAX)
          << "x " << r.x << " df " << r.df << " lambda " << r.lambda;
      continue;
    }
    EXPECT_TRUE(meets_log_promise(log_density, r.log_density))
        << "x " << r.x << " df " << r.df << " lambda " << r.lambda;
  }
}

struct SpecialValue {
  double x, df, delta, density;
};

// Octave's ncx2pdf conventions.
const SpecialValue kSpecialValues[] = {
    {kNaN, 3, 2, kNaN},
    {1, kNaN, 2, kNaN},
    {1, 3, kNaN, kNaN},
    {1, -1, 2, kNaN},
    {1, 3, -1, kNaN},
    {1, kInfinity, 2, kNaN},
    {-1, 3, 2, 0},
    {-kInfinity, 3, 2, 0},
    {kInfinity, 3, 2, 0},
    {1, 3, kInfinity, 0},
    {0, 1, 2, kInfinity},
    {0, 0, 2, kInfinity},
    {0, 2, 2, 0.18393972058572117},  // e^-1 / 2
    {0, 2, 0, 0.5},
    {0, 3, 2, 0},
    {1, 0, 0, 0},  // df = 0: no continuous part without noncentrality
    {1, -0.0, 0, 0},
    {1, -0.0, 1, 0.10395520767485422},  // -0 is 0
    {-0.0, 3, 2, 0},
    {1, 3, -0.0, 0.24197072451914334},  // the central density
    {2, 2, 0, 0.18393972058572117},     // the central density e^-1 / 2
};

TEST(Ncx2Density, GivesTheSpecialValuesAndTheirLogarithms) {
  for (const SpecialValue& v : kSpecialValues) {
    const double density = ncx2_density(v.x, v.df, v.delta, Scale::density);
    const double log_density =
        ncx2_density(v.x, v.df, v.delta, Scale::log_density);
    if (std::isnan(v.density)) {
      EXPECT_TRUE(std::isnan(density) && std::isnan(log_density))
          << v.x << " " << v.df << " " << v.delta;
    } else if (v.density == 0 || v.density == kInfinity) {
      EXPECT_EQ(density, v.density) << v.x << " " << v.df << " " << v.delta;
      EXPECT_EQ(log_density, std::log(v.density))
          << v.x << " " << v.df << " " << v.delta;
    } else {
      EXPECT_NEAR(density, v.density, 1e-16 * v.density)
          << v.x << " " << v.df << " " << v.delta;
      EXPECT_NEAR(log_density, std::log(v.density), 1e-15)
          << v.x << " " << v.df << " " << v.delta;
    }
  }
}

// Over every order of magnitude of each input, and at the edges where
// the methods or the arithmetic change (subnormals, 2^-1021, df = 2,
// R = 44, 2^500, the largest double), the density is never negative or
// NaN, +inf only where its logarithm says it lies beyond the largest
// double, and the logarithm is finite and agrees with it.
TEST(Ncx2Density, StaysConsistentOverEveryMagnitude) {
  const double values[] = {
      0,      0x1p-1074, 1e-320, DBL_MIN, 0x1p-1021, 1e-300, 1e-200,
      1e-100, 1e-20,     1e-5,   0.5,     1,         1.999,  2,
      2.001,  3.5,       40,     88,      90,        92,     1936,
      2000,   8192,      1e4,    1e6,     1e8,       1e15,   1e20,
      1e50,   1e100,     1e150,  0x1p500, 1e200,     1e250,  1e290,
      1e300,  1e305,     1e307,  8.9e307, 1e308,     DBL_MAX};
  for (double x : values) {
    for (double df : values) {
      for (double delta : values) {
        if (x == 0 || (df == 0 && delta == 0)) continue;
        const double density = ncx2_density(x, df, delta, Scale::density);
        const double log_density =
            ncx2_density(x, df, delta, Scale::log_density);
        const auto where = [&] {
          std::ostringstream text;
          text << "x " << x << " df " << df << " delta " << delta << ": "
               << density << " " << log_density;
          return text.str();
        };
        ASSERT_TRUE(density >= 0) << where();
        ASSERT_TRUE(std::isfinite(log_density)) << where();
        if (density == kInfinity) {
          EXPECT_GT(log_density, std::log(DBL_MAX)) << where();
        } else if (density >= DBL_MIN) {
          EXPECT_NEAR(std::log(density), log_density,
                      1e-13 * std::fmax(1.0, std::fabs(log_density)))
              << where();
        } else {
          EXPECT_LT(log_density, std::log(DBL_MIN)) << where();
        }
      }
    }
  }
}

TEST(Ncx2Densities, ExpandsScalarOperands) {
  const double x[] = {0.5, 1, 5, 20};
  const double df = 3.5;
  const double delta[] = {10, 0, 3, 50};
  double out[4];
  ncx2_densities({x, 1}, {&df, 0}, {delta, 1}, 4, Scale::log_density, out);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(out[i], ncx2_density(x[i], df, delta[i], Scale::log_density));
  }
}

}  // namespace
}  // namespace kelvaro::distribution
