// Sums of a run of Poisson or gamma terms (poisson_term_run.h) from a
// start in one direction, where the ratio of neighbours only falls: the
// tails of the Poisson distribution and of the central gamma distribution.
#pragma once

#include <cstdint>

#include "scaled.h"

namespace kelvaro::distribution {

// Whether the terms after term, the last of a sum whose neighbours'
// ratio only falls in the direction of travel, are negligible: once the
// ratio r = term/previous is below 1, they add at most term r/(1 - r),
// and that must be below 2^-60 of the sum.
inline bool rest_is_negligible(Scaled previous, Scaled term,
                               const ScaledSum& sum) {
  constexpr double negligible = 0x1p-60;
  const double ratio =
      shifted(term.mantissa, term.exponent - previous.exponent) /
      previous.mantissa;
  const double term_in_sum =
      shifted(term.mantissa, term.exponent - sum.exponent());
  return ratio < 1.0 &&
         term_in_sum * ratio <= negligible * (1.0 - ratio) * sum.mantissa();
}

// The sum of t(n) = mu^(b+n) e^-mu / Gamma(b+n+1), mu = given_mean / 2,
// over n = first, first + step, ... down to last (step -1) or without end
// (step +1), where each ratio t(n + step)/t(n) is below 1 and falls
// further: the sum stops where the rest, at most t r/(1 - r) for the last
// ratio r, is below 2^-60 of it. reached_last tells whether it took
// every term down to last instead.
struct RunSum {
  Scaled sum;
  bool reached_last;
};

RunSum sum_falling_run(double offset, double given_mean, std::int64_t first,
                       int step, std::int64_t last);

// The Poisson distribution with mean lambda/2 below and above n:
// sum over i <= n, and over i > n, each summed from its own end where
// it is the smaller and as 1 minus the other where it is not.
Scaled poisson_at_most(std::int64_t n, double lambda);
Scaled poisson_above(std::int64_t n, double lambda);

}  // namespace kelvaro::distribution
