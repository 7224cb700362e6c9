// The density's array form gives ncx2_density's bits at every number of
// lanes this build and processor have, in blocks that mix every method
// run in lanes with the elements taken one at a time (special values, the
// mixture, the extremes), in both scales and with repeated operands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "binary_scaling.h"
#include "density_parts.h"
#include "ncx2_density.h"

namespace kelvaro::distribution {
namespace {

// Every order of magnitude and the edges where methods or the arithmetic
// change, with the inputs ncx2pdf treats specially.
std::vector<double> magnitudes() {
  return {0,
          -0.0,
          -1,
          0x1p-1074,
          1e-310,
          DBL_MIN,
          1e-300,
          1e-100,
          1e-5,
          0.5,
          1,
          2,
          3.5,
          40,
          88,
          90,
          92,
          1936,
          1e4,
          1e8,
          1e15,
          1e50,
          0x1p500,
          1e200,
          1e300,
          1e307,
          DBL_MAX,
          std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::quiet_NaN()};
}

struct Inputs {
  std::vector<double> x, df, delta;
};

// The grid's triples in a shuffled order, then random points of the
// expansion's usual range, so that each block of lanes mixes paths.
Inputs mixed_inputs() {
  Inputs in;
  const std::vector<double> values = magnitudes();
  for (double x : values) {
    for (double df : values) {
      for (double delta : values) {
        in.x.push_back(x);
        in.df.push_back(df);
        in.delta.push_back(delta);
      }
    }
  }
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> log10(-3, 9);
  for (int i = 0; i < 20000; ++i) {
    in.x.push_back(std::pow(10.0, log10(random)));
    in.df.push_back(std::pow(10.0, log10(random) / 2));
    in.delta.push_back(std::pow(10.0, log10(random)));
  }
  std::vector<std::size_t> order(in.x.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::shuffle(order.begin(), order.end(), random);
  Inputs shuffled;
  for (std::size_t i : order) {
    shuffled.x.push_back(in.x[i]);
    shuffled.df.push_back(in.df[i]);
    shuffled.delta.push_back(in.delta[i]);
  }
  return shuffled;
}

class DensityLanes : public testing::TestWithParam<int> {};

TEST_P(DensityLanes, GiveTheOneValueBitsInBlocksThatMixPaths) {
  const int width = GetParam();
  if (!density_lanes_available(width)) GTEST_SKIP() << "not on this processor";
  const Inputs in = mixed_inputs();
  // An odd count leaves a remainder after the last full block.
  const std::size_t count = in.x.size() - 3;
  for (Scale scale : {Scale::density, Scale::log_density}) {
    std::vector<double> out(count);
    ncx2_densities_in_lanes(width, {in.x.data(), 1}, {in.df.data(), 1},
                            {in.delta.data(), 1}, count, scale, out.data());
    for (std::size_t i = 0; i < count; ++i) {
      const double one = ncx2_density(in.x[i], in.df[i], in.delta[i], scale);
      ASSERT_EQ(bits_of(out[i]), bits_of(one))
          << "x " << in.x[i] << " df " << in.df[i] << " delta " << in.delta[i]
          << ": " << out[i] << " against " << one;
    }
  }
}

TEST_P(DensityLanes, RepeatAScalarOperandForEveryElement) {
  const int width = GetParam();
  if (!density_lanes_available(width)) GTEST_SKIP() << "not on this processor";
  const Inputs in = mixed_inputs();
  const std::size_t count = 1001;
  for (double df : {0.0, 3.5, 1e3}) {
    std::vector<double> out(count);
    ncx2_densities_in_lanes(width, {in.x.data(), 1}, {&df, 0},
                            {in.delta.data(), 1}, count, Scale::density,
                            out.data());
    for (std::size_t i = 0; i < count; ++i) {
      ASSERT_EQ(bits_of(out[i]),
                bits_of(ncx2_density(in.x[i], df, in.delta[i], Scale::density)))
          << "x " << in.x[i] << " df " << df << " delta " << in.delta[i];
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Widths, DensityLanes, testing::Values(1, 2, 4, 8),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::to_string(info.param) + "_lanes";
                         });

}  // namespace
}  // namespace kelvaro::distribution
