// The kernel's exponential and logarithm against MPFR: a sample of the
// check whose full run (10^8 arguments a range, elementary_accuracy) gives
// the README's figures. The bounds are those the figures show, with room
// for the arguments this sample does not meet.
#include <gtest/gtest.h>

#include "ulp_error.h"

namespace kelvaro::accuracy {
namespace {

constexpr std::uint64_t arguments_per_range = 20000;

struct Bound {
  Function function;
  double ulps;
};

void PrintTo(const Bound& bound, std::ostream* out) {
  *out << name_of(bound.function) << " within " << bound.ulps << " ulp";
}

class ElementaryAccuracy : public ::testing::TestWithParam<Bound> {};

TEST_P(ElementaryAccuracy, StaysWithinItsBoundOnEveryRangeAndEdge) {
  const auto [function, ulps] = GetParam();
  std::uint64_t seed = 7;
  for (const Range& range : ranges_of(function)) {
    const Worst worst =
        worst_over(function, range, arguments_per_range, seed++);
    EXPECT_LE(worst.error_ulps, ulps)
        << name_of(function) << " on " << range.name << " at " << std::hexfloat
        << worst.argument;
  }
  const Worst edges = worst_over(function, edges_of(function));
  EXPECT_LE(edges.error_ulps, ulps) << name_of(function) << " at the edge "
                                    << std::hexfloat << edges.argument;
}

// Below 1 ulp, as the vector passes' early stop needs (vector_walk.h).
INSTANTIATE_TEST_SUITE_P(Functions, ElementaryAccuracy,
                         ::testing::Values(Bound{Function::exponential, 0.8},
                                           Bound{Function::logarithm, 0.9}),
                         [](const auto& info) {
                           return std::string(name_of(info.param.function));
                         });

}  // namespace
}  // namespace kelvaro::accuracy
