// The half scaled complement erfcx(t/sqrt 2)/2 of the central tails,
// from Taylor polynomials below t = 8 and Legendre's fraction above,
// against mpmath at the doubles given: both ends of the first interval,
// points across the polynomials' range, and both sides of t = 8.
#include <gtest/gtest.h>

#include <cmath>

#include "precision_scope.h"
#include "small_shape_tail.h"

namespace kelvaro::distribution {
namespace {

TEST(HalfScaledComplement, MatchesMpmathOnBothSidesOfItsSwitch) {
  const PrecisionScope precision;
  struct Point {
    double t_squared, expected;
  };
  const Point points[] = {
      {0, 0.5},
      {1e-16, 0.49999999601057722099},
      {0.0039, 0.47602960042190601454},
      {0.015625, 0.453793222040892356},
      {0.25, 0.34961883472039806983},
      {1.5, 0.23358063842512860209},
      {4, 0.16810200122317060643},
      {13.69, 0.10124262938195415492},
      {35.99, 0.064787871352150463312},
      {63.99999, 0.049122549938619546385},
      {64, 0.049122546212424932115},
      {64.0001, 0.049122508950525474746},
      {144, 0.033018971077214534728},
      {900, 0.013283349353983794274},
  };
  for (const Point& p : points) {
    EXPECT_LE(std::fabs(half_scaled_complement(p.t_squared) / p.expected - 1),
              4e-16)
        << "t^2 " << p.t_squared;
  }
}

}  // namespace
}  // namespace kelvaro::distribution
