// The central gamma distribution's tails P(a, y) and Q(a, y), y = x/2,
// which are the central chi-square distribution's with df = 2a, each
// summed directly where it is the smaller. They take df itself, whose
// half rounds where df is subnormal.
#pragma once

#include <cstdint>
#include <optional>

#include "poisson_term.h"
#include "scaled.h"

namespace kelvaro::distribution {

// P(a, x/2) = sum_{k>=0} g(a + k, y), summed directly where y < a (for
// a <= 1, where Q > 1/2), and 1 - Q where it is not;
// g(b, y) = y^b e^-y / Gamma(b + 1). a >= 0, x > 0.
Scaled central_lower_tail(double df, double x);

// Q(a, x/2) = Q(a0, y) + sum_{j=1..m} g(a - j, y), a = a0 + m with
// 0 < a0 <= 1, summed directly where y >= a or a <= 1, and 1 - P where
// it is not; 0 for a = 0.
Scaled central_upper_tail(double df, double x);
Scaled central_upper_tail(double df, const HalfMean& half_x);

// Q (upper) or P at the shape a + n from Temme's expansion alone
// (large_shape_tail.h), a = df/2, whole n >= 0, formed from a and n
// without rounding their sum; the side the expansion does not form is 1
// minus it. nullopt where the expansion declines.
std::optional<Scaled> expanded_shape_tail(double df, std::int64_t n,
                                          const HalfMean& half_x, bool upper);

// Q (upper) or P at the shape a + n, as expanded_shape_tail: Temme's expansion
// where it serves (large_shape_tail.h), elsewhere the sum on y's side. a + n >
// 1, or n = 0 and a > 1.
Scaled shifted_shape_tail(double df, std::int64_t n, const HalfMean& half_x,
                          bool upper);

}  // namespace kelvaro::distribution
