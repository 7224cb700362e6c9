// The accuracy the density and the distribution function both promise,
// as the tests check it against their mpmath references: a value within
// 1e-14 relative where the reference is a normal double and within 1e-14
// relative plus one unit of 2^-1074 where it is subnormal or rounds to 0;
// a logarithm within 1e-14 max(1, |ln|).
#pragma once

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace kelvaro::distribution {

inline ::testing::AssertionResult meets_value_promise(double got,
                                                      double expected) {
  const double slack = expected >= DBL_MIN ? 0.0 : 0x1p-1074;
  if (std::fabs(got - expected) <= 1e-14 * expected + slack) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << got << " instead of " << expected << " (relative error "
         << std::fabs(got - expected) / expected << ")";
}

inline ::testing::AssertionResult meets_log_promise(double got,
                                                    double expected) {
  if (std::fabs(got - expected) <=
      1e-14 * std::fmax(1.0, std::fabs(expected))) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "logarithm " << got << " instead of " << expected;
}

}  // namespace kelvaro::distribution
