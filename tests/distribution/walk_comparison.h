// The distribution function's other methods against the walks of its
// Poisson sums (mixture_tails.h), on random points of a method's region:
// within 3e-15 relative where the tail is in the double range (the walks
// are within 1.4e-15 of mpmath where they are widest), and the
// logarithms within 1e-16 |ln| below it (the walks' terms hold 1e-16 |ln|
// there).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>

#include "expanded_tail.h"
#include "mixture_tails.h"
#include "precision_scope.h"
#include "scaled.h"

namespace kelvaro::distribution {

using Uniform = std::uniform_real_distribution<double>;

struct Point {
  double x, df, lambda;
};

// Draws a point, or nothing where a region's draw falls outside it.
using Draw = std::function<std::optional<Point>(std::mt19937_64&, Uniform&)>;

// A method's tail at a point and which one it is, or nothing where it
// declines.
using TailMethod = std::function<std::optional<ExpandedTail>(const Point&)>;

// ln a - ln b for positive scaled values, in two doubles' precision.
inline double log_ratio(Scaled a, Scaled b) {
  const DoubleDouble log_a = log_of_scaled(a);
  const DoubleDouble log_b = log_of_scaled(b);
  return (log_a.hi - log_b.hi) + (log_a.lo - log_b.lo);
}

// Returns how many points were compared.
inline int compare_with_walks(const TailMethod& method, const Draw& draw,
                              int draws, std::uint64_t seed) {
  const PrecisionScope precision;
  std::mt19937_64 random(seed);
  Uniform unit(0.0, 1.0);
  int compared = 0;
  for (int i = 0; i < draws; ++i) {
    const std::optional<Point> p = draw(random, unit);
    if (!p) continue;
    const std::optional<ExpandedTail> tail = method(*p);
    if (!tail) continue;
    const Scaled walked = tail->upper
                              ? mixture_upper_tail(p->df, p->x, p->lambda)
                              : mixture_lower_tail(p->df, p->x, p->lambda);
    ++compared;
    const double log_walked = std::fabs(log_of_scaled(walked).hi);
    const double tolerance = log_walked <= 745.0 ? 3e-15 : 1e-16 * log_walked;
    EXPECT_LE(std::fabs(log_ratio(tail->value, walked)), tolerance)
        << "x " << p->x << " df " << p->df << " lambda " << p->lambda
        << (tail->upper ? " upper" : " lower");
  }
  return compared;
}

}  // namespace kelvaro::distribution
